#pragma once
// Text that comes into a field of the record editors (contacts, souvenirs,
// collections) from elsewhere: pasted or dropped.
#include <QByteArray>

// What a multi-line field takes of a pasted text (cp1252) when place
// characters are left in it, as the stores count them: a line break (CR LF,
// or a lone CR or LF) is written CR LF and counts two. The text is taken up
// to place, never half a line break; pris is how many bytes of collé that is.
// The caller reads no more of the clipboard than place characters: each
// takes at least one.
struct Collage {
  QByteArray texte;
  qsizetype pris = 0;
};
Collage TexteÀColler(const QByteArray &collé, qsizetype place);

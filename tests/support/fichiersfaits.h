#pragma once
// Stored files made as their format says, for the tests that read them: the
// container laid out here (byte 22, the text's length in upper-case
// hexadecimal left-justified on seven blank-padded bytes, the zlib stream of
// the text), never by the program's writer, and records laid out field by
// field. Engine-side: QtCore and zlib only.
#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

// The container file of texte.
QByteArray conteneurFait(const QByteArray &texte);

// The text a container file holds, inflated here ("" when the head is not
// the format's or the stream does not inflate to its length).
QByteArray texteDuConteneur(const QByteArray &octets);

// The whole file's bytes; "(absent)" when it cannot be read.
QByteArray octetsDuFichier(const QString &chemin);
// Its permission bits (0600 ...); -1 when there is no such file.
int droitsDuFichier(const QString &chemin);

// Writes octets as the whole file chemin, creating its folders.
bool poserFichier(const QString &chemin, const QByteArray &octets);
// The same with the container of texte.
bool poserConteneur(const QString &chemin, const QByteArray &texte);

// A record of largeur blanks with each value put at its 1-based position
// (cut to the record's length).
QByteArray enregistrementFait(int largeur, std::initializer_list<std::pair<int, QByteArray>> champs);

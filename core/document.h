#pragma once
// The documentation viewer "document": one topic of the guide per item of
// the menu "&Informations", or the text of one investment type, read from
// foyalis.inf of the program folder; shown in a separate window and printed
// in portrait.

#include <QByteArray>
#include <QList>
#include <QString>

class Imprimante;

// Section key of a topic mode (the index of the "&Informations" item), -1
// for mode 1 (the type texts) and for an unknown mode.
int CléDocumentation(int mode);
// Subject of a topic mode ("le portefeuille de placements", ...), cp1252.
QByteArray SujetDocumentation(int mode);

// What the text routine takes from the file for a mode.
struct TexteDocumentation {
  bool trouvé = false;     // the markers were found
  bool défectueux = false; // a type text without a line break or final "#"
  QByteArray texte;        // cp1252, line breaks CR LF
  QByteArray titre;        // title strip without its leading blank
};
// Topic modes (0, 3 to 18): the text between "?#" key "#?" and "!#" key
// "#!". Mode 1: the text of type number type ("#" + three digits), from 7
// characters after the marker to the next "#".
TexteDocumentation ExtraireDocumentation(const QByteArray &fichier, int mode, int type);

// foyalis.inf is read whole, up to this many bytes: the shipped guide holds
// some 50 KB, and a guide of 4 MiB would print some 2 000 pages. A larger
// file is not read: it is defective.
inline constexpr qint64 TailleMaximaleDocumentation = 4 * 1024 * 1024;
// DossierLogiciel + "foyalis.inf" (found regardless of case).
QString FichierDocumentation();
// The text routine: the file read whole, then ExtraireDocumentation. A file
// missing, unreadable or over the bound is défectueux, as a type text
// without a line break is.
TexteDocumentation LireDocumentation(int mode, int type);

// Prints a text in portrait: words wrapped to the page, "_" lines as page
// breaks, tabs every 1200 twips, page numbers from page 2 on.
void ImprimerDocumentation(Imprimante &p, const QByteArray &texte, const QString &police);

// The investment types the viewer lists, entries of the portfolio's types
// table (a code byte, then the name); filled by the portfolio when it plugs in.
QList<QByteArray> &TypesDocumentés();

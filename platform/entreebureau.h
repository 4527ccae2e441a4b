#pragma once
// Desktop entries (.desktop files) of the freedesktop menus and autostart:
// their values quoted and escaped as the Desktop Entry format says.
#include <QByteArray>
#include <QString>

#include <optional>

// A value the format can carry: no control character (line break, carriage
// return, tab, ...), which a launcher would read as the end of the line or
// mangle.
bool valeurPortable(const QString &v);

// A string value: backslash doubled (escapes \s \n \t \r \\ of the format).
QString valeurTexte(const QString &v);

// One program path as the Exec key's argument: in double quotes, with the
// double quote, backquote, dollar and backslash taken by a backslash and "%"
// doubled (field codes), then the string value's own escape (backslashes
// doubled again).
QString argumentExec(const QString &chemin);

struct EntréeBureau {
  QString nom, commentaire;
  QString programme;  // absolute path of the program run
  QString dossier;    // its working folder ("" for none)
  QString icône;      // absolute path of the icon ("" for none)
  QString catégories; // "Office;Finance;" ("" for none)
};

// The entry's text (UTF-8, lines ended by LF as the format wants), or
// nothing when one of its paths or texts holds a character the format
// cannot carry.
std::optional<QByteArray> texteEntréeBureau(const EntréeBureau &e);

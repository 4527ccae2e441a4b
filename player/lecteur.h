#pragma once
// The slideshow player apart from its window: its settings (its own copy of
// defaut3 in the per-user Temp folder, else the one beside it), the marker
// of a waiting import, the folder whose albums it lists, the album it opens
// and the texts of its menus. It reads albums and photos and writes only its
// own settings.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The player's folder, the disc's: the folder its launcher names (the one
// argument, an absolute path to a folder) when it runs a copy of the player
// made elsewhere, else the folder of the program itself; never the current
// folder.
QString DossierDiapoDémarré(const QStringList &arguments);

// The player's defaut3 in the Temp folder.
QString CheminParamètresLecteur();
// Reads the Temp folder's copy, else the one of dossierDiapo; true when the
// Temp folder's copy could not be read (first use on this computer). After
// each reading the albums' folder is emptied (the player lists its own).
bool LireParamètresLecteur(const QString &dossierDiapo);
// Writes the Temp folder's copy (the folder created when missing; a link
// in its place is not followed); the albums' folder as it is now, the third
// value of line 4 as 0. A failure is not reported.
bool EcrireParamètresLecteur();

// The marker of the main program's import: when present it is deleted and
// true comes back (the player then ends at once) unless the program that
// wrote it is no longer running.
bool ConsommerMarqueurImport();

// The folder whose albums are listed: dossierDiapo when it can be listed,
// else the first mounted root that holds the player; "" when none.
QString DossierAlbumsLecteur(const QString &dossierDiapo);
// The albums of the folder in French order (its regular files: a link is neither listed nor
// opened), and the one to open: the last album when its
// file opens, else the last one listed ("" when there is none). A missing
// last album becomes the first one listed.
struct AlbumsLecteur {
  QList<QByteArray> albums;
  QByteArray dernier;
};
AlbumsLecteur ListerAlbumsLecteur(const QString &dossierAlbums, const QByteArray &dernierAlbum);
// The album's text, empty when the file is missing, not a container or damaged
// (a head claiming more than an album holds is not inflated).
QByteArray OuvrirAlbumLecteur(const QString &dossierAlbums, const QByteArray &nom);

QString MessageUsageLecteur();
QString MessageInformationsLecteur();

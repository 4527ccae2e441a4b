#pragma once
// Importing albums from a disc: the marker AlbumOuvert that tells a player
// started by the disc to end at once, the search of the optical drives, the
// name of an imported album (its conflict question and rename box) and the
// copy of the album file and its photos. Questions and messages go through
// the Dialogue its screen gives.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/avis.h"

// The marker in the per-user Temp folder, holding the line "Fermez" and the
// writer's process number and name; written
// without following a link that stands in its place.
QString CheminMarqueurAlbum();
bool ÉcrireMarqueurAlbum();
void SupprimerMarqueurAlbum();
bool MarqueurAlbumPrésent();
// The marker is there and the program that wrote it (its process number and
// name, the lines after "Fermez") still runs; a marker of the line alone counts.
bool MarqueurAlbumActif();

// The first root that holds albums (files whose upper-case trimmed name is
// longer than 4, ends with ".ALB" and whose first byte is 22), with their
// names less ".ALB" as written on the disc. A root or file that cannot be
// read is passed over, and so is a link (counted in liens). racine "" when none.
struct AlbumsDisque {
  QString racine;
  QList<QByteArray> albums;
  int liens = 0;
};
AlbumsDisque ChercherAlbumsDisque(const QStringList &racines);
// The name a disc album may take here: the rename's filter (refused
// characters, dots, separators), trimmed and cut to 30; "" when nothing is left.
QByteArray NomAlbumImporté(const QByteArray &nomDisque);

// The name under which an album is imported into dossierAlbums: asks the
// conflict question and the rename box; a name whose folder belongs to
// something else (NomOccupé) is told and goes to the rename box. "" when the
// user cancels it (told too).
struct NomImport {
  QByteArray nom;
  bool remplacer = false;
};
NomImport ChoisirNomImport(const QByteArray &nomDisque, const QString &dossierAlbums, const Dialogue &dialogue);
// Imports the chosen albums one after another; progrès receives the label
// text ("Copie en cours de l'album « t »"). Only regular files of the disc
// are read; links are skipped and told at the end. Each album is copied
// whole beside the albums first and put in place only then: a failure
// leaves the albums as they were and is told. Replacing an album deletes
// only the photos its records name. Returns the names imported.
QList<QByteArray> ImporterAlbums(const AlbumsDisque &disque, const QList<QByteArray> &choisis,
                                 const QString &dossierAlbums, const Dialogue &dialogue,
                                 const std::function<void(const QString &)> &progrès = {});

QString TexteImportDébut();
QString MessageAucunAlbumDisque();
QString TexteChoixAlbumsDisque();
QString MessageAucunAlbumImport();
QString QuestionConflitImport(const QByteArray &nom);
QString InviteRenommerImport(const QByteArray &nom);
QString MessageNomImportPris(const QByteArray &nom);
QString MessageImportAnnulé(const QByteArray &nom);
QString MessageNomImportOccupé(const QByteArray &nom);
QString MessageAlbumDisqueEndommagé(const QByteArray &nom);
QString MessageÉchecImport(const QByteArray &nom, bool remplacé, const QString &cause, int erreur);
QString MessageLiensIgnorés(int liens);

#pragma once
// The source photos of the album screen's edit mode apart from its window:
// the photo files of the source folder in the chosen order, the folder
// panel's count message, the tooltips of the source list's commands, the
// deletion of checked files, and what the viewer is handed.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "albums/editeuritem.h"

// A photo file: its upper-cased name ends with ".JPG", ".BMP" or ".GIF" and
// has a "." after its first character.
bool EstFichierPhoto(const QString &nom);

// OrdrePhotos: 0 by name, 1 newest first, 2 oldest first.
inline constexpr int OrdreParNom = 0, OrdrePlusRécent = 1, OrdrePlusAncien = 2;
// The photo files of a folder (a native path with a final "/") in that order,
// through the sorted key list: a key of 19 blanks (by name) or the time of
// last change "yyyy mm dd hh:mm:ss", then the name, ordered regardless of
// case; newest first is the reverse. Names the code page cannot hold are
// left out: an item could not store them. An unreadable folder gives none.
QStringList ListerPhotosSource(const QString &dossier, int ordre);
// The photo files of a folder, counted up to the limit.
int CompterPhotosDossier(const QString &dossier, int limite = 50);
// The photo files of a folder that ListerPhotosSource leaves out for their
// names, and the message that says so ("" for none).
int PhotosÉcartées(const QString &dossier);
QString MessagePhotosÉcartées(int n);
// The folder panel's count label for a count up to 50.
QString MessageNombrePhotos(int n);

// The folder of a clicked tree node: cut at its first NUL, trimmed, a path
// beginning with ">" less its first two characters, a final "/" added; ""
// for a node without a folder.
QString DossierDuNœud(const QString &chemin);

// The tooltips of the "Dossier des photos" (11) and "Relire" (0) buttons for
// a source folder.
QString BulleDossierPhotos(const QString &dossier);
QString BulleRelire(const QString &dossier);

// The help message of the item editor: bold when the source list is empty.
struct MessageAjout {
  QString texte;
  bool gras = false;
};
MessageAjout MessageAjoutItem(bool listeVide);

// The title a click on the preview gives an empty title box: the photo's name
// less its last 4 characters.
QString TitreDePhoto(const QString &nom);

// The checked source photos whose size can be read, and their bytes.
PoidsCochés MesurerPhotosCochées(const QString &dossier, const QStringList &noms);
// Tooltips of "Supprimer" (27), "Expédier" (25) and "Visionner" (24) of the
// source list, between the blanks of the margin.
struct BullesPhotos {
  QString supprimer, expédier, visionner;
};
BullesPhotos BullesPhotosSource(int photos, double octets);

// Deletes the named files of the source folder; a failure is skipped.
void SupprimerPhotosSource(const QString &dossier, const QStringList &noms);
QString MessageAucunePhotoÀSupprimer();
QString QuestionSupprimerPhotos(int n);
QString MessageAucunePhotoÀVisionner();

// "Visionner le dossier des photos": "DOSSIER" for a source list that is not
// empty, the notice once per run, the album saved when changed and the
// settings written. True when the viewer is to be opened afresh.
bool VisionnerDossierPhotos(int photosListées, const ContexteVisionnementCochés &c);
// "Visionner" of the source list: "#" + the entry's place (0-based) for each
// checked entry, in list order.
bool VisionnerPhotosCochées(const QList<int> &places, const ContexteVisionnementCochés &c);

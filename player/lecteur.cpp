/*
 * Does the player's work that needs no window: finds the disc's folder, reads and writes the
 * settings, clears the import marker, lists albums and opens one. The settings go through the
 * shared paramètres(), which reading fills and writing turns back into text; the rest is passed as
 * arguments. Failures come back as empty texts or flags rather than messages, and folder paths
 * need their closing slash because file names are appended directly.
 */
#include "player/lecteur.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "albums/album.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "catalogues/catalogue.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"

// The program's own name counts as the first argument, so one argument makes a list of two.
// cleanPath() drops a closing slash, hence the one added.
QString DossierDiapoDémarré(const QStringList &arguments) {
  if (arguments.size() == 2 && QDir::isAbsolutePath(arguments[1]) && QFileInfo(arguments[1]).isDir())
    return QDir::cleanPath(arguments[1]) + QLatin1Char('/');
  return dossierLogiciel();
}

QString CheminParamètresLecteur() { return dossierTemp() + QStringLiteral("defaut3"); }

bool LireParamètresLecteur(const QString &dossierDiapo) {
  bool absents = false;
  if (!LireFichierParamètresAlbum(CheminParamètresLecteur())) {
    absents = true;
    // Cleared before the second reading too, so it starts without a folder from the first. The
    // second result is not checked: the flag speaks of the Temp copy alone.
    paramètres().DossierAlbums.clear();
    LireFichierParamètresAlbum(trouverFichier(dossierDiapo + QStringLiteral("defaut3")));
  }
  paramètres().DossierAlbums.clear();
  return absents;
}

bool EcrireParamètresLecteur() {
  const QString chemin = CheminParamètresLecteur();
  // Removes the link itself and not its target, so the writing below finds no link here.
  if (QFileInfo(chemin).isSymLink()) QFile::remove(chemin);
  return EcrireFichierRéglages(chemin, ContenuParamètresAlbum(0));
}

bool ConsommerMarqueurImport() {
  if (!MarqueurAlbumPrésent()) return false;
  // Left by a program that is gone (killed during an import): removed, and the player starts.
  const bool actif = MarqueurAlbumActif();
  // The state is read above, before the marker goes: afterwards there is nothing left to ask.
  SupprimerMarqueurAlbum();
  return actif;
}

QString DossierAlbumsLecteur(const QString &dossierDiapo) {
  if (!dossierDiapo.isEmpty() && QDir(dossierDiapo).isReadable() && QDir(dossierDiapo).exists()) return dossierDiapo;
  for (const QString &racine : racinesMontées())
    if (QFileInfo(trouverFichier(racine + QString::fromLatin1(NomLecteur))).isFile()) return racine;
  return {};
}

AlbumsLecteur ListerAlbumsLecteur(const QString &dossierAlbums, const QByteArray &dernierAlbum) {
  AlbumsLecteur r;
  r.albums = dossierAlbums.isEmpty() ? QList<QByteArray>() : AlbumsDuDisque(dossierAlbums);
  // In French order, as the album screen lists them.
  std::stable_sort(r.albums.begin(), r.albums.end(), avantDansListe);
  r.dernier = dernierAlbum;
  if (r.dernier.isEmpty() && !r.albums.isEmpty()) r.dernier = r.albums.first();
  // Opened only to see whether it can be; the text is dropped. With A, B, C listed, an empty name
  // gives A and an unreadable one gives C, which is not tried in turn; with no albums listed the
  // name stays as given.
  if (!r.dernier.isEmpty() && OuvrirAlbumLecteur(dossierAlbums, r.dernier).isEmpty())
    r.dernier = r.albums.isEmpty() ? r.dernier : r.albums.last();
  return r;
}

QByteArray OuvrirAlbumLecteur(const QString &dossierAlbums, const QByteArray &nom) {
  // The name can come from the settings, so it is checked before it becomes part of a path.
  if (dossierAlbums.isEmpty() || !nomDeBaseSûr(nom)) return {};
  QByteArray texte;
  if (LireAlbumDuDisque(texte, dossierAlbums + versÉcran(nom) + QStringLiteral(".ALB")) !=
      ÉtatLecture::Lu)
    return {};
  return texte;
}

QString MessageUsageLecteur() {
  return QStringLiteral("Cliquez d'abord sur le nom de l'album") + FinLigne +
         QStringLiteral("que vous désirez explorer.") + FinLigne + FinLigne +
         QStringLiteral("Pour visionner ses photos, cliquez") + FinLigne +
         QStringLiteral("sur une ou plusieurs sections, puis sur le") + FinLigne +
         QStringLiteral("bouton « Visionner les sections choisies ».") + FinLigne + FinLigne +
         QStringLiteral("Pendant le diaporama, il suffit d'appuyer") + FinLigne +
         QStringLiteral("sur la touche « F1 » pour connaître les") + FinLigne +
         QStringLiteral("différentes fonctions.") + FinLigne + FinLigne +
         QStringLiteral("Pour sortir du diaporama, appuyez sur la") + FinLigne +
         QStringLiteral("touche «Échap» ou «Esc».");
}

QString MessageInformationsLecteur() {
  return QStringLiteral("Les albums de ce diaporama ont été créés") + FinLigne +
         QStringLiteral("avec le logiciel Foyalis.") + FinLigne + FinLigne +
         QStringLiteral("Pour vous informer sur ce logiciel,") + FinLigne +
         QStringLiteral("visitez un de nos sites Internet :") + FinLigne +
         QStringLiteral("https://foyalis.example") + FinLigne + QStringLiteral("https://www.foyalis.example") + FinLigne +
         QStringLiteral("https://aide.foyalis.example") + FinLigne;
}

// Albums from a burn folder or a disc and the burn folder's description
// files (outside bytes): the reduced album, the target of a copy of items,
// the panel's reading of the .inf files, the disc search and the player's
// listing of the albums beside it.
#include <QDir>

#include "albums/album.h"
#include "albums/copieitems.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "player/lecteur.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  const QString albums = fuzz::dossier() + QStringLiteral("albums/");
  const QString gravure = albums + QStringLiteral("~DISQUE~/");
  QDir().mkpath(gravure);
  paramètres().DossierGravure = gravure;
  fuzz::écrire(gravure + QStringLiteral("A.inf"), p[1]);
  LireContenuGravure(albums, 2441649);

  int photos = 0, sansPhoto = 0;
  const QByteArray codes = p[2].left(3);
  AlbumRéduit(p[0], codes, [](const QByteArray &nom) { return !nom.isEmpty(); }, photos, sansPhoto);
  SectionsCible(p[0]);
  CopieDansLaLimite(p[0], 3);
  QByteArray cible = p[0];
  double compteur = 0;
  QList<int> offsets;
  for (int k = 0; k < 3; ++k) offsets << DébutItem(k);
  CopierItems(cible, p[0], offsets, '-', albums + QStringLiteral("S/"), albums + QStringLiteral("C/"), compteur);

  fuzz::écrire(albums + QStringLiteral("D.ALB"), p[0]);
  fuzz::écrireConteneur(albums + QStringLiteral("E.ALB"), p[0]);
  ChercherAlbumsDisque({albums});
  const AlbumsLecteur a = ListerAlbumsLecteur(albums, p[2]);
  for (const QByteArray &n : a.albums) OuvrirAlbumLecteur(albums, n);
}

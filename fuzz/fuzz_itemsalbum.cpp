// The item editor's reading of an album text (imported albums are outside
// bytes): the item list with its removal of a record without title, the
// photo commit and rename, the measures, the e-mail of the checked items and
// the removal of checked items.
#include <QDir>

#include "albums/album.h"
#include "albums/courriel.h"
#include "albums/editeuritem.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  QByteArray texte = p[0];
  const QString album = fuzz::dossier() + QStringLiteral("album/");
  QDir().mkpath(album);
  PlacesÉditeur é{DébutItem(p[1].size() % 4), -1};
  const unsigned char code = p[1].isEmpty() ? CodeToutesSections : static_cast<unsigned char>(p[1][0]);
  const ListeDesItems l = ListerItems(texte, code, é);
  QList<int> offsets;
  QList<ItemCoché> cochés;
  for (const EntréeItem &e : l.entrées) {
    offsets << e.offset;
    cochés.append({e.offset, e.titre});
    PhotoÉditeur photo = PhotoDeItem(texte, e.offset);
    photo.choisie = Left(p[2], 60);
    double compteur = LireCompteurAlbum(texte);
    ÉcrirePhotoItem(texte, e.offset, p[2], photo, compteur, {fuzz::dossier() + QStringLiteral("source/"), album});
  }
  MesurerItemsCochés(texte, offsets, album);
  const ItemsÀExpédier courriel = PréparerItems(texte, cochés, album);
  MessageInternet({SujetCourriel(courriel.pièces.size()), courriel.textes, courriel.pièces}, QDateTime::currentDateTime());
  SupprimerItemsCochés(texte, offsets, album);
}

// The album screen's two "Expédier" buttons: the checked source photos, or
// the photos (and texts) of the checked items, handed to the mail program.
#include <QListWidget>

#include "albums/courriel.h"
#include "albums/screens/album.h"
#include "albums/screens/album_outils.h"
#include "core/magasins.h"
#include "platform/boites.h"
#include "platform/courriel.h"
#include "albums/album.h"
#include "platform/texte.h"

using namespace album_outils;

void Album::expédierPhotos() {
  QList<QByteArray> noms;
  for (int i = 0; i < List1(0)->count(); ++i)
    if (List1(0)->item(i)->checkState() == Qt::Checked) noms << depuisÉcran(List1(0)->item(i)->text());
  ExpédierPhotosSource(dossierPhotos(), noms, RemettreCourriel, montrerAvis);
  ramenerDevant();
}

void Album::expédierItems() {
  QList<ItemCoché> items;
  for (QListWidgetItem *it : itemsCochés()) items.append({it->data(Qt::UserRole).toInt(), depuisÉcran(it->text())});
  ExpédierItems(magasinAlbum().TexteAlbum, items, dossierAlbum(), RemettreCourriel, montrerAvis);
  ramenerDevant();
}

void Album::ramenerDevant() {
  QWidget *w = window();
  w->raise();
  w->activateWindow();
}

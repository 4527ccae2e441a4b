// The save of every changed store against raw zlib on the same bytes: a
// full set of realistic stores (agenda, contacts, souvenirs, a recipe
// collection with its second text, an album, an inventory; about 6 MB) saved
// by EnregistrerTout, against the one-shot compress of each of those texts
// and the same flushed writes, in interleaved pairs.
#include <benchmark/benchmark.h>

#include "bench/paires.h"
#include <zlib.h>

#include <QRandomGenerator>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "albums/album.h"
#include "catalogues/catalogue.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "programs/magasins_foyalis.h"

namespace {

const char *const Mots[] = {"rendez-vous", "dentiste", "anniversaire", "Montr\xe9" "al", "Qu\xe9" "bec", "r\xe9union",
                            "assurance", "\xe9" "picerie", "chocolat", "farine", "beurre", "recette", "vacances",
                            "plage", "Gasp\xe9" "sie", "photo", "t\xe9l\xe9phone", "garage", "facture", "\xe9t\xe9",
                            "Tremblay", "Gagnon", "Roy", "C\xf4t\xe9", "rue", "avenue", "boulevard", "Laval"};

// A store of fixed-width records: a header of categories, then records of
// words, dates, numbers and blank padding.
QByteArray magasin(QRandomGenerator &g, int entête, int largeur, int nombre) {
  QByteArray t;
  for (int c = 0; c < entête / 33; ++c) t += Chr('A' + c % 50) + LSet(Mots[g.bounded(28)], 32);
  t = LSet(t, entête);
  for (int i = 0; i < nombre; ++i) {
    QByteArray f = Chr(161 + g.bounded(25)) + LSet(QByteArray(Mots[g.bounded(28)]) + ' ' + Mots[g.bounded(28)], 40);
    f += QByteArray::number(1990 + g.bounded(36)) + '-' + QByteArray::number(1 + g.bounded(12)).rightJustified(2, '0') +
         '-' + QByteArray::number(1 + g.bounded(28)).rightJustified(2, '0');
    while (f.size() < largeur * 2 / 3) {
      if (g.bounded(3) == 0)
        f += LSet(QByteArray::number(g.bounded(100000) / 100.0, 'f', 2), 12);
      else
        f += QByteArray(Mots[g.bounded(28)]) + ' ';
    }
    t += LSet(f, largeur);
  }
  return t;
}

struct Jeu {
  QByteArray mémento, bottin, souvenirs, collection, collection2, album, inventaire;
  std::vector<const QByteArray *> tous() const {
    return {&mémento, &bottin, &souvenirs, &collection, &collection2, &album, &inventaire};
  }
};

const Jeu &jeu() {
  static const Jeu j = [] {
    QRandomGenerator g(1999);
    Jeu j;
    j.mémento = magasin(g, 0, 160, 3000);
    j.bottin = magasin(g, 1000, 500, 1500);
    j.souvenirs = magasin(g, 1650, 550, 1200);
    j.collection = magasin(g, 1650, 1180, 1200);
    j.collection2 = magasin(g, 0, 1180, 1200).left(j.collection.size());
    j.album = magasin(g, 6800, 1800, 600);
    j.inventaire = magasin(g, 800, 200, 3000);
    return j;
  }();
  return j;
}

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}

void préparer() {
  const QByteArray d = dossier().path().toLocal8Bit() + '/';
  paramètres().DossierDonnées = d + "donnees/";
  paramètres().DossierAlbums = d + "albums/";
  état().NomFichier = "Maison";
  état().TypeCollection = 5;
  état().SectionChargée = 2;
  magasinAlbum().NomAlbum = "Vacances";
  inscrireMagasins();
  // The portfolio section is not measured here.
  magasin(NomMagasin::Portefeuille) = {};
  // The album screen is the open one.
  annoncerÉcranOuvert(QStringLiteral("Album"));
}

qint64 octetsDuJeu() {
  qint64 octets = 0;
  for (const QByteArray *t : jeu().tous()) octets += t->size();
  return octets;
}

// Every store changed, then saved; false when a write failed.
bool uneSauvegarde() {
  const Jeu &j = jeu();
  magasinMémento().TexteMémento = j.mémento, magasinBottin().TexteBottin = j.bottin, magasinSouvenirs().TexteSouvenirs = j.souvenirs;
  magasinCollection().TexteCollection = j.collection, magasinCollection().TexteCollection2 = j.collection2, magasinAlbum().TexteAlbum = j.album;
  magasinInventaire().TexteInventaire = j.inventaire;
  magasinMémento().MémentoModifié = magasinBottin().BottinModifié = magasinSouvenirs().SouvenirsModifiés = magasinCollection().CollectionModifiée = magasinAlbum().AlbumModifié =
      magasinInventaire().InventaireModifié = true;
  EnregistrerTout();
  return !(magasinMémento().MémentoModifié | magasinBottin().BottinModifié | magasinSouvenirs().SouvenirsModifiés | magasinCollection().CollectionModifiée | magasinAlbum().AlbumModifié |
           magasinInventaire().InventaireModifié);
}

QByteArray &tampon() {
  static QByteArray t(static_cast<qsizetype>(compressBound(static_cast<uLong>(octetsDuJeu()))), Qt::Uninitialized);
  return t;
}

// The baseline's files: the stores' compressed bytes, each written safely
// into one of two folders as the save does (each folder flushed once).
QString dossierBrut(int k) { return dossier().path() + (k == 5 ? "/brut_albums/" : "/brut_donnees/"); }

double compressEtÉcritures(QByteArray &sortie) {
  return chronométrer([&] {
    const DossiersSynchronisésEnFin synchro;
    int k = 0;
    for (const QByteArray *t : jeu().tous()) {
      uLongf n = static_cast<uLongf>(sortie.size());
      compress(reinterpret_cast<Bytef *>(sortie.data()), &n, reinterpret_cast<const Bytef *>(t->constData()),
               static_cast<uLong>(t->size()));
      remplacerFichier(dossierBrut(k) + QString::number(k), sortie.constData(), static_cast<qint64>(n));
      ++k;
    }
  });
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  préparer();
  QDir().mkpath(dossierBrut(0));
  QDir().mkpath(dossierBrut(5));
  if (!uneSauvegarde()) {
    std::printf("a write failed\n");
    return 1;
  }
  std::printf("every store changed (%.1f MB), saved by EnregistrerTout; %d pairs, order alternating, medians\n",
              octetsDuJeu() / 1e6, paires);
  afficherPaires("save of every changed store / zlib compress + the same flushed writes",
                 mesurerPaires(
                     paires, [] { return chronométrer(uneSauvegarde); },
                     [] { return compressEtÉcritures(tampon()); }),
                 1.05);
  return 0;
}

// The quote-source configuration internet.txt, then every market's passes
// and a batch built from it; the start of the input also as a market line.
#include "core/conventions.h"
#include "core/fichierdonnees.h"
#include "fuzz/commun.h"
#include "quotes/configcotes.h"
#include "quotes/miseajourcours.h"

#include <QBuffer>

void cible(const QByteArray &entrée) {
  AdressesInternet() = TableAdresses{};
  QByteArray octets = entrée;
  QBuffer b(&octets);
  b.open(QIODevice::ReadOnly);
  LireAdressesInternet(b);
  const QVector<QByteArray> symboles{QByteArray(), "ABC", "abc.pa", "", "A&B #C"};
  for (int m = 0; m <= MarchésMaximum; ++m) {
    const ConfigCotes c = LireConfigCotes(m);
    for (int passe = 0; passe < 2; ++passe) {
      const LotCotes lot = ProchainLot(c, passe, symboles, 1);
      ValeursDeLaPage("<P>ABC=1,5<", c.passes[passe], lot.titres);
    }
    LirePauses(ChampMarché(15, m));
    RetirerDécalage(ChampMarché(20, m));
  }
  // The market line of a data file (its second line), from the input's start.
  QByteArray ligne = entrée.left(LongueurLigneMarché);
  MarchéDeLigne(ligne);
  LigneMarchéValide(ligne);
  TexteDernièreMiseÀJour(ligne);
  ÉcrireMarché(ligne, MarchéDeLigne(ligne));
  DaterMiseÀJour(ligne, "2025-06-15");
  DateMiseÀJour(entrée.left(10));
  AdressesInternet() = TableAdresses{};
}

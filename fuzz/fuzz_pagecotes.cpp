// A quote page searched for three symbols, with markers from the input and
// then under both passes of a market block of internet.txt from the input;
// every value that reads as a price goes into a quote line from the input.
// Pages run up to the HTTP answer's bound (fuzz.sh gives this target 4 MiB).
#include "core/conventions.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "quotes/configcotes.h"
#include "quotes/miseajourcours.h"

#include <QBuffer>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 6);
  PasseCotes passe;
  passe.début = p.value(0);
  const MarqueurValeur m = LireMarqueurValeur(p.value(1));
  passe.marqueur = m.marqueur;
  passe.fin = m.fin;
  const ChampXY xy = Scinder(p.value(2));
  passe.préfixe = xy.x;
  passe.suffixe = xy.y;
  const QByteArray page = majuscules(p.value(3));
  QByteArray ligne = p.value(5).left(MaxLigneCours + LongueurPointCours);
  auto inscrire = [&](const QVector<std::optional<QByteArray>> &valeurs) {
    for (const auto &v : valeurs) {
      if (!v || !PrixDeLaPage(Trim(*v))) continue;
      QByteArray prix = *v;
      AjouterCours(ligne, "2025-06-13", prix, ',');
    }
  };
  const QVector<TitreLot> titres{{1, "ABC"}, {2, ""}, {3, "A&B #C"}};
  inscrire(ValeursDeLaPage(page, passe, titres));

  AdressesInternet() = TableAdresses{};
  QByteArray bloc = p.value(4);
  QBuffer b(&bloc);
  b.open(QIODevice::ReadOnly);
  LireAdressesInternet(b);
  const ConfigCotes c = LireConfigCotes(1);
  const QVector<QByteArray> symboles{QByteArray(), "ABC", "", "A&B #C", "CV:XYZ"};
  for (int n = 0; n < 2; ++n) inscrire(ValeursDeLaPage(page, c.passes[n], ProchainLot(c, n, symboles, 1).titres));
  LireLigneCours(ligne);
  AdressesInternet() = TableAdresses{};
}

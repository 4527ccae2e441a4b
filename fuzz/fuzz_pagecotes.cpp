// A quote page searched for three symbols, with markers from the input.
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "quotes/configcotes.h"
#include "quotes/miseajourcours.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  PasseCotes passe;
  passe.début = p.value(0);
  const MarqueurValeur m = LireMarqueurValeur(p.value(1));
  passe.marqueur = m.marqueur;
  passe.fin = m.fin;
  const ChampXY xy = Scinder(p.value(2));
  passe.préfixe = xy.x;
  passe.suffixe = xy.y;
  const QVector<TitreLot> titres{{1, "ABC"}, {2, ""}, {3, "A&B #C"}};
  ValeursDeLaPage(majuscules(p.value(3)), passe, titres);
}

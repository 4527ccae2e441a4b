// A history page and the market's history fields, both from the input; the
// quote line of the chart from the input too.
#include "fuzz/commun.h"
#include "quotes/graphiquecours.h"
#include "quotes/historiquecours.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 7);
  const ConfigHistorique c = ConfigHistoriqueDeChamps("http://h/", p.value(0), p.value(1), p.value(2), p.value(3), p.value(4));
  LirePageHistorique(p.value(5), c, 2008);
  QByteArray ligne = p.value(6);
  TracerGraphique(ligne);
}

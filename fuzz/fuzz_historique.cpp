// A history page under the market's history fields 17 to 23, all from the
// input: the request address, the switch, the page's quotes put into a quote
// line from the input, and the chart of that line. Pages run up to the HTTP
// answer's bound (fuzz.sh gives this target 4 MiB).
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "quotes/graphiquecours.h"
#include "quotes/historiquecours.h"

#include <QDate>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 9);
  const ConfigHistorique c =
      ConfigHistoriqueDeChamps(p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5));
  AdresseHistorique(c.modèle, QDate(2025, 6, 15), "A&B #C");
  AdresseHistorique(p.value(0), QDate(2000, 1, 1), Left(p.value(8), 12));
  for (int filtre : {-1, 0, 4, 9}) HistoriqueAutorisé(p.value(8), filtre, filtre == 4);
  QByteArray mois = majuscules(p.value(6));
  RemplacerMois(mois, p.value(1));
  QByteArray ligne = p.value(7).left(MaxLigneCours + LongueurPointCours);
  LireLigneCours(ligne);
  for (const CoursHistorique &cours : LirePageHistorique(p.value(6), c, 2008).cours) {
    QByteArray prix = cours.prix;
    AjouterCours(ligne, cours.date, prix, '.');
  }
  QByteArray copie = ligne;
  CollecterPoints(copie);
  TracerGraphique(ligne);
}

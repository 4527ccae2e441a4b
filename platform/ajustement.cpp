#include "platform/ajustement.h"

#include "platform/formes.h"

#include <QFont>
#include <QFontMetrics>

int TaillePoliceQuiTient(const QString &texte, int taille, double largeur) {
  while (taille > 1 &&
         QFontMetrics(QFont(Formes::police(), taille)).horizontalAdvance(texte) + Formes::px(20) > Formes::px(largeur))
    --taille;
  return taille;
}

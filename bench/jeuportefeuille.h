#pragma once
// Pieces of generated data files shared by the benchmarks: tranches, quote
// lines and revenue year lines drawn from a seeded generator (the draws
// come in a fixed order, so a seed always gives the same bytes).
#include <QByteArray>
#include <QRandomGenerator>

#include "core/fichierdonnees.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"

namespace jeu {

inline QByteArray deux(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

// A purchase tranche of the given date8, its quantity and price drawn.
inline QByteArray tranche(QRandomGenerator &g, double date, int rang) {
  TrancheAchat a;
  a.date = date;
  a.quantité = 10 + g.bounded(90);
  a.prix = 10 + g.bounded(9000) / 100.0;
  a.montant = a.quantité * a.prix;
  a.réinvesti = rang % 3 == 0;
  return CoderTranche(a);
}

// Three years of weekly quotes from the given year.
inline QByteArray cours(QRandomGenerator &g, int premièreAnnée) {
  QByteArray c;
  for (int w = 0; w < 156; ++w)
    c += CoderPointCours(premièreAnnée + w / 52, 1 + w % 52, 20 + g.bounded(80), g.bounded(10000));
  return c;
}

// A revenue year line of `nombre` dividends of shares spread over 25 accounts, with its CR LF.
inline QByteArray ligneRevenus(QRandomGenerator &g, int année, int nombre) {
  QByteArray l = QByteArray::number(année);
  for (int k = 0; k < nombre; ++k) {
    FicheRevenu f;
    f.poser(ChampsRevenu::Compte, "Compte " + QByteArray::number(1 + k % 25));
    f.poser(ChampsRevenu::Type, "0");
    f.poser(ChampsRevenu::Titre, "Placement " + QByteArray::number(k));
    f.poser(ChampsRevenu::Nature, QByteArray::number(1000 + g.bounded(5000)));
    f.poser(ChampsRevenu::Montant, QByteArray::number(g.bounded(50000) / 100.0));
    f.poser(ChampsRevenu::Date, QByteArray::number(année) + '-' + deux(1 + k % 12) + '-' + deux(1 + k % 28));
    l += f.texte();
  }
  return l + CRLF;
}

}  // namespace jeu

// The asset report of a portfolio at its limits (251 investments of every
// type over 25 accounts, three years of weekly quotes each): the model and
// the filled grid of the screen, offscreen, against valuing the same records
// with the report's row rules alone, in interleaved pairs.
//
//   bench_bilanactif [pairs]
#include "bench/jeuportefeuille.h"
#include "bench/paires.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "platform/formes.h"
#include "platform/grille.h"
#include "portfolio/placement.h"
#include "reports/bilanactif.h"
#include "reports/screens/rapport1.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Records take these in turn by i % 13, so over 251 records the first four types get 20 each and
// the rest 19.
const int Types[13] = {TypeActions, TypeFondsCommuns, TypeMarchéMonétaire, TypeTauxFixe, TypeTauxVariable,
                       TypeBoursier, TypeObligation, TypeCoupons, TypeHypothécaire, TypeBonsTrésor,
                       TypeFondsProtégé, TypeDivers, TypeEncaisse};

// The fixed seed gives the same draws on each run, so timings compare from one run to the next.
// JourDuJour enters the settlement dates, which is why main fixes the date before calling this.
void remplir(Portefeuille &p) {
  QRandomGenerator g(20);
  for (int k = 0; k < MaxComptes; ++k) CréerCompte(p.ListeComptes, "Compte " + jeu::deux(25 - k));
  for (int i = 0; i < NbFiches; ++i) {
    const int type = Types[i % 13];
    // Account cycles by 25 and type by 13. These share no factor, so an account and type pair
    // would repeat only after 325 records, more than are made.
    QByteArray f = NouvelleFiche(FaireClé(char(PremierCodeCompte + i % MaxComptes), CodeType(type),
                                          "Titre " + QByteArray::number(i)));
    ÉcrireChamp(f, Champs::Cours, QByteArray::number(90 + g.bounded(20)) + ".5");
    ÉcrireChamp(f, Champs::Coût, QByteArray::number(1000 + g.bounded(9000)));
    ÉcrireChamp(f, Champs::Quantité, QByteArray::number(10 + g.bounded(1000)));
    ÉcrireChamp(f, Champs::Taux, "3.5");
    ÉcrireChamp(f, Champs::Fréquence, QByteArray::number(1 + g.bounded(12)));
    ÉcrireChamp(f, Champs::PrixAchat, "97");
    // Tranche types take the settlement as a day number, 300 to 1199 days back; the others take a
    // year, month and day text. Days stop at 28 so that the date exists in any month.
    if (EstTitreÀTranches(type)) {
      ÉcrireChamp(f, Champs::Réinvesti, "40");
      ÉcrireChamp(f, Champs::Règlement, QByteArray::number(JourDuJour() - 300 - g.bounded(900)));
    } else {
      ÉcrireChamp(f, Champs::Règlement, "2024" + jeu::deux(1 + g.bounded(12)) + jeu::deux(1 + g.bounded(28)));
      ÉcrireChamp(f, Champs::Échéance, "2027" + jeu::deux(1 + g.bounded(12)) + jeu::deux(1 + g.bounded(28)));
      ÉcrireChamp(f, Champs::ÉchéanceIndexée, "20290615");
    }
    if (type == TypeTauxVariable) {
      // The record is padded to its longer length before the five rate cells are written; they run
      // from 2.25 to 3.25.
      f += Space(LongueurFicheTaux - f.size());
      for (int a = 1; a <= 5; ++a) ÉcrireCaseTaux(f, a, 2 + a * 0.25);
    }
    p.Placements[static_cast<size_t>(i)] = f;
    p.HistoriqueCours[static_cast<size_t>(i)] = jeu::cours(g, 2023);
  }
}

// The baseline: the same records valued one by one, with no model and no grid. Sums start from
// zero in each run.
double lignesSeules() {
  return chronométrer([] {
    const JourBilan j = jourBilan();
    double total = 0;
    SommesActif s;
    for (int i = 0; i < NbFiches; ++i) {
      const QByteArray &f = portefeuille().Placements[static_cast<size_t>(i)];
      LigneActif l;
      l.type = TypeFiche(f);
      l.cellules[11] = JoursDétenus(f, j);
      const ValeurLigne v = ÉvaluerLigne(f, l.type, j, l, s);
      PlacerRendements(l, v);
      total += v.rendement;
    }
    // Using the total keeps the compiler from dropping the loop as dead work.
    benchmark::DoNotOptimize(total);
  });
}

double rapport() {
  // Built outside the timed block, so creating the widgets does not count; only aprèsChargement
  // does.
  EcranRapport1 e;
  return chronométrer([&] {
    e.aprèsChargement();
    benchmark::DoNotOptimize(e.Grille2->Rows());
  });
}

}  // namespace

int main(int argc, char **argv) {
  // Must come before QApplication, which picks its platform plugin while being constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  fixerAujourdhui(QDate(2026, 6, 15));
  paramètres().JoursAvisÉchéance = 21;
  remplir(portefeuille());
  état().NomFichier = "Bilan";
  état().SectionChargée = 1;
  std::printf("251 investments of the 13 types over 25 accounts, 156 weekly quotes each; %d pairs, medians\n", paires);
  // The first function is the work and the second the base, matching the order of the two times
  // printed.
  const MesurePaires m = mesurerPaires(paires, rapport, lignesSeules);
  std::printf("%-72s %6.2f x  (%.2f ms / %.2f ms)\n", "report model and filled grid / the row rules alone", m.ratio,
              m.travail, m.base);
  return 0;
}

// Valuation of a portfolio of 250 shares and funds, each with 12 purchase
// tranches and three years of weekly quotes, against merely reading the
// same records (fields, tranches and quote points), in interleaved pairs.
//
//   bench_evaluation [pairs]
#include "bench/paires.h"
#include "core/calcul.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int NbTitres = 250;

struct Jeu {
  std::vector<QByteArray> fiches;
  std::vector<QByteArray> cours;
};

const Jeu &jeu() {
  static const Jeu j = [] {
    Jeu j;
    for (int i = 0; i < NbTitres; ++i) {
      const char type = i % 2 ? '1' : '0';
      QByteArray f = NouvelleFiche(FaireClé(char(161 + i % 25), type, "Titre " + QByteArray::number(i)));
      ÉcrireChamp(f, Champs::Cours, QByteArray::number(10 + i % 37) + ".25");
      for (int t = 0; t < 12; ++t) {
        const double date = 20230000 + ((t % 12) + 1) * 100 + 1 + i % 28 + (t / 12) * 10000;
        f += CoderTranche({date, 1000.0 + 37 * t, 80.0 + t, 12.5 + t % 5, t % 3 == 0 ? 1 : 0});
      }
      QByteArray ligne;
      for (int a = 2023; a <= 2025; ++a)
        for (int s = 0; s < 52; ++s) {
          int mois = s * 12 / 52 + 1;
          QByteArray date = QByteArray::number(a) + "-" + QByteArray::number(mois).rightJustified(2, '0') + "-" +
                            QByteArray::number(s % 4 * 7 + 1).rightJustified(2, '0');
          QByteArray prix = QByteArray::number(10 + (s * 7 + i) % 50) + ",5";
          AjouterCours(ligne, date, prix, ',');
        }
      j.fiches.push_back(f);
      j.cours.push_back(ligne);
    }
    return j;
  }();
  return j;
}

// What a reader of the portfolio takes from a record and its quote line.
double lire(const QByteArray &fiche, const QByteArray &ligne) {
  double somme = TypeFiche(fiche) + ChampNombre(fiche, Champs::Cours) + ChampNombre(fiche, Champs::Quantité);
  for (const TrancheAchat &t : LireTranches(fiche)) somme += t.montant + t.quantité + t.date;
  for (const PointCours &p : LireLigneCours(ligne)) somme += p.prix;
  return somme;
}

double lecture() {
  const Jeu &j = jeu();
  return chronométrer([&] {
    double total = 0;
    for (int i = 0; i < NbTitres; ++i) total += lire(j.fiches[i], j.cours[i]);
    benchmark::DoNotOptimize(total);
  });
}

double évaluation(std::vector<QByteArray> &fiches) {
  const JourÉvaluation aujourdhui = jourÉvaluation(2026, 1, 15);
  TableValeursTranches table{};
  return chronométrer([&] {
    int lignes = 0;
    for (int i = 0; i < NbTitres; ++i) {
      // The tranches into the work table, as the screens load them, then the valuation.
      for (auto &r : table) r = {0, 0, 0, 0, 0, -1};
      const QList<TrancheAchat> tranches = LireTranches(fiches[i]);
      for (int t = 0; t < tranches.size(); ++t)
        table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                        double(tranches[t].réinvesti)};
      const RésultatÉvaluation r = ÉvaluerPlacement(fiches[i], TypeFiche(fiches[i]), table, aujourdhui);
      lignes += r.NbLignesDétail;
    }
    benchmark::DoNotOptimize(lignes);
  });
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  // The records are valued in place, where nothing else shares them.
  std::vector<QByteArray> fiches = jeu().fiches;
  for (QByteArray &f : fiches) f.detach();
  std::printf("250 shares and funds, 12 tranches and 156 weekly quotes each; %d pairs, order alternating, medians\n",
              paires);
  afficherPaires("valuation of every record / reading its fields, tranches and quotes",
                 mesurerPaires(paires, [&] { return évaluation(fiches); }, lecture), 1.5);
  return 0;
}

// Valuation of a portfolio of 250 shares and funds, each with 12 purchase
// tranches, against the least work any program must do for the same answer:
// reading the fields the valuation reads (the price, and the five fields of
// every tranche) with a minimal number parse (blanks skipped,
// std::from_chars), then writing the twelve numbers of the answer with
// std::to_chars, in interleaved pairs; the minimal parse alone is printed
// for scale.
//
// The first line printed is the digest of what the valuation gives (the
// records with what it writes back, the detail lines and their flags); given
// the expected digest, the program stops when it changed.
//
//   bench_evaluation [pairs [digest]]
#include "bench/paires.h"
#include "core/calcul.h"
#include "core/parametres.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"

#include <QCryptographicHash>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int NbTitres = 250;

struct Jeu {
  std::vector<QByteArray> fiches;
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
      j.fiches.push_back(f);
    }
    return j;
  }();
  return j;
}

// A field of fixed width at a 1-based position: leading blanks skipped, then
// the longest number std::from_chars reads.
double champ(const QByteArray &f, int position, int largeur) {
  const char *d = f.constData() + position - 1, *fin = d + largeur;
  while (d < fin && *d == ' ') ++d;
  double v = 0;
  std::from_chars(d, fin, v);
  return v;
}

// What the valuation takes from a record: its price and its tranches.
double lire(const QByteArray &fiche) {
  double somme = champ(fiche, Champs::Cours.position, Champs::Cours.largeur);
  for (int i = 0; i < MaxTranches; ++i) {
    const int début = LongueurFiche + 1 + i * LongueurTranche;
    if (fiche.size() < début + LongueurTranche - 1) break;
    const double date = champ(fiche, début, 10);
    if (date == 0) break;
    somme += date + champ(fiche, début + 10, 12) + champ(fiche, début + 22, 12) + champ(fiche, début + 34, 8) +
             champ(fiche, début + 42, 3);
  }
  return somme;
}

double lecture() {
  const Jeu &j = jeu();
  return chronométrer([&] {
    double total = 0;
    for (int i = 0; i < NbTitres; ++i) total += lire(j.fiches[i]);
    benchmark::DoNotOptimize(total);
  });
}

// For scale: the same minimal reading, then the numbers a share's answer
// shows (quantity and mean cost with four decimals; cost, its two parts,
// value, gain, dividends, duration and the two yields with two) written by
// std::to_chars into lines on the stack, without separators or rounding
// rules: the least any program pays to give the answer as text.
double réponseMinimale() {
  const Jeu &j = jeu();
  return chronométrer([&] {
    char lignes[7][96];
    int longueur = 0;
    for (int i = 0; i < NbTitres; ++i) {
      const QByteArray &f = j.fiches[i];
      const double cours = champ(f, Champs::Cours.position, Champs::Cours.largeur);
      double C = 0, Q = 0, R = 0, W = 0;
      for (int t = 0; t < MaxTranches; ++t) {
        const int début = LongueurFiche + 1 + t * LongueurTranche;
        if (f.size() < début + LongueurTranche - 1) break;
        const double date = champ(f, début, 10);
        if (date == 0) break;
        const double montant = champ(f, début + 10, 12);
        C += montant;
        Q += champ(f, début + 22, 12);
        W += montant * date;
        if (champ(f, début + 34, 8) > 0 && champ(f, début + 42, 3) == 1) R += montant;
      }
      const double V = Q * cours;
      const double nombres[12] = {Q, C / Q, C, C - R, R, V, V - C, R, W / C, V - C + R, (V - C + R) / C * 100, 12.5};
      for (int k = 0; k < 12; ++k) {
        char *l = lignes[k % 7];
        std::memcpy(l, "Valeur \xE0 jour : ", 17);
        longueur += int(std::to_chars(l + 17, l + 96, nombres[k], std::chars_format::fixed, k < 2 ? 4 : 2).ptr - l);
      }
    }
    benchmark::DoNotOptimize(longueur);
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

// Its two parts apart: the tranches read into the work table, and the
// valuation of the records over tables read beforehand.
double tranchesSeules() {
  TableValeursTranches table{};
  const Jeu &j = jeu();
  return chronométrer([&] {
    double total = 0;
    for (int i = 0; i < NbTitres; ++i) {
      const QList<TrancheAchat> tranches = LireTranches(j.fiches[i]);
      for (int t = 0; t < tranches.size(); ++t)
        table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                        double(tranches[t].réinvesti)};
      total += table[1][1];
    }
    benchmark::DoNotOptimize(total);
  });
}

double évaluationSeule(std::vector<QByteArray> &fiches, const std::vector<TableValeursTranches> &tables) {
  const JourÉvaluation aujourdhui = jourÉvaluation(2026, 1, 15);
  return chronométrer([&] {
    int lignes = 0;
    for (int i = 0; i < NbTitres; ++i)
      lignes += ÉvaluerPlacement(fiches[i], TypeFiche(fiches[i]), tables[i], aujourdhui).NbLignesDétail;
    benchmark::DoNotOptimize(lignes);
  });
}

// The valuation's whole answer for the bench's records, and for the same
// records as money-market funds, under each pair of separators the settings
// give: the records as written back, the detail lines, the flags.
QByteArray empreinte() {
  QCryptographicHash h(QCryptographicHash::Sha256);
  const JourÉvaluation aujourdhui = jourÉvaluation(2026, 1, 15);
  Paramètres &p = paramètres();
  const Paramètres avant = p;
  for (const char *séparateurs : {",  ", ".,", ",.", ". ", ",,"}) {
    p.SéparateurDécimal = séparateurs[0];
    p.SéparateurMilliers = séparateurs[1];
    for (const char type : {'\0', '2'}) {
      for (const QByteArray &source : jeu().fiches) {
        QByteArray f = source;
        if (type) f[1] = type;
        TableValeursTranches table{};
        for (auto &r : table) r = {0, 0, 0, 0, 0, -1};
        const QList<TrancheAchat> tranches = LireTranches(f);
        for (int t = 0; t < tranches.size(); ++t)
          table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                          double(tranches[t].réinvesti)};
        const RésultatÉvaluation r = ÉvaluerPlacement(f, TypeFiche(f), table, aujourdhui);
        h.addData(f);
        for (const QByteArray &l : r.Libellés) h.addData(l + '\n');
        h.addData(QByteArray::number(r.NbLignesDétail) + ' ' + QByteArray::number(r.LigneEnRouge) + ' ' +
                  QByteArray::number(r.DétailÉtendu) + ' ' + QByteArray::number(r.ArgFormulaire2) + '\n');
      }
    }
  }
  p = avant;
  return h.result().toHex();
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  const QByteArray e = empreinte();
  std::printf("digest of the valuation: %s\n", e.constData());
  if (argc > 2 && e != argv[2]) {
    std::printf("DIGEST CHANGED (expected %s)\n", argv[2]);
    return 1;
  }
  // The records are valued in place, where nothing else shares them.
  std::vector<QByteArray> fiches = jeu().fiches;
  for (QByteArray &f : fiches) f.detach();
  std::vector<TableValeursTranches> tables(NbTitres);
  for (int i = 0; i < NbTitres; ++i) {
    for (auto &r : tables[i]) r = {0, 0, 0, 0, 0, -1};
    const QList<TrancheAchat> tranches = LireTranches(fiches[i]);
    for (int t = 0; t < tranches.size(); ++t)
      tables[i][t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                          double(tranches[t].réinvesti)};
  }
  std::printf("250 shares and funds, 12 tranches each; %d pairs, order alternating, medians\n", paires);
  afficherPaires("valuation of every record / the least answer: the same fields read, twelve numbers by to_chars",
                 mesurerPaires(paires, [&] { return évaluation(fiches); }, réponseMinimale), 1.3);
  const MesurePaires lue = mesurerPaires(paires, [&] { return évaluation(fiches); }, lecture);
  const MesurePaires échelle = mesurerPaires(paires, réponseMinimale, lecture);
  std::printf("for scale, against the same fields read with a minimal parse alone:\n"
              "  the valuation                                                          %6.2f x  (%.2f ms / %.2f ms)\n"
              "  the least answer                                                       %6.2f x  (%.2f ms / %.2f ms)\n",
              lue.ratio, lue.travail, lue.base, échelle.ratio, échelle.travail, échelle.base);
  std::printf("its parts:\n");
  afficherPaires("  the tranches read into the work table / the minimal parse",
                 mesurerPaires(paires, tranchesSeules, lecture), 1.5);
  afficherPaires("  the valuation over tables read beforehand / the minimal parse",
                 mesurerPaires(paires, [&] { return évaluationSeule(fiches, tables); }, lecture), 1.5);
  return 0;
}

// The fullest revenue year a portfolio at its limits books: 251 interest-bearing
// investments over 25 accounts, each paid monthly for the whole year and then
// sold (251 x 13 records, 587 kB). The revenue report of that year, by account
// and by type, against reading and inflating the same revenue file.
//
//   bench_bilanrevenus [pairs]
#include <benchmark/benchmark.h>

#include "bench/jeuportefeuille.h"
#include "bench/paires.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "reports/bilanrevenus.h"

namespace {

// Each character is '0' plus the type number: ':' is 48 + 10 and '>' is 48 + 14.
const char Types[4] = {'4', '5', ':', '>'};  // the series types 4, 5, 10 and 14

// Builds the whole year as one line: the year, then 13 records for each investment, 3263 in all,
// appended without a separator here. The fixed seed makes the line the same on each run.
QByteArray lignePleine() {
  QRandomGenerator g(22);
  QByteArray l = "2026";
  for (int i = 0; i < 251; ++i) {
    const QByteArray coût = QByteArray::number(1000 + g.bounded(90000));
    // Returns a fresh record with the fields shared by payments and sale; the caller adds what
    // differs. Cost is captured, so all 13 records of an investment agree on it.
    auto fiche = [&](const QByteArray &date) {
      FicheRevenu f;
      f.poser(ChampsRevenu::Compte, "Compte " + jeu::deux(1 + i % 25));
      f.poser(ChampsRevenu::Type, QByteArray(1, Types[i % 4]));
      f.poser(ChampsRevenu::Titre, "Placement " + QByteArray::number(i));
      f.poser(ChampsRevenu::Quantité, coût);
      f.poser(ChampsRevenu::Coût, coût);
      f.poser(ChampsRevenu::Date, date);
      return f;
    };
    for (int m = 1; m <= 12; ++m) {
      FicheRevenu f = fiche("2026-" + jeu::deux(m) + "-15");
      f.poser(ChampsRevenu::Nature, "i30");
      // Amounts run from 0 to 399.99.
      f.poser(ChampsRevenu::Montant, QByteArray::number(g.bounded(40000) / 100.0));
      l += f.texte();
    }
    // The sale falls from the 16th to the 27th, after the payment of December 15, so an
    // investment's records stay in date order.
    FicheRevenu v = fiche("2026-12-" + jeu::deux(16 + i % 12));
    // In a sale the nature field holds a number, the cost plus 0 to 499, where a payment holds
    // "i30".
    v.poser(ChampsRevenu::Nature, QByteArray::number(coût.toInt() + g.bounded(500)));
    v.poser(ChampsRevenu::Jours, "365");
    v.poser(ChampsRevenu::Gain, QByteArray::number(g.bounded(500)));
    l += v.texte();
  }
  return l;
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  paramètres().SéparateurDécimal = ',';
  paramètres().SéparateurMilliers = ' ';
  // The directory is removed when this object is destroyed, so it must outlive the measurements
  // that reread the file.
  QTemporaryDir dossier;
  const QString chemin = dossier.path() + "/Maison.VEN";
  const std::vector<QByteArray> lignes{lignePleine()};
  // Without the stored file the baseline would have nothing to read, so the run ends with code 1.
  if (!écrireMagasin(lignes[0] + CRLF, chemin, dossier.path() + '/')) return 1;
  std::printf("one revenue year of 251 investments paid monthly then sold (%lld bytes); %d pairs, order alternating, "
              "medians\n",
              static_cast<long long>(lignes[0].size()), paires);
  // Rereads the file at each call, whereas the report works from the lines already in memory; the
  // ratio therefore sets computing against loading.
  const auto lecture = [&] {
    return chronométrer([&] { benchmark::DoNotOptimize(lireMagasin(chemin).size()); });
  };
  // Both groupings use the same lines and baseline, so their two ratios can be compared.
  for (const bool parType : {false, true}) {
    OptionsBilanRevenus o;
    o.année = "2026";
    o.début = "2026-01-01";
    o.fin = "2026-12-31";
    o.parType = parType;
    o.dateDuJour = "2026-06-15";
    const auto bilan = [&] {
      // Options are built outside the timed block, and the row count is consumed so the report
      // cannot be optimized away.
      return chronométrer([&] { benchmark::DoNotOptimize(ConstruireBilanRevenus(lignes, o).rangées.size()); });
    };
    const MesurePaires m = mesurerPaires(paires, bilan, lecture);
    std::printf("%-72s %6.2f x  (%.2f ms / %.2f ms)\n",
                parType ? "report of the year by type / reading and inflating the revenue file"
                        : "report of the year by account / reading and inflating the revenue file",
                m.ratio, m.travail, m.base);
  }
  return 0;
}

// The fullest year the purchase journal can hold: every investment of a
// portfolio at its limits is a share with all its tranches bought in that
// year (251 x 150 purchases, 3.8 MB). Filling the journal screen's rows of
// that year, sorted by date and by title, against reading and inflating the
// same journal file.
//
//   bench_journalachats [pairs]
#include <benchmark/benchmark.h>

#include "bench/paires.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/journalachats.h"
#include "portfolio/placement.h"

namespace {

QByteArray deux(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

// 251 shares, 150 tranches each, every one bought in 2025.
QByteArray blocPlein() {
  QByteArray b;
  b.reserve(251 * 150 * LongueurFicheAchat);
  for (int i = 0; i < 251; ++i)
    for (int t = 0; t < 150; ++t) {
      FicheAchat f;
      f.poser(ChampsAchat::Date, "2025-" + deux(1 + (t * 7 + i) % 12) + '-' + deux(1 + (t * 13 + i) % 28));
      f.poser(ChampsAchat::Titre, "Placement " + QByteArray::number(i));
      f.poser(ChampsAchat::Type, "0");
      f.poser(ChampsAchat::Coût, QByteArray::number(100 + (i * 37 + t * 11) % 90000) + ".25");
      f.poser(ChampsAchat::Quantité, QByteArray::number(1 + t % 90));
      f.poser(ChampsAchat::Prix, QByteArray::number(10 + i % 80) + ".125");
      b += f.texte();
    }
  return b;
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  paramètres().SéparateurDécimal = ',';
  paramètres().SéparateurMilliers = ' ';
  QTemporaryDir dossier;
  const QString chemin = dossier.path() + "/Maison.HIS";
  const QByteArray bloc = blocPlein();
  if (!écrireMagasin(bloc + CRLF, chemin, dossier.path() + '/')) return 1;
  std::printf("one journal year of 251 x 150 share tranches (%lld bytes); %d pairs, order alternating, medians\n",
              static_cast<long long>(bloc.size()), paires);
  const auto lecture = [&] {
    return chronométrer([&] { benchmark::DoNotOptimize(lireMagasin(chemin).size()); });
  };
  for (const bool parTitre : {false, true}) {
    const auto remplissage = [&] {
      return chronométrer([&] { benchmark::DoNotOptimize(RemplirHistoriqueAchats(bloc, parTitre).size()); });
    };
    afficherPaires(parTitre ? "rows of the year by title / reading and inflating the journal"
                            : "rows of the year by date / reading and inflating the journal",
                   mesurerPaires(paires, remplissage, lecture), 15);
  }
  return 0;
}

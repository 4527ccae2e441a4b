// Opening a data file at its limits: 251 investments, each with three years
// of weekly quotes (half of them certificates and bonds whose payments are
// booked up to the bound, the others shares with 40 tranches), 22 years of
// revenues (the booking adds the 4 years up to the bound: 26 lines), and a
// journal of 21 years. Timed: OuvrirFichier with its booking and saves,
// LireHistorique and the valuation of every record; against the mere reading
// and inflating of the same three files.
#include <benchmark/benchmark.h>

#include "bench/rapport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"

namespace {

const char *const Extensions[] = {".ACH", ".VEN", ".HIS"};

void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }

QByteArray deux(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}
QString chemin(const QString &sousDossier, const char *extension) {
  return dossier().path() + '/' + sousDossier + "/Maison" + extension;
}

// The pristine files, written once into "modele/".
void écrireModèle() {
  QRandomGenerator g(2024);
  QByteArray comptes;
  for (int k = 0; k < 25; ++k) comptes += Chr(161 + k) + LSet("Compte " + QByteArray::number(k + 1), 30);
  QByteArray ach = AvecChampsCohérence(ModèleBloc(), comptes) + CRLF + QByteArray(50, '0') + CRLF + comptes + CRLF;
  const char types[] = {'4', '5', ':', '>'};
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray titre = "Placement " + QByteArray::number(i);
    QByteArray r;
    if (i % 2 == 0) {
      const char code = types[(i / 2) % 4];
      r = NouvelleFiche(FaireClé(char(161 + i % 25), code, titre));
      poser(r, 113, 16, " 10000");
      poser(r, 129, 16, " 9950");
      poser(r, 161, 8, "20230" + QByteArray::number(1 + i % 9) + "15");
      poser(r, 169, 8, "20" + QByteArray::number(28 + i % 5) + "0" + QByteArray::number(1 + i % 9) + "15");
      poser(r, 177, 9, code == '4' || code == '5' ? QByteArray(" ") : QByteArray("99.5"));
      poser(r, 186, 7, "4.125");
      poser(r, 193, 2, code == '5' ? "12" : "1");
      const int mois = 1 + i % 9;
      poser(r, 294, 7, QByteArray::number(NuméroJour(2023, mois + 1, 15)));
      if (code == '5') {
        r += Space(185);
        for (int k = 0; k < 10; ++k) poser(r, 301 + 7 * k, 7, QByteArray::number(3 + k * 0.25));
      }
    } else {
      r = NouvelleFiche(FaireClé(char(161 + i % 25), '0', titre));
      for (int t = 0; t < 40; ++t) {
        TrancheAchat a;
        a.date = (2005 + t / 2) * 10000 + (1 + t % 12) * 100 + 10;
        a.quantité = 10 + g.bounded(90);
        a.prix = 10 + g.bounded(9000) / 100.0;
        a.montant = a.quantité * a.prix;
        a.réinvesti = t % 3 == 0;
        r += CoderTranche(a);
      }
    }
    QByteArray cours;
    for (int w = 0; w < 156; ++w)
      cours += CoderPointCours(2021 + w / 52, 1 + w % 52, 20 + g.bounded(80), g.bounded(10000));
    ach += r + CRLF + cours + CRLF;
  }

  QByteArray ven;
  for (int y = 2002; y < 2024; ++y) {
    ven += QByteArray::number(y);
    for (int k = 0; k < 200; ++k) {
      FicheRevenu f;
      f.poser(ChampsRevenu::Compte, "Compte " + QByteArray::number(1 + k % 25));
      f.poser(ChampsRevenu::Type, "0");
      f.poser(ChampsRevenu::Titre, "Placement " + QByteArray::number(k));
      f.poser(ChampsRevenu::Nature, QByteArray::number(1000 + g.bounded(5000)));
      f.poser(ChampsRevenu::Montant, QByteArray::number(g.bounded(50000) / 100.0));
      f.poser(ChampsRevenu::Date, QByteArray::number(y) + '-' + deux(1 + k % 12) + '-' + deux(1 + k % 28));
      ven += f.texte();
    }
    ven += CRLF;
  }

  QByteArray his;
  for (int y = 2003; y < 2024; ++y) {
    for (int k = 0; k < 300; ++k) {
      FicheAchat a;
      a.poser(ChampsAchat::Date, QByteArray::number(y) + '-' + deux(1 + k % 12) + '-' + deux(1 + k % 28));
      a.poser(ChampsAchat::Titre, "Placement " + QByteArray::number(k));
      a.poser(ChampsAchat::Type, "0");
      a.poser(ChampsAchat::Coût, QByteArray::number(g.bounded(100000) / 100.0));
      his += a.texte();
    }
    his += CRLF;
  }

  const QString d = dossier().path() + "/modele/";
  EcrireFichierCompressé(ach, chemin("modele", ".ACH"), d);
  EcrireFichierCompressé(ven, chemin("modele", ".VEN"), d);
  EcrireFichierCompressé(his, chemin("modele", ".HIS"), d);
}

void remettreFichiers() {
  for (const char *e : Extensions) {
    QFile::remove(chemin("donnees", e));
    QFile::copy(chemin("modele", e), chemin("donnees", e));
  }
}

void préparer() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  écrireModèle();
  QDir().mkpath(dossier().path() + "/donnees");
  paramètres().DossierDonnées = QFile::encodeName(dossier().path() + "/donnees/");
  état().NomFichier = "Maison";
  état().DateConfirmée = true;
  fixerAujourdhui(QDate(2024, 6, 15));
}

void OuvrirInscrireEvaluer(benchmark::State &s) {
  préparer();
  const JourÉvaluation jour = jourÉvaluation(2024, 6, 15);
  qint64 inscrits = 0;
  for (auto _ : s) {
    s.PauseTiming();
    remettreFichiers();
    s.ResumeTiming();
    OuvrirFichier();
    LireHistorique();
    Portefeuille &p = portefeuille();
    for (int i = 0; i < état().NbTitres; ++i) {
      QByteArray fiche = p.Placements[i];
      const int type = TypeFiche(fiche);
      TableValeursTranches table{};
      if (type <= 2) {
        const QList<TrancheAchat> tranches = LireTranches(fiche);
        for (int t = 0; t < tranches.size() && t < MaxTranches; ++t)
          table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                          double(tranches[t].réinvesti)};
      }
      benchmark::DoNotOptimize(ÉvaluerPlacement(fiche, type, table, jour));
    }
    s.PauseTiming();
    inscrits = 0;
    for (const QByteArray &l : BlocsRevenus()) inscrits += l.count("i 3");
    if (état().NbTitres != NbFiches || inscrits == 0) s.SkipWithError("ouverture incomplète");
    s.ResumeTiming();
  }
  s.counters["lignes"] = benchmark::Counter(double(std::count_if(BlocsRevenus().begin(), BlocsRevenus().end(),
                                                                 [](const QByteArray &l) { return !l.isEmpty(); })));
}

void LireEtDécompresser(benchmark::State &s) {
  préparer();
  qint64 octets = 0;
  for (auto _ : s) {
    octets = 0;
    for (const char *e : Extensions) {
      QByteArray t;
      LireFichierCompressé(t, chemin("modele", e), 0);
      octets += t.size();
      benchmark::DoNotOptimize(t);
    }
  }
  s.SetBytesProcessed(s.iterations() * octets);
}

}  // namespace

BENCHMARK(OuvrirInscrireEvaluer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LireEtDécompresser)->Name("LireEtDecompresser")->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  Rapport rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  const double a = rapport.temps["OuvrirInscrireEvaluer"], b = rapport.temps["LireEtDecompresser"];
  if (a > 0 && b > 0)
    std::printf("OuvrirFichier + booking + valuation / read and inflate (251 records, 26 revenue years): %.2f\n",
                a / b);
  benchmark::Shutdown();
  return 0;
}

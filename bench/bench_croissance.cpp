// How the cost of each store grows with its size: every store doubled from a
// typical size to its limit (the agenda, which sets none, to 16 000 events),
// each size timed on the work a user's opening does: read the store, the pass
// its screen makes over every record, and the save. Prints, for every size,
// the median time, the time a record and the ratio to the size before (2.0
// when the cost grows linearly).
//
//   bench_croissance [repetitions [store]]   (store: agenda, contacts,
//   inventory, portfolio or revenues; all when left out)
#include <benchmark/benchmark.h>

#include "bench/jeuportefeuille.h"
#include "bench/paires.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/evaluation.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "programs/magasins_foyalis.h"

namespace {

// Timed runs for each size; main replaces it from the first argument and keeps it at 1 or more,
// which médiane needs.
int répétitions = 9;

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}
// The closing slash matters: file names are appended to this directly.
QString donnees() { return dossier().path() + "/donnees/"; }

// Takes a copy because it sorts. An odd count gives the middle value, an even one the mean of the
// two middle ones: {4, 1, 3, 2} gives 2.5. The vector must not be empty, or the even branch would
// index before its start.
double médiane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Latin-1 words, as the stores hold their text. "Montr\xe9" is cut before "al" because the a would
// otherwise be read as a digit of the escape.
const char *const Mots[] = {"rendez-vous", "dentiste", "anniversaire", "Montr\xe9" "al", "r\xe9union", "assurance",
                            "\xe9" "picerie", "chocolat", "recette", "vacances", "garage", "facture", "Tremblay",
                            "Gagnon", "C\xf4t\xe9", "Laval"};
// The bound is the number of words in Mots; change both together.
QByteArray mot(QRandomGenerator &g) { return Mots[g.bounded(16)]; }

// One line of the table: a store at a size, its reading with the screen's
// pass and its save timed apart (the save's flushed writes cost a floor of
// their own).
struct Mesure {
  int taille;
  double lecture, sauvegarde;  // ms
};

void afficher(const char *magasin, const char *unité, const std::vector<Mesure> &m) {
  std::printf("\n%s\n  %8s %12s %12s %8s %10s %8s\n", magasin, unité, "read+pass ms", "us a record", "x prev",
              "save ms", "x prev");
  for (size_t i = 0; i < m.size(); ++i) {
    // Milliseconds x 1000 / records gives microseconds a record: 8 ms over 4000 events prints
    // 2.000. A size of zero would divide by zero.
    std::printf("  %8d %12.3f %12.3f", m[i].taille, m[i].lecture, m[i].lecture * 1000 / m[i].taille);
    // The first size has nothing before it to compare with, so its two ratio columns stay blank.
    if (i == 0)
      std::printf(" %8s %10.2f %8s\n", "", m[i].sauvegarde, "");
    else
      std::printf(" %8.2f %10.2f %8.2f\n", m[i].lecture / m[i - 1].lecture, m[i].sauvegarde,
                  m[i].sauvegarde / m[i - 1].sauvegarde);
  }
}

// Median times of the two parts over the repetitions, after one warm-up.
Mesure temps(int taille, const std::function<void()> &lecture, const std::function<void()> &sauvegarde) {
  // The untimed round, in the same order as the timed ones.
  lecture();
  sauvegarde();
  std::vector<double> l, e;
  // Reading and saving take turns, so each reading after the first loads what the save before it
  // wrote. chronométrer returns seconds; the factor turns them into ms.
  for (int i = 0; i < répétitions; ++i) {
    l.push_back(chronométrer(lecture) * 1e3);
    e.push_back(chronométrer(sauvegarde) * 1e3);
  }
  return {taille, médiane(l), médiane(e)};
}

// ---- Agenda ---------------------------------------------------------------

Mesure agenda(int n) {
  // Seeded by the size, so that a given size draws the same sequence on every run.
  QRandomGenerator g(n);
  QByteArray t;
  // Offsets of 0 to 729 days cover 2026 and 2027 exactly, so the December 2026 read below holds
  // its share of events: at 16 000, about 22 a day.
  const QDate départ(2026, 1, 1);
  for (int i = 0; i < n; ++i) {
    // Positions in the text count from 1: the new record starts just after the current end, so
    // this is taken before the blank record is appended.
    const int p = static_cast<int>(t.size()) + 1;
    t += Space(LongueurFicheMémento);
    // The last argument picks one of five characters: a blank three times in five, otherwise '4'
    // or '5'.
    ÉcrireÉvénement(t, p, départ.addDays(g.bounded(730)), mot(g) + ' ' + mot(g), '2', 3, "   45"[g.bounded(5)]);
  }
  // The store must be on disk before temps starts, since its first act is to read it back.
  magasinMémento().TexteMémento = t;
  magasinMémento().MémentoModifié = true;
  EnregistrerMémento();
  return temps(n, [&] {
            LireMémento();
            int jours = 0;
            // Each of the 31 calls is handed the whole text, so this part grows with the store
            // even though the number of days is fixed.
            for (int d = 1; d <= 31; ++d) jours += JourAÉvénements(magasinMémento().TexteMémento, 2026, 12, d);
            benchmark::DoNotOptimize(jours);
            QList<ÉvénementListé> l = ListerJour(magasinMémento().TexteMémento, QDate(2026, 12, 15));
            benchmark::DoNotOptimize(l);
          },
          [&] {
            // The flag is raised again before each save, so every repetition enters it in the same
            // state as the first.
            magasinMémento().MémentoModifié = true;
            EnregistrerMémento();
          });
}

// ---- Contacts -------------------------------------------------------------

Mesure contacts(int n) {
  QRandomGenerator g(n);
  QByteArray t;
  // The header comes first in the text; the contacts are appended after it.
  PréparerEntêteBottin(t);
  for (int i = 0; i < n; ++i) {
    QByteArray f = LSet(mot(g) + ' ' + mot(g) + ' ' + QByteArray::number(i), 30);
    while (f.size() < 420) f += mot(g) + ' ';
    // The filler stops between 420 and 432 bytes; padding to 499 and adding one letter, A to F,
    // makes each contact exactly 500 bytes.
    f = LSet(f, 499) + char('A' + g.bounded(6));
    t += f;
  }
  magasinBottin().TexteBottin = t;
  magasinBottin().BottinModifié = true;
  EnregistrerBottin();
  return temps(n, [&] {
            LireBottin();
            // A newly built PositionsTenues on each run carries nothing over from the run before.
            QList<ContactListé> l = ListerContacts(magasinBottin().TexteBottin, 0, PositionsTenues{});
            benchmark::DoNotOptimize(l);
          },
          [&] {
            magasinBottin().BottinModifié = true;
            EnregistrerBottin();
          });
}

// ---- Inventory ------------------------------------------------------------

Mesure inventaire(int n) {
  QRandomGenerator g(n);
  QByteArray t;
  // inv works on t itself: everything written through it below lands in t, which is handed to the
  // store only once the goods are complete.
  Inventaire inv(t);
  inv.PréparerEntête();
  const char codes[] = {'A', 'B', 'C'};
  for (const char *nom : {"Meubles", "Outils", "\xc9lectronique"}) inv.CréerCatégorie(nom);
  for (int i = 0; i < n; ++i) {
    const int p = inv.AjouterBien();
    inv.InitialiserBien(p, mot(g) + ' ' + QByteArray::number(i), "2020-" + jeu::deux(1 + i % 12) + '-' + jeu::deux(1 + i % 28));
    inv.écrireChamp(p, ChampPrixBien, QByteArray::number(g.bounded(100000) / 100.0));
    inv.écrireChamp(p, ChampInformationBien, mot(g) + ' ' + mot(g) + ' ' + mot(g));
    // The three codes are dealt in turn, so the categories stay within one good of each other at
    // any size.
    inv.PoserCatégorie(p, codes[i % 3]);
  }
  état().SectionChargée = 2;
  magasinInventaire().TexteInventaire = t;
  magasinInventaire().InventaireModifié = true;
  EnregistrerInventaire();
  return temps(n, [&] {
            LireInventaire();
            // Built after the reading, over the text just loaded, and made anew for each run.
            Inventaire courant(magasinInventaire().TexteInventaire);
            QList<LigneBien> l = courant.ListerBiens();
            const OrdreCatégories o = courant.LireOrdreCatégories();
            benchmark::DoNotOptimize(l);
            benchmark::DoNotOptimize(o);
          },
          [&] {
            magasinInventaire().InventaireModifié = true;
            EnregistrerInventaire();
          });
}

// ---- Portfolio records and revenue records --------------------------------

// A data file of nFiches shares and funds (12 tranches, three years of weekly
// quotes each) and 26 revenue years of nRevenus records each.
void écrireDonnées(int nFiches, int nRevenus) {
  // The seed combines both counts, so the portfolio and revenue series each draw their own data:
  // 31 records with 50 revenues use 31050, 25 with 1600 use 26600.
  QRandomGenerator g(static_cast<quint32>(nFiches * 1000 + nRevenus));
  QByteArray comptes;
  // 25 accounts, coded 161 to 185, each code followed by a name of 30 characters. The keys made
  // below use the same range, so each investment belongs to an account listed here.
  for (int k = 0; k < 25; ++k) comptes += Chr(161 + k) + LSet("Compte " + QByteArray::number(k + 1), 30);
  // The account list must be finished first: it goes into the opening block's fields as well as
  // onto its own line, after the line of fifty zeros.
  QByteArray ach = AvecChampsCohérence(ModèleBloc(), comptes) + CRLF + QByteArray(50, '0') + CRLF + comptes + CRLF;
  for (int i = 0; i < nFiches; ++i) {
    QByteArray r = NouvelleFiche(FaireClé(char(161 + i % 25), i % 2 ? '0' : '1', "Placement " + QByteArray::number(i)));
    // One tranche a year, its date packed as yyyymmdd: t = 0 gives 20000110 and t = 11 gives
    // 20111210.
    for (int t = 0; t < 12; ++t) r += jeu::tranche(g, (2000 + t) * 10000 + (1 + t % 12) * 100 + 10, t);
    // Each investment takes two lines, its record with the tranches and then its quotes.
    ach += r + CRLF + jeu::cours(g, 2023) + CRLF;
  }
  QByteArray ven;
  for (int y = 2001; y <= 2026; ++y) ven += jeu::ligneRevenus(g, y, nRevenus);
  EcrireFichierCompressé(ach, donnees() + "Maison.ACH", donnees());
  EcrireFichierCompressé(ven, donnees() + "Maison.VEN", donnees());
  // A journal left by an earlier size would not belong to the data file just written.
  QFile::remove(donnees() + "Maison.HIS");
}

void ouvrir() {
  OuvrirFichier();
}

Mesure placements(int n) {
  // Revenues stay at 50 a year for every size, so only the number of investments grows; reading
  // those 1300 revenue records is a constant part of each opening.
  écrireDonnées(n, 50);
  const JourÉvaluation jour = jourÉvaluation(2026, 12, 15);
  return temps(n, [&] {
            ouvrir();
            Portefeuille &p = portefeuille();
            // NbTitres is read after the opening, which loads the records this loop walks.
            for (int i = 0; i < état().NbTitres; ++i) {
              // Zeroed for each record, so no tranche of the one before remains. Tranches go in
              // from index 1, leaving entry 0 at zero: twelve fill entries 1 to 12. The
              // MaxTranches bound keeps the highest index at MaxTranches.
              TableValeursTranches table{};
              const QList<TrancheAchat> tranches = LireTranches(p.Placements[i]);
              for (int k = 0; k < tranches.size() && k < MaxTranches; ++k)
                table[k + 1] = {0, tranches[k].date, tranches[k].montant, tranches[k].quantité, tranches[k].prix,
                                double(tranches[k].réinvesti)};
              RésultatÉvaluation r = ÉvaluerPlacement(p.Placements[i], TypeFiche(p.Placements[i]), table, jour);
              benchmark::DoNotOptimize(r);
            }
          },
          [&] {
            magasinPortefeuille().PortefeuilleModifié = true;
            EnregistrerTout();
          });
}

Mesure revenus(int n) {
  // Here the 25 investments are fixed and the revenues grow: n = 1600 over 26 years makes 41 600
  // records.
  écrireDonnées(25, n);
  return temps(n, [&] {
            ouvrir();
            QByteArray date = "2001-01-10";
            // The opening just before reloads the blocks, so the removal and the joining work on
            // what was read from disk; the save timed next then writes the changed blocks.
            RetirerIntérêtsVentes(BlocsRevenus(), date, CléRevenu("Compte 1", '4', "Placement 0"));
            FicheRevenu f;
            f.poser(ChampsRevenu::Compte, "Compte 1");
            f.poser(ChampsRevenu::Type, "0");
            f.poser(ChampsRevenu::Titre, "Placement 0");
            f.poser(ChampsRevenu::Date, "2026-12-15");
            JoindreRevenu(BlocsRevenus(), f.texte());
          },
          [&] { EnregistrerVentes(); });
}

}  // namespace

int main(int argc, char **argv) {
  // A word or a zero gives 0 from atoi and is raised to 1, so there is always a time to take the
  // median of.
  if (argc > 1) répétitions = std::max(1, std::atoi(argv[1]));
  const QByteArray seul = argc > 2 ? QByteArray(argv[2]) : QByteArray();
  // No second argument selects every store; a name that matches none leaves only the heading line
  // printed.
  const auto pris = [&](const char *nom) { return seul.isEmpty() || seul == nom; };
  QDir().mkpath(donnees());
  // The folder and the file name are set before the stores are registered and the first data file
  // is written.
  paramètres().DossierDonnées = QFile::encodeName(donnees());
  état().NomFichier = "Maison";
  état().DateConfirmée = true;
  // The date is pinned to the day that the agenda lists and placements values at, so the work does
  // not change with the day the bench is run.
  fixerAujourdhui(QDate(2026, 12, 15));
  brancherPortefeuille();
  inscrireMagasins();
  écrireDonnées(31, 50);  // the data file the inventory belongs to
  std::printf("each size: read, the screen's pass over every record, save; median of %d runs\n", répétitions);

  std::vector<Mesure> m;
  if (pris("agenda")) {
    // Doubles from 500 to exactly 16 000, six sizes.
    for (int n = 500; n <= 16000; n *= 2) m.push_back(agenda(n));
    afficher("agenda: read, the month's days marked, one day listed; save", "events", m);
  }
  if (pris("contacts")) {
    m.clear();
    for (int n = 150; n <= 2400; n *= 2) m.push_back(contacts(n));
    // The count that brings the book to its limit: the most contacts that leave it below, plus
    // one. With a header of 100, records of 500 and a limit of 1600, 1499 / 500 + 1 = 3, and 100 +
    // 3 x 500 reaches 1600. This step is no doubling, so its ratio should be read against the two
    // sizes, not against 2.
    m.push_back(contacts((LimiteAjoutBottin - 1 - LongueurEntêteBottin) / LongueurFicheContact + 1));
    afficher("contacts: read, every contact listed and sorted; save", "contacts", m);
  }
  if (pris("inventory")) {
    m.clear();
    for (int n = 150; n <= 2400; n *= 2) m.push_back(inventaire(n));
    // As for the contacts, the last size is the format's maximum and its ratio depends on how far
    // that lies from 2400.
    m.push_back(inventaire(MaximumBiens));
    afficher("inventory: read, every good listed, the category order; save", "goods", m);
  }
  if (pris("portfolio")) {
    m.clear();
    for (int n : {31, 62, 125, NbFiches}) m.push_back(placements(n));
    afficher("portfolio: open the data file, value every record; save", "records", m);
  }
  if (pris("revenues")) {
    m.clear();
    // Seven sizes, counted in records a year. The time a record is divided by this n, so it covers
    // 26 records, one for each year.
    for (int n = 25; n <= 1600; n *= 2) m.push_back(revenus(n));
    afficher("revenues (26 years): open, one interest removal over every record, one record joined; save", "a year",
             m);
  }
  return 0;
}

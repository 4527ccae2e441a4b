// Opening a data file at the format's limits: 251 investments, each with
// three years of weekly quotes (half of them certificates and bonds with
// payments due, the others shares with 150 tranches), 22 years of revenues
// (the booking adds the years up to today: 26 lines), and a journal of 21
// years. Measured in interleaved pairs against its baselines: the open with
// nothing due against reading and inflating the three files, the open with
// payments due against that reading plus the same two flushed writes, and the
// valuation of every record against reading the records' fields. The first
// line printed is the digest of the booked files and the valuation; given as
// the second argument it is checked.
//
//   bench_fichierdonnees [pairs [digest]]
#include <benchmark/benchmark.h>

#include "bench/jeuportefeuille.h"
#include "bench/paires.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>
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
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"

namespace {

const char *const Extensions[] = {".ACH", ".VEN", ".HIS"};

void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }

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
  const char types[] = {CodeType(TypeTauxFixe), CodeType(TypeTauxVariable), CodeType(TypeObligation),
                        CodeType(TypeHypothécaire)};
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
      poser(r, 177, 9, EstCertificatÀTaux(NuméroType(code)) ? QByteArray(" ") : QByteArray("99.5"));
      poser(r, 186, 7, "4.125");
      poser(r, 193, 2, NuméroType(code) == TypeTauxVariable ? "12" : "1");
      const int mois = 1 + i % 9;
      poser(r, 294, 7, QByteArray::number(NuméroJour(2023, mois + 1, 15)));
      if (NuméroType(code) == TypeTauxVariable) {
        r += Space(185);
        for (int k = 0; k < 10; ++k) poser(r, 301 + 7 * k, 7, QByteArray::number(3 + k * 0.25));
      }
    } else {
      r = NouvelleFiche(FaireClé(char(161 + i % 25), '0', titre));
      for (int t = 0; t < MaxTranches; ++t) r += jeu::tranche(g, (1980 + t / 4) * 10000 + (1 + t % 12) * 100 + 10, t);
    }
    ach += r + CRLF + jeu::cours(g, 2021) + CRLF;
  }

  QByteArray ven;
  for (int y = 2002; y < 2024; ++y) ven += jeu::ligneRevenus(g, y, 200);

  QByteArray his;
  for (int y = 2003; y < 2024; ++y) {
    for (int k = 0; k < 300; ++k) {
      FicheAchat a;
      a.poser(ChampsAchat::Date, QByteArray::number(y) + '-' + jeu::deux(1 + k % 12) + '-' + jeu::deux(1 + k % 28));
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

void remettreFichiers(const char *source) {
  for (const char *e : Extensions) {
    QFile::remove(chemin("donnees", e));
    QFile::copy(chemin(source, e), chemin("donnees", e));
  }
}

QByteArray lireTexte(const QString &c) {
  QByteArray t;
  LireFichierCompressé(t, c, 0);
  return t;
}

void ouvrir() {
  OuvrirFichier();
  LireHistorique();
}

// The pristine files ("modele/", a year and more of payments due on every
// certificate) and the same files once booked ("rien/", nothing due).
void préparer() {
  brancherPortefeuille();
  écrireModèle();
  QDir().mkpath(dossier().path() + "/donnees");
  QDir().mkpath(dossier().path() + "/rien");
  QDir().mkpath(dossier().path() + "/ecrits");
  paramètres().DossierDonnées = QFile::encodeName(dossier().path() + "/donnees/");
  état().NomFichier = "Maison";
  état().DateConfirmée = true;
  fixerAujourdhui(QDate(2024, 6, 15));
  remettreFichiers("modele");
  ouvrir();
  for (const char *e : Extensions) QFile::copy(chemin("donnees", e), chemin("rien", e));
}

double lireTroisFichiers(const char *source) {
  return chronométrer([&] {
    for (const char *e : Extensions) {
      QByteArray t = lireTexte(chemin(source, e));
      benchmark::DoNotOptimize(t);
    }
  });
}

// What a reader takes from every record: its type, a few fields, its tranches.
double lireChamps() {
  const Portefeuille &p = portefeuille();
  return chronométrer([&] {
    double somme = 0;
    for (int i = 0; i < état().NbTitres; ++i) {
      const QByteArray &f = p.Placements[i];
      somme += TypeFiche(f) + ChampNombre(f, Champs::Cours) + ChampNombre(f, Champs::Quantité) +
               ChampNombre(f, Champs::Taux) + ChampNombre(f, Champs::Fréquence);
      for (const TrancheAchat &t : LireTranches(f)) somme += t.montant + t.quantité + t.date + t.prix;
    }
    benchmark::DoNotOptimize(somme);
  });
}

// The valuation of every record, the tranches loaded as the screens load them.
QByteArray évaluerTout(double *secondes) {
  const JourÉvaluation jour = jourÉvaluation(2024, 6, 15);
  Portefeuille &p = portefeuille();
  QCryptographicHash h(QCryptographicHash::Sha256);
  std::vector<RésultatÉvaluation> résultats(état().NbTitres);
  // The screens value the record in place, where nothing else shares it:
  // the copies are made whole before the clock starts.
  std::vector<QByteArray> fiches(p.Placements.begin(), p.Placements.begin() + état().NbTitres);
  for (QByteArray &f : fiches) f.detach();
  const double t = chronométrer([&] {
    for (int i = 0; i < état().NbTitres; ++i) {
      const int type = TypeFiche(fiches[i]);
      TableValeursTranches table{};
      const QList<TrancheAchat> tranches = LireTranches(fiches[i]);
      for (int k = 0; k < tranches.size() && k < MaxTranches; ++k)
        table[k + 1] = {0, tranches[k].date, tranches[k].montant, tranches[k].quantité, tranches[k].prix,
                        double(tranches[k].réinvesti)};
      résultats[i] = ÉvaluerPlacement(fiches[i], type, table, jour);
    }
  });
  if (secondes) *secondes = t;
  for (int i = 0; i < état().NbTitres; ++i) {
    h.addData(fiches[i]);
    for (int k = 8; k <= résultats[i].NbLignesDétail && k < 21; ++k) h.addData(résultats[i].Libellés[k] + '\n');
  }
  return h.result().toHex();
}

// The files a booking open writes, and the valuation after it, in one digest.
QByteArray empreinte() {
  remettreFichiers("modele");
  ouvrir();
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const char *e : Extensions) h.addData(lireTexte(chemin("donnees", e)));
  h.addData(évaluerTout(nullptr));
  return h.result().toHex();
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  préparer();
  const QByteArray e = empreinte();
  if (état().NbTitres != NbFiches) {
    std::printf("the file did not open whole (%d records, failure %d)\n", état().NbTitres, int(magasins().ÉchecOuverture));
    return 1;
  }
  std::printf("digest of the booked files and the valuation: %s\n", e.constData());
  if (argc > 2 && e != argv[2]) {
    std::printf("DIGEST CHANGED (expected %s)\n", argv[2]);
    return 1;
  }
  std::printf("251 records, 150 tranches a share, 156 weekly quotes each, 26 revenue years, 21 journal years; "
              "%d pairs, order alternating, medians\n",
              paires);

  afficherPaires("open, nothing due / read and inflate its three files",
                 mesurerPaires(
                     paires,
                     [] {
                       remettreFichiers("rien");
                       return chronométrer(ouvrir);
                     },
                     [] { return lireTroisFichiers("rien"); }),
                 1.5);

  // The baseline writes the very bytes the booking writes, flushed the same way.
  remettreFichiers("modele");
  ouvrir();
  const QByteArray ach = lireTexte(chemin("donnees", ".ACH")), ven = lireTexte(chemin("donnees", ".VEN"));
  const QString écrits = dossier().path() + "/ecrits/";
  afficherPaires("open, a year of payments due / read + the two flushed writes",
                 mesurerPaires(
                     paires,
                     [] {
                       remettreFichiers("modele");
                       return chronométrer(ouvrir);
                     },
                     [&] {
                       // The same preparation as the open's, so that both
                       // start from the same state of the disk.
                       remettreFichiers("modele");
                       return lireTroisFichiers("modele") + chronométrer([&] {
                                QByteArray a = ach, v = ven;
                                EcrireFichierCompressé(a, écrits + "Maison.ACH", écrits);
                                EcrireFichierCompressé(v, écrits + "Maison.VEN", écrits);
                              });
                     }),
                 1.3);

  afficherPaires("valuation of every record / reading its records' fields",
                 mesurerPaires(
                     paires,
                     [] {
                       double t = 0;
                       évaluerTout(&t);
                       return t;
                     },
                     [] { return lireChamps(); }),
                 1.5);
  return 0;
}

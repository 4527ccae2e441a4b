// The commit of a certificate withdrawal in a data file at the format's
// limits (251 investments, half of them certificates and bonds with their
// interest booked ahead, the others shares with 150 tranches, three years of
// weekly quotes each, 26 revenue years): the sale applied, both files
// written and flushed, the data file read again with its booking, against
// merely opening the same data file. Both sides start from the same freshly
// copied files.
//
//   bench_vente [pairs]
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench/jeuportefeuille.h"
#include "bench/paires.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/enregistrementvente.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/vente.h"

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
      const int mois = 1 + i % 9;
      r = NouvelleFiche(FaireClé(char(161 + i % 25), code, titre));
      poser(r, 113, 16, "10000");
      poser(r, 129, 16, "10000");
      poser(r, 161, 8, "20230" + QByteArray::number(mois) + "15");
      poser(r, 169, 8, "20" + QByteArray::number(28 + i % 5) + "0" + QByteArray::number(mois) + "15");
      poser(r, 177, 9, EstCertificatÀTaux(NuméroType(code)) ? QByteArray("0") : QByteArray("99.5"));
      poser(r, 186, 7, "4.125");
      poser(r, 193, 2, NuméroType(code) == TypeTauxVariable ? "12" : "1");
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
  const QString d = dossier().path() + "/modele/";
  EcrireFichierCompressé(ach, chemin("modele", ".ACH"), d);
  EcrireFichierCompressé(ven, chemin("modele", ".VEN"), d);
}

void remettreFichiers(const char *source) {
  for (const char *e : Extensions) {
    QFile::remove(chemin("donnees", e));
    QFile::copy(chemin(source, e), chemin("donnees", e));
  }
}

void ouvrir() {
  OuvrirFichier();
  LireHistorique();
}

// The files once opened and booked ("ouvert/": nothing more is due today).
void préparer() {
  brancherPortefeuille();
  écrireModèle();
  for (const char *d : {"/donnees", "/ouvert"}) QDir().mkpath(dossier().path() + d);
  paramètres().DossierDonnées = QFile::encodeName(dossier().path() + "/donnees/");
  état().NomFichier = "Maison";
  état().DateConfirmée = true;
  annoncerÉcranOuvert(QStringLiteral("ventes"));
  fixerAujourdhui(QDate(2024, 6, 15));
  remettreFichiers("modele");
  ouvrir();
  for (const char *e : Extensions) QFile::copy(chemin("donnees", e), chemin("ouvert", e));
}

// Half the capital of the first certificate withdrawn today, as the sale
// screen computes it; the commit alone is timed.
double retirer(bool *enregistrée = nullptr) {
  remettreFichiers("ouvert");
  ouvrir();
  Portefeuille &p = portefeuille();
  p.PlacementCourant = 0;
  p.TypePlacement = TypeFiche(p.Placements[0]);
  SaisieVente s;
  s.date = "2024-06-15";
  s.prix = 5000;
  const RésultatVente r = CalculVente(p.Placements[0], p.ListeComptes, {}, s);
  IssueEnregistrementVente issue;
  const double t = chronométrer([&] { issue = EnregistrerVente(r); });
  if (enregistrée) *enregistrée = issue.enregistrée && issue.message.isEmpty();
  return t;
}

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  préparer();
  bool enregistrée = false;
  retirer(&enregistrée);
  if (!enregistrée || état().NbTitres != NbFiches ||
      Trim(Champ(portefeuille().Placements[0], Champs::Coût)) != QByteArray("5000")) {
    std::printf("the withdrawal was not committed (%d records)\n", état().NbTitres);
    return 1;
  }
  std::printf("251 records, 150 tranches a share, 156 weekly quotes each, 26 revenue years; "
              "%d pairs, order alternating, medians\n",
              paires);
  const MesurePaires m = mesurerPaires(
      paires, [] { return retirer(); },
      [] {
        remettreFichiers("ouvert");
        return chronométrer(ouvrir);
      });
  std::printf("%-72s %6.2f x  (%.2f ms / %.2f ms)\n",
              "commit of a certificate withdrawal / opening the same data file", m.ratio, m.travail, m.base);
  return 0;
}

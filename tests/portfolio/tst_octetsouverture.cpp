// Opening a fixed data file with its bookings due, then valuing every record,
// gives exactly these bytes: the files written and the valuation's lines are
// summed up in one digest, so a faster open cannot change a byte unnoticed.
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
#include "support/support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// LSet fills the value out to the full width before MidSet writes it, so a short value also blanks
// the rest of its field. Positions count from 1.
void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }

QByteArray deux(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

// 40 records: certificates and bonds of each kind with payments due up to
// today, shares and funds with tranches and a year of weekly quotes; three
// revenue years and two journal years.
void écrireFichier(const QString &dossier) {
  // The fixed seed gives the same draws in each run. Tranches, quotes, revenues and journal share
  // this one generator, so an added or removed draw shifts the values that come after it, and with
  // them the digest.
  QRandomGenerator g(16);
  QByteArray comptes;
  for (int k = 0; k < 5; ++k) comptes += Chr(161 + k) + LSet("Compte " + QByteArray::number(k + 1), 30);
  QByteArray ach = AvecChampsCohérence(ModèleBloc(), comptes) + CRLF + QByteArray(50, '0') + CRLF + comptes + CRLF;
  const char types[] = {'4', '5', ':', '>'};
  for (int i = 0; i < 40; ++i) {
    const QByteArray titre = "Placement " + QByteArray::number(i);
    QByteArray r;
    if (i % 2 == 0) {
      // Even records walk through the four codes: i = 0 takes '4', 2 takes '5', 4 takes ':', 6
      // takes '>', and 8 starts again, which makes five of each.
      const char code = types[(i / 2) % 4];
      r = NouvelleFiche(FaireClé(char(161 + i % 5), code, titre));
      poser(r, 113, 16, " 10000");
      poser(r, 129, 16, " 9950");
      poser(r, 161, 8, "20230" + QByteArray::number(1 + i % 9) + "15");
      // The year runs from 2024 to 2028 and the month stays a single digit, so the text keeps its
      // eight characters. Record 10 gives 20240215, before the fixed day of 15 June 2024; record
      // 16 gives 20250815, after it.
      poser(r, 169, 8, "20" + QByteArray::number(24 + i % 5) + "0" + QByteArray::number(1 + i % 9) + "15");
      poser(r, 177, 9, code == '4' || code == '5' ? QByteArray(i % 8 == 0 ? "1" : " ") : QByteArray("99.5"));
      poser(r, 186, 7, QByteArray::number(3 + i % 4 * 0.375));
      poser(r, 193, 2, code == '5' ? "12" : QByteArray::number(1 + i % 3));
      poser(r, 294, 7, QByteArray::number(NuméroJour(2023, 1 + i % 9 + 1, 15)));
      if (code == '5') {
        r += Space(185);
        for (int k = 0; k < 10; ++k) poser(r, 301 + 7 * k, 7, QByteArray::number(3 + k * 0.25));
      }
    } else {
      r = NouvelleFiche(FaireClé(char(161 + i % 5), i % 3 == 0 ? '1' : '0', titre));
      for (int t = 0; t < 12; ++t) {
        TrancheAchat a;
        // Two tranches a year, on the tenth: t = 0 gives 20150110, t = 1 gives 20150210 and t = 11
        // gives 20201210, so the dates rise along the record.
        a.date = (2015 + t / 2) * 10000 + (1 + t % 12) * 100 + 10;
        a.quantité = 10 + g.bounded(90);
        a.prix = 10 + g.bounded(9000) / 100.0;
        a.montant = a.quantité * a.prix;
        a.réinvesti = t % 3 == 0;
        r += CoderTranche(a);
      }
    }
    QByteArray cours;
    for (int w = 0; w < 52; ++w) cours += CoderPointCours(2023 + w / 52, 1 + w % 52, 20 + g.bounded(80), g.bounded(10000));
    ach += r + CRLF + cours + CRLF;
  }
  QByteArray ven;
  for (int y = 2021; y < 2024; ++y) {
    ven += QByteArray::number(y);
    for (int k = 0; k < 20; ++k) {
      FicheRevenu f;
      f.poser(ChampsRevenu::Compte, "Compte " + QByteArray::number(1 + k % 5));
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
  for (int y = 2022; y < 2024; ++y) {
    for (int k = 0; k < 30; ++k) {
      FicheAchat a;
      // k runs to 29, so the remainder by 28 keeps the day between 1 and 28 and the date exists in
      // any month: k = 28 gives day 01 of month 05.
      a.poser(ChampsAchat::Date, QByteArray::number(y) + '-' + deux(1 + k % 12) + '-' + deux(1 + k % 28));
      a.poser(ChampsAchat::Titre, "Placement " + QByteArray::number(k));
      a.poser(ChampsAchat::Type, "0");
      a.poser(ChampsAchat::Coût, QByteArray::number(g.bounded(100000) / 100.0));
      his += a.texte();
    }
    his += CRLF;
  }
  QVERIFY(EcrireFichierCompressé(ach, dossier + "Maison.ACH", dossier) == RésultatÉcriture::Écrit);
  QVERIFY(EcrireFichierCompressé(ven, dossier + "Maison.VEN", dossier) == RésultatÉcriture::Écrit);
  QVERIFY(EcrireFichierCompressé(his, dossier + "Maison.HIS", dossier) == RésultatÉcriture::Écrit);
}

}  // namespace

class TestOctetsOuverture : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() { réinitialiserPourTests(); }

  void ouvertureEtEvaluationInchangees() {
    DossierTest dossier;
    const QString d = dossier.chemin() + "/";
    écrireFichier(d);
    paramètres().DossierDonnées = QFile::encodeName(d);
    état().NomFichier = "Maison";
    état().DateConfirmée = true;
    // The day is fixed before the opening because the payments booked depend on it; with the real
    // date the digest would change as time passes.
    fixerAujourdhui(QDate(2024, 6, 15));
    OuvrirFichier();
    LireHistorique();
    QCOMPARE(état().NbTitres, 40);

    // The files are read back after the opening, so the digest covers what the opening wrote as
    // well as the data laid down above.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *e : {"Maison.ACH", "Maison.VEN", "Maison.HIS"}) {
      QByteArray t;
      LireFichierCompressé(t, d + e, 0);
      h.addData(t);
    }
    const JourÉvaluation jour = jourÉvaluation(2024, 6, 15);
    Portefeuille &p = portefeuille();
    for (int i = 0; i < état().NbTitres; ++i) {
      QByteArray fiche = p.Placements[i];
      const int type = TypeFiche(fiche);
      TableValeursTranches table{};
      const QList<TrancheAchat> tranches = LireTranches(fiche);
      // Row 0 of the table stays zero and tranche t goes to row t + 1; the second bound keeps the
      // last write at row MaxTranches.
      for (int t = 0; t < tranches.size() && t < MaxTranches; ++t)
        table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                        double(tranches[t].réinvesti)};
      const RésultatÉvaluation r = ÉvaluerPlacement(fiche, type, table, jour);
      h.addData(fiche);
      // The line feed marks where a label ends, so text that moves from one line to the next
      // changes the digest.
      for (int k = 8; k <= r.NbLignesDétail && k < int(r.Libellés.size()); ++k) h.addData(r.Libellés[k] + '\n');
      h.addData(QByteArray::number(r.NbLignesDétail) + ' ' + QByteArray::number(r.LigneEnRouge) + ' ' +
                QByteArray::number(r.DétailÉtendu) + ' ' + QByteArray::number(r.ArgFormulaire2) + '\n');
    }
    // Interest was booked: the file is not the one written above.
    qsizetype inscrits = 0;
    // The account names, titles and numbers written for the revenues contain no letter i, so these
    // matches come from bookings added by the opening.
    for (const QByteArray &l : BlocsRevenus()) inscrits += l.count("i 3");
    QVERIFY(inscrits > 0);
    QCOMPARE(h.result().toHex(), QByteArray("01f1833ea775a71a1ec95499cfc13a8cf9990eb6e9a2005261e2259d90e17b55"));
  }
};

QTEST_MAIN(TestOctetsOuverture)
#include "tst_octetsouverture.moc"

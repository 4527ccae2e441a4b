/*
 * Checks the asset charts from portfolio records to the finished diagram. Records are written into
 * the global portfolio, ConstruireDiagrammeActif values and groups them by type or by account, and
 * DonnéesDiagrammeActif with CalculerDiagramme turns the groups into a pie or bars. Some tests
 * also run ConstruireBilanActif on the same records, to fix where the charts must agree with the
 * report and where they follow rules of their own. Before each run the state is reset and two
 * accounts are created, whose codes the records need.
 */
#include <QtTest>

#include <cmath>

#include "core/calcul.h"
#include "core/etat.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "reports/bilanactif.h"
#include "reports/ractif.h"
#include "support/support.h"

namespace {

QByteArray c(const char *s) { return depuisÉcran(QString::fromUtf8(s)); }

// Builds one record field by field. The key made of account, type code and title is set at
// construction; each call writes one field and returns the object, so calls can be chained.
struct Fiche {
  QByteArray f;
  Fiche(char compte, int type, const QByteArray &titre) : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {}
  Fiche &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
  // Lets a finished chain be assigned to a placement or put in a list without a further call.
  operator QByteArray() const { return f; }
};

// Both helpers count back from the current day, so holding periods stay the same whenever the
// tests run. This one gives a calendar date as text, the next a day number; the share records use
// the day number, the certificate record the date.
QByteArray ilYA(int années) { return aujourdhui().addYears(-années).toString(QStringLiteral("yyyyMMdd")).toLatin1(); }
QByteArray détenuDepuis(int jours) { return QByteArray::number(JourDuJour() - jours); }

// Shares bought a year ago: cost, quantity, price.
QByteArray actions(char compte, const QByteArray &titre, const char *coût, const char *quantité, const char *cours) {
  return Fiche(compte, 0, titre)(Champs::Coût, coût)(Champs::Quantité, quantité)(Champs::Cours, cours)(
      Champs::Règlement, détenuDepuis(365));
}

// "index:name:value:yield" of each named group.
QStringList groupes(const DiagrammeActif &d) {
  QStringList l;
  for (int k = 0; k < NbGroupesActif; ++k) {
    const GroupeDiagrammeActif &g = d.groupes[static_cast<size_t>(k)];
    if (g.nom.isEmpty()) continue;
    l << QStringLiteral("%1:%2:%3:%4")
             .arg(k)
             .arg(versÉcran(g.nom))
             .arg(g.sommes.Valeur ? QString::number(*g.sommes.Valeur, 'f', 2) : QStringLiteral("-"))
             .arg(versÉcran(g.rendement));
  }
  return l;
}

}  // namespace

class TestRactif : public QObject {
  Q_OBJECT
  char zinc = 0, atlas = 0;

  // Zinc is created before Atlas so that creation order and alphabetical order disagree. Being
  // outside the private slots, this function is not run as a test.
  void comptes() {
    auto &p = portefeuille();
    zinc = char(CréerCompte(p.ListeComptes, "Zinc"));
    atlas = char(CréerCompte(p.ListeComptes, "Atlas"));
  }

 private slots:
  // The reset must come first: the accounts are added to the portfolio it leaves, and the tests
  // count on Zinc in slot 0 and Atlas in slot 1.
  void init() {
    réinitialiserPourTests();
    comptes();
  }

  // By account the group is the account's creation slot, not its name order.
  void numerotation_data() {
    QTest::addColumn<bool>("parType");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("par type") << true << QStringList{"0:Actions:1100.00:10,0", "24:Encaisse:-100.00:"};
    QTest::newRow("par compte") << false << QStringList{"0:Zinc:-100.00:", "1:Atlas:1100.00:10,0"};
  }
  void numerotation() {
    QFETCH(bool, parType);
    auto &p = portefeuille();
    p.Placements[0] = actions(atlas, "Acier", "1000", "10", "110");
    // For cash the cost field holds the balance, and it may be negative. Cash shows a value but no
    // yield.
    p.Placements[1] = Fiche(zinc, 24, "Caisse")(Champs::Coût, "-100");
    const DiagrammeActif d = ConstruireDiagrammeActif(p, parType, jourBilan());
    QTEST(groupes(d), "attendus");
    // A year of 365 days on the day count; the yield nudged by 0.05.
    QVERIFY2(std::abs(d.haut - 10.05) < 0.01, qPrintable(QString::number(d.haut)));
    // Only the shares have a yield, so it is both the lowest and the highest.
    QCOMPARE(d.bas, d.haut);
  }

  // A negative cash balance: no slice, a red negative share; the others'
  // shares are taken on the positive values only.
  void encaisseNegative() {
    auto &p = portefeuille();
    p.Placements[0] = actions(atlas, "Acier", "1000", "10", "110");
    p.Placements[1] = actions(zinc, "Zeta", "100", "10", "10");
    p.Placements[2] = Fiche(zinc, 24, "Caisse")(Champs::Coût, "-120");
    const DiagrammeActif a = ConstruireDiagrammeActif(p, false, jourBilan());
    const Diagramme d = CalculerDiagramme(DonnéesDiagrammeActif(a, false));
    // Zinc: 100 - 120 = -20; Atlas 1100.
    QCOMPARE(d.somme, 1100.0);
    QCOMPARE(d.secteurs.size(), size_t(1));
    QVERIFY(d.secteurs[0].cercle);
    // The slice carries the account's slot, 1 for Atlas, although it is the first and only slice.
    QCOMPARE(d.secteurs[0].index, 1);
    QCOMPARE(d.légende.size(), size_t(2));
    QCOMPARE(d.légende[0].valeur.texte, c("-1,8 %"));
    QVERIFY(d.légende[0].rouge);
    QCOMPARE(d.légende[1].valeur.texte, c("100,0 %"));
    QCOMPARE(d.textes[0].texte, c("Valeur du portefeuille : 1080,00"));
    QCOMPARE(d.textes[1].texte, c("Répartition de l'actif selon les comptes"));
  }

  // Only a negative balance: nothing to share out; no division by zero.
  void rienDePositif() {
    auto &p = portefeuille();
    p.Placements[0] = Fiche(zinc, 24, "Caisse")(Champs::Coût, "-50");
    const DiagrammeActif a = ConstruireDiagrammeActif(p, true, jourBilan());
    const Diagramme d = CalculerDiagramme(DonnéesDiagrammeActif(a, false));
    QVERIFY(d.secteurs.empty());
    QCOMPARE(d.légende.size(), size_t(1));
    // Unlike the revenue pie, this one keeps its legend, title and total when nothing is positive.
    QCOMPARE(d.légende[0].valeur.texte, c("0,0 %"));
    QCOMPARE(d.textes[0].texte, c("Valeur du portefeuille : -50,00"));
    QCOMPARE(d.textes[1].texte, c("Répartition de l'actif selon les types de placements"));
  }

  void videOuSansFichier_data() {
    QTest::addColumn<bool>("barres");
    QTest::addColumn<QString>("total");
    QTest::newRow("pointe") << false << "Valeur du portefeuille : 0";
    QTest::newRow("barres") << true << "Rendement annuel : 0,0 %";
  }
  void videOuSansFichier() {
    QFETCH(bool, barres);
    QFETCH(QString, total);
    const DiagrammeActif a = ConstruireDiagrammeActif(portefeuille(), true, jourBilan());
    const Diagramme d = CalculerDiagramme(DonnéesDiagrammeActif(a, barres));
    QVERIFY(d.secteurs.empty());
    QVERIFY(d.barresDessinées.empty());
    QVERIFY(d.légende.empty());
    // On a bar chart the axis label takes position 0 and pushes the total to position 1.
    QCOMPARE(versÉcran(d.textes[barres ? 1 : 0].texte), total);
  }

  // The charts weigh row yields without the report's bound of 999 %, keep
  // every decimal of long amounts and value an index-linked certificate
  // without its maturity, to today.
  void variantesDuBilan_data() {
    QTest::addColumn<QList<QByteArray>>("fiches");
    QTest::addColumn<int>("groupe");
    QTest::addColumn<double>("valeurDiagramme");
    QTest::addColumn<QString>("rendementDiagramme");
    QTest::addColumn<double>("valeurBilan");   // -1: the report does not value it
    QTest::addColumn<double>("pondéréBilan");
    // The account code is computed because Qt Test runs this slot before init(), when the atlas
    // field does not yet hold the code for the coming run. One after the first code is the second
    // account created, Atlas.
    const char a = char(PremierCodeCompte + 1);
    // Envol gains 9900 on a cost of 100 and Plat gains nothing on 10000. The chart gives 9900 on
    // 10100, or 98,0 %; the report limits Envol to 999 %, which on a cost of 100 weighs 999.
    QTest::newRow("rendement de ligne non borné")
        << QList<QByteArray>{actions(a, "Envol", "100", "1", "10000"), actions(a, "Plat", "10000", "100", "100")}
        << 0 << 20000.0 << "98,0" << 20000.0 << 999.0;
    // The gain of 1900 % passes the limit in both places: the chart prints >999, while the report
    // weighs 999.
    QTest::newRow("plus de 999 %") << QList<QByteArray>{actions(a, "Envol", "100", "1", "2000")} << 0 << 2000.0
                                   << ">999" << 2000.0 << 999.0;
    // The report value loses the 12 cents that the chart value keeps.
    QTest::newRow("montant long: ses décimales restent")
        << QList<QByteArray>{Fiche(a, 24, "Caisse")(Champs::Coût, "123456789.12")} << 24 << 123456789.12 << ""
        << 123456789.0 << 0.0;
    // The index went from 100 to 110, so a cost of 1000 is worth 1100 in the chart. The report
    // gives this certificate no value at all.
    QTest::newRow("certificat boursier sans échéance")
        << QList<QByteArray>{Fiche(a, 6, "Indice")(Champs::Coût, "1000")(Champs::PrixAchat, "100")(
               Champs::Taux, "100")(Champs::Cours, "110")(Champs::Règlement, ilYA(1))(Champs::Échéance, "20991231")}
        << 6 << 1100.0 << "10,0" << -1.0 << 0.0;
  }
  void variantesDuBilan() {
    QFETCH(QList<QByteArray>, fiches);
    QFETCH(int, groupe);
    auto &p = portefeuille();
    // Records fill the placements from slot 0; the remaining slots stay as the reset left them.
    for (int i = 0; i < fiches.size(); ++i) p.Placements[static_cast<size_t>(i)] = fiches[i];
    const DiagrammeActif d = ConstruireDiagrammeActif(p, true, jourBilan());
    const GroupeDiagrammeActif &g = d.groupes[static_cast<size_t>(groupe)];
    QVERIFY(g.sommes.Valeur);
    QTEST(*g.sommes.Valeur, "valeurDiagramme");
    QTEST(versÉcran(g.rendement), "rendementDiagramme");
    // The report on the same records keeps its own rules.
    const BilanActif b = ConstruireBilanActif(p, true, false, jourBilan());
    const SommesActif &s = b.groupes[static_cast<size_t>(groupe)];
    QFETCH(double, valeurBilan);
    // The sign works as a marker because none of the rows expects a negative report value.
    if (valeurBilan < 0) QVERIFY(!s.Valeur);
    else QCOMPARE(valeur(s.Valeur), valeurBilan);
    QTEST(s.RendementPondéré, "pondéréBilan");
  }

  // A record whose account code has no entry in the account list is left out
  // of the report and of the charts alike: the portfolio value is the report's.
  void comptesHorsBilan_data() {
    QTest::addColumn<int>("comptesAjoutés");  // accounts created after Zinc and Atlas
    QTest::addColumn<int>("rangCompte");      // creation slot of the stray record's account
    // Zinc and Atlas hold slots 0 and 1, so slot 5 has no account. In the next row three more
    // accounts fill slots 2 to 4, and slot 30 is still without one.
    QTest::newRow("code sans compte") << 0 << 5;
    QTest::newRow("dernier rang des groupes") << 3 << 30;
  }
  void comptesHorsBilan() {
    QFETCH(int, comptesAjoutés);
    QFETCH(int, rangCompte);
    auto &p = portefeuille();
    for (int k = 0; k < comptesAjoutés; ++k)
      CréerCompte(p.ListeComptes, "Compte " + QByteArray(1, char('A' + k)));
    p.Placements[0] = actions(atlas, "Acier", "1000", "10", "110");
    // If this record were counted, its 500 would raise the total from 1100 to 1600 and add a group
    // by account.
    p.Placements[1] = actions(char(PremierCodeCompte + rangCompte), "Errant", "500", "10", "50");
    const BilanActif b = ConstruireBilanActif(p, true, false, jourBilan());
    // Both groupings are tried, because by type the stray record would join the same shares group
    // and show only in the total.
    for (bool parType : {true, false}) {
      const DiagrammeActif a = ConstruireDiagrammeActif(p, parType, jourBilan());
      QCOMPARE(valeur(a.totaux.Valeur), 1100.0);
      const DonnéesDiagramme d = DonnéesDiagrammeActif(a, false);
      QCOMPARE(d.total, c("Valeur du portefeuille : 1100,00"));
      QCOMPARE(d.groupes.size(), size_t(1));
    }
    QCOMPARE(valeur(b.totaux.Valeur), 1100.0);
  }

  void rendementPortefeuille() {
    auto &p = portefeuille();
    p.Placements[0] = actions(atlas, "Acier", "1000", "10", "110");
    p.Placements[1] = actions(zinc, "Zeta", "1000", "10", "90");
    const DiagrammeActif a = ConstruireDiagrammeActif(p, false, jourBilan());
    // Slot 0 is Zinc, whose 1000 fell to 900; slot 1 is Atlas, whose 1000 rose to 1100.
    QCOMPARE(versÉcran(a.groupes[0].rendement), QStringLiteral("-10,0"));
    QCOMPARE(versÉcran(a.groupes[1].rendement), QStringLiteral("10,0"));
    // The nudge of 0.05 goes away from zero on both sides, so the bounds are near -10.05 and
    // 10.05.
    QVERIFY(a.bas < -10 && a.bas > -10.1);
    QVERIFY(a.haut > 10 && a.haut < 10.1);
    const DonnéesDiagramme d = DonnéesDiagrammeActif(a, true);
    // The gain and the loss of 100 cancel out over the whole 2000, so the portfolio yield is zero.
    QCOMPARE(d.total, c("Rendement annuel : 0,0 %"));
    QCOMPARE(d.titre, c("Rendement annuel des comptes"));
    QCOMPARE(d.légendeAxe, c("Comptes"));
  }
};

// A core application is enough, since records, groups and layouts are compared without opening a
// window.
QTEST_GUILESS_MAIN(TestRactif)
#include "tst_ractif.moc"

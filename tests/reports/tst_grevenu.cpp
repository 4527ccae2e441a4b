/*
 * Checks the yearly revenue charts from the stored year lines to the finished diagram. Lines built
 * with Rev() go through CalculerRevenusAnnée, which fills groups by type or by account;
 * DonnéesDiagrammeRevenus then turns them into pie or bar input, and CalculerDiagramme lays that
 * out. The order of calls matters, because preparing the bars writes a new highest yield into the
 * computed revenues. The tests cover that effect, the numbering of groups, decimals, the ignored
 * report period and years with nothing to show.
 */
#include <QtTest>

#include "core/etat.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "reports/grevenu.h"
#include "support/fichesrevenu.h"
#include "support/support.h"

namespace {

QByteArray c(const char *s) { return depuisÉcran(QString::fromUtf8(s)); }

// The date argument is fixed, so the results do not depend on the day the tests run.
DiagrammeRevenus calculer(const QList<QByteArray> &lignes, const QByteArray &année, bool parType) {
  return CalculerRevenusAnnée(lignes, année, parType, "2026-06-15");
}

// "index:name:revenue:yield" of each named group.
QStringList groupes(const DiagrammeRevenus &d) {
  QStringList l;
  for (int k = 0; k < NbGroupesRevenus; ++k) {
    const GroupeDiagrammeRevenus &g = d.groupes[static_cast<size_t>(k)];
    if (g.nom.isEmpty()) continue;
    l << QStringLiteral("%1:%2:%3:%4").arg(k).arg(versÉcran(g.nom)).arg(g.revenu(), 0, 'f', 2).arg(versÉcran(g.rendement));
  }
  return l;
}

// Shares sold at a gain of 100 on 500, certificate interest of 123.40 on
// 1000, a protected fund grown by 100 on 1000; all over a year.
QByteArray annéeType() {
  return ligne("2026", {Rev().cpt("Caisse").t("0").q("10").co("500").n("600").j("365"),
                        Rev().t("6").co("1000").j("365").m("123.4"), Rev().t("E").co("1000").n("1100").j("365")});
}

}  // namespace

class TestGrevenu : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  // By type the group is the type's place in the type table (not its
  // number); by account, the account's rank.
  void numerotation_data() {
    QTest::addColumn<bool>("parType");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("par type") << true
                              << QStringList{"0:Actions:100.00:20,0", "5:Certificats boursiers:123.40:12,3",
                                             "10:Fonds protégés:100.00:10,0"};
    QTest::newRow("par compte") << false << QStringList{"0:Banque:223.40:11,2", "1:Caisse:100.00:20,0"};
  }
  void numerotation() {
    QFETCH(bool, parType);
    const DiagrammeRevenus d = calculer({annéeType()}, "2026", parType);
    QTEST(groupes(d), "attendus");
    // 323.40 on 2500 is 12.936 %. With 0.05 added and the rest cut it prints 12,9, whichever way
    // the groups are formed.
    QCOMPARE(versÉcran(d.rendementTotal), QStringLiteral("12,9"));
    // DonnéesDiagrammeRevenus may change the object it is given, so it works on a copy and d stays
    // const.
    DiagrammeRevenus copie = d;
    const DonnéesDiagramme pointe = DonnéesDiagrammeRevenus(copie, false);
    QCOMPARE(pointe.total, c("Revenu total : 323,40"));
    QCOMPARE(pointe.titre, parType ? c("Revenus de l'année 2026 par types de placements")
                                   : c("Revenus de l'année 2026 par comptes"));
    const DonnéesDiagramme barres = DonnéesDiagrammeRevenus(copie, true);
    QCOMPARE(barres.total, c("Rendement annuel : 12,9 %"));
    QCOMPARE(barres.titre, parType ? c("Rendement annuel des types de placements pour l'année 2026")
                                   : c("Rendement annuel des comptes pour l'année 2026"));
  }

  // The two amounts lie on either side of the rounding limit: 12.34 + 0.05 is cut to 12,3 and
  // 12.37 + 0.05 to 12,4.
  void uneDecimale_data() {
    QTest::addColumn<QByteArray>("intérêt");
    QTest::addColumn<QString>("virgule");
    QTest::addColumn<QString>("point");
    QTest::newRow("12,34 %") << QByteArray("123.4") << "12,3" << "12.3";
    QTest::newRow("12,37 %") << QByteArray("123.7") << "12,4" << "12.4";
  }
  void uneDecimale() {
    QFETCH(QByteArray, intérêt);
    const QByteArray l = ligne("2026", {Rev().t("6").co("1000").j("365").m(intérêt.constData())});
    QTEST(versÉcran(calculer({l}, "2026", true).groupes[5].rendement), "virgule");
    // The yield is kept as text, so the revenues are computed again after the separator changes.
    paramètres().SéparateurDécimal = '.';
    QTEST(versÉcran(calculer({l}, "2026", true).groupes[5].rendement), "point");
  }

  // The report's period does not apply: every record of the year line counts.
  void periodeIgnoree() {
    // With this period applied, only the 10 of March would count. The expected 70 also includes
    // the November record and the one dated in the previous year, because they belong to the 2026
    // line.
    état().PériodeBilanDébut = "2026-03-01";
    état().PériodeBilanFin = "2026-03-31";
    const QByteArray l = ligne("2026", {Rev().t("6").co("1000").j("365").m("10").d("2026-03-10"),
                                        Rev().t("6").co("1000").j("365").m("20").d("2026-11-15"),
                                        Rev().t("6").co("1000").j("365").m("40").d("2025-12-31")});
    const DiagrammeRevenus d = calculer({l}, "2026", true);
    QCOMPARE(d.groupes[5].revenu(), 70.0);
    QCOMPARE(d.intérêts, 70.0);
    // The global period must come out of the calculation unchanged, since other code reads the
    // same state.
    QCOMPARE(état().PériodeBilanDébut, QByteArray("2026-03-01"));
    QCOMPARE(état().PériodeBilanFin, QByteArray("2026-03-31"));
  }

  // Cash (the last type of the table) and a group of other revenues only:
  // both in the pie; cash gets no bar nor bar legend, the other an empty yield.
  void encaisseEtAutresRevenus() {
    const QByteArray l = ligne("2026", {Rev().t("H").n("i").m("5"), Rev().t("0").n("r").m("12")});
    DiagrammeRevenus d = calculer({l}, "2026", true);
    // Neither group has a yield, hence the empty last field. Cash sits in slot 24, the one the bar
    // chart leaves out.
    QCOMPARE(groupes(d), (QStringList{"0:Actions:12.00:", "24:Encaisse:5.00:"}));
    const Diagramme pointe = CalculerDiagramme(DonnéesDiagrammeRevenus(d, false));
    QCOMPARE(pointe.secteurs.size(), size_t(2));
    QCOMPARE(pointe.secteurs[1].index, 24);
    const Diagramme barres = CalculerDiagramme(DonnéesDiagrammeRevenus(d, true));
    QVERIFY(barres.barresDessinées.empty());
    QCOMPARE(barres.légende.size(), size_t(1));
    QCOMPARE(barres.légende[0].index, 0);
    QVERIFY(barres.légende[0].valeur.texte.isEmpty());
  }

  // The bars replace the highest yield by their top value: drawing them again
  // starts from it. Another year starts from its own yields.
  void secondDessin() {
    const QByteArray a2026 = ligne("2026", {Rev().t("6").co("1000").j("365").m("123.4"),
                                            Rev().t("1").q("10").co("500").n("400").j("365")});
    const QByteArray a2025 = ligne("2025", {Rev().t("6").co("1000").j("365").m("50").d("2025-05-05")});
    DiagrammeRevenus d = calculer({a2026, a2025}, "2026", true);
    // A loss of 100 on 500 is -20 %, moved away from zero by the 0.05 nudge.
    QVERIFY(d.bas < -20 && d.bas > -20.1);
    const Diagramme premier = CalculerDiagramme(DonnéesDiagrammeRevenus(d, true));
    // The first drawing spans about 12.39 to -20.05: 32, so the step is 3 and the top 9.
    QCOMPARE(premier.échelle.valeurHaute, 9);
    QCOMPARE(d.haut, 9.0);
    const Diagramme second = CalculerDiagramme(DonnéesDiagrammeRevenus(d, true));
    // Now the highest yield is 9, the span 29 and the step 2, so the top falls to 6. A single
    // drawing would not show this dependence on earlier calls.
    QCOMPARE(second.échelle.valeurHaute, 6);
    // The pie between does not touch it.
    DonnéesDiagrammeRevenus(d, false);
    QCOMPARE(d.haut, 6.0);
    // A fresh calculation does not inherit the changed bound. Its single yield of 5 % gives a
    // highest value near 5.05, and the lowest stays at 0.
    DiagrammeRevenus autre = calculer({a2026, a2025}, "2025", true);
    QVERIFY(autre.haut > 5 && autre.haut < 5.1);
    QCOMPARE(autre.bas, 0.0);
    QCOMPARE(CalculerDiagramme(DonnéesDiagrammeRevenus(autre, true)).échelle.valeurHaute, 20);
  }

  // The only revenue is a loss of 100. The pie then drops its title and total as well, not just
  // the slices.
  void sansRevenuPositif() {
    const QByteArray l = ligne("2026", {Rev().t("0").q("10").co("500").n("400").j("365")});
    DiagrammeRevenus d = calculer({l}, "2026", true);
    const Diagramme g = CalculerDiagramme(DonnéesDiagrammeRevenus(d, false));
    QVERIFY(g.secteurs.empty());
    QVERIFY(g.légende.empty());
    QVERIFY(g.textes.empty());
  }

  void anneeSansLigne_data() {
    QTest::addColumn<bool>("barres");
    QTest::addColumn<QString>("total");
    QTest::newRow("pointe") << false << "Revenu total : 0";
    QTest::newRow("barres") << true << "Rendement annuel : 0,0 %";
  }
  // No line exists for 2024, so there are no groups; the title and total are still laid out. The
  // pie total reads a plain 0 without decimals, the bar total 0,0 %.
  void anneeSansLigne() {
    QFETCH(bool, barres);
    QFETCH(QString, total);
    DiagrammeRevenus d = calculer({annéeType()}, "2024", false);
    const DonnéesDiagramme données = DonnéesDiagrammeRevenus(d, barres);
    QVERIFY(données.groupes.empty());
    QCOMPARE(versÉcran(données.total), total);
    const Diagramme g = CalculerDiagramme(données);
    QVERIFY(!g.textes.empty());
  }

  void listeAnnees() {
    // The year is the first four characters and the text after it is ignored. The lines are out of
    // order to show that the result is sorted, and 1975 is dropped.
    const QList<QByteArray> l{"2024xx", "2026yy", "1975zz", "2025"};
    const AnnéesRevenus a = ListeAnnéesDiagrammes(l, "2024", 2026);
    QCOMPARE(a.années, (QList<QByteArray>{"2024", "2025", "2026"}));
    QCOMPARE(a.choisie, QByteArray("2024"));
    // With no year asked for, the choice is 2025, the year passed as last argument.
    QCOMPARE(ListeAnnéesDiagrammes(l, "", 2025).choisie, QByteArray("2025"));
  }
};

// Runs without a graphical application, as the tests stop at the computed layout.
QTEST_GUILESS_MAIN(TestGrevenu)
#include "tst_grevenu.moc"

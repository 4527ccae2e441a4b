/*
 * Checks the chart computation without drawing anything: groups with a value and a printed yield
 * go into CalculerDiagramme, and the slices, bars, scale lines, legend entries and texts it
 * returns are compared with worked-out coordinates. The smaller functions it shares its rules
 * with, CalculerÉchelle for the bar scale and PasLégende for the spacing, are also called
 * directly. Most tests are pairs, where a _data slot fills a table and the slot of the same name
 * runs once per row. Shared program state is reset before each run, so rows do not depend on their
 * order.
 */
#include <QtTest>

#include <cmath>

#include "core/conventions.h"
#include "platform/texte.h"
#include "reports/diagramme.h"
#include "support/support.h"

namespace {

QByteArray c(const char *s) { return depuisÉcran(QString::fromUtf8(s)); }

// The yield is a bare pointer to printed text, so whatever it points to must live until données()
// has built its groups.
struct G {
  int index;
  double valeur;
  const char *rendement;
};

// Leaves rienSansPositif and légendeAxe at their defaults; a test that needs them sets them on the
// result. With bas and haut both left at 0 the scale is that of a chart without yields.
DonnéesDiagramme données(const QList<G> &groupes, bool barres, double bas = 0, double haut = 0) {
  DonnéesDiagramme d;
  d.barres = barres;
  d.bas = bas;
  d.haut = haut;
  d.titre = "Titre";
  d.total = "Total";
  for (const G &g : groupes) d.groupes.push_back({g.index, "Groupe " + QByteArray::number(g.index), g.valeur, g.rendement});
  return d;
}

// The pointer leads into d.barresDessinées, so the diagram must outlive it. Null means that the
// group got no bar, which several tests expect.
const BarreDiagramme *barreDe(const Diagramme &d, int index) {
  for (const BarreDiagramme &b : d.barresDessinées)
    if (b.index == index) return &b;
  return nullptr;
}

}  // namespace

class TestDiagramme : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  // The rows agree with a step chosen from the span divided by 12 and rounded: 36 gives 3, 60
  // gives 5, 100 gives 8, which is raised to 10. When nothing is negative the top value is ten
  // steps, so a step of 3 tops at 30.
  void echelle_data() {
    QTest::addColumn<double>("bas");
    QTest::addColumn<double>("haut");
    QTest::addColumn<int>("étendue");
    QTest::addColumn<int>("pas");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("valeurHaute");
    // The lowest yield starts above any yield: raised to 0.
    QTest::newRow("0 à 12 %: le pas devient la base") << 99999.0 << 12.05 << 12 << 2 << 2 << 20;
    // 400.05 is cut to 150 before the step is chosen, so a single extreme yield cannot flatten the
    // other bars. Ten steps of 20 then put the top at 200.
    QTest::newRow("400 % ramené à 150") << 99999.0 << 400.05 << 150 << 20 << 10 << 200;
    // From -20.05 to 10.05 the span is 30 and the step 2. The top is 6, so the ten steps reach
    // down to -14 and both extremes lie outside the scale.
    QTest::newRow("négatifs") << -20.05 << 10.05 << 30 << 2 << 2 << 6;
    QTest::newRow("haut sous le plus haut rendement") << -20.05 << 12.05 << 32 << 3 << 2 << 9;
    // With neither bound set by a yield the span is still 1, not 0, and the step keeps its
    // smallest value of 2.
    QTest::newRow("aucun rendement") << 99999.0 << 0.0 << 1 << 2 << 2 << 0;
    QTest::newRow("tous négatifs") << -8.05 << 0.0 << 8 << 2 << 2 << 0;
    // In the row after the next two, the bounds are first cut to -150 and 150. Seven reductions by
    // 0.9 bring the span of 300 to about 143.5, hence the expected 143.
    QTest::newRow("w 3") << 0.0 << 36.0 << 36 << 3 << 2 << 30;
    QTest::newRow("w 5") << 0.0 << 60.0 << 60 << 5 << 3 << 50;
    QTest::newRow("w 8") << 0.0 << 100.0 << 100 << 10 << 5 << 100;
    // 300 wide: both bounds shrink by 0.9 until the span is below 151.
    QTest::newRow("-150 à 150 resserrés") << -400.0 << 400.0 << 143 << 20 << 10 << 100;
    // A span of 150 rounds 12.5 to 12 (halves to even).
    QTest::newRow("demi arrondi au pair") << 0.0 << 150.0 << 150 << 20 << 10 << 200;
  }
  void echelle() {
    QFETCH(double, bas);
    QFETCH(double, haut);
    const ÉchelleBarres é = CalculerÉchelle(bas, haut);
    QTEST(é.étendue, "étendue");
    QTEST(é.pas, "pas");
    QTEST(é.base, "base");
    QTEST(é.valeurHaute, "valeurHaute");
  }

  // The counts sit on both sides of each change of spacing: bars tighten at 15 and 20 groups, the
  // pie legend at 20, 23 and 25.
  void pasLegende_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("barres");
    QTest::addColumn<int>("pas");
    QTest::newRow("barres 14") << 14 << true << 460;
    QTest::newRow("barres 15") << 15 << true << 400;
    QTest::newRow("barres 19") << 19 << true << 400;
    QTest::newRow("barres 20") << 20 << true << 340;
    QTest::newRow("pointe 19") << 19 << false << 260;
    QTest::newRow("pointe 20") << 20 << false << 240;
    QTest::newRow("pointe 22") << 22 << false << 240;
    QTest::newRow("pointe 23") << 23 << false << 220;
    QTest::newRow("pointe 24") << 24 << false << 220;
    QTest::newRow("pointe 25") << 25 << false << 210;
  }
  void pasLegende() {
    QFETCH(int, n);
    QFETCH(bool, barres);
    QTEST(PasLégende(n, barres), "pas");
    // The layout takes it from the number of groups.
    QList<G> groupes;
    // Indices run from 0 to n - 1, so even 25 groups stay within the range 0 to 24.
    for (int k = 0; k < n; ++k) groupes << G{k, 10, "1,0"};
    const Diagramme d = CalculerDiagramme(données(groupes, barres));
    QTEST(d.pas, "pas");
    // Pie entries form one column starting at 630. With 25 groups the last one is at 210 * 24 +
    // 630 = 5670.
    if (!barres) QCOMPARE(d.légende.back().valeur.y, double(d.pas * (n - 1) + 630));
  }

  void pointe_data() {
    QTest::addColumn<QList<double>>("valeurs");      // group k has valeurs[k]; 0 takes no part
    QTest::addColumn<bool>("rienSansPositif");
    QTest::addColumn<QList<double>>("angles");       // start, end of each slice; -1, -1 a full circle
    QTest::addColumn<QStringList>("parts");          // legend shares, "!" before a red one
    QTest::addColumn<bool>("textes");
    // The expected angles use this shortened value on purpose of matching to 1e-9: a more exact pi
    // differs from it by about 0.001 and would fail the comparison.
    const double pi = 3.1428;
    // A slice ends at its running share of 2 * pi, so half ends at pi. The first starts at 0.00001
    // instead of 0 and the last stops at 1.999 * pi, short of a full turn.
    QTest::newRow("deux moitiés") << QList<double>{100, 100} << false
                                  << QList<double>{0.00001, pi, pi, 1.999 * pi} << QStringList{"50,0 %", "50,0 %"}
                                  << true;
    // 25 of 100 is a quarter of the turn, so the boundary between the slices falls at 0.5 * pi.
    QTest::newRow("un quart, trois quarts") << QList<double>{25, 75} << false
                                            << QList<double>{0.00001, 0.5 * pi, 0.5 * pi, 1.999 * pi}
                                            << QStringList{"25,0 %", "75,0 %"} << true;
    QTest::newRow("99,95 %: cercle plein, les autres listés")
        << QList<double>{9995, 5} << false << QList<double>{-1, -1} << QStringList{"100,0 %", "0,1 %"} << true;
    QTest::newRow("le petit d'abord, puis le cercle")
        << QList<double>{0.5, 9999.5} << false << QList<double>{0.00001, 0.0001 * pi, -1, -1}
        << QStringList{"0,0 %", "100,0 %"} << true;
    // Shares are taken on the positive sum, 300 + 100 = 400. The -100 therefore reads -25 % in
    // red, and the angles pass from the first group straight to the third.
    QTest::newRow("encaisse négative en rouge, sans secteur")
        << QList<double>{300, -100, 100} << false << QList<double>{0.00001, 1.5 * pi, 1.5 * pi, 1.999 * pi}
        << QStringList{"75,0 %", "!-25,0 %", "25,0 %"} << true;
    // Nothing positive: no share can be taken; the zero text, the title and the total show.
    QTest::newRow("seulement négatif") << QList<double>{-50} << false << QList<double>{} << QStringList{"!0,0 %"}
                                       << true;
    QTest::newRow("revenus: rien de positif, rien") << QList<double>{-50, 0} << true << QList<double>{}
                                                    << QStringList{} << false;
    // Having no groups differs from having groups without a positive value: here the title and
    // total remain, while the row above loses them too.
    QTest::newRow("revenus: aucun groupe, titre et total") << QList<double>{} << true << QList<double>{}
                                                           << QStringList{} << true;
    QTest::newRow("revenu nul: listé sans secteur") << QList<double>{0, 40} << true << QList<double>{-1, -1}
                                                    << QStringList{"0,0 %", "100,0 %"} << true;
  }
  void pointe() {
    QFETCH(QList<double>, valeurs);
    QFETCH(bool, rienSansPositif);
    QFETCH(QList<double>, angles);
    QFETCH(QStringList, parts);
    QFETCH(bool, textes);
    DonnéesDiagramme d;
    d.rienSansPositif = rienSansPositif;
    d.titre = "Titre";
    d.total = "Total";
    // Indices go up by three while positions go up by one, so a colour taken from the position
    // instead of the index would be caught.
    for (int k = 0; k < valeurs.size(); ++k) d.groupes.push_back({k * 3, "G", valeurs[k], ""});
    const Diagramme g = CalculerDiagramme(d);
    QList<double> vus;
    for (const Secteur &s : g.secteurs) {
      // A full circle has no start or end to compare; the pair -1, -1 stands for it and cannot be
      // mistaken for real angles.
      if (s.cercle) vus << -1 << -1;
      else vus << s.début << s.fin;
      QCOMPARE(s.couleur, Couleurs()[static_cast<size_t>(s.index)]);
    }
    // The sizes must match first, because the loop below reads angles at the positions of vus.
    QCOMPARE(vus.size(), angles.size());
    for (int i = 0; i < vus.size(); ++i) QVERIFY2(std::abs(vus[i] - angles[i]) < 1e-9, qPrintable(QString::number(vus[i])));
    QStringList vues;
    for (const EntréeLégende &e : g.légende) {
      vues << (e.rouge ? "!" : "") + versÉcran(e.valeur.texte);
      QCOMPARE(e.valeur.couleur, e.rouge ? QColor(255, 0, 0) : QColor(Qt::black));
      QCOMPARE(e.couleur, Couleurs()[static_cast<size_t>(e.index)]);
    }
    QCOMPARE(vues, parts);
    QCOMPARE(g.textes.size(), textes ? size_t(2) : size_t(0));
  }

  // The scale spans 2500 units from 3050 to 5550, 250 per step. For 12.1 with a step of 2 the
  // height is 1512.5, stored as 1512, and the top is 5550 - 1512 = 4038.
  void barres_data() {
    QTest::addColumn<double>("bas");
    QTest::addColumn<double>("haut");
    QTest::addColumn<QString>("rendement");
    QTest::addColumn<bool>("barre");
    QTest::addColumn<double>("sommet");
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<bool>("cassée");
    QTest::addColumn<double>("pointe");
    // Scale 20 to 0 in steps of 2: the zero line is the lowest, at 5550.
    QTest::newRow("12,1 %") << 99999.0 << 12.1 << "12,1" << true << 4038.0 << 1512.0 << false << 0.0;
    // A cut bar stops at the edge of the scale, and its point lies 100 units beyond: 2950 above
    // the top, 5650 below the bottom.
    QTest::newRow("400 %: coupée en haut") << 99999.0 << 400.05 << "400,0" << true << 3050.0 << 2500.0 << true
                                          << 2950.0;
    QTest::newRow(">999 se lit 999") << 99999.0 << 1200.0 << ">999" << true << 3050.0 << 2500.0 << true << 2950.0;
    // Scale 6 to -14: the zero line at 3800.
    QTest::newRow("-20 %: coupée en bas") << -20.05 << 10.0 << "-20,0" << true << 3800.0 << 1750.0 << true
                                         << 5650.0;
    // Half a step of 2 is 125 units. A negative bar starts at the zero line and hangs down, so its
    // top is 3800.
    QTest::newRow("-1 %") << -20.05 << 10.0 << "-1,0" << true << 3800.0 << 125.0 << false << 0.0;
    // The step is 3 and the top value 9, so 12.1 is cut although it is the highest yield of the
    // chart.
    QTest::newRow("plus haut que l'échelle") << -20.05 << 12.05 << "12,1" << true << 3050.0 << 750.0 << true
                                              << 2950.0;
    QTest::newRow("zéro: pas de barre") << 0.0 << 5.0 << "0,0" << false << 0.0 << 0.0 << false << 0.0;
    QTest::newRow("sans rendement: pas de barre") << 0.0 << 5.0 << "" << false << 0.0 << 0.0 << false << 0.0;
  }
  void barres() {
    QFETCH(double, bas);
    QFETCH(double, haut);
    QFETCH(QString, rendement);
    QFETCH(bool, barre);
    // Kept in a named variable because the group built on the next line stores only a pointer to
    // its bytes.
    const QByteArray r = depuisÉcran(rendement);
    const Diagramme d = CalculerDiagramme(données({{0, 100, "1,0"}, {4, 50, r.constData()}}, true, bas, haut));
    QCOMPARE(d.légende.size(), size_t(2));
    // An empty yield leaves the legend text empty, without a lone percent sign.
    QCOMPARE(versÉcran(d.légende[1].valeur.texte), rendement.isEmpty() ? QString() : rendement + " %");
    QCOMPARE(d.légende[1].rouge, rendement.startsWith('-'));
    const BarreDiagramme *b = barreDe(d, 4);
    QCOMPARE(b != nullptr, barre);
    if (!b) return;
    // The place comes from the position among the groups (second, so one step of 460 after 700),
    // whereas the colour comes from the index, 4.
    QCOMPARE(b->x, 460.0 + 700);
    QCOMPARE(b->largeur, 0.8 * 460);
    QTEST(b->haut, "sommet");
    QTEST(b->hauteur, "hauteur");
    QTEST(b->cassée, "cassée");
    // The point has a meaning only for a cut bar; the 0.0 in the other rows is a filler that is
    // not compared.
    if (b->cassée) QTEST(b->pointe, "pointe");
    QCOMPARE(b->couleur, Couleurs()[4]);
  }

  // The value-0 line is the zero line; every line's label is its value.
  void lignesEchelle() {
    const Diagramme d = CalculerDiagramme(données({{0, 100, "-20,0"}}, true, -20.05, 10));
    // Ten steps need eleven lines. From 6 down by 2 they end at -14, and zero is three steps of
    // 250 below 3050, at 3800.
    QCOMPARE(d.lignes.size(), size_t(11));
    QList<int> valeurs;
    for (const LigneÉchelle &l : d.lignes) {
      valeurs << l.valeur;
      QCOMPARE(l.zéro, l.valeur == 0);
      QCOMPARE(l.étiquette.texte, QByteArray::number(l.valeur));
      QCOMPARE(l.étiquette.alignement, Alignement::Droite);
      QCOMPARE(l.étiquette.y, l.y - 100);
    }
    QCOMPARE(valeurs, (QList<int>{6, 4, 2, 0, -2, -4, -6, -8, -10, -12, -14}));
    QCOMPARE(d.zéro, 3800.0);
  }

  // Group 24 (the 25th account, or cash by type) gets neither a bar nor a
  // legend line; the legend wraps every nine entries.
  void groupe24EtColonnes() {
    QList<G> groupes;
    // Eleven groups, 14 to 24, of which ten get bars: enough to pass the nine legend rows and open
    // a second column.
    for (int k = 14; k <= 24; ++k) groupes << G{k, 10, "2,0"};
    const Diagramme d = CalculerDiagramme(données(groupes, true, 0, 2.05));
    QCOMPARE(d.barresDessinées.size(), size_t(10));
    QCOMPARE(d.légende.size(), size_t(10));
    QVERIFY(!barreDe(d, 24));
    QVERIFY(barreDe(d, 23));
    // The ninth entry is the last of the first column; the tenth goes back to 590 and moves to the
    // right.
    QCOMPARE(d.légende[8].valeur.y, 230.0 * 8 + 590);
    QCOMPARE(d.légende[9].valeur.x, 3150.0 - 40 + 780);  // right end of its box
    QCOMPARE(d.légende[9].valeur.alignement, Alignement::Droite);
    QCOMPARE(d.légende[9].valeur.y, 590.0);
    QCOMPARE(d.légende[9].carréX, 3150.0 - 40 + 800);
    QCOMPARE(d.légende[9].nom.x, 3150.0 - 40 + 1180);
    QCOMPARE(barreDe(d, 23)->x, 460.0 * 9 + 700);
    // The pie still has it.
    const Diagramme p = CalculerDiagramme(données(groupes, false));
    QCOMPARE(p.légende.size(), size_t(11));
    QCOMPARE(p.légende.back().index, 24);
  }

  void textesBarres_data() {
    QTest::addColumn<int>("groupes");
    QTest::addColumn<double>("hautTotal");
    QTest::newRow("pas 460") << 3 << 1550.0;
    QTest::newRow("pas 340") << 20 << 2430.0;
  }
  void textesBarres() {
    QFETCH(int, groupes);
    QList<G> g;
    for (int k = 0; k < groupes; ++k) g << G{k, 10, "1,0"};
    // The trailing underscore matters: a variable named données would hide the function of that
    // name in its own initialiser.
    DonnéesDiagramme données_ = données(g, true, 0, 1.05);
    données_.légendeAxe = "Comptes";
    const Diagramme d = CalculerDiagramme(données_);
    // Texts are identified by position, so their order is part of what is checked: axis label,
    // total, a blue centred text, then the axis legend.
    QCOMPARE(d.textes.size(), size_t(4));
    QCOMPARE(d.textes[0].texte, QByteArray("Taux"));
    QCOMPARE(d.textes[0].points, 9.0);
    QCOMPARE(d.textes[1].texte, QByteArray("Total"));
    QCOMPARE(d.textes[1].x, 6750.0);
    QTEST(d.textes[1].y, "hautTotal");
    QCOMPARE(d.textes[2].couleur, QColor(0, 0, 255));
    QCOMPARE(d.textes[2].alignement, Alignement::Centré);
    QCOMPARE(d.textes[3].texte, QByteArray("Comptes"));
    QCOMPARE(d.textes[3].y, 5710.0);
  }

  // The input already carries the 0.05 nudge, and the text is cut, not rounded: 12.39 gives 12,3.
  // Negative values are cut towards zero, so -3.26 gives -3,2.
  void textes_data() {
    QTest::addColumn<double>("pourcent");
    QTest::addColumn<QString>("texte");
    QTest::newRow("12,34 + 0,05") << 12.39 << "12,3";
    QTest::newRow("12,37 + 0,05") << 12.42 << "12,4";
    QTest::newRow("négatif") << -3.26 << "-3,2";
    QTest::newRow("au-delà de 999") << 999.5 << ">999";
    QTest::newRow("en deçà de -999") << -1000.0 << "<-999";
    QTest::newRow("zéro") << 0.04 << "0,0";
  }
  void textes() {
    QFETCH(double, pourcent);
    QTEST(versÉcran(TexteRendementGroupe(pourcent)), "texte");
  }

  // Reads printed yields back into numbers. The out-of-range marks become the bound itself, so a
  // bar can still be sized from them. A share of a zero total reads 0,0 % instead of dividing by
  // zero.
  void rendementDuTexte() {
    QCOMPARE(RendementDuTexte("12,3"), 12.3);
    QCOMPARE(RendementDuTexte(">999"), 999.0);
    QCOMPARE(RendementDuTexte("<-999"), -999.0);
    QCOMPARE(RendementDuTexte("-0,5"), -0.5);
    QCOMPARE(TextePart(5, 0), c("0,0 %"));
  }
};

// No graphical application is started. The .moc include below is required because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDiagramme)
#include "tst_diagramme.moc"

#include "quotes/graphiquecours.h"
#include "support/support.h"

#include "portfolio/placement.h"

#include <QtTest>

// Weekly points: "année:semaine:prix" separated by blanks; a run "année:semaine*n:prix:pas"
// gives n weekly points from that week, the price growing by pas each week.
static QByteArray Ligne(const QString &points) {
  QByteArray l;
  for (const QString &p : points.split(' ', Qt::SkipEmptyParts)) {
    const QStringList c = p.split(':');
    int année = c[0].toInt();
    const QStringList sn = c[1].split('*');
    int semaine = sn[0].toInt();
    const int n = sn.size() > 1 ? sn[1].toInt() : 1;
    double prix = c[2].toDouble();
    const double pas = c.size() > 3 ? c[3].toDouble() : 0;
    for (int k = 0; k < n; ++k) {
      const int centmillièmes = qRound(prix * 10000);
      l += CoderPointCours(année, semaine, centmillièmes / 10000, centmillièmes % 10000);
      prix += pas;
      if (++semaine > 52) semaine = 1, ++année;
    }
  }
  return l;
}

class TestGraphiqueCours : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void collecte_data() {
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("gardés");
    QTest::addColumn<int>("resteLigne");  // points left on the quote line
    QTest::addColumn<int>("étendue");
    QTest::addColumn<int>("échelle");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("un point") << "2007:10:12.5" << 1 << 1 << 0 << 160 << 12.5 << 12.5;
    QTest::newRow("écart de 40 semaines") << "2007:10:10 2007:50:20" << 1 << 1 << 0 << 160 << 20.0 << 20.0;
    QTest::newRow("écart de 28 semaines gardé") << "2007:10:10 2007:38:20" << 2 << 2 << 28 << 160 << 10.0 << 20.0;
    QTest::newRow("seul le plus récent écart compte")
        << "2005:1:1 2005:40:2 2006:30:3 2006:35:4" << 2 << 2 << 5 << 160 << 3.0 << 4.0;
    QTest::newRow("prix nuls passés") << "2007:1:5 2007:2:0 2007:3:6" << 2 << 3 << 2 << 160 << 5.0 << 6.0;
    // The cut goes one point at a time from the oldest: the zero point stays on the line.
    QTest::newRow("écart par-dessus un prix nul") << "2007:1:5 2007:20:0 2007:40:6" << 1 << 2 << 0 << 160 << 6.0 << 6.0;
    QTest::newRow("que des prix nuls") << "2007:1:0 2007:2:0" << 0 << 2 << 0 << 0 << 9999999.0 << 0.0;
    QTest::newRow("52 semaines") << "2006:1*53:10:0.5" << 53 << 53 << 52 << 80 << 10.0 << 36.0;
    QTest::newRow("51 semaines") << "2006:1*52:10:0.5" << 52 << 52 << 51 << 160 << 10.0 << 35.5;
    QTest::newRow("103 semaines") << "2006:1*104:10:0" << 104 << 104 << 103 << 80 << 10.0 << 10.0;
    QTest::newRow("trois ans entiers") << "2005:1*156:100:0.5" << 156 << 156 << 155 << 53 << 100.0 << 177.5;
    // One point more than 155 weeks older is the last kept; older ones stay on the line.
    QTest::newRow("au-delà de trois ans") << "2004:51*158:100:0" << 157 << 158 << 156 << 53 << 100.0 << 100.0;
    QTest::newRow("fin d'année") << "2006:50:1 2007:3:2" << 2 << 2 << 5 << 160 << 1.0 << 2.0;
  }
  void collecte() {
    QFETCH(QString, points);
    QFETCH(int, gardés);
    QFETCH(int, resteLigne);
    QFETCH(int, étendue);
    QFETCH(int, échelle);
    QFETCH(double, min);
    QFETCH(double, max);
    QByteArray ligne = Ligne(points);
    const CollecteGraphique c = CollecterPoints(ligne);
    QCOMPARE(c.points.size(), gardés);
    QCOMPARE(ligne.size() / 6, resteLigne);
    QCOMPARE(ligne, Ligne(points).right(ligne.size()));  // only the oldest points go
    if (c.points.isEmpty()) return;
    QCOMPARE(c.étendue, étendue);
    QCOMPARE(c.échelleH, échelle);
    QCOMPARE(c.min, min);
    QCOMPARE(c.max, max);
    QVERIFY(c.dessinable);
    for (int i = 1; i < c.points.size(); ++i) QVERIFY(c.points[i - 1].semaine > c.points[i].semaine);
  }

  void echelle_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("pas");
    QTest::addColumn<int>("divisions");
    QTest::newRow("de 100 à 200") << 100.0 << 200.0 << 90.0 << 20.0 << 6;
    QTest::newRow("de 0,40 à 0,90") << 0.4 << 0.9 << 0.1 << 0.1 << 8;
    QTest::newRow("un prix de 12,5") << 12.5 << 12.5 << 5.0 << 1.0 << 8;
    QTest::newRow("de 5 à 6") << 5.0 << 6.0 << 2.0 << 0.5 << 8;
    QTest::newRow("un prix de 20") << 20.0 << 20.0 << 5.0 << 2.0 << 8;
    QTest::newRow("un prix de 2") << 2.0 << 2.0 << 0.4 << 0.2 << 8;
    QTest::newRow("un prix de 1000") << 1000.0 << 1000.0 << 990.0 << 20.0 << 3;
    QTest::newRow("de 10 à 36") << 10.0 << 36.0 << 6.0 << 4.0 << 8;
    QTest::newRow("de 1 à 5000") << 1.0 << 5000.0 << 0.0 << 1000.0 << 5;
  }
  void echelle() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, base);
    QFETCH(double, pas);
    QFETCH(int, divisions);
    const ÉchellePrix é = CalculerÉchellePrix(min, max);
    QCOMPARE(é.base, base);
    QCOMPARE(é.pas, pas);
    QCOMPARE(é.divisions, divisions);
    QVERIFY(é.base <= min);
    QVERIFY(max <= é.base + é.pas * é.divisions + 1e-9);
    // The divisions share 2600 twips: the top line's label clears the axis title.
    QCOMPARE(é.hauteur, qRound(2600.0 / é.divisions));
  }

  // The drawing of three full years: axes, grid, bands and a line over 155 weeks.
  void dessinTroisAns() {
    QByteArray ligne = Ligne("2005:1*156:100:0.5");
    const DessinGraphique d = TracerGraphique(ligne);
    QVERIFY(!d.vide);
    QCOMPARE(d.variation, QByteArray("Le cours a vari\xE9" " entre 100,0000 et 177,5000."));
    QList<TraitGraphique> courbe, bandes;
    for (const TraitGraphique &t : d.traits) {
      if (t.couleur == CouleurCourbe) courbe.append(t);
      if (t.rectangle) bandes.append(t);
    }
    QCOMPARE(courbe.size(), 155);
    QCOMPARE(courbe.first().x1, 770);
    QCOMPARE(courbe.last().x2 - courbe.first().x1, 8215);
    // Years 2005 to 2007 from week 1 (53 weeks in the first band), the last one cut at 9220.
    QCOMPARE(bandes.size(), 4);
    QCOMPARE(bandes[0].x1, 770);
    QCOMPARE(bandes[0].x2, 770 + 52 * 53);
    QCOMPARE(bandes.last().x2, 9220);
    QStringList années;
    for (const TexteGraphique &t : d.textes)
      if (t.couleur == CouleurAxes) années << QString::fromLatin1(t.texte);
    QCOMPARE(années, QStringList({"2005", "2006", "2007"}));
    int lettres = 0;
    for (const TexteGraphique &t : d.textes) lettres += t.texte.size() == 1 && t.y == 2890;
    QCOMPARE(lettres, 37);  // three years and the January after the last week
  }

  // The year of the first band is the oldest point's year, also in week 52.
  void anneeSemaine52() {
    QByteArray ligne = Ligne("2006:52:10 2007:1*20:10:0");
    const DessinGraphique d = TracerGraphique(ligne);
    QList<TraitGraphique> bandes;
    for (const TraitGraphique &t : d.traits)
      if (t.rectangle) bandes.append(t);
    QVERIFY(bandes.size() >= 2);
    QCOMPARE(bandes[0].x2, 770 + 160);
    QStringList années;
    for (const TexteGraphique &t : d.textes)
      if (t.couleur == CouleurAxes) années << QString::fromLatin1(t.texte);
    QCOMPARE(années, QStringList({"2007"}));  // the 160-wide band of 2006 is too narrow for its year
  }

  // Scale labels with two decimals, a zero base included: one for each line
  // of the scale, the time axis and the top line included, 100 above it
  // (130 for the axis), below the axis title "Cours".
  void etiquettesPrix() {
    QByteArray ligne = Ligne("2007:1:1 2007:2:5000");
    const DessinGraphique d = TracerGraphique(ligne);
    QList<int> lignes{2900};  // the time axis
    for (const TraitGraphique &t : d.traits)
      if (t.couleur == CouleurGrille && t.y1 == t.y2) lignes << t.y1;
    QList<QByteArray> étiquettes;
    QList<int> hauts;
    for (const TexteGraphique &t : d.textes)
      if (t.alignement == 1) {
        QCOMPARE(t.x, 760);
        étiquettes << t.texte;
        hauts << t.y;
      }
    // 0 to 5000 by 1000, 520 twips a division (2600 / 5).
    QCOMPARE(étiquettes, QList<QByteArray>({"0,00", "1000,00", "2000,00", "3000,00", "4000,00", "5000,00"}));
    QCOMPARE(lignes, QList<int>({2900, 2380, 1860, 1340, 820, 300}));
    QCOMPARE(hauts, QList<int>({2770, 2280, 1760, 1240, 720, 200}));
  }

  void dessinVide_data() {
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("ligne vide") << QByteArray();
    QTest::newRow("moins d'un point") << QByteArray("!!!!!");
    QTest::newRow("que des prix nuls") << Ligne("2007:1:0");
  }
  void dessinVide() {
    QFETCH(QByteArray, ligne);
    QVERIFY(TracerGraphique(ligne).vide);
  }

  // A lone point stands in the middle of the time axis, not on the price
  // axis: 26 weeks right of it, the bands and months counted from there.
  void unPoint() {
    QByteArray ligne = Ligne("2007:10:12.5");
    const DessinGraphique d = TracerGraphique(ligne);
    QList<TraitGraphique> courbe;
    int janvier2007 = 0;
    for (const TraitGraphique &t : d.traits) {
      if (t.couleur == CouleurCourbe && !t.rectangle) courbe.append(t);
      if (t.couleur == CouleurGrille && t.x1 == t.x2 && t.y2 == 3300) janvier2007 = t.x1;
    }
    QCOMPARE(courbe.size(), 1);
    // Week 10 of 2007, 26 weeks of 160 twips right of the axis: week 36 of
    // 2006 at the axis, January 2007 (17 weeks on) at 770 + 17 * 160.
    QCOMPARE(courbe[0].x1, 770 + 26 * 160);
    QCOMPARE(courbe[0].x2, 770 + 26 * 160);
    QCOMPARE(janvier2007, 770 + 17 * 160);
    // 12.5 on a scale from 5 by 1 with 325-twip divisions: 7.5 * 325 =
    // 2437.5, rounded to 2438 (halves to even).
    QCOMPARE(courbe[0].y1, 2900 - 2438);
    QStringList années;
    for (const TexteGraphique &t : d.textes)
      if (t.couleur == CouleurAxes) années << QString::fromLatin1(t.texte);
    QCOMPARE(années, QStringList({"2006", "2007"}));
  }
};

QTEST_GUILESS_MAIN(TestGraphiqueCours)
#include "tst_graphiquecours.moc"

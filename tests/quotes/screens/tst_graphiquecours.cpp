#include "quotes/screens/graphiquecours.h"
#include "support/controles.h"
#include "support/support.h"

#include "platform/formes.h"
#include "portfolio/placement.h"

#include <QtTest>

// n weekly points from week 1 of `année`, the price growing by pas each week.
static QByteArray Semaines(int année, int n, double prix, double pas) {
  QByteArray l;
  for (int k = 0; k < n; ++k, prix += pas) {
    const int c = qRound(prix * 10000);
    l += CoderPointCours(année + k / 52, 1 + k % 52, c / 10000, c % 10000);
  }
  return l;
}

class TestEcranGraphiqueCours : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void dessin_data() {
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QString>("capture");
    QTest::newRow("trois ans") << Semaines(2005, 156, 100, 0.5) << 1.0 << "graphique_trois_ans.png";
    QTest::newRow("un point") << Semaines(2007, 1, 12.5, 0) << 1.0 << "graphique_un_point.png";
    QTest::newRow("trois ans, facteur 1,5") << Semaines(2005, 156, 100, 0.5) << 1.5 << "graphique_facteur.png";
  }
  // Colours on the axes, the grid and the price line (no text pixel is read).
  void dessin() {
    QFETCH(QByteArray, ligne);
    QFETCH(double, facteur);
    QFETCH(QString, capture);
    Formes::définirFacteurÉcran(facteur);
    GraphiqueCours g;
    g.resize(Formes::px(9340), Formes::px(3570));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, attente::Borne));
    g.tracer(ligne);
    const QImage image = g.grab().toImage();
    QVERIFY(capturer(&g, capture));
    const auto couleur = [&](int x, int y) { return image.pixelColor(Formes::px(x), Formes::px(y)).rgb() & 0xFFFFFF; };
    const ÉchellePrix é = CalculerÉchellePrix(LirePointCours(ligne.left(6)).prix, LirePointCours(ligne.right(6)).prix);
    // The price axis between two grid lines and the time axis a third of the way along.
    QCOMPARE(couleur(770, 2900 - é.hauteur * 5 / 2), CouleurAxes);
    QCOMPARE(couleur(3500, 2900), CouleurAxes);
    // Nothing right of the axes' end, nothing below the year bands.
    QCOMPARE(couleur(9300, 1500), 0xFFFFFFu);
    QCOMPARE(couleur(4000, 3500), 0xFFFFFFu);
    // The price line at each point drawn.
    int points = 0;
    for (const TraitGraphique &t : g.dessin().traits) {
      if (t.couleur != CouleurCourbe || t.rectangle) continue;
      QCOMPARE(couleur(t.x1, t.y1), CouleurCourbe);
      ++points;
    }
    QVERIFY(points >= 1);
    // A grid line of the price scale, away from the line and the labels.
    QCOMPARE(couleur(9000, 2900 - é.hauteur), CouleurGrille);
  }

  void effacer() {
    GraphiqueCours g;
    g.resize(623, 238);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, attente::Borne));
    QByteArray ligne = Semaines(2007, 10, 5, 0.1);
    g.tracer(ligne);
    g.effacer();
    const QImage image = g.grab().toImage();
    QCOMPARE(image.pixelColor(Formes::px(770), Formes::px(1500)).rgb() & 0xFFFFFF, 0xFFFFFFu);
  }
};

QTEST_MAIN(TestEcranGraphiqueCours)
#include "tst_graphiquecours.moc"

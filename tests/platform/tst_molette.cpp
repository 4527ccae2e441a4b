#include "platform/grille.h"
#include "platform/molette.h"
#include "support/support.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

// A stand-in grid screen: a grid, a label that lets the wheel run on to its
// parents, and the wheel control.
struct ÉcranGrille {
  QWidget écran;
  Grille *grille;
  QLabel *étiquette;
  WheelCtl *contrôle;
  explicit ÉcranGrille(int numéro) {
    écran.resize(400, 300);
    grille = new Grille(&écran);
    grille->setGeometry(0, 0, 200, 222);
    grille->setFrameShape(QFrame::NoFrame);
    grille->setScrollBars(Grille::BarresAucune);
    grille->setRows(51);
    grille->setRowHeight(-1, 19 * 15);
    étiquette = new QLabel(QStringLiteral("cadre"), &écran);
    étiquette->setGeometry(250, 10, 100, 20);
    contrôle = new WheelCtl(&écran, numéro);
    contrôle->relierGrille(grille);
    écran.show();
  }
};

namespace {
ulong moment = 1000;
// One wheel message delivered as Qt delivers one from the window system: to
// the widget under the cursor, then, while they ignore it, to each parent in
// turn as a copy with the same time stamp and values.
void roue(QWidget *cible, int dy, int dx = 0) {
  ++moment;
  for (QWidget *w = cible; w; w = w->parentWidget()) {
    QWheelEvent e(QPointF(5, 5), cible->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(dx, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    e.setTimestamp(moment);
    QApplication::sendEvent(w, &e);
    if (e.isAccepted() || w->isWindow()) break;
  }
}
int écranCourant = 0;
}  // namespace

class TestMolette : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }
  // The stand-in screens are known by their control's number.
  void initTestCase() {
    Molette::définirÉcranOuvert([](const QWidget *e) {
      const WheelCtl *c = e->findChild<WheelCtl *>();
      return c && c->numéroÉcran() == écranCourant;
    });
  }

  void uneRangeeParMessageSurLaGrille() {
    ÉcranGrille s(23);
    écranCourant = 23;
    QVERIFY(s.contrôle->installer());
    QCOMPARE(MoletteActive, qint16(-1));
    roue(s.grille->viewport(), -120);
    QCOMPARE(s.grille->TopRow(), 2);
    roue(s.grille->viewport(), -120);
    roue(s.grille->viewport(), -120);
    QCOMPARE(s.grille->TopRow(), 4);
    roue(s.grille->viewport(), 120);
    QCOMPARE(s.grille->TopRow(), 3);
  }

  void unMessageQuiRemonteLesParentsBougeUneFois() {
    ÉcranGrille s(3);
    écranCourant = 3;
    s.contrôle->installer();
    // The label and the screen ignore the wheel: Qt hands it to each in turn.
    roue(s.étiquette, -120);
    QCOMPARE(s.grille->TopRow(), 2);
    roue(s.étiquette, -120);
    QCOMPARE(s.grille->TopRow(), 3);
  }

  void rienQuandLaSourisEstAilleurs() {
    ÉcranGrille s(23);
    écranCourant = 23;
    s.contrôle->installer();
    MoletteActive = 0;  // the mouse moved over a frame
    roue(s.grille->viewport(), -120);
    QCOMPARE(s.grille->TopRow(), 1);
    MoletteActive = -1;  // back over the grid, the cursor may be anywhere
    roue(s.étiquette, -120);
    QCOMPARE(s.grille->TopRow(), 2);
  }

  void rienSurUnEcranSansLeControle_data() {
    QTest::addColumn<int>("numéroContrôle");
    QTest::addColumn<int>("numéroCourant");
    QTest::newRow("panneau d'accueil") << 11 << 11;
    QTest::newRow("vente") << 6 << 6;
    QTest::newRow("autre ecran courant") << 23 << 11;
  }
  void rienSurUnEcranSansLeControle() {
    QFETCH(int, numéroContrôle);
    QFETCH(int, numéroCourant);
    ÉcranGrille s(numéroContrôle);
    écranCourant = numéroCourant;
    s.contrôle->installer();
    roue(s.grille->viewport(), -120);
    QCOMPARE(s.grille->TopRow(), 1);
  }

  void roueHorizontaleIgnoree() {
    ÉcranGrille s(5);
    écranCourant = 5;
    s.contrôle->installer();
    roue(s.grille->viewport(), 0, -120);
    QCOMPARE(s.grille->TopRow(), 1);
  }

  void finDuControleRetireLeCrochet() {
    const int avant = Molette::crochetsInstallés();
    {
      ÉcranGrille s(8);
      écranCourant = 8;
      s.contrôle->installer();
      QCOMPARE(Molette::crochetsInstallés(), avant + 1);
      QVERIFY(Molette::CrochetSouris() != 0);
      s.contrôle->unHook();
      roue(s.grille->viewport(), -120);
      QCOMPARE(s.grille->TopRow(), 1);
      s.contrôle->installer();
    }
    QCOMPARE(Molette::crochetsInstallés(), avant);
    QCOMPARE(Molette::CrochetSouris(), 0);
  }

  void laFermetureDeLAncienEcranGardeLeCrochetDuNouveau() {
    auto *ancien = new ÉcranGrille(18);
    ancien->contrôle->installer();
    ÉcranGrille nouveau(20);
    écranCourant = 20;
    nouveau.contrôle->installer();
    delete ancien;
    roue(nouveau.grille->viewport(), -120);
    QCOMPARE(nouveau.grille->TopRow(), 2);
  }

  void visionneuseSelonSonPanneau() {
    QWidget écran;
    WheelCtl contrôle(&écran, 31);
    bool panneauVisible = true;
    contrôle.définirCondition([&] { return !panneauVisible; });
    QList<int> deltas;
    connect(&contrôle, &WheelCtl::WheelRotate, this, [&](int d, int, int, int) { deltas << d; });
    écranCourant = 31;
    contrôle.installer();
    MoletteActive = 0;  // the viewer does not look at it
    roue(&écran, 120);
    QVERIFY(deltas.isEmpty());
    panneauVisible = false;
    roue(&écran, 120);
    roue(&écran, -120);
    QCOMPARE(deltas, (QList<int>{120, -120}));
  }
};

QTEST_MAIN(TestMolette)
#include "tst_molette.moc"

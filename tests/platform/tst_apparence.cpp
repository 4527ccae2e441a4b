#include "platform/apparence.h"
#include "support/support.h"

#include <QApplication>
#include <QBackingStore>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

namespace {

// A main window as the program's: a menu bar over a painted area with a caption.
class Fenetre : public QMainWindow {
 public:
  Fenetre() {
    menuBar()->addMenu(QStringLiteral("&Fichiers"))->addAction(QStringLiteral("&Quitter le logiciel"));
    menuBar()->addMenu(QStringLiteral("&Opérations"));
    auto *zone = new QLabel(QStringLiteral("Gestion du foyer"));
    zone->setAlignment(Qt::AlignCenter);
    zone->setAutoFillBackground(true);
    QPalette p = zone->palette();
    p.setColor(QPalette::Window, QColor(0, 64, 192));
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    zone->setPalette(p);
    setCentralWidget(zone);
    resize(480, 360);
  }
};

QImage àLÉcran(QWidget *w) { return w->screen()->grabWindow(w->winId()).toImage(); }

}  // namespace

class TestApparence : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  // The font configuration read on a thread of its own: the style waits for
  // it and the screen fonts load as without it; a second start adds nothing.
  void policesLuesAPart() {
    commencerPolicesSystème();
    commencerPolicesSystème();
    installerStyle();
    QVERIFY(!QFontDatabase::families().isEmpty());
    if (!QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
      QSKIP("no screen fonts on this machine");
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"), 8)).family(), QStringLiteral("Tahoma"));
  }

  // The image behind a window just shown is made at once at its size, and
  // the window then shows what the same window shows without it.
  void imagePrepareeALaTailleDeLaFenetre() {
    Fenetre préparée, témoin;
    préparée.show();
    préparerImageFenêtre(&préparée);
    QVERIFY(préparée.backingStore());
    QCOMPARE(préparée.backingStore()->size(), QSize(480, 360));
    témoin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&préparée));
    QVERIFY(QTest::qWaitForWindowExposed(&témoin));
    QTRY_VERIFY(!àLÉcran(&préparée).isNull() && àLÉcran(&préparée) == àLÉcran(&témoin));
    // Grown afterwards (a window manager's maximising), it follows.
    préparée.resize(640, 480);
    témoin.resize(640, 480);
    QTRY_COMPARE(àLÉcran(&préparée).size(), QSize(640, 480));
    QTRY_VERIFY(àLÉcran(&préparée) == àLÉcran(&témoin));
  }

  // Nothing is made for a window not shown, nor for a child.
  void rienPourUneFenetreCachee() {
    Fenetre cachée;
    préparerImageFenêtre(&cachée);
    QVERIFY(!cachée.windowHandle());
    préparerImageFenêtre(cachée.centralWidget());
    préparerImageFenêtre(nullptr);
    QVERIFY(!cachée.windowHandle());
  }
};

QTEST_MAIN(TestApparence)
#include "tst_apparence.moc"

// A bare Qt Widgets window, the baseline of bench/demarrage.sh; given
// "menus", the same window with a menu bar of six menus of twenty items laid
// out before it is shown, as the main window's are (the fonts are then read
// before the window appears); given "zone", that window as large as the
// program's on this screen (640 x 480 pixels at the screen's factor), its area
// in the program's blue with one child of the start screen's size shown over
// it as the start screen is: the baseline of the start screen painted.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstring>

int main(int argc, char **argv) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QMainWindow fenêtre;
  const bool zone = argc > 1 && std::strcmp(argv[1], "zone") == 0;
  if (zone || (argc > 1 && std::strcmp(argv[1], "menus") == 0))
    for (int m = 0; m < 6; ++m) {
      QMenu *menu = fenêtre.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(m + 1));
      for (int i = 0; i < 20; ++i) menu->addAction(QStringLiteral("Élément %1").arg(i + 1));
    }
  if (!zone) {
    fenêtre.resize(640, 480);
    fenêtre.showMaximized();
    return app.exec();
  }
  auto *aire = new QMdiArea;
  aire->setBackground(QColor(0, 64, 192));
  fenêtre.setCentralWidget(aire);
  const QSize écran = QGuiApplication::primaryScreen()->size();
  const double f = std::clamp(std::min(écran.width() / 640.0, écran.height() / 480.0), 1.0, 3.2);
  fenêtre.resize(static_cast<int>(640 * f), static_cast<int>(480 * f));
  fenêtre.showMaximized();
  // The start screen is 6795 x 3735 twips, 15 a pixel at factor 1.
  auto *enfant = new QLabel(QStringLiteral("Gestion du foyer"));
  enfant->setAlignment(Qt::AlignCenter);
  enfant->setAutoFillBackground(true);
  QPalette p = enfant->palette();
  p.setColor(QPalette::Window, QColor(192, 255, 255));
  enfant->setPalette(p);
  enfant->setFixedSize(static_cast<int>(6795 * f / 15), static_cast<int>(3735 * f / 15));
  auto *s = aire->addSubWindow(enfant, Qt::FramelessWindowHint | Qt::SubWindow);
  s->adjustSize();
  const QSize place = aire->viewport()->size();
  s->move(std::max(0, (place.width() - s->width()) / 2), std::max(0, (place.height() - s->height()) * 3 / 10));
  s->show();
  return app.exec();
}

// A bare Qt Widgets window, the baseline of bench/demarrage.sh; given
// "menus", the same window with a menu bar of six menus of twenty items laid
// out before it is shown, as the main window's are (the fonts are then read
// before the window appears).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

int main(int argc, char **argv) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QMainWindow fenêtre;
  if (argc > 1 && std::strcmp(argv[1], "menus") == 0)
    for (int m = 0; m < 6; ++m) {
      QMenu *menu = fenêtre.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(m + 1));
      for (int i = 0; i < 20; ++i) menu->addAction(QStringLiteral("Élément %1").arg(i + 1));
    }
  fenêtre.resize(640, 480);
  fenêtre.showMaximized();
  return app.exec();
}

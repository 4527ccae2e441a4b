// A bare Qt Widgets window, the baseline of bench/demarrage.sh.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow fenêtre;
  fenêtre.resize(640, 480);
  fenêtre.showMaximized();
  return app.exec();
}

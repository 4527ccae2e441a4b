#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Foyalis"));
  QMainWindow fenêtre;
  fenêtre.setWindowTitle(QStringLiteral("Foyalis"));
  fenêtre.resize(800, 600);
  fenêtre.show();
  return app.exec();
}

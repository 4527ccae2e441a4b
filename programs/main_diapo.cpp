#include <QApplication>
#include <QDir>

#include "platform/apparence.h"
#include "player/screens/diapo0.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Diapo"));
  QApplication::setWindowIcon(iconeProgramme(Programme::Diapo));
  installerStyle();
  if (!démarrerLecteur(QDir::currentPath())) return 0;
  return app.exec();
}

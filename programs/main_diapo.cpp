#include <QApplication>

#include "platform/apparence.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Diapo"));
  QApplication::setWindowIcon(iconeProgramme(Programme::Diapo));
  installerStyle();
  return 0;
}

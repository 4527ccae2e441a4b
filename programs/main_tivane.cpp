#include <QApplication>
#include <QScreen>

#include "core/avertissements.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "reminder/rappel.h"
#include "reminder/screens/memento2.h"
#include "platform/apparence.h"
#include "platform/boitesdialogue.h"
#include "platform/sortieimprimante.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tivane"));
  QApplication::setWindowIcon(iconeProgramme(Programme::Tivane));
  // The boxes and the printer show through the widget layer.
  brancherBoîtesDialogue();
  avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }};
  brancherSortieImprimante();
  installerStyle();
  // The program folder (the executable's), fixed before any thread asks for it.
  dossierLogiciel();
  const QScreen *écran = QGuiApplication::primaryScreen();
  Formes::définirFacteurÉcran(FacteurRappel(écran ? écran->geometry().width() : 640));

  Memento2 fenêtre;
  QObject::connect(&fenêtre, &Memento2::termine, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  return app.exec();
}

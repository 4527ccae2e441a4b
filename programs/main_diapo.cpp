#include <QApplication>

#include "core/avertissements.h"
#include "platform/boites.h"
#include "platform/apparence.h"
#include "platform/boitesdialogue.h"
#include "platform/chemins.h"
#include "platform/sortieimprimante.h"
#include "player/lecteur.h"
#include "player/screens/diapo0.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Diapo"));
  QApplication::setWindowIcon(iconeProgramme(Programme::Diapo));
  // The boxes and the printer show through the widget layer.
  brancherBoîtesDialogue();
  avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }};
  brancherSortieImprimante();
  installerStyle();
  // The disc's folder is its program folder too.
  const QString dossier = DossierDiapoDémarré(QCoreApplication::arguments());
  fixerDossierLogiciel(dossier);
  if (!démarrerLecteur(dossier)) return 0;
  return app.exec();
}

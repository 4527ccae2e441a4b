#include "core/accueil.h"
#include "core/demarrage.h"
#include "core/dialoguemotpasse.h"
#include "core/document.h"
#include "core/ecrans.h"
#include "core/fenetreprincipale.h"
#include "core/fin.h"
#include "core/options.h"
#include "core/sauvegarde.h"
#include "platform/chemins.h"
#include "quotes/symboles.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Foyalis"));
  // The program folder is the current folder at start.
  dossierLogiciel();

  // Screens register here, the core's stand-ins first: a later
  // registration under the same name replaces an earlier one.
  enregistrerÉcransDémarrage();
  enregistrerÉcransAccueil();
  enregistrerÉcransMotsPasse();
  enregistrerÉcransDocument();
  enregistrerÉcransSymboles();
  enregistrerÉcransOptions();
  enregistrerÉcransSauvegarde();
  // Every exit (close, quit item, home button, session end, SIGTERM) ends by FinProgramme.
  installerFinProgramme(&app);

  FenetrePrincipale fenêtre;
  ChargementFenêtrePrincipale(&fenêtre);
  fenêtre.showMaximized();
  chargerÉcran(QStringLiteral("depart"));
  return app.exec();
}

#include "core/avertissements.h"
#include "platform/boites.h"
#include "albums/importdisque.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "organizer/memento.h"
#include "platform/apparence.h"
#include "platform/boitesdialogue.h"
#include "platform/chemins.h"
#include "platform/courriel.h"
#include "platform/instanceunique.h"
#include "platform/sortieimprimante.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "programs/ecrans_foyalis.h"
#include "programs/magasins_foyalis.h"
#include "quotes/configcotes.h"

#include <QApplication>

int main(int argc, char **argv) {
  // The menus stay in the main window on every desktop; this also spares
  // the start-up a session-bus round trip before the first window.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Foyalis"));
  QApplication::setWindowIcon(iconeProgramme(Programme::Foyalis));
  // The boxes and the printer show through the widget layer.
  brancherBoîtesDialogue();
  avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }};
  brancherSortieImprimante();
  installerStyle();
  // One foyalis at a time: a later start brings the first one forward and
  // ends before anything is written. Static: std::exit, the end of every
  // exit, lets it go.
  static InstanceUnique instance(dossierTemp(), QStringLiteral("foyalis"));
  switch (instance.démarrer()) {
    case InstanceUnique::Départ::Premier:
      break;
    case InstanceUnique::Départ::Relayé:
      return 0;
    case InstanceUnique::Départ::Injoignable:
      MsgBox(depuisUtf8("Foyalis est déjà ouvert."), vbExclamation);
      return 1;
  }
  // The program folder (the executable's), fixed before any thread asks for it.
  dossierLogiciel();
  // A marker left by a run that ended while its import waited would end
  // every player started later.
  SupprimerMarqueurAlbum();
  // The mail copies of earlier runs, photos inside, are not kept.
  RetirerEnvoisAnciens();

  // The subsystems plug their engines into the core's seams and fill their
  // stores' entries of the core's list.
  brancherPortefeuille();
  brancherAgenda();
  brancherCotes();
  inscrireMagasins();

  // Screens register here.
  enregistrerÉcransFoyalis();
  // Every exit (close, quit item, home button, session end, SIGTERM) ends by FinProgramme.
  installerFinProgramme(&app);

  FenetrePrincipale fenêtre;
  ChargementFenêtrePrincipale(&fenêtre);
  fenêtre.showMaximized();
  QObject::connect(&instance, &InstanceUnique::premierPlanDemande, &fenêtre, [&fenêtre] {
    fenêtre.setWindowState(fenêtre.windowState() & ~Qt::WindowMinimized);
    fenêtre.show();
    fenêtre.raise();
    fenêtre.activateWindow();
  });
  // The end that returns from exec lets it go while the application lives.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { instance.libérer(); });
  ÉchelleDeLaZone(&fenêtre);
  chargerÉcran(QStringLiteral("depart"));
  return app.exec();
}

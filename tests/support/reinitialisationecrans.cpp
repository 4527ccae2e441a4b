// The widget side of every test program with widgets, plugged at the
// application's start: the window manager's stand-in, the boxes and the
// printer through the widget layer as in the programs, and the screens'
// part of the one reset (réinitialiserPourTests runs it after its own).
#include "support/fenetres.h"
#include "support/support.h"

#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/motpasse.h"
#include "platform/boitesdialogue.h"
#include "platform/formes.h"
#include "platform/sortieimprimante.h"

#include <QCoreApplication>

namespace {

void brancherCoucheWidgets() {
  brancherBoîtesDialogue();
  brancherSortieImprimante();
}

void réinitialiserÉcrans() {
  étatRas() = ÉtatRas{};
  motpasse_essai::réinitialiser();
  fin_essai::réarmer();
  depart_essai::réinitialiser();
  fixerMesureÉcran(std::nullopt);
  Formes::définirZoneÉcrans({});
  formes_essai::fixerZoneFenêtres({});
  album2_essai::réinitialiser();
  album_essai::réinitialiser();
  brancherCoucheWidgets();
  aucunÉcranOuvert();
  // The screens' services as the registrations of initTestCase left them
  // (the first reset runs after initTestCase).
  static const ServicesÉcrans services = servicesÉcrans();
  servicesÉcrans() = services;
}

void brancherCoteEcrans() {
  installerGestionnaireFenetres();
  brancherCoucheWidgets();
  ajouterÀRéinitialisation(réinitialiserÉcrans);
}
Q_COREAPP_STARTUP_FUNCTION(brancherCoteEcrans)

}  // namespace

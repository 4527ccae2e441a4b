/*
 * Brings the program's shared state back to its starting point between tests, and reads and writes
 * files in a test's own folder. The reset first replaces the stored values, then puts back the
 * test seams, the boxes and the plugged services, and last runs the functions gathered by
 * ajouterÀRéinitialisation, in the order they were added. That list lasts as long as the process,
 * so a function added once takes part in each later reset.
 */
#include "support/support.h"

#include "albums/album.h"
#include "catalogues/catalogue.h"
#include "household/budget.h"
#include "household/emprunt.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "quotes/symboles.h"
#include "core/avertissements.h"
#include "core/calcul.h"
#include "core/copiefic.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "organizer/modem.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/clavier.h"
#include "platform/courriel.h"
#include "platform/hasard.h"
#include "platform/http.h"
#include "platform/liens.h"
#include "core/conventions.h"
#include "quotes/configcotes.h"
#include "quotes/connexioncotes.h"
#include "quotes/miseajourcours.h"
#include "platform/lecteurs.h"
#include "portfolio/achats.h"
#include "portfolio/enregistrementvente.h"
#include "portfolio/evaluation.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "programs/magasins_foyalis.h"

#include <QCoreApplication>
#include <QFile>

#include <vector>

namespace {

// The core's notices outside any screen's call show as boxes, from before
// initTestCase on.
void brancherAvertissements() { avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }}; }
Q_COREAPP_STARTUP_FUNCTION(brancherAvertissements)

std::vector<std::function<void()>> &réinitialisationsAjoutées() {
  // Built on the first call, so a registration made at the application's start, from another
  // source file, finds the list ready whatever the order of static initialisation.
  static std::vector<std::function<void()>> l;
  return l;
}

}  // namespace

// Clearing the queue keeps an answer left unused by one test from serving a box of the next.
void préparerBoîtesDeTest() {
  Boites::activerModeTest(true);
  Boites::effacer();
}

void réinitialiserPourTests() {
  clavier_essai::fixerVerrouMajuscules(0);
  // State is reset by assigning a fresh value to the object behind each accessor, so references
  // already taken to these objects stay valid and see the new value.
  état() = ÉtatProgramme{};
  paramètres() = Paramètres{};
  magasins() = ÉtatMagasins{};
  magasinSymboles() = ÉtatSymboles{};
  magasinMémento() = ÉtatMémento{};
  magasinBottin() = ÉtatBottin{};
  magasinSouvenirs() = ÉtatSouvenirs{};
  magasinCollection() = ÉtatCollection{};
  magasinAlbum() = ÉtatAlbum{};
  magasinInventaire() = ÉtatInventaire{};
  magasinBudget() = ÉtatBudget{};
  magasinEmprunts() = ÉtatEmprunts{};
  magasinPortefeuille() = ÉtatMagasinPortefeuille{};
  servicesAgenda() = ServicesAgenda{};
  portefeuille() = Portefeuille{};
  donnéesFichier() = DonnéesFichier{};
  // The loops take each block by reference and empty it in place: the number of blocks does not
  // change, only their contents go.
  for (QByteArray &l : BlocsRevenus()) l.clear();
  for (QByteArray &b : BlocsAchats()) b.clear();
  évaluation() = RésultatÉvaluation{};

  chemins_essai::retirerPannes();
  chemins_essai::synchronisationsDeDossier = 0;
  parametres_essai::réinitialiser();
  fixerRacinesAmovibles({}, false);
  gfichier_essai::réinitialiser();
  copiefic_essai::espace = {};
  magasins_essai::réinitialiser();
  motspasse_essai::réinitialiser();
  // A null date means that today is no longer fixed.
  fixerAujourdhui(QDate());
  // The albums' shared values (AvisTouchesDonné, AlbumAbîmé)
  // go with état() and magasins() above; the random draws start over.
  fixerGraineHasard(GraineHasardDépart);
  modem_essai::réinitialiser();
  portserie_essai::réinitialiser();
  // No test reaches the machine's own serial devices.
  for (int com = 1; com <= 16; ++com)
    portserie_essai::substituer(com, QStringLiteral("/nonexistent-foyalis/com%1").arg(com));
  // No test opens the desktop's mail program.
  courriel_essai::fixerOuverture([](const QUrl &) { return false; });
  OublierEnvoiNonRemis();
  AdressesInternet() = TableAdresses{};
  configcotes_essai::fixerHôteCoupe({});
  // 1000 milliseconds to the second is the real pace; a test that shortened the waits must not
  // speed up the next one.
  http_essai::fixerMillisecondesParSeconde(1000);
  http_essai::fixerAutorités({});
  miseajourcours_essai::fixerMillisecondesParSeconde(1000);
  // No quote run, and the core reads their state as the program plugs it.
  connexioncotes_essai::état() = ÉtatConnexionCotes{};
  brancherConnexionCotes();
  liens_essai::réinitialiser();
  lecteurs_essai::réinitialiser();
  enregistrementvente_essai::entreLesÉcritures = {};
  préparerBoîtesDeTest();
  // Done at startup already, and again here in case a test put its own functions in place.
  brancherAvertissements();

  // Plugging comes after the assignments above, so that they cannot overwrite what these calls set
  // up.
  brancherPortefeuille();
  inscrireMagasins();
  annoncerÉcranOuvert({});
  // Runs last, so the added functions find the core already reset. None of them may call
  // ajouterÀRéinitialisation: growing the vector during this loop would invalidate its iterators.
  for (const auto &f : réinitialisationsAjoutées()) f();
}

void ajouterÀRéinitialisation(std::function<void()> f) { réinitialisationsAjoutées().push_back(std::move(f)); }

// Replaces any earlier content. It creates no folder, so a name inside a missing subfolder gives
// false, as does a write that takes fewer bytes than contenu holds.
bool DossierTest::écrire(const QString &nom, const QByteArray &contenu) const {
  QFile f(chemin(nom));
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(contenu) == contenu.size();
}

// An empty result stands both for an empty file and for one that cannot be opened.
QByteArray DossierTest::lire(const QString &nom) const {
  QFile f(chemin(nom));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}


// Every screen of the main program, registered in the screen table's
// registry: the core's stand-ins first, since a later registration under
// the same name replaces an earlier one.
#include "programs/ecrans_foyalis.h"

#include "albums/screens/album2.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "core/screens/copiefic.h"
#include "core/screens/depart.h"
#include "core/screens/document.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "core/screens/parametre.h"
#include "household/screens/budget.h"
#include "household/screens/emprunt.h"
#include "household/screens/inventaire.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/memento.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/histacha.h"
#include "portfolio/screens/ventes.h"
#include "quotes/screens/cotes.h"
#include "quotes/screens/hiscours.h"
#include "quotes/screens/symboles.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/grevenu.h"
#include "reports/screens/ractif.h"
#include "reports/screens/rapport1.h"

void enregistrerÉcransFoyalis() {
  enregistrerÉcransDémarrage();
  enregistrerÉcransAccueil();
  enregistrerÉcransMotsPasse();
  enregistrerÉcransDocument();
  enregistrerÉcransSymboles();
  enregistrerÉcransCotes();
  enregistrerÉcransHistoriqueCours();
  enregistrerÉcransOptions();
  enregistrerÉcransSauvegarde();
  enregistrerÉcransAchat();
  enregistrerÉcransVente();
  enregistrerÉcranHistoriqueAchats();
  enregistrerÉcransCatalogues();
  enregistrerÉcransContacts();
  enregistrerÉcransAgenda();
  enregistrerÉcransBudget();
  enregistrerÉcransAlbums();
  enregistrerÉcransInventaire();
  enregistrerÉcranEmprunt();
  // The asset report replaces the household screens' stand-in.
  enregistrerÉcransRapportActif();
  enregistrerÉcranBilanRevenus();
  enregistrerÉcranDiagrammesActif();
  enregistrerÉcranDiagrammesRevenus();
}

/*
 * Gathers eight store registrations into one call, which the main program's start-up makes once,
 * after the subsystems' engines are plugged in and before the screens register and the first one
 * loads.
 */
#include "programs/magasins_foyalis.h"

#include "albums/album.h"
#include "catalogues/catalogue.h"
#include "household/budget.h"
#include "household/emprunt.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "quotes/symboles.h"

void inscrireMagasins() {
  inscrireMagasinMémento();
  inscrireMagasinAlbum();
  inscrireMagasinBottin();
  inscrireMagasinsCatalogues();
  inscrireMagasinInventaire();
  inscrireMagasinBudget();
  inscrireMagasinEmprunts();
  inscrireMagasinSymboles();
}

/*
 * Asks two pluggable callbacks whether a run is going, an unset one counting as false.
 */
#include "core/occupation.h"

ServicesCotes &servicesCotes() {
  static ServicesCotes s;
  return s;
}

bool MiseÀJourEnCours() { return servicesCotes().MiseÀJourEnCours && servicesCotes().MiseÀJourEnCours(); }

bool RequêteEnCours() { return servicesCotes().RequêteEnCours && servicesCotes().RequêteEnCours(); }

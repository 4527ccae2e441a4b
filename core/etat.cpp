/*
 * Holds the program's single shared state, built on first call.
 */
#include "core/etat.h"

ÉtatProgramme &état() {
  static ÉtatProgramme e;
  return e;
}

#pragma once
// The notices the core's engines give in the middle of a walk that no screen
// drives (a store or settings file that cannot be read or written, a damaged
// password record, a data file that cannot be created) and the question after
// a failed save. Each program fills them once at start with its boxes
// (montrerAvis, platform/boites.h); unset, nothing is shown and a question
// takes its default button.
#include <functional>

#include "platform/avis.h"

struct Avertissements {
  Montrer montrer;
  // True while nobody can answer (the session ends).
  std::function<bool()> personne;
};
Avertissements &avertissements();

// Shows a through avertissements(); returns the button pressed.
int avertir(const Avis &a);

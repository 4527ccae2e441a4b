/*
 * Holds the single shared notice callbacks, built on first use; avertir rereads them each call.
 */
#include "core/avertissements.h"

Avertissements &avertissements() {
  static Avertissements a;
  return a;
}

int avertir(const Avis &a) { return montrer(avertissements().montrer, a); }

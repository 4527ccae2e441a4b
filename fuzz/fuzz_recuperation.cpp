// The record "Recuperation.dat" of the program folder: the copies of edits
// an end could not write, told at the next start.
#include "core/recuperation.h"
#include "fuzz/commun.h"

#include <cstdlib>

void cible(const QByteArray &entrée) {
  fuzz::écrire(FichierRécupérations(), entrée);
  const QList<CopieGardée> l = LireRécupérations();
  // Each one read names a file and its copy.
  for (const CopieGardée &c : l)
    if (c.fichier.isEmpty() || c.copie.isEmpty()) std::abort();
  if (MessageRécupérations(l).isEmpty() != l.isEmpty()) std::abort();
  if (PrendreRécupérations().size() != l.size() || !LireRécupérations().isEmpty()) std::abort();
}

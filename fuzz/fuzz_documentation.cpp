// foyalis.inf as the viewer reads it: every topic and type text.
#include "core/document.h"
#include "fuzz/commun.h"

void cible(const QByteArray &entrée) {
  for (int mode : {0, 3, 4, 10, 18}) ExtraireDocumentation(entrée, mode, 0);
  for (int type : {0, 1, 5, 23, 999}) ExtraireDocumentation(entrée, 1, type);
  fuzz::écrire(fuzz::programme() + QStringLiteral("foyalis.inf"), entrée);
  LireDocumentation(3, 0);
  LireDocumentation(1, 24);
}

// The installation identifier file "identifiant" of the program folder.
#include "core/motspasse.h"
#include "fuzz/commun.h"

#include <cstdlib>

void cible(const QByteArray &entrée) {
  fuzz::écrire(fuzz::programme() + QStringLiteral("identifiant"), entrée);
  motspasse_essai::réinitialiser();
  const QByteArray id = IdentifiantInstallation();
  // Whatever the file holds, the identifier is 15 capitals or digits.
  bool bon = id.size() == 15;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) bon = false;
  if (!bon) std::abort();
  if (IdentifiantInstallation() != id) std::abort();
}

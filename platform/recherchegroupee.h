#pragma once
// Grouped lookups regardless of case (trouverFichier, platform/chemins.h).
#include <QtGlobal>

// While one lives, trouverFichier lists each folder it searches once and
// keeps its names (the first in name order for each spelling): for a pass
// over many names in folders the pass does not change. Scopes nest; the
// outermost one keeps the names.
class RechercheGroupée {
 public:
  RechercheGroupée();
  ~RechercheGroupée();
  RechercheGroupée(const RechercheGroupée &) = delete;
  RechercheGroupée &operator=(const RechercheGroupée &) = delete;

 private:
  bool m_première;
};

namespace chemins_essai {
// How many folders trouverFichier listed.
extern qint64 lecturesDeDossier;
}

// The loans text as the loan sheet reads it: the list, every record loaded
// into the sheet, its payment and the first payments of its schedule.
#include "core/magasins.h"
#include "fuzz/commun.h"
#include "household/echeancier.h"
#include "household/emprunt.h"

void cible(const QByteArray &entrée) {
  magasins().TexteEmprunts = entrée;
  FeuilleEmprunt f;
  f.ListerEmprunts();
  for (int l = 1; l < f.Liste.size() && l < 40; ++l) {
    f.LigneChoisie = l;
    f.AfficherEmprunt();
    const Paiements p = CalculPaiements(f, f.Pays);
    Échéancier é(p);
    RangéeÉchéancier r;
    for (int k = 0; k < 50 && é.suivant(r); ++k) {
    }
    magasins().EmpruntsModifiés = 10;
    f.VérifierFinal();
    magasins().EmpruntsModifiés = 0;
  }
}

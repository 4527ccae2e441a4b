// The loans text as the loan sheet reads it: the list, every record loaded
// into the sheet, its payment and its whole schedule, and the end check.
#include "core/magasins.h"
#include "fuzz/commun.h"
#include "household/echeancier.h"
#include "household/emprunt.h"

void cible(const QByteArray &entrée) {
  magasins().TexteEmprunts = entrée;
  FeuilleEmprunt f;
  f.ListerEmprunts();
  for (int l = 1; l < f.Liste.size(); ++l) {
    f.LigneChoisie = l;
    f.AfficherEmprunt();
    const Paiements p = CalculPaiements(f, f.Pays);
    Échéancier é(p);
    RangéeÉchéancier r;
    while (é.suivant(r)) {
    }
    (void)ÉtiquetteNombrePaiements(é.rangées(), p.parAn);
    (void)MontantTotal(é.totalPaiements());
    magasins().EmpruntsModifiés = 10;
    f.VérifierFinal();
    magasins().EmpruntsModifiés = 0;
  }
}

// The loans text as the loan sheet reads it: the list, every record loaded
// into the sheet, its payment and its schedule, and the end check.
#include "core/magasins.h"
#include "fuzz/commun.h"
#include "household/echeancier.h"
#include "household/emprunt.h"

void cible(const QByteArray &entrée) {
  magasinEmprunts().TexteEmprunts = entrée;
  FeuilleEmprunt f;
  f.ListerEmprunts();
  // A schedule has at most 2100 rows. Loading a loan and each row take time
  // under the sanitizers: an input's first 60 loans share 2100 rows (one
  // whole schedule), so that one of many long loans runs well under a second.
  int rangées = PaiementsMaximum;
  for (int l = 1; l < f.Liste.size() && l <= 60; ++l) {
    f.LigneChoisie = l;
    f.AfficherEmprunt();
    const Paiements p = CalculPaiements(f, f.Pays);
    Échéancier é(p);
    RangéeÉchéancier r;
    while (rangées > 0 && é.suivant(r)) --rangées;
    (void)ÉtiquetteNombrePaiements(é.rangées(), p.parAn);
    (void)MontantTotal(é.totalPaiements());
    f.VérifierFinal(Vérification::Silencieuse);
    magasinEmprunts().EmpruntsModifiés = false;
  }
}

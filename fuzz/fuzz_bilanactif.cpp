// The asset report over records as a damaged or edited .ACH file may hold
// them: the rows, sums and totals in both groupings and views, a typed price
// on every price cell, the hand-over and the print range of every row.
#include "core/calcul.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "reports/bilanactif.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  fixerAujourdhui(QDate(2026, 5, 5));
  Portefeuille portefeuille;
  portefeuille.ListeComptes = p[0].left(31 * MaxComptes);
  int i = 0;
  for (const QByteArray &f : p[1].split('\n')) {
    if (i >= NbFiches) break;
    portefeuille.Placements[static_cast<size_t>(i++)] = f.left(LongueurFicheTaux);
  }
  for (int vue = 0; vue < 4; ++vue) {
    BilanActif b = ConstruireBilanActif(portefeuille, vue & 1, vue & 2, jourBilan());
    for (int r = 1; r <= b.rangées(); ++r) {
      TransfertLigne(b, r);
      int début = 0, fin = 0;
      PlageGroupe(b, r, début, fin);
      const QByteArray cellule = b.lignes[r - 1].cellules[6];
      if (!cellule.isEmpty()) ValiderCoursActuel(b, portefeuille, r, cellule, p[2].left(9));
    }
  }
}

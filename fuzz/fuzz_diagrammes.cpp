// The asset and revenue charts over records and revenue lines as a damaged
// or edited data file may hold them: the group figures in both groupings and
// the layout of the pie and of the bars (drawn twice, as a redraw does).
#include "core/calcul.h"
#include "fuzz/commun.h"
#include "portfolio/placement.h"
#include "reports/grevenu.h"
#include "reports/ractif.h"

#include <vector>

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
  std::vector<QByteArray> lignes;
  for (const QByteArray &l : p[2].split('\n')) lignes.push_back(l);
  ListeAnnéesDiagrammes(lignes, lignes.empty() ? QByteArray() : lignes[0].left(4), 2026);
  for (bool parType : {false, true}) {
    const DiagrammeActif a = ConstruireDiagrammeActif(portefeuille, parType, jourBilan());
    DiagrammeRevenus r = CalculerRevenusAnnée(lignes, lignes.empty() ? QByteArray() : lignes[0].left(4), parType,
                                              "2026-06-15");
    for (bool barres : {false, true, true}) {
      CalculerDiagramme(DonnéesDiagrammeActif(a, barres));
      CalculerDiagramme(DonnéesDiagrammeRevenus(r, barres));
    }
  }
}

// Revenue year lines and journal year blocks: joined, compacted, the
// interest records taken out again; the revenue report of a line in each
// view, its year list, column widths and deletions.
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/revenus.h"
#include "reports/bilanrevenus.h"

#include <vector>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  std::vector<QByteArray> lignes;
  for (const QByteArray &l : p[0].split('\n')) lignes.push_back(l);
  lignes.resize(lignes.size() + 2);
  JoindreRevenu(lignes, p[1]);
  for (const QByteArray &l : lignes) FicheRevenu(Mid(l, 5, LongueurFicheRevenu)).année();
  QByteArray date = Left(p[1], 10);
  RetirerIntérêtsVentes(lignes, date, Left(p[1], 61));
  CompacterRevenus(lignes);
  const AnnéesRevenus années = ListeAnnéesRevenus(lignes, Left(p[1], 4), 2026);
  const QByteArray année = années.choisie.isEmpty() ? Left(lignes[0], 4) : années.choisie;
  const QByteArray début = BornePériodeRevenus(Left(p[1], 10), année + "-01-01");
  const QByteArray fin = BornePériodeRevenus(Mid(p[1], 11, 10), année + "-12-31");
  LargeursBilanRevenus(Mid(p[1], 21, 10), false, false);
  // Each grouping and view, then the deletion the row under the cursor offers.
  for (int vue = 0; vue < 8; ++vue) {
    const bool parType = vue & 1, abrégé = vue & 2, parTitre = vue & 4;
    const BilanRevenus b = ConstruireBilanRevenus(lignes, {année, début, fin, parType, abrégé, parTitre, vue == 7, "2026-06-15"});
    const int rangée = b.rangées.empty() ? 0 : 1 + static_cast<int>(p[3].size() % b.rangées.size());
    const ChoixSuppressionRevenus choix = ChoisirSuppressionRevenus(b, rangée, parType);
    QuestionSuppressionRevenus(choix.optionRangées);
    if (vue == 5) {
      std::vector<QByteArray> copie = lignes;
      RetirerFichesRevenus(copie, année, PositionsÀSupprimer(b, choix.début, choix.fin));
      ConstruireBilanRevenus(copie, {année, début, fin, parType, abrégé, parTitre, false, "2026-06-15"});
      ViderAnnéeRevenus(copie, année);
    }
  }

  std::vector<QByteArray> blocs;
  for (const QByteArray &b : p[2].split('\n')) blocs.push_back(b);
  blocs.resize(blocs.size() + 2);
  JoindreAchat(blocs, p[3]);
  CompacterAchats(blocs, 5);
  DateTiretsDe(Left(p[3], 8));
  FicheAchat achat;
  FicheAchatPlacement(p[3], achat);
  FicheAchatTranche(p[3], Left(p[1], 45));
}

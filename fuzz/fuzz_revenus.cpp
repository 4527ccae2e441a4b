// Revenue year lines and journal year blocks: joined, compacted, the
// interest records taken out again, and the revenue report of a line.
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
  for (bool t : {false, true}) ConstruireBilanRevenus(lignes, {Left(lignes[0], 4), Left(p[1], 10), Mid(p[1], 11, 10), t, t, !t, false, "2026-06-15"});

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

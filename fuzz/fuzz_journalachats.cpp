// The purchase journal screen's rows, years, corrections, deletions and print
// range over year blocks read from a journal file.
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/journalachats.h"

// Turns the input into year blocks, a year, typed fields and a position, and runs the journal
// screen's steps in order: the year picks the block, its rows give the keys for the print range,
// then one purchase is corrected and deleted. Nothing more is done when no block holds the
// proposed year.
void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  BlocsAchatsTable blocs;
  const QList<QByteArray> lignes = p[0].split('\n');
  for (int i = 0; i < lignes.size() && i < MaxLignesAchats; ++i) blocs[static_cast<size_t>(i)] = lignes[i];
  const AnnéesAchats a = ListeAnnéesAchats(blocs, Left(p[1], 4), 2026);
  const int bloc = BlocAchatsDeLAnnée(blocs, a.proposée);
  if (bloc < 0) return;
  QList<QByteArray> clés;
  for (const bool parTitre : {false, true})
    for (const RangéeAchat &r : RemplirHistoriqueAchats(blocs[static_cast<size_t>(bloc)], parTitre)) {
      clés << r[0];
      NomTypeLettre(r[7]);
    }
  int premier = 0, dernier = 0;
  PlageImpression(clés, Left(p[1], 15), Mid(p[1], 16, 15), premier, dernier);
  const QList<QByteArray> champs = p[2].split('|');
  SaisieAchat s = SaisieDeFiche(blocs[static_cast<size_t>(bloc)], 1);
  if (champs.size() >= 7) s = {champs[0], champs[1], champs[2], champs[3], champs[4], champs[5], champs[6]};
  s.titre = MarquerTitre(s.titre);
  // Records are 100 bytes and positions count from 1, so the values are 1, 101, 201 or 301; a last
  // part of one byte gives 101.
  const int position = 1 + 100 * (p[3].size() % 4);
  CorrigerAchat(blocs, bloc, position, s, 2026);
  SupprimerAchat(blocs[static_cast<size_t>(bloc)], position);
  BorneDateImpression(Left(p[1], 10), "2025-01-01");
}

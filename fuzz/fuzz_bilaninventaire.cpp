// The inventory report on any text its file can hold: both presentations,
// a period, the deletions of the rows built and the category order.
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "household/bilaninventaire.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  QByteArray texte = p[0];
  Inventaire inv(texte);
  const OrdreCatégories o = inv.LireOrdreCatégories();
  // The length of the second part chooses the separators: 1 byte gives a comma and a space, 6
  // bytes a point and a comma, 3 bytes a comma for both.
  paramètres().SéparateurDécimal = p[1].size() % 2 ? ',' : '.';
  paramètres().SéparateurMilliers = p[1].size() % 3 ? ' ' : ',';
  for (bool parCatégorie : {false, true}) {
    // Built first without bounds, because its own start and end are passed to BornePériode for the
    // bounded report.
    const BilanInventaire b = ConstruireBilanInventaire(texte, o, {}, {}, parCatégorie);
    (void)ConstruireBilanInventaire(texte, o, BornePériode(p[1], b.début), BornePériode(p[2], b.fin), parCatégorie);
    QList<QByteArray> cachées;
    for (const LigneBilanInventaire &l : b.lignes) cachées << l.colonnes[5];
    // By category, just the first row's positions are deleted; otherwise those of all the rows.
    // The second turn works on the text the first one left.
    if (parCatégorie)
      SupprimerBiensBilan(texte, PositionsÀSupprimer(cachées.mid(0, 1)), true);
    else
      SupprimerBiensBilan(texte, PositionsÀSupprimer(cachées), false);
  }
  const QList<QByteArray> carreaux = CarreauxOrdre(texte);
  QList<int> ordre;
  for (int i = 0; i < carreaux.size(); ++i) ordre << i;
  // Moves the first tile to the end; fewer than two tiles leave nothing to move.
  if (ordre.size() > 1) DéplacerCarreau(ordre, 0, static_cast<int>(ordre.size()) - 1);
  QList<QByteArray> noms;
  for (int i : ordre) noms << carreaux[i];
  AppliquerOrdreCatégories(texte, noms);
}

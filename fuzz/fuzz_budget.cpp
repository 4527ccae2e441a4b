// The budget's three year blocks as the data file holds them (the file's
// lines are cut by the store reader): the missing years, the sorting of the
// items, the editor's sums, rows and totals for every operation, the report
// of each block and kind, the edits of the editor on those blocks, and the
// data-file chooser's list of the data folder's names.
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "household/bilanbudget.h"
#include "household/budget.h"
#include "household/choixfichier.h"
#include "household/editionbudget.h"
#include "platform/texte.h"

#include <array>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  const QByteArray &saisie = p[3];
  // A whole block is longer than an input: a short one is padded with blanks
  // unless the last part asks for it as it is.
  std::array<QByteArray, 3> blocs;
  for (int k = 0; k < 3; ++k) blocs[k] = saisie.size() % 2 ? p[k] : LSet(p[k], LongueurBlocBudget);
  paramètres().SéparateurDécimal = saisie.size() % 3 ? ',' : '.';
  paramètres().SéparateurMilliers = saisie.size() % 5 ? ' ' : ',';

  for (const QByteArray &b : blocs)
    for (int genre = 3; genre <= 6; ++genre) {
      const BilanBudget r = RemplirBilanBudget(blocs, AnnéeBloc(b), genre);
      for (double t : r.totauxItems) (void)PortionBilan(t, r.totaux[genre][0]);
    }
  AssurerAnnéesBudget(blocs, 2025);
  const int mois = 1 + static_cast<int>(saisie.size() % 12);
  for (QByteArray &b : blocs) {
    if (b.size() < LongueurMinBlocBudget) continue;
    for (GenreBudget g : {GenreBudget::Revenus, GenreBudget::Dépenses}) {
      const int début = DébutListe(g);
      TrierItemsBudget(b, début);
      (void)PositionsCarreaux(b, début);
      for (int s = 1; s <= NbItemsBudget; ++s) (void)SansMontants(b, début, s);
    }
    for (int o = 3; o <= 8; ++o) {
      const int m = OpérationAnnuelle(o) ? 0 : mois;
      const CalculBudget c = CalculerBudget(b, o, m == 0 ? 12 : m);
      (void)PrésenterBudget(o, m, AnnéeBloc(b));
      for (const LigneBudget &l : c.lignes) (void)CellulesLigneBudget(b, o, m, c.valeurs, l.caseItem);
      (void)TotauxBudget(c.valeurs, o);
    }
  }
  for (int genre = 3; genre <= 6; ++genre) {
    const BilanBudget r = RemplirBilanBudget(blocs, "2025", genre);
    for (double t : r.totauxItems) (void)PortionBilan(t, r.totaux[genre][0]);
  }

  // The data-file chooser lists the data folder's names (any bytes but "/").
  for (const QByteArray &nom : saisie.split('\n').mid(0, 6))
    if (!nom.contains('/') && !nom.contains('\0') && nom != "." && nom != "..") {
      fuzz::écrire(fuzz::données() + versÉcran(nom), {});
      fuzz::écrire(fuzz::données() + versÉcran(nom) + QStringLiteral(".ach"), {});
    }
  for (const QByteArray &nom : NomsDesFichiersDonnées(fuzz::données()))
    (void)ToucheNomFichierAcceptée(nom.isEmpty() ? 0 : static_cast<unsigned char>(nom[0]), static_cast<int>(nom.size()));

  // The editor's steps on the block of this year.
  QByteArray &b = blocs[1];
  if (b.size() < LongueurMinBlocBudget) return;
  const int début = DébutListe(saisie.size() % 7 ? GenreBudget::Revenus : GenreBudget::Dépenses);
  const int s = NouvelItemBudget(b, début, Left(saisie, 40));
  const int autre = 1 + static_cast<int>(saisie.size() % NbItemsBudget);
  RenommerItemBudget(b, début, autre, Mid(saisie, 3, 30));
  for (int o = 3; o <= 8; ++o) (void)AppliquerMontantSaisi(b, début, s > 0 ? s : autre, o, mois, Left(saisie, 14));
  (void)VérifieMontant(saisie);
  (void)FormatMontant(LireMontant(Left(saisie, 10)));
  (void)ChampMontant(LireMontant(saisie));
  QList<int> cases;
  for (int k = NbItemsBudget; k >= 1; k -= 7) cases << k;
  RenuméroterItemsBudget(b, début, cases);
  RetirerItemBudget(b, début, autre);
  EffacerItemBudget(b, début, NbItemsBudget);
  RecréerAnnéeBudget(blocs[2], ItemsRecréés::Copiés, blocs[0]);
}

/*
 * Edits fixed-width text records in place when an account, title, symbol entry or tranche row is
 * renamed or deleted. Revenue records refer to accounts and titles by padded name, not by index,
 * so a rename checks the new name and any duplicate first, then overwrites the name in its own
 * table and in the matching revenue records. Positions count from 1, as Mid and MidSet take them,
 * while at() and remove() count from 0.
 */
#include "portfolio/listesachat.h"

#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "portfolio/selectionachat.h"
#include "quotes/symboles.h"

namespace {

// Calls f on the first bytes of every whole revenue record of the lines.
template <class F>
void pourChaqueRevenu(std::span<QByteArray> lignes, F f) {
  // Positions 1 to 4 of a line belong to no record, so the first one starts at 5.
  for (QByteArray &ligne : lignes)
    for (int p = 5; p + LongueurFicheRevenu - 1 <= ligne.size(); p += LongueurFicheRevenu) f(ligne, p);
}

}  // namespace

bool NomDeListePermis(const QByteArray &nom) {
  const QByteArray n = Trim(nom);
  if (n.isEmpty() || n.size() > LongueurMaxSélection) return false;
  for (const char c : n)
    if (!CaractèreSélectionPermis(BoîteCompte, static_cast<unsigned char>(c))) return false;
  return true;
}

IssueRenommage RenommerCompte(QByteArray &liste, std::span<QByteArray> lignes, int code, const QByteArray &nouveau) {
  const QByteArray nom = Trim(nouveau);
  if (!NomDeListePermis(nom)) return IssueRenommage::Refusé;
  const QByteArray ancien = NomCompte(liste, code);
  if (ancien.isEmpty()) return IssueRenommage::Introuvable;
  // Tested before the case-blind lookup, so an identical name gives Inchangé and not Existe.
  if (nom == ancien) return IssueRenommage::Inchangé;
  // The old name itself counts: a change of case alone is refused too.
  if (CodeCompte(liste, nom)) return IssueRenommage::Existe;
  for (int début = 1; début + LongueurCaseCompte - 1 <= liste.size(); début += LongueurCaseCompte)
    if (static_cast<unsigned char>(liste.at(début - 1)) == code) MidSet(liste, début + 1, 30, LSet(nom, 30));
  // NomCompte returned the name trimmed; it is padded again to compare with the 30-byte field.
  const QByteArray avant = LSet(ancien, 30);
  pourChaqueRevenu(lignes, [&](QByteArray &ligne, int p) {
    if (Mid(ligne, p, 30) == avant) MidSet(ligne, p, 30, LSet(nom, 30));
  });
  return IssueRenommage::Fait;
}

IssueRenommage RenommerTitre(Portefeuille &p, int index, std::span<QByteArray> lignes, const QByteArray &nouveau) {
  const QByteArray titre = Trim(nouveau);
  if (!NomDeListePermis(titre)) return IssueRenommage::Refusé;
  // The key takes 32 bytes (account, type, title), so an emptied slot also ends here.
  if (index < 0 || index >= NbFiches || p.Placements[index].size() < 32) return IssueRenommage::Introuvable;
  QByteArray &f = p.Placements[index];
  const QByteArray ancien = Mid(f, 3, 30);
  if (Trim(ancien) == titre) return IssueRenommage::Inchangé;
  const QByteArray clé = FaireClé(f.at(0), f.at(1), titre);
  for (int i = 0; i < NbFiches; ++i)
    if (!p.Placements[i].isEmpty() && mêmeClé(CléFiche(p.Placements[i]), clé))
      return IssueRenommage::Existe;
  // Revenue records hold the account's name, not its code; without a name their lines stay
  // unchanged.
  const QByteArray compte = NomCompte(p.ListeComptes, static_cast<unsigned char>(f.at(0)));
  MidSet(f, 3, 30, LSet(titre, 30));
  if (!compte.isEmpty()) {
    const QByteArray cléAncienne = CléRevenu(compte, f.at(1), ancien);
    pourChaqueRevenu(lignes, [&](QByteArray &ligne, int q) {
      // The key is 30 + 1 + 30 = 61 bytes, which puts the title at offset 31.
      if (mêmeClé(Mid(ligne, q, 61), cléAncienne)) MidSet(ligne, q + 31, 30, LSet(titre, 30));
    });
  }
  return IssueRenommage::Fait;
}

bool RenommerSymbole(QByteArray &symboles, const QByteArray &ancien, const QByteArray &nouveau) {
  const int position = ChercherSymbole(symboles, ancien);
  if (!position) return false;
  MidSet(symboles, position + 1, 30, LSet(Trim(nouveau), 30));
  return true;
}

bool RetirerSymboleVide(QByteArray &symboles, const QByteArray &titre) {
  const int position = ChercherSymbole(symboles, titre);
  if (!position || !Trim(Mid(symboles, position + 31, 11)).isEmpty()) return false;
  SupprimerFicheSymbole(symboles, position);
  return true;
}

int SupprimerCompte(Portefeuille &p, int code) {
  int entrée = 0;
  for (int début = 1; début + LongueurCaseCompte - 1 <= p.ListeComptes.size(); début += LongueurCaseCompte)
    if (static_cast<unsigned char>(p.ListeComptes.at(début - 1)) == code) entrée = début;
  if (!entrée) return -1;
  p.ListeComptes.remove(entrée - 1, LongueurCaseCompte);
  int vidés = 0;
  for (int i = 0; i < NbFiches; ++i) {
    QByteArray &f = p.Placements[i];
    if (!f.isEmpty() && static_cast<unsigned char>(f.at(0)) == code) {
      // The slot is emptied without closing the gap, so the other records keep their indexes.
      f.clear();
      p.HistoriqueCours[i].clear();
      ++vidés;
    }
  }
  return vidés;
}

void SupprimerRangéeTranche(Portefeuille &p, int rangée) {
  if (rangée < 1 || rangée > MaxTranches) return;
  auto &v = p.TableValeurs;
  // Going upward reads each row before it is overwritten; for row 150 the loop does not run and
  // the row is just blanked.
  for (int r = rangée; r < MaxTranches; ++r) {
    for (int c = 1; c <= 5; ++c) v[r][c] = v[r + 1][c];
    p.TranchesInitiales[r] = p.TranchesInitiales[r + 1];
  }
  for (int c = 1; c <= 4; ++c) v[MaxTranches][c] = 0;
  v[MaxTranches][5] = -1;
  p.TranchesInitiales[MaxTranches].clear();
}

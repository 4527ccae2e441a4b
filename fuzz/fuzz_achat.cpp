// The purchase screen over records as a damaged or edited .ACH file may hold
// them: each record opened as the screen opens it (its tranches, rates,
// anniversaries and fields), saved back as the screen saves it, then renamed
// and its account deleted.
#include "core/calcul.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/champsachat.h"
#include "portfolio/grilleachat.h"
#include "portfolio/listesachat.h"
#include "portfolio/placement.h"
#include "portfolio/selectionachat.h"

#include <vector>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  Portefeuille pf;
  pf.ListeComptes = p[0].left(31 * MaxComptes);
  int n = 0;
  for (const QByteArray &f : p[1].split('\n')) {
    // At most 8 records keep the time of one input bounded. Each may be two tranches longer than
    // MaxTranches allows, so the loading also meets records over the limit.
    if (n >= 8) break;
    pf.Placements[static_cast<size_t>(n++)] = f.left(LongueurFiche + LongueurTranche * (MaxTranches + 2));
  }
  std::vector<QByteArray> lignes;
  for (const QByteArray &l : p[2].split('\n')) lignes.push_back(l.left(4000));
  const ContexteSaisie c = ContexteDuJour();
  for (int i = 0; i < n; ++i) {
    const QByteArray &f = pf.Placements[static_cast<size_t>(i)];
    // The account code takes characters 1 and 2 and the name 30 more from the third, so 32 bytes
    // is the shortest record where f[0], f[1] and the whole name exist.
    if (f.size() < 32) continue;
    const int type = TypeFiche(f);
    if (type < 0 || !TypeConnu(type)) continue;
    TitresDuCompte(pf, f[0], f[1]);
    ChercherPlacement(pf, f[0], f[1], Mid(f, 3, 30));
    pf.PlacementCourant = i;
    pf.TypePlacement = type;
    RetenirPlacementInitial(pf, i, false);
    GrilleAchat g;
    PréparerGrille(g, pf, type);
    if (EstTitreÀTranches(type)) ChargerTranches(pf, i);
    if (type == TypeTauxVariable) {
      // A variable-rate record of the plain length has no room for rates yet; it is padded with
      // spaces to LongueurFicheTaux before TasserTaux and RemplirAnniversaires work on it.
      QByteArray &fiche = pf.Placements[static_cast<size_t>(i)];
      if (fiche.size() == LongueurFiche) fiche += Space(LongueurFicheTaux - LongueurFiche);
      TasserTaux(pf);
      RemplirAnniversaires(g, pf, pf.Placements[static_cast<size_t>(i)]);
    }
    bool àÉchéance = false;
    // The record is read again from its slot, since the steps above may have lengthened or
    // rewritten it.
    RemplirChampsAchat(pf.Placements[static_cast<size_t>(i)], type, c, àÉchéance);
    ChampManquantÀLaSauvegarde(pf.Placements[static_cast<size_t>(i)], type);
    CopierGrille(pf, SaisiePlacement::Achat, type);
    ValiderPlacement(pf, SaisiePlacement::Achat, type, ',', ' ');
    RenommerTitre(pf, i, lignes, Left(p[3], 30));
  }
  // Three consecutive account codes are tried, whether or not the list holds them. Renaming comes
  // first, while the account has not yet been deleted.
  for (int code = PremierCodeCompte; code < PremierCodeCompte + 3; ++code) {
    RenommerCompte(pf.ListeComptes, lignes, code, Left(p[3], 30));
    SupprimerCompte(pf, code);
  }
  pf.PlacementCourant = -1;
}

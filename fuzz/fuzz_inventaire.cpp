// The inventory's operations on any text its file can hold: the good list
// with its compaction, the lookups, the category order, and the editor's
// field rules on the typed texts.
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "household/inventaire.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  QByteArray texte = p[0];
  Inventaire inv(texte);
  inv.PréparerEntête();
  int suivie = LongueurEntêteInventaire;
  for (const LigneBien &b : inv.ListerBiens(&suivie)) {
    (void)inv.ChercherBien(b.nom);
    (void)PrixAffiché(inv.champ(b.position, ChampPrixBien));
  }
  const QList<QByteArray> noms = inv.NomsCatégories();
  (void)inv.LireOrdreCatégories();
  const Inventaire::Recherche r = inv.TrouverBien(p[1]);
  if (r.position >= 0) inv.InitialiserBien(r.position, p[1], "2026-01-01");
  else if (inv.ajoutPossible(inv.nombreBiens())) inv.InitialiserBien(inv.AjouterBien(), p[1], "2026-01-01");
  if (const char c = inv.CréerCatégorie(Left(p[1], LongueurNomCatégorieInventaire)); c)
    inv.PoserCatégorie(LongueurEntêteInventaire, c);
  if (!noms.isEmpty()) {
    inv.RenommerCatégorie(noms.first(), p[2]);
    inv.SupprimerCatégorie(noms.last());
  }
  inv.RetirerBien(LongueurEntêteInventaire);
  paramètres().SéparateurDécimal = p[2].size() % 2 ? ',' : '.';
  paramètres().SéparateurMilliers = p[2].size() % 3 ? ' ' : ',';
  (void)VérifierPrix(Left(p[2], 12));
  (void)PrixAffiché(Left(p[2], 12));
  (void)InformationBien(p[2]);
  (void)VérifierDateAchat(p[2], "2026-01-01", p[1].size() % 2);
}

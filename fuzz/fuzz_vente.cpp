// The sale panel over a record as a damaged or edited .ACH file may hold
// it: its tranches, every field check and the sale under each option.
#include "core/calcul.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/vente.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  const QByteArray comptes = p[0].left(31 * MaxComptes);
  const QByteArray fiche = p[1].left(LongueurFiche + LongueurTranche * (MaxTranches + 2));
  TextesVente textes;
  const QList<QByteArray> champs = p[2].split('\n');
  for (int i = 0; i < NbChampsVente && i < champs.size(); ++i) textes[static_cast<size_t>(i)] = champs[i].left(40);
  const TranchesVente tranches = LireTranchesVente(fiche);
  for (int i = 0; i < NbChampsVente; ++i) VérifierChampVente(fiche, i, textes, tranches);
  SaisieVente s;
  s.date = textes[0];
  s.prix = ValeurSaisie(textes[1]);
  s.frais = ValeurSaisie(textes[2]);
  s.quantité = ValeurSaisie(textes[3]);
  s.montant = ValeurSaisie(textes[4]);
  for (ObjetVente o : {ObjetVente::Tout, ObjetVente::Partie, ObjetVente::Montant})
    for (ChoixTranches c : {ChoixTranches::PlusGrandGain, ChoixTranches::GainMoyen, ChoixTranches::PlusPetitGain}) {
      s.objet = o;
      s.choix = c;
      CalculVente(fiche, comptes, tranches, s);
    }
  // The commit on copies, with and without the stored price.
  for (bool vide : {false, true}) {
    s.prixVide = vide;
    s.objet = ObjetVente::Partie;
    std::array<QByteArray, 26> lignes{QByteArray("2020"), p[2].left(4) + p[1].left(360)};
    QByteArray copie = fiche;
    QString message;
    const RésultatVente r = CalculVente(fiche, comptes, tranches, s);
    AppliquerVente(copie, lignes, r, message);
    MotifRefusVente(r);
    copie = fiche;
    TableValeursTranches table{};
    AppliquerVenteTitres(copie, table, lignes, r, jourÉvaluation(2024, 2, 29), message);
  }
}

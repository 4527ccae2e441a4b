/*
 * Applies a computed sale to copies of the record and revenue lines, then to the shared portfolio,
 * and writes both data files as one set. The order matters: the file texts are made from shared
 * memory, so it has to change before the write, and a snapshot brings it back if the write fails.
 * Refusals that come before the snapshot have changed nothing and need no restoring.
 */
#include "portfolio/enregistrementvente.h"

#include <QDir>
#include <QFile>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/evaluation.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"

namespace enregistrementvente_essai {
// Tested before use, because calling an empty std::function throws.
std::function<void()> entreLesÉcritures;
}

namespace {


QString affiché(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

}  // namespace

IssueEnregistrementVente EnregistrerVente(const RésultatVente &r) {
  IssueEnregistrementVente issue;
  ÉtatProgramme &é = état();
  Portefeuille &p = portefeuille();
  const int courant = p.PlacementCourant;
  // No open file, no current record or a record too short to hold its fields: the result goes back
  // with no message.
  if (é.NomFichier.isEmpty() || courant < 0 || courant >= NbFiches || p.Placements[courant].size() < LongueurFiche)
    return issue;
  const int type = TypeFiche(p.Placements[courant]);
  const bool titres = EstTitreÀTranches(type);

  QByteArray fiche = p.Placements[courant];
  LignesRevenus lignes = BlocsRevenus();
  TableValeursTranches table{};
  const QDate jour = aujourdhui();
  // Both functions work on the local copies, so a refused sale leaves the shared record and
  // revenue lines as they were. The table is used for share types alone.
  const bool appliquée =
      titres ? AppliquerVenteTitres(fiche, table, lignes, r, jourÉvaluation(jour.year(), jour.month(), jour.day()),
                                    issue.message)
             : AppliquerVente(fiche, lignes, r, issue.message);
  if (!appliquée) return issue;

  const QString dossier = dossierDonnéesNatif();
  const QString cheminPortefeuille = cheminFichierDonnées(QStringLiteral(".ACH"));
  const QString cheminVentes = cheminFichierDonnées(QStringLiteral(".VEN"));
  // Builds the message without touching memory; once the snapshot is taken, remettreMémoire must
  // be called as well.
  const auto refus = [&](const QString &chemin) {
    issue.message = depuisUtf8("Le fichier « ") + affiché(chemin) +
                    depuisUtf8(" » n'a pas pu être enregistré.\r\nLa vente n'est pas enregistrée : le portefeuille et ses "
                      "revenus sont restés comme avant.");
    return issue;
  };
  if (cheminPortefeuille.isEmpty() || cheminVentes.isEmpty()) return refus(dossier + versÉcran(é.NomFichier));

  // Memory as it was, put back whole when a write fails.
  const Portefeuille avant = p;
  const LignesRevenus lignesAvant = BlocsRevenus();
  const DonnéesFichier donnéesAvant = donnéesFichier();
  const int nbTitresAvant = é.NbTitres;
  const bool modifiéAvant = magasinPortefeuille().PortefeuilleModifié;
  // Anything else that the steps below come to change needs its own copy here, or a failed write
  // would leave it altered.
  const auto remettreMémoire = [&] {
    p = avant;
    BlocsRevenus() = lignesAvant;
    donnéesFichier() = donnéesAvant;
    é.NbTitres = nbTitresAvant;
    magasinPortefeuille().PortefeuilleModifié = modifiéAvant;
  };

  p.Placements[courant] = fiche;
  BlocsRevenus() = lignes;
  if (titres) {
    p.TableValeurs = table;
    p.LongueursSaisie = {0, LongueursTranche[0], LongueursTranche[1], LongueursTranche[2], LongueursTranche[3],
                         LongueursTranche[4]};
  }
  // The save's own steps: the tranches rebuilt from the table, a record
  // whose cost is blank removed.
  CopierGrille(p, SaisiePlacement::Vente, type);
  ValiderPlacement(p, SaisiePlacement::Vente, type, paramètres().SéparateurDécimal, paramètres().SéparateurMilliers);
  // On a failed write the snapshot brings back the earlier lengths, not this empty set.
  p.LongueursSaisie = {};
  // Both texts take no argument and read shared memory, so they come after the last change to it.
  const QByteArray textePortefeuille = TexteFichierPortefeuille();
  const QByteArray texteVentes = TexteFichierVentes();

  // The sale's record and its revenue: one commit, whole or not at all.
  if (enregistrementvente_essai::entreLesÉcritures) enregistrementvente_essai::entreLesÉcritures();
  const QList<TexteÀÉcrire> textes{{cheminPortefeuille, textePortefeuille}, {cheminVentes, texteVentes}};
  // The result is the index of the text that failed, used to name its file, and is negative on
  // success.
  if (const int échec = écrireEnsembleSansAvis(textes, dossier); échec >= 0) {
    remettreMémoire();
    return refus(textes[échec].chemin);
  }
  // Revenue lines that waited for a write are in the file now.
  magasinPortefeuille().VentesEnAttente = false;

  magasinPortefeuille().PortefeuilleModifié = false;
  // With no current record, ÉvaluerPlacement gives an empty result until another is chosen.
  p.PlacementCourant = -1;
  issue.enregistrée = true;
  if (PorteIntérêts(type)) {
    OuvrirPortefeuille();
    LireJournalAchats();
  }
  return issue;
}

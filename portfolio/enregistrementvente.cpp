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
std::function<void()> entreLesÉcritures;
}

namespace {


QString affiché(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// A file's bytes as they are before the commit, to put them back.
struct FichierAvant {
  explicit FichierAvant(QString c) : chemin(std::move(c)) {}
  QString chemin;
  bool existait = false;
  QByteArray octets;
  bool lire() {
    existait = QFile::exists(chemin);
    if (!existait) return true;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    octets = f.readAll();
    return f.error() == QFileDevice::NoError;
  }
  bool remettre() const {
    if (existait) return remplacerFichier(chemin, octets, Droits::Personnels);
    return !QFile::exists(chemin) || QFile::remove(chemin);
  }
};

bool écrire(const QString &chemin, QByteArray texte, const QString &dossier) {
  if (chemin.isEmpty() || fichierProtégé(chemin)) return false;
  return EcrireFichierCompressé(texte, chemin, dossier, Droits::Personnels) != RésultatÉcriture::Échec;
}

}  // namespace

IssueEnregistrementVente EnregistrerVente(const RésultatVente &r) {
  IssueEnregistrementVente issue;
  ÉtatProgramme &é = état();
  Portefeuille &p = portefeuille();
  const int courant = p.PlacementCourant;
  if (é.NomFichier.isEmpty() || courant < 0 || courant >= NbFiches || p.Placements[courant].size() < LongueurFiche)
    return issue;
  const int type = TypeFiche(p.Placements[courant]);
  const bool titres = EstTitreÀTranches(type);

  QByteArray fiche = p.Placements[courant];
  LignesRevenus lignes = BlocsRevenus();
  TableValeursTranches table{};
  const QDate jour = aujourdhui();
  const bool appliquée =
      titres ? AppliquerVenteTitres(fiche, table, lignes, r, jourÉvaluation(jour.year(), jour.month(), jour.day()),
                                    issue.message)
             : AppliquerVente(fiche, lignes, r, issue.message);
  if (!appliquée) return issue;

  const QString dossier = dossierDonnéesNatif();
  FichierAvant portefeuilleAvant{cheminFichierDonnées(QStringLiteral(".ACH"))};
  FichierAvant ventesAvant{cheminFichierDonnées(QStringLiteral(".VEN"))};
  const auto refus = [&](const QString &chemin) {
    issue.message = depuisUtf8("Le fichier « ") + affiché(chemin) +
                    depuisUtf8(" » n'a pas pu être enregistré.\r\nLa vente n'est pas enregistrée : le portefeuille et ses "
                      "revenus sont restés comme avant.");
    return issue;
  };
  if (portefeuilleAvant.chemin.isEmpty() || ventesAvant.chemin.isEmpty()) return refus(dossier + versÉcran(é.NomFichier));
  if (!portefeuilleAvant.lire()) return refus(portefeuilleAvant.chemin);
  if (!ventesAvant.lire()) return refus(ventesAvant.chemin);

  // Memory as it was, put back whole when a write fails.
  const Portefeuille avant = p;
  const LignesRevenus lignesAvant = BlocsRevenus();
  const DonnéesFichier donnéesAvant = donnéesFichier();
  const int nbTitresAvant = é.NbTitres;
  const qint16 modifiéAvant = magasinPortefeuille().PortefeuilleModifié;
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
  p.LongueursSaisie = {};
  const QByteArray textePortefeuille = TexteFichierPortefeuille();
  const QByteArray texteVentes = TexteFichierVentes();

  {
    const DossiersSynchronisésEnFin synchro;
    if (!écrire(portefeuilleAvant.chemin, textePortefeuille, dossier)) {
      remettreMémoire();
      return refus(portefeuilleAvant.chemin);
    }
    if (enregistrementvente_essai::entreLesÉcritures) enregistrementvente_essai::entreLesÉcritures();
    if (!écrire(ventesAvant.chemin, texteVentes, dossier)) {
      if (!portefeuilleAvant.remettre()) {
        // Both faults at once: the portfolio file holds the sale, memory
        // follows it, and the user knows the revenue is missing.
        magasinPortefeuille().PortefeuilleModifié = 0;
        p.PlacementCourant = -1;
        issue.enregistrée = true;
        issue.message = depuisUtf8("Le fichier « ") + affiché(ventesAvant.chemin) +
                        depuisUtf8(" » n'a pas pu être enregistré et le fichier « ") + affiché(portefeuilleAvant.chemin) +
                        depuisUtf8(" » n'a pas pu être remis comme avant.\r\nLa vente est enregistrée dans le portefeuille "
                          "mais pas dans les revenus.");
        return issue;
      }
      remettreMémoire();
      return refus(ventesAvant.chemin);
    }
  }

  magasinPortefeuille().PortefeuilleModifié = 0;
  p.PlacementCourant = -1;
  issue.enregistrée = true;
  if (PorteIntérêts(type)) {
    OuvrirPortefeuille();
    LireJournalAchats();
  }
  return issue;
}

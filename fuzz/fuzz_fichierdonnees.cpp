// The data file's three files (.ACH, .VEN, .HIS), each as bytes or as the
// text of a container (first byte's bits), opened with the booking of the
// interest for a fixed today, then the journal read and every record valued.
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "fuzz/commun.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"
#include "portfolio/fichierportefeuille.h"

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const int choix = static_cast<unsigned char>(entrée[0]);
  const QList<QByteArray> p = fuzz::parts(entrée.mid(1), 3);
  const char *extensions[] = {"Maison.ACH", "Maison.VEN", "Maison.HIS"};
  for (int i = 0; i < 3; ++i) {
    const QString chemin = fuzz::données() + QLatin1String(extensions[i]);
    if (choix & (1 << i)) fuzz::écrire(chemin, p[i]);
    else fuzz::écrireConteneur(chemin, p[i]);
  }
  auto &é = état();
  é.NomFichier = "Maison";
  é.DateConfirmée = true;
  annoncerÉcranOuvert(QString());
  OuvrirFichier((choix & 8) ? Lecture::Entête : Lecture::Tout);
  LireHistorique();

  const JourÉvaluation aujourdhui = jourÉvaluation(2025, 6, 15);
  Portefeuille &pf = portefeuille();
  for (int i = 0; i < std::min(é.NbTitres, NbFiches); ++i) {
    QByteArray fiche = pf.Placements[i];
    TableValeursTranches table{};
    const QList<TrancheAchat> tranches = LireTranches(fiche);
    for (int t = 0; t < tranches.size() && t + 1 < static_cast<int>(table.size()); ++t)
      table[t + 1] = {0, tranches[t].date, tranches[t].montant, tranches[t].quantité, tranches[t].prix,
                      static_cast<double>(tranches[t].réinvesti)};
    ÉvaluerPlacement(fiche, TypeFiche(fiche), table, aujourdhui);
  }
  é.NomFichier.clear();
  EffaceTables();
  é.NbTitres = 0;
  magasinPortefeuille().PortefeuilleModifié = false;
}

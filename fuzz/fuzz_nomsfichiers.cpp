// File names: data-file names typed or found in the data folder, base names
// put after a folder, and folder texts of the settings.
#include "core/magasins.h"
#include "core/gfichier.h"
#include "fuzz/commun.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QDir>

#include <cstdlib>

void cible(const QByteArray &entrée) {
  // Every byte value goes to the screen and back untouched; case keeps the length.
  if (depuisÉcran(versÉcran(entrée)) != entrée || !représentable(versÉcran(entrée)) ||
      majuscules(entrée).size() != entrée.size() || minuscules(entrée).size() != entrée.size())
    std::abort();
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  const QByteArray &nom = p[0];
  NomFichierAcceptable(nom);
  nomDeBaseSûr(nom);
  const QString écran = versÉcran(nom);
  NomFichierAcceptable(écran);
  FichierDonnéesExiste(nom);
  cheminDeBase(fuzz::données(), nom, QStringLiteral(".ACH"));
  const QString dossier = versÉcran(p[1]);
  dossierNatif(dossier);
  estAmovible(dossier);
  normaliserDossierDonnées(dossier);
  normaliserDossierCopie(dossier);
  filtrerTexteDossier(dossier);
  mêmeDossier(dossier, fuzz::données());
  // Names found in the data folder: the list of data files is made of them.
  if (nomDeBaseSûr(écran) && écran.size() < 200) {
    fuzz::écrire(fuzz::données() + écran + QStringLiteral(".ACH"), p[2]);
    fuzz::écrire(fuzz::données() + écran.toUpper() + QStringLiteral(".VEN"), p[2]);
    ListeFichiers();
    for (int i = 0; i < NomsFichiers().size(); ++i) NomFichierListé(i);
    trouverFichier(fuzz::données() + écran.toLower() + QStringLiteral(".ach"));
    orthographesDe(fuzz::données(), écran + QStringLiteral(".ACH"));
  }
}

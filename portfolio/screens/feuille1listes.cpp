// The purchase screen's list commands "Renommer" and "Supprimer" on the
// data-file, account and title boxes.
#include <QPointer>

#include <algorithm>

#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/screens/gfichier.h"
#include "core/screens/motpasse.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/listesachat.h"
#include "portfolio/revenus.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/symboles.h"

namespace {

// Renames or deletes what the active list box names: 0 is a data file, 1 an account, 2 a title.
// Each command asks the user, changes the portfolio or the files, raises the flags that tell a
// later save what to write, then empties the box and gives it the focus. Dialogs and saves can let
// the window close, so a QPointer to it and déchargé() are tested again after them, before its
// members are used. Deleting an account or a found title saves at once; renaming one leaves the
// change to the next save.
const QString Fin = QStringLiteral("\r\n");

// The second button, "No", is the default, so a hasty Enter deletes nothing.
int question(const QString &texte) {
  return MsgBox(texte, vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
}

void avertissement(const QString &texte) { MsgBox(texte, vbExclamation, TitreMessage); }

// The new name of a rename box: trimmed and cut to the box's 30 characters.
QString nouveauNom(const QString &invite, const QString &titre, const QString &ancien, int x, int y) {
  // The second trim matters when the cut falls just after a space: a name whose 30th character is
  // a blank would otherwise keep it at the end. An empty result makes the callers give up.
  return InputBox(invite, titre, ancien, x, y).trimmed().left(30).trimmed();
}

void nomRefusé(const QString &nom) {
  avertissement(depuisUtf8("Le nom « ") + nom +
                depuisUtf8(" » ne peut pas être employé : il compte au plus 30 caractères, sans caractère de commande ni "
                  "aucun des caractères de « \u00a0 » à « Ç »."));
}

}  // namespace

void Feuille1::renommer() {
  // A blank box names nothing to act on.
  if (texteBoîte(m_listeActive).trimmed().isEmpty()) return;
  switch (m_listeActive) {
    case 0: return renommerFichier();
    case 1: return renommerCompte();
    case 2: return renommerTitre();
    default: return;
  }
}

void Feuille1::supprimer() {
  if (texteBoîte(m_listeActive).trimmed().isEmpty()) return;
  switch (m_listeActive) {
    case 0: return supprimerFichier();
    case 1: return supprimerCompte();
    case 2: return supprimerTitre();
    default: return;
  }
}

// ---------------------------------------------------------------------------
// Data files

void Feuille1::renommerFichier() {
  auto &é = état();
  // The pointer turns null if the window is destroyed during a dialog; déchargé() covers a window
  // that is unloaded but still exists.
  QPointer<Feuille1> moi(this);
  const QString ancienTexte = texteBoîte(0).trimmed();
  const QByteArray ancien = depuisÉcran(ancienTexte);
  // Pending changes are saved under the old name before the files are renamed. The current
  // investment is then closed, so nothing later writes to it.
  engagerPlacement();
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  portefeuille().PlacementCourant = -1;
  if (!moi || déchargé()) return;
  // A protected data file is renamed only by who knows its password.
  if (!DemanderMotPasseFichier(ancien, MotPasseDuFichier(ancien)) || !moi || déchargé()) return;
  const QString texte =
      nouveauNom(depuisUtf8("Écrire le nouveau nom du fichier."), depuisUtf8("Renommer un fichier"), ancienTexte, 2500, 750);
  // The comparison is exact, so a change of capitals alone goes on to the renaming.
  if (!moi || déchargé() || texte.isEmpty() || texte == ancienTexte) return;
  // Checked before any file is touched.
  if (!NomFichierAcceptable(texte)) {
    RefuserNomFichier(texte);
    return;
  }
  const QByteArray nouveau = depuisÉcran(texte);
  switch (RenommerFichierDonnées(ancien, nouveau)) {
    case RésultatRenommage::CibleExiste:
      avertissement(depuisUtf8("Le fichier «") + ancienTexte + depuisUtf8("» ne peut pas être remplacé par «") + texte +
                    depuisUtf8("» car ce dernier existe déjà."));
      return;
    case RésultatRenommage::NomRefusé:
      RefuserNomFichier(texte);
      return;
    case RésultatRenommage::Échec:
      avertissement(depuisUtf8("Le fichier «") + ancienTexte + depuisUtf8("» n'a pas pu être renommé.") + Fin +
                    depuisUtf8("Ses fichiers gardent leur nom."));
      return;
    // Having no file to rename is no failure: the rest runs as after a real renaming.
    case RésultatRenommage::AucunFichier:
    case RésultatRenommage::Renommé:
      break;
  }
  // The open data file follows its new name, so that the next saves go there.
  if (!é.NomFichier.isEmpty() && mêmeClé(ancien, é.NomFichier)) é.NomFichier = nouveau;
  AffFichiersRécents();
  if (!moi || déchargé()) return;
  ListeModifiable1(0)->définirTexte(QString());
  ListeModifiable1(0)->setFocus();
}

void Feuille1::supprimerFichier() {
  auto &é = état();
  QPointer<Feuille1> moi(this);
  const QByteArray nom = Trim(octetsBoîte(0));
  // The password comes before the confirmation, and failing either leaves the files and the open
  // portfolio untouched.
  if (!DemanderMotPasseFichier(nom, MotPasseDuFichier(nom)) || !moi || déchargé()) return;
  if (ConfirmerSuppression(nom) != vbYes || !moi || déchargé()) return;
  // The open portfolio is another data file's: its changes are kept first.
  const bool courant = !é.NomFichier.isEmpty() && mêmeClé(nom, é.NomFichier);
  if (!courant && !é.NomFichier.isEmpty()) {
    engagerPlacement();
    EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  }
  portefeuille().PlacementCourant = -1;
  // When the open data file is the one deleted, its protection must not carry over to the next one
  // opened.
  if (courant) {
    é.FichierProtégé = false;
    donnéesFichier().BlocMotPasse.clear();
  }
  // Memory is emptied whichever file is deleted, which is why another open file was saved above.
  // The name and the modified flag go before the files do, so that no later save brings the
  // deleted file back from these tables.
  é.NomFichier.clear();
  é.NbTitres = 0;
  EffaceTables();
  magasinPortefeuille().PortefeuilleModifié = false;
  SupprimerFichiers(nom);
  if (!moi || déchargé()) return;
  ListeModifiable1(0)->définirTexte(QString());
  ListeModifiable1(0)->setFocus();
}

// ---------------------------------------------------------------------------
// Accounts

void Feuille1::renommerCompte() {
  Portefeuille &p = portefeuille();
  QPointer<Feuille1> moi(this);
  const QString ancienTexte = texteBoîte(1).trimmed();
  const int code = CodeCompte(p.ListeComptes, depuisÉcran(ancienTexte));
  // Code 0 means the list holds no such account, for instance when the name was only typed in the
  // box.
  if (!code) return;
  const QString texte =
      nouveauNom(depuisUtf8("Écrire le nouveau nom du compte."), depuisUtf8("Renommer un compte"), ancienTexte, 2500, 1750);
  if (!moi || déchargé() || texte.isEmpty() || texte == ancienTexte) return;
  unsigned char o = 0;
  // Each character must have a byte in the program's character set. Otherwise the name is refused
  // here, and RenommerCompte never sees a converted text that differs from what was typed.
  const bool codable = std::all_of(texte.cbegin(), texte.cend(), [&](QChar c) { return octetDe(c.unicode(), o); });
  switch (codable ? RenommerCompte(p.ListeComptes, BlocsRevenus(), code, depuisÉcran(texte)) : IssueRenommage::Refusé) {
    case IssueRenommage::Existe:
      avertissement(depuisUtf8("Le compte «") + ancienTexte + depuisUtf8("» ne peut pas être remplacé par «") + texte +
                    depuisUtf8("» car ce dernier existe déjà."));
      return;
    case IssueRenommage::Refusé:
      nomRefusé(texte);
      return;
    case IssueRenommage::Fait:
      // The revenue lines follow the account: written with the portfolio file.
      magasinPortefeuille().PortefeuilleModifié = true;
      magasinPortefeuille().VentesEnAttente = true;
      break;
    // Other outcomes leave in silence, with no flag raised and the box as it was.
    default:
      return;
  }
  if (!moi || déchargé()) return;
  ListeModifiable1(1)->définirTexte(QString());
  ListeModifiable1(1)->setFocus();
}

void Feuille1::supprimerCompte() {
  Portefeuille &p = portefeuille();
  QPointer<Feuille1> moi(this);
  const QString nom = texteBoîte(1).trimmed();
  const QString texte =
      depuisUtf8("La suppression d'un compte détruit tous ses titres dans le bilan de actif ainsi que dans le module "
        "«Acheter» et «Vendre».") +
      Fin + Fin +
      depuisUtf8("Toutefois, ses titres ne seront pas retirés de l'historique des achats et du bilan des revenus.") + Fin + Fin +
      depuisUtf8("Si vous désirez enlever ses titres de l'historique des achats ou du bilan des revenus, vous devrez "
        "effectuer cette opération à l'intérieur de ces modules.") +
      Fin + Fin + depuisUtf8("Désirez-vous supprimer le compte") + Fin + depuisUtf8("« ") + nom + depuisUtf8(" » ?");
  if (question(texte) != vbYes || !moi || déchargé()) return;
  magasinPortefeuille().PortefeuilleModifié = true;
  // An unknown name removes nothing, yet the save and the clearing of the box still follow.
  const int code = CodeCompte(p.ListeComptes, depuisÉcran(nom));
  if (code) SupprimerCompte(p, code);
  // The open investment may belong to the deleted account, so it is closed before engagerPlacement
  // and the save run. It is closed again afterwards, whatever the save left there.
  p.PlacementCourant = -1;
  engagerPlacement();
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  p.PlacementCourant = -1;
  if (!moi || déchargé()) return;
  // 0 is also what CodeCompte gives for no account.
  CompteCourant = 0;
  ListeModifiable1(1)->définirTexte(QString());
  ListeModifiable1(1)->setFocus();
}

// ---------------------------------------------------------------------------
// Titles

void Feuille1::renommerTitre() {
  Portefeuille &p = portefeuille();
  QPointer<Feuille1> moi(this);
  // The open investment is checked and saved first, with what was typed
  // since it was opened; an error keeps it open.
  if (p.PlacementCourant >= 0) {
    // A true answer from vérifie_final stops the renaming with the investment still open.
    if (vérifie_final() || !moi || déchargé()) return;
    // A field error also stops it. The flag is lowered here so that the same error does not block
    // the next attempt.
    if (m_erreurChamp) {
      m_erreurChamp = false;
      return;
    }
    Texte2->clear();
    Texte2->hide();
    engagerPlacement();
    EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    if (!moi || déchargé()) return;
    // Only after the save, which needs the investment still open.
    p.PlacementCourant = -1;
  }
  const PlacementTrouvé t = ChercherPlacement();
  // Only a title already in the portfolio can be renamed; a new one has no record yet.
  if (t.index < 0 || t.nouveau) return;
  const bool encaisse = m_typeDisposé == TypeEncaisse;
  const QString ancienTexte = texteBoîte(2).trimmed();
  const QString texte = nouveauNom(encaisse ? depuisUtf8("Écrire le nouveau nom de l'encaisse.") : depuisUtf8("Écrire le nouveau nom du titre."),
                                   encaisse ? depuisUtf8("Renommer l'encaisse") : depuisUtf8("Renommer un titre"), ancienTexte, 3800, 2450);
  if (!moi || déchargé() || texte.isEmpty() || texte == ancienTexte) return;
  unsigned char o = 0;
  const bool codable = std::all_of(texte.cbegin(), texte.cend(), [&](QChar c) { return octetDe(c.unicode(), o); });
  // The old name is taken from the record, 30 characters from position 3, before RenommerTitre
  // overwrites it; the symbol table is searched with it below.
  const QByteArray ancien = Mid(p.Placements[t.index], 3, 30), nouveau = depuisÉcran(texte);
  switch (codable ? RenommerTitre(p, t.index, BlocsRevenus(), nouveau) : IssueRenommage::Refusé) {
    case IssueRenommage::Existe:
      avertissement(depuisUtf8("Le titre «") + ancienTexte + depuisUtf8("» ne peut pas être remplacé par «") + texte +
                    depuisUtf8("» car ce dernier existe déjà."));
      return;
    case IssueRenommage::Refusé:
      nomRefusé(texte);
      return;
    case IssueRenommage::Fait:
      break;
    default:
      return;
  }
  magasinPortefeuille().PortefeuilleModifié = true;
  // Only shares and mutual funds have their symbol entry renamed. The old name is trimmed because
  // the record pads it to a fixed width. The title list is marked for rebuilding only if an entry
  // was really renamed.
  if (EstActionOuFondsCommun(m_typeDisposé)) {
    if (RenommerSymbole(magasinSymboles().TexteSymboles, Trim(ancien), nouveau)) {
      magasinSymboles().SymbolesModifiés = true;
      m_listeTitresÀRefaire = true;
    }
  }
  // Booked interest follows the title in the revenue file, written with the
  // portfolio file as one commit.
  magasinPortefeuille().VentesEnAttente = true;
  p.PlacementCourant = -1;
  if (!moi || déchargé()) return;
  ListeModifiable1(2)->définirTexte(QString());
  ListeModifiable1(2)->setFocus();
}

void Feuille1::supprimerTitre() {
  Portefeuille &p = portefeuille();
  QPointer<Feuille1> moi(this);
  const QString titre = texteBoîte(2).trimmed();
  // Cash is recognised by the layout on screen or by the selected type, as either may be the one
  // that is set. It only changes the wording of the question.
  const bool encaisse = m_typeDisposé == TypeEncaisse || NuméroType(TypeCourant) == TypeEncaisse;
  QString texte =
      depuisUtf8("La suppression d'un titre le détruit dans le bilan de actif ainsi que dans le module «Acheter» et "
        "«Vendre».") +
      Fin + Fin;
  texte += depuisUtf8("Toutefois, ce titre ne sera pas supprimé de l'historique des achats et du bilan des revenus.") + Fin + Fin;
  if (!encaisse)
    texte += depuisUtf8("Si vous désirez enlever ce titre de l'historique des achats ou du bilan des revenus, vous devrez "
               "effectuer cette opération à l'intérieur de ces modules.") +
             Fin + Fin + depuisUtf8("Désirez-vous supprimer le placement");
  else
    texte += depuisUtf8("Désirez-vous supprimer l'encaisse");
  texte += Fin + depuisUtf8("« ") + titre + depuisUtf8(" » ?");
  if (question(texte) != vbYes || !moi || déchargé()) return;
  magasinPortefeuille().PortefeuilleModifié = true;
  // Searched before the box is emptied, since the search works from what the screen shows.
  const PlacementTrouvé t = ChercherPlacement();
  const QByteArray octets = depuisÉcran(titre);
  // The removal is tried only for a title found in the symbol table, and the flags go up only if
  // an entry was removed.
  if (ChercherSymbole(magasinSymboles().TexteSymboles, octets) && RetirerSymboleVide(magasinSymboles().TexteSymboles, octets)) {
    magasinSymboles().SymbolesModifiés = true;
    m_listeTitresÀRefaire = true;
  }
  // A title without a record has nothing to remove, so no save is made here; the modified flag is
  // already up.
  if (t.index >= 0) {
    RetirerPlacement(p, t.index);
    // The index must be dropped before the save: after the removal it could point to another
    // investment or past the last one.
    p.PlacementCourant = -1;
    // Up only for the length of this save, so that later saves are ordinary ones.
    p.SuppressionEnCours = true;
    EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    p.SuppressionEnCours = false;
  }
  p.PlacementCourant = -1;
  if (!moi || déchargé()) return;
  // The grid editor may still lie over a row of the deleted title.
  Texte2->hide();
  ListeModifiable1(2)->définirTexte(QString());
  ListeModifiable1(2)->setFocus();
}

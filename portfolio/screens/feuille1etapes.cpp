// The purchase screen's step machine: data file, account, type and title.
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/screens/gfichier.h"
#include "core/gfichier.h"
#include "core/screens/messages.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/symboles.h"
#include "portfolio/fichierportefeuille.h"

namespace {


int avertir(const QString &texte, int boutons = vbOKOnly) {
  return MsgBox(texte, boutons | vbExclamation, TitreMessage);
}

QStringList versListe(const QList<QByteArray> &noms) {
  QStringList l;
  for (const QByteArray &n : noms) l << versÉcran(n);
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// Showing and hiding the steps

void Feuille1::CacherÉtapes(int niveau, bool gardeBoîteTitre) {
  // Level 0 hides what comes from the title on, level 1 also the type list, level 2 also the
  // account box. With gardeBoîteTitre the title box and its label 2 stay, which toucheBoîte needs
  // while the user is typing in it.
  if (niveau == 2) {
    Etiquette1(1)->hide();
    ListeModifiable1(1)->hide();
  }
  if (niveau >= 1) {
    Etiquette1(5)->hide();
    Liste1->hide();
    Commande1(27)->hide();
    Commande1(28)->hide();
  }
  // Buttons and labels go by position, not by index: those to the right of 2400 twips, except
  // buttons 0 to 12. Buttons 27 and 28, at 400 and 1110, lie left of that line, so level 0 leaves
  // them with the type list. Moving a control across the line changes whether it is hidden here.
  const int limite = Formes::px(2400);
  for (auto it = Commande1.begin(); it != Commande1.end(); ++it)
    if (it.key() > 12 && it.value()->x() > limite) it.value()->hide();
  for (auto it = Etiquette1.begin(); it != Etiquette1.end(); ++it)
    if (it.value()->x() > limite && !(gardeBoîteTitre && it.key() == 2)) it.value()->hide();
  for (auto it = Texte1.begin(); it != Texte1.end(); ++it) it.value()->hide();
  Etiquette1(16)->hide();
  for (int i = 0; i < 2; ++i) {
    Shape1(i)->hide();
    Option1(i)->hide();
  }
  if (!gardeBoîteTitre) ListeModifiable1(2)->hide();
  Image1b->hide();
  Texte2->hide();
  grille2->hide();
  Liste2->hide();
  Etiquette1(6)->hide();
  Commande1(16)->hide();
  Commande1(4)->show();
  CacherBulle();
}

// Puts five buttons in two rows just right of the box, 20 twips from it, and converts the box's
// pixels back to twips for déplacer. The buttons are shared by the three boxes, so each call moves
// them to the box given.
void Feuille1::AfficherBoutonsListe(int boîte) {
  const ComboTrie *b = ListeModifiable1(boîte);
  const double x = Formes::twips(b->x() + b->width()) + 20, y = Formes::twips(b->y());
  const struct {
    int index;
    double gauche, haut, largeur;
  } places[] = {{21, x, y, 650},
                {22, x + 720, y, 850},
                {17, x + 1640, y, 800},
                {20, x, y + 300, 980},
                {23, x + 1030, y + 300, 550}};
  for (const auto &p : places) {
    déplacer(Commande1(p.index), p.gauche, p.haut, p.largeur, 270);
    Commande1(p.index)->raise();
    Commande1(p.index)->show();
  }
}

void Feuille1::remplirListeTitresConnus() {
  m_titresConnus.clear();
  const QByteArray &texte = magasinSymboles().TexteSymboles;
  const int entières = static_cast<int>(texte.size()) / LongueurFicheSymbole;
  for (int i = 0; i < entières; ++i) {
    const QByteArray titre = Trim(Mid(texte, i * LongueurFicheSymbole + 2, 30));
    if (!titre.isEmpty()) m_titresConnus << titre;
  }
  // Sorted before Liste2 is filled, so an index in m_titresConnus is also a row of the list.
  // chercherDansTitresConnus relies on both the order and this match.
  TrierListe(m_titresConnus);
  Liste2->clear();
  for (const QByteArray &t : m_titresConnus) Liste2->addItem(versÉcran(t));
  m_listeTitresÀRefaire = false;
}

// Mode 0 hides the known titles with their label and button; -1 or 1 shows them, unless the title
// box is hidden. With no known title a request to show does nothing.
void Feuille1::AfficherListeTitres(int mode) {
  if (mode != 0 && m_listeTitresÀRefaire) remplirListeTitresConnus();
  if (mode != 0 && Liste2->count() == 0) return;
  if (mode > 1 || ListeModifiable1(2)->isHidden()) mode = 0;
  const bool montrer = mode != 0;
  Liste2->setVisible(montrer);
  Etiquette1(6)->setVisible(montrer);
  Commande1(16)->setVisible(montrer);
  if (montrer) {
    Liste2->raise();
    Etiquette1(6)->raise();
    Commande1(16)->raise();
    if (Liste2->count() > 0) Liste2->setCurrentRow(0);
  }
}

// The :: calls the free function of the same name, not this method. Its index becomes
// PlacementCourant at once, even for a new title, so étapeTitre has to put -1 back when the user
// declines to open it.
PlacementTrouvé Feuille1::ChercherPlacement() {
  const PlacementTrouvé t = ::ChercherPlacement(portefeuille(), CompteCourant, TypeCourant, octetsBoîte(2));
  portefeuille().PlacementCourant = t.index;
  Texte2->clear();
  return t;
}

// ---------------------------------------------------------------------------
// Focus entry of a selection box

void Feuille1::focusBoîte(int i) {
  // The title box getting the focus back while the known titles are open must not start the step
  // again and hide them.
  if (i == 2 && !Liste2->isHidden()) return;
  QPointer<Feuille1> moi(this);
  // An index of 0 or more means an investment is open. It is checked, committed and saved before
  // the screen moves to another; a true vérifie_final or a field error stops the move, and
  // m_erreurChamp is cleared so that one error stops it once.
  if (portefeuille().PlacementCourant >= 0) {
    if (vérifie_final()) return;
    if (m_erreurChamp) {
      m_erreurChamp = false;
      return;
    }
    Texte2->clear();
    Texte2->hide();
    engagerPlacement();
    EnregistrerTout();
    // Saving may end with the screen closed or destroyed, so moi and déchargé are tested before
    // members are touched again.
    if (!moi || déchargé()) return;
  }
  if (BulleÀAfficher != i) CacherBulle();
  portefeuille().PlacementCourant = -1;
  Texte2->hide();
  ChampActif = i;
  m_listeActive = i;
  // nouveau emptied the box and set this flag before giving it the focus; refilling the list now
  // would undo that, so this one entry is skipped.
  if (m_nouveau) {
    m_nouveau = false;
    return;
  }
  ComboTrie *b = ListeModifiable1(i);
  const QString avant = b->currentText();
  QList<QByteArray> noms;
  switch (i) {
    case BoîteFichier: {
      engagerPlacement();
      EnregistrerTout();
      if (!moi || déchargé()) return;
      portefeuille().PlacementCourant = -1;
      // Back at the file, the account and title chosen under the former one no longer hold: their
      // steps are hidden and both boxes emptied.
      CacherÉtapes(2);
      ListeModifiable1(2)->définirTexte(QString());
      ListeModifiable1(1)->définirTexte(QString());
      const QString dossier = dossierDonnéesNatif();
      if (!dossier.isEmpty())
        noms = NomsFichiersAchats(QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System));
      break;
    }
    case BoîteCompte:
      CacherÉtapes(1);
      ListeModifiable1(2)->définirTexte(QString());
      noms = NomsComptes(portefeuille().ListeComptes);
      break;
    default:
      // The title case hides the later controls itself, because a plain CacherÉtapes(0) would also
      // hide the title box that is getting the focus.
      for (auto it = Texte1.begin(); it != Texte1.end(); ++it) it.value()->hide();
      for (int c : {18, 19, 24, 25, 26, 27, 28}) Commande1(c)->hide();
      if (TypeCourant && NuméroType(TypeCourant) == TypeEncaisse) Commande1(4)->hide();
      grille2->hide();
      Liste2->hide();
      Etiquette1(6)->hide();
      Commande1(16)->hide();
      for (int e = 3; e <= 30; ++e)
        if (e != 5) Etiquette1(e)->hide();
      for (int s = 0; s < 2; ++s) {
        Shape1(s)->hide();
        Option1(s)->hide();
      }
      noms = TitresDuCompte(portefeuille(), CompteCourant, TypeCourant);
      break;
  }
  b->remplir(versListe(noms));
  MontrerChoixBoîte(b, avant);
  const int type = TypeCourant ? NuméroType(TypeCourant) : -1;
  if (i == 2 && EstActionOuFondsCommun(type) && b->currentText().isEmpty())
    AfficherListeTitres(-1);
  if (b->count() == 0) AfficherBulle(i);
  // Last, so that hiding the later steps leaves them.
  AfficherBoutonsListe(i);
}

// ---------------------------------------------------------------------------
// Keys of a selection box

bool Feuille1::toucheBoîte(int i, QKeyEvent *e) {
  m_tapé = false;
  m_nouveau = false;
  ComboTrie *b = ListeModifiable1(i);
  if (b->isHidden()) return false;
  const int k = e->key();
  const bool entrée = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab;
  const int type = TypeCourant ? NuméroType(TypeCourant) : -1;
  // The key has not reached the box yet. Returning false lets the box take it, and the zero timer
  // runs after that, so the text before the key can be compared with the text after it.
  if (i == 2 && EstActionOuFondsCommun(type) && Liste2->isHidden() && !entrée) {
    const bool avaitTexte = !b->currentText().isEmpty();
    const bool listeVide = b->count() == 0;
    QPointer<Feuille1> moi(this);
    QTimer::singleShot(0, this, [moi, avaitTexte, listeVide] {
      if (!moi || moi->déchargé()) return;
      ComboTrie *boîte = moi->ListeModifiable1(2);
      if ((boîte->currentText().isEmpty() && avaitTexte) || listeVide) {
        // A new title: the steps go, the known titles come, and what was
        // typed stays in the box. The box keeps the focus and stays shown:
        // hidden, it would hand the focus on, and leaving it opens the title.
        const QString tapé = boîte->currentText();
        const int curseur = boîte->lineEdit()->cursorPosition();
        moi->CacherÉtapes(0, true);
        moi->Etiquette1(2)->show();
        moi->AfficherBoutonsListe(2);
        moi->nouveau();
        boîte->définirTexte(tapé);
        boîte->lineEdit()->setCursorPosition(curseur);
        if (!moi->Liste2->isHidden()) moi->chercherDansTitresConnus();
      }
    });
    return false;
  }
  if (!entrée) return false;
  validerBoîte(i);
  return true;
}

// Common end of Enter in a box and of entrée. Blank text opens nothing: the box's balloon comes up
// and the focus stays. Otherwise the box number picks the step, which gives the focus to a later
// control, or back to its own box when it is refused.
void Feuille1::validerBoîte(int i) {
  ComboTrie *b = ListeModifiable1(i);
  if (b->isHidden()) return;
  CacherBulle();
  Image1b->hide();
  if (b->currentText().trimmed().isEmpty()) {
    AfficherBulle(i);
    b->setFocus();
    return;
  }
  Liste2->hide();
  Etiquette1(6)->hide();
  Commande1(16)->hide();
  switch (i) {
    case BoîteFichier:
      étapeFichier();
      break;
    case BoîteCompte:
      étapeCompte();
      break;
    default:
      étapeTitre(false);
      break;
  }
}

// Opens the file named in the box, offers to create it when it is absent, and on success shows the
// account box. The screen can go away during a message box or an opening, so moi is tested again
// before the controls are used.
void Feuille1::étapeFichier() {
  auto &é = état();
  auto &mg = magasins();
  QPointer<Feuille1> moi(this);
  const QString nom = texteBoîte(0).trimmed();
  const IssueFichierChoisi issue = OuvrirFichierChoisi(nom);
  if (issue == IssueFichierChoisi::Refusé) {
    if (moi && !déchargé()) ListeModifiable1(0)->setFocus();
    return;
  }
  if (!moi || déchargé()) return;
  if (issue == IssueFichierChoisi::Absent) {
    if (DemanderCréation() != vbYes) {
      if (!moi || déchargé()) return;
      é.NomFichier.clear();
      mg.ÉchecOuverture = false;
      é.NbTitres = 0;
      ListeModifiable1(0)->setFocus();
      return;
    }
    CréerFichier();
    if (!mg.ÉchecOuverture && OuvrirAvecHistorique() == IssueOuverture::Ouvert && moi && !déchargé()) {
      ListeModifiable1(0)->ajouterTrié(nom);
      if (servicesÉcrans().AffFichiersRécents) servicesÉcrans().AffFichiersRécents();
    }
  }
  if (!moi || déchargé()) return;
  // A file that could not be made, read or opened leaves no data file open.
  if (mg.ÉchecOuverture || é.NomFichier.isEmpty()) {
    é.NomFichier.clear();
    mg.ÉchecOuverture = false;
    é.NbTitres = 0;
    ListeModifiable1(0)->setFocus();
    return;
  }
  m_listeTitresÀRefaire = true;
  remplirListeTitresConnus();
  if (servicesÉcrans().VérifierMotPasse) servicesÉcrans().VérifierMotPasse();
  if (!moi || déchargé()) return;
  // An empty file name after the password step means no file is open any more, so the user goes
  // back to the file box.
  if (é.NomFichier.isEmpty()) {
    ListeModifiable1(0)->setFocus();
    return;
  }
  Etiquette1(1)->show();
  ListeModifiable1(1)->show();
  ListeModifiable1(1)->setFocus();
  m_tapé = true;
}

// CompteExistant gives 0 for an unknown name; the user is then asked before OuvrirCompte adds it.
// A refusal or a full file, at 25 accounts, returns to the account box and leaves CompteCourant as
// it was.
void Feuille1::étapeCompte() {
  Portefeuille &p = portefeuille();
  const QByteArray nom = octetsBoîte(1);
  int code = CompteExistant(p, nom);
  if (!code) {
    const QString affiché = versÉcran(Trim(nom));
    if (avertir(depuisUtf8("Le compte « ") + affiché + depuisUtf8(" » n'existe pas.") + QLatin1String(CRLF) +
                    depuisUtf8("Désirez-vous ouvrir ce nouveau compte?"),
                vbYesNo) != vbYes) {
      ListeModifiable1(1)->setFocus();
      return;
    }
    const RésultatCompte r = OuvrirCompte(p, nom);
    if (r.issue == RésultatCompte::Plein) {
      avertir(depuisUtf8("Le fichier « ") + texteBoîte(0) + depuisUtf8(" » contient 25 comptes différents; c'est le maximum.") +
              QLatin1String(CRLF) + depuisUtf8("Créer un nouveau fichier."));
      ListeModifiable1(1)->setFocus();
      return;
    }
    magasinPortefeuille().PortefeuilleModifié = true;
    code = r.code;
  }
  CompteCourant = static_cast<char>(code);
  Etiquette1(5)->show();
  Liste1->show();
  Liste1->setFocus();
  m_tapé = true;
}

// ---------------------------------------------------------------------------
// The type list

void Feuille1::focusTypes(Qt::FocusReason raison) {
  // The first visible row is noted before scrollToTop. If it was 5 and the list then starts at 0,
  // a mouse entry gets an offset of 5 for doubleClicTypes. indexAt gives row -1 where there is no
  // item, hence the max.
  m_premierTypeVisible = std::max(0, Liste1->indexAt(QPoint(1, 1)).row());
  m_décalageTypes = 0;
  m_pressionsTypes = 0;
  QPointer<Feuille1> moi(this);
  if (portefeuille().PlacementCourant >= 0) {
    if (vérifie_final()) return;
    Texte2->clear();
    Texte2->hide();
    engagerPlacement();
    EnregistrerTout();
    if (!moi || déchargé()) return;
    portefeuille().PlacementCourant = -1;
  }
  Texte2->hide();
  CacherBulle();
  Image1b->hide();
  portefeuille().PlacementCourant = -1;
  Liste1->setCurrentRow(0);
  Liste1->scrollToTop();
  // The click that gave the focus aimed at the rows shown before that scroll.
  if (raison == Qt::MouseFocusReason)
    m_décalageTypes = m_premierTypeVisible - std::max(0, Liste1->indexAt(QPoint(1, 1)).row());
  for (int c : {17, 20, 21, 22, 23}) Commande1(c)->hide();
  ChampActif = 21;
  const int bas = static_cast<int>(Formes::twips(Liste1->y() + Liste1->height()));
  if (Commande1(27)->isHidden()) {
    déplacer(Commande1(27), 400, bas, 680, 270);
    déplacer(Commande1(28), 1110, bas, 680, 270);
    Commande1(27)->raise();
    Commande1(28)->raise();
    Commande1(27)->show();
    Commande1(28)->show();
    Commande1(27)->setDefault(true);
  }
  CacherÉtapes(0);
}

void Feuille1::sélectionnerType(int numéro) {
  const QString nom = versÉcran(NomType(numéro));
  for (int r = 0; r < Liste1->count(); ++r)
    if (Liste1->item(r)->text() == nom) Liste1->setCurrentRow(r);
}

void Feuille1::choisirType() {
  QListWidgetItem *choisi = Liste1->currentItem();
  if (!choisi || !choisi->isSelected()) {
    avertir(depuisUtf8("Cliquer sur l'un des types de placements ci-dessus.") + QLatin1String(CRLF) +
            depuisUtf8("Puis appuyer sur le bouton « Choisir »."));
    return;
  }
  const QByteArray nom = depuisÉcran(choisi->text());
  // An entry holds its one-character code first and the name from position 2 on. Entries that are
  // empty or coded Z are passed over, and TypeCourant keeps its value when no name matches.
  for (const QByteArray &entrée : TypesPlacement())
    if (!entrée.isEmpty() && entrée[0] != 'Z' && Trim(Mid(entrée, 2, 30)) == nom) TypeCourant = entrée[0];
  // TypeCourant must be set by now: DisposerType lays out from it, and the focus given to the
  // title box makes focusBoîte list the titles of that type.
  DisposerType();
  Etiquette1(2)->show();
  ListeModifiable1(2)->show();
  ListeModifiable1(2)->setFocus();
}

void Feuille1::doubleClicTypes(const QPoint &position) {
  const QModelIndex sous = Liste1->indexAt(position);
  if (!sous.isValid()) return;
  // A double-click whose first press gave the focus takes the row the user
  // saw under the mouse before the list scrolled back; any later one, the
  // row under the mouse now.
  const int décalage = m_pressionsTypes <= 2 ? m_décalageTypes : 0;
  // With an offset of 5, a double-click on row 2 takes row 7; min stops it at the last row.
  const int rangée = std::min(sous.row() + décalage, Liste1->count() - 1);
  Liste1->setCurrentRow(rangée);
  choisirType();
}

// ---------------------------------------------------------------------------
// The title step

void Feuille1::préparerÉtapeTitre() {
  Portefeuille &p = portefeuille();
  for (QByteArray &t : p.TranchesInitiales) t.clear();
  placerCommandesÉtape();
  const int type = NuméroType(TypeCourant);
  if (EstTitreÀTranches(type)) {
    grille2->Clear();
    grille2->setRows(151);
    grille2->setFixedRows(1);
    const bool parts = type != TypeActions;
    const char *têtes[] = {
        "", "Date", "Montant", parts ? "Parts" : "Actions", parts ? "Prix d'une part" : "Prix par action", "O/N"};
    for (int c = 1; c <= 5; ++c) {
      grille2->setTextMatrix(0, c, depuisÉcran(depuisUtf8(têtes[c])));
      grille2->setFixedAlignment(c, Grille::CentreHaut);
    }
    grille2->setTopRow(1);
    grille2->setRow(1);
    grille2->setCol(1);
    for (int c = 0; c < grille2->Cols(); ++c) grille2->setTextMatrix(1, c, QByteArray());
    for (int r = 0; r <= 150; ++r) {
      for (int v = 1; v <= 4; ++v) p.TableValeurs[r][v] = 0;
      p.TableValeurs[r][5] = -1;
    }
    préparerGrille(type);
  } else if (type == TypeTauxVariable) {
    grille2->Clear();
    grille2->setRows(27);
    grille2->setFixedRows(1);
    grille2->setTextMatrix(0, 0, depuisÉcran(depuisUtf8("À partir du")));
    grille2->setTextMatrix(0, 1, "Taux");
    grille2->setFixedAlignment(0, Grille::CentreHaut);
    grille2->setFixedAlignment(1, Grille::CentreHaut);
    grille2->setTopRow(1);
    grille2->setRow(1);
    grille2->setCol(1);
    for (int r = 0; r <= 26; ++r) p.TableValeurs[r][0] = p.TableValeurs[r][1] = 0;
    préparerGrille(type);
  }
}

// With parListe the grid and buttons are just made ready: choisirTitreConnu has sent the focus to
// a box that replays Enter, and that second pass, with parListe false, does the search. Otherwise
// the title is found or created, its fields and tranches are loaded and shown, and the focus goes
// to the field where entry starts for the type.
void Feuille1::étapeTitre(bool parListe) {
  Portefeuille &p = portefeuille();
  préparerÉtapeTitre();
  if (parListe) return;
  const PlacementTrouvé t = ChercherPlacement();
  const QString titre = texteBoîte(2).trimmed();
  const int type = NuméroType(TypeCourant);
  if (t.index < 0) {
    avertir(depuisUtf8("Le fichier « ") + texteBoîte(0) + depuisUtf8(" » contient 250 titres de placements; c'est le maximum.") +
            QLatin1String(CRLF) + depuisUtf8("Créer un nouveau fichier."));
    ListeModifiable1(2)->setFocus();
    return;
  }
  if (t.nouveau) {
    const QString question = type == TypeEncaisse
                                 ? depuisUtf8("L'encaisse « ") + titre + depuisUtf8(" » n'existe pas.") + QLatin1String(CRLF) +
                                       depuisUtf8("désirez-vous ouvrir ce nouvel encaisse ?")
                                 : depuisUtf8("Le placement « ") + titre + depuisUtf8(" » n'existe pas.") + QLatin1String(CRLF) +
                                       depuisUtf8("Désirez-vous ouvrir ce nouveau placement?");
    if (avertir(question, vbYesNo) != vbYes) {
      // Nothing was opened: no slot stays marked as the investment on show.
      portefeuille().PlacementCourant = -1;
      ListeModifiable1(2)->setFocus();
      return;
    }
    ListeModifiable1(2)->ajouterTrié(titre);
    magasinPortefeuille().PortefeuilleModifié = true;
    for (int i = 0; i <= 2; ++i) Texte1(i)->clear();
    PréparerNouveauPlacement(p, t.index, CompteCourant, TypeCourant, depuisÉcran(titre));
    portefeuille().PlacementCourant = t.index;
    PlacementÀVérifier = false;
  } else {
    RetenirPlacementInitial(p, t.index, false);
    const QByteArray &f = p.Placements[t.index];
    PlacementÀVérifier =
        PorteIntérêts(type) &&
        !ChampVide(f, Champs::ProchainIntérêt);
    if (EstTitreÀTranches(type)) {
      const QList<RangéeTranche> rangées = ChargerTranches(p, t.index);
      for (int r = 0; r < rangées.size(); ++r) {
        const RangéeTranche &x = rangées[r];
        const QByteArray cellules[] = {x.date, x.montant, x.quantité, x.prix, x.réinvesti};
        // Row 0 is the heading and column 0 has no title, so tranche 0 goes to row 1 and its date
        // to column 1. cellules follows the order of the headings set by préparerÉtapeTitre.
        for (int c = 0; c < 5; ++c) grille2->setTextMatrix(r + 1, c + 1, cellules[c]);
      }
    }
  }
  m_tapé = false;
  m_placementExistant = !t.nouveau;
  m_retraitAccepté = false;
  montrerChampsDuType();
  remplirChamps(t.index);
  if (EstTitreÀTranches(type)) {
    // The grid opens on the last filled tranche: with tranches 1 to 3 filled, on row 3; with none,
    // on row 1.
    int dernière = 1;
    for (int r = 1; r <= MaxTranches; ++r)
      if (!p.TranchesInitiales[r].isEmpty()) dernière = r;
    lireGrilleÉcran();
    m_grille.rangée = dernière;
    m_grille.haut = hautÀLOuverture(dernière);
    m_grille.colonne = 1;
    synchroniserGrille();
    const QByteArray titreFiche = Mid(p.Placements[t.index], 3, 30);
    QByteArray &symboles = magasinSymboles().TexteSymboles;
    // Comes after remplirChamps, so a symbol in the symbol store replaces what field 0 holds. A
    // record without a symbol leaves the field alone, and a title with no record gets one, except
    // for TypeMarchéMonétaire, whose symbol field is hidden next.
    if (ChercherSymbole(symboles, titreFiche)) {
      const QByteArray symbole = SymboleDe(symboles, titreFiche);
      if (!symbole.isEmpty()) Texte1(0)->setText(versÉcran(symbole));
    } else if (type != TypeMarchéMonétaire) {
      inscrireSymbole(titreFiche);
    }
    if (type == TypeMarchéMonétaire) {
      Etiquette1(3)->hide();
      Texte1(0)->hide();
      Texte1(1)->setFocus();
    } else {
      Texte1(0)->setFocus();
    }
  } else if (EstObligationCotée(type)) {
    Texte1(0)->setFocus();
  } else {
    Texte1(1)->setFocus();
  }
  m_tapé = true;
}

// Writes a record for the title at the position PositionNouvelleFiche gives, over one record's
// length, so the neighbours keep their places. The store is marked as modified, and the known
// titles are rebuilt when they are next needed rather than at once.
void Feuille1::inscrireSymbole(const QByteArray &titre) {
  const int position = PositionNouvelleFiche(magasinSymboles().TexteSymboles);
  MidSet(magasinSymboles().TexteSymboles, position, LongueurFicheSymbole, FicheSymbole(Trim(titre)));
  magasinSymboles().SymbolesModifiés = true;
  m_listeTitresÀRefaire = true;
}

// Works on the box focusBoîte last recorded in m_listeActive. m_nouveau goes up before setFocus,
// because focusBoîte reads it on entry and then leaves the emptied box as it is.
void Feuille1::nouveau() {
  ComboTrie *b = ListeModifiable1(m_listeActive);
  b->définirTexte(QString());
  m_nouveau = true;
  b->setFocus();
  const int type = TypeCourant ? NuméroType(TypeCourant) : -1;
  if (m_listeActive == 2 && EstTitreÀTranches(type)) AfficherListeTitres(-1);
}

// ---------------------------------------------------------------------------
// The list of known titles

void Feuille1::chercherDansTitresConnus() {
  if (m_listeTitresÀRefaire) remplirListeTitresConnus();
  // A search by halves: it needs the sorted list, and its result is used as a row of Liste2. A
  // negative result leaves the selection where it was.
  const int i = ChercherParMoitié(m_titresConnus, octetsBoîte(2));
  if (i >= 0) {
    Liste2->setCurrentRow(i);
    Liste2->scrollToItem(Liste2->item(i), QAbstractItemView::PositionAtTop);
  }
}

// Copies the selected title into the title box and prepares the step; the investment itself opens
// when Enter is replayed on that box. Nothing happens unless a row is really selected.
void Feuille1::choisirTitreConnu() {
  QListWidgetItem *choisi = Liste2->currentItem();
  if (!choisi || !choisi->isSelected()) return;
  const QString titre = choisi->text();
  // The focus goes to the hidden focus box first, so that hiding the list
  // sends it nowhere else; that box then replays Enter on the title box.
  ChampActif = 2;
  Texte3->setFocus(Qt::TabFocusReason);  // as a Tab does: the box replays Enter
  Liste2->hide();
  Etiquette1(6)->hide();
  Commande1(16)->hide();
  ListeModifiable1(2)->définirTexte(titre);
  étapeTitre(true);
}

// ---------------------------------------------------------------------------
// Enter, Tab and the mouse

void Feuille1::entrée(int code) {
  // Codes 0 to 2 are the boxes, 21 the type list, 9 the grid editor, and 100 to 110 fields 0 to
  // 10: 103 validates field 3.
  if (code >= 0 && code <= 2) {
    if (!ListeModifiable1(code)->isHidden()) {
      m_tapé = false;
      m_nouveau = false;
      validerBoîte(code);
    }
  } else if (code == 21) {
    choisirType();
  } else if (code == 9) {
    if (!grille2->isVisible() || !Texte2->isVisible()) return;
    if (EstActionOuFondsCommun(m_typeDisposé) && Texte2->text().isEmpty() &&
        m_grille.colonne == 1)
      Texte2->setText(versÉcran(DateDuJour()));
    Texte2->setFocus();
    entrerEtAvancer(false);
  } else if (code >= 100 && code <= 110) {
    validerChamp(code - 100);
  }
}

// The direction isn't used, so Shift+Tab acts as Tab. The timer lets the key event end before
// Enter is replayed, and returning true tells Qt that the move is done.
bool Feuille1::focusNextPrevChild(bool) {
  // Tab is Enter on the control that has the focus.
  QPointer<Feuille1> moi(this);
  QTimer::singleShot(0, this, [moi] {
    if (moi && !moi->déchargé()) moi->rejouerEntrée();
  });
  return true;
}

// Returning true uses an event up, false lets the control have it. Until m_prêt is set, events
// pass untouched.
bool Feuille1::eventFilter(QObject *o, QEvent *e) {
  if (!m_prêt) return false;
  const QEvent::Type genre = e->type();
  // Balloons: a click hides them.
  if (genre == QEvent::MouseButtonPress && (o == Image1b || o == Etiquette2b)) {
    Image1b->hide();
    if (BulleÀAfficher == BulleDurée) BulleÀAfficher = -1;
    return true;
  }
  // Command bar: the balloon after the mouse delay.
  if (genre == QEvent::MouseMove || genre == QEvent::Enter) {
    const int i = Commande1.indexDe(o);
    // Buttons 0 to 9 have codes 20 to 29. Each move over a button whose balloon isn't up starts
    // the delay again, with the code already stored in BulleÀAfficher.
    if (i >= 0 && i <= 9) {
      const int code = 20 + i;
      if (!(BulleÀAfficher == code && bulleVisible())) {
        DélaiBulle = 7;
        BulleÀAfficher = code;
        Timer1.start();
      }
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    ComboTrie *b = ListeModifiable1(i);
    // A press counts on the box or its line edit, but focus and keys on the box alone, so they
    // aren't acted on twice.
    if (o != b && o != b->lineEdit()) continue;
    if ((genre == QEvent::FocusIn || genre == QEvent::FocusOut) && o == b) {
      if (EntréeDansBoîte(e, i, m_boîteEntrée)) focusBoîte(i);
    } else if (genre == QEvent::KeyPress && o == b) {
      return toucheBoîte(i, static_cast<QKeyEvent *>(e));
    } else if (genre == QEvent::MouseButtonPress) {
      CacherBulle();
      Frame2->hide();
      Frame3->hide();
    }
    return false;
  }
  if (o == Liste1) {
    if (genre == QEvent::FocusIn) {
      focusTypes(static_cast<QFocusEvent *>(e)->reason());
    } else if (genre == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
        choisirType();
        return true;
      }
    }
    return false;
  }
  // A Qt list receives its mouse events on its viewport, keys and focus on itself, hence the two
  // branches. The presses counted here tell doubleClicTypes whether its row offset still applies.
  if (o == Liste1->viewport()) {
    if (genre == QEvent::MouseButtonDblClick) {
      doubleClicTypes(static_cast<QMouseEvent *>(e)->position().toPoint());
      return true;
    }
    if (genre == QEvent::MouseButtonPress) {
      ++m_pressionsTypes;
      m_nouveau = false;
      CacherBulle();
      Frame2->hide();
      Frame3->hide();
    }
    return false;
  }
  if (o == Liste2 && genre == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      choisirTitreConnu();
      return true;
    }
    return false;
  }
  if (o == Liste2->viewport() && genre == QEvent::MouseButtonDblClick) {
    if (QListWidgetItem *it = Liste2->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint())) {
      Liste2->setCurrentItem(it);
      choisirTitreConnu();
    }
    return true;
  }
  const int champ = Texte1.indexDe(o);
  if (o == Texte2) {
    if (genre == QEvent::KeyPress) return toucheÉditeur(static_cast<QKeyEvent *>(e));
    if (genre == QEvent::FocusIn) focusÉditeur();
    if (genre == QEvent::MouseButtonPress) {
      Frame2->hide();
      Frame3->hide();
    }
    return false;
  }
  const int panneau = Text2.indexDe(o);
  if (panneau >= 0 && genre == QEvent::KeyPress) return toucheRevenu(panneau, static_cast<QKeyEvent *>(e));
  const int fraction = Text1.indexDe(o);
  if (fraction >= 0 && genre == QEvent::KeyPress) return toucheFractionnement(fraction, static_cast<QKeyEvent *>(e));
  if (champ >= 0 && genre == QEvent::MouseButtonPress) {
    Frame2->hide();
    Frame3->hide();
  }
  if (champ >= 0 && genre == QEvent::FocusIn) focusChamp(champ);
  if (champ >= 0 && genre == QEvent::KeyPress && toucheChamp(champ, static_cast<QKeyEvent *>(e))) return true;
  return Ecran::eventFilter(o, e);
}

// Judges by where Image1 lies, not by the mouse: a balloon in the left part below the top of the
// type list, or one above the file box, goes at the first move over the form.
void Feuille1::mouseMoveEvent(QMouseEvent *e) {
  if (bulleVisible()) {
    const QPoint b = Image1->pos();
    if ((b.y() > Liste1->y() && b.x() < Formes::px(2500)) || b.y() < ListeModifiable1(0)->y()) CacherBulle();
  }
  QWidget::mouseMoveEvent(e);
}

void Feuille1::mousePressEvent(QMouseEvent *e) {
  Frame2->hide();
  Frame3->hide();
  const int type = TypeCourant ? NuméroType(TypeCourant) : -1;
  if (EstActionOuFondsCommun(type) && Image1b->x() < 11) Image1b->hide();
  // The order of the tests counts: m_retraitAccepté is read after vérifie_final has run and
  // returned false, and without an open investment neither is looked at.
  if (portefeuille().PlacementCourant >= 0 && !vérifie_final() && m_retraitAccepté) {
    // The user agreed to delete the incomplete investment: it is left.
    ListeModifiable1(2)->setFocus();
  }
  QWidget::mousePressEvent(e);
}

// The sale screen: controls, loading, command bar, the selection steps and
// the balloons.
#include "portfolio/screens/ventes.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/screens/messages.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/texte.h"

namespace {


// Targets of the command bar's buttons 1 to 4.
const char *const CiblesBarre[] = {nullptr, "rapport1", "bilanven", "hiscours", "Feuille1"};

// Left edge and width in twips; créerContrôles() gives all five the same top (250) and height
// (240). The array index is the button number, not the order on screen: button 3 (left 650) stands
// beside button 0, and button 4 (5020) comes before button 1 (6520).
struct BoutonBarre {
  const char *légende;
  int gauche, largeur;
};
const BoutonBarre Barre[] = {{"Fermer", -10, 630},
                             {"Bilan de l'actif", 6520, 1130},
                             {"Bilan des revenus", 7680, 1420},
                             {"Évolution du cours", 650, 1450},
                             {"Acheter ou modifier", 5020, 1470}};

// Balloon codes of the command bar (the boxes hold 0 to 2).
constexpr int BulleBarre = 300;
// Lies outside the boxes' 0 to 2 and the bar's 300 to 304. Balloon codes are a separate numbering
// from the codes of entrée(), where 101 means sale field 1.
constexpr int BulleTypes = 101;

void avertir(const QString &texte) { MsgBox(texte, vbOKOnly | vbExclamation, TitreMessage); }

QStringList versListe(const QList<QByteArray> &noms) {
  QStringList l;
  for (const QByteArray &n : noms) l << versÉcran(n);
  return l;
}

}  // namespace

Ventes::~Ventes() = default;

// The selection passed by the opening screen is only kept here; chargerAvecFichier() takes it once
// a data file is open.
Ventes::Ventes(const Ouverture &ouverture) : Ecran(9500, 5700), m_transmis(SélectionTransmise::reçue(ouverture)) {
  setObjectName(QStringLiteral("ventes"));
  définirNuméro(6);
  Formes::fondDe(this, Formes::couleurBGR(0xFFFF80));
  {
    // Child widgets inherit this palette, so input areas get a white base and buttons the
    // application's own button colour instead of following the screen's background.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
  }
  créerContrôles();
}

// A sale being typed is offered before the screen goes; a window over it
// leaves it as typed.
SaisieEnCours Ventes::saisieEnCours() const { return m_venteSaisie ? SaisieEnCours::Transaction : SaisieEnCours::Aucune; }

bool Ventes::validerSaisie() { return proposerVente(true); }

// Centres the screen across the zone but puts it above the middle: a zone 200 pixels taller than
// the screen gives 200 / 2 * 0.4 = 40, times the screen factor. A zone smaller than the screen
// gives 0, so the top left corner stays in view.
QPoint Ventes::position(const QSize &zone) const {
  const int haut = static_cast<int>((zone.height() - height()) / 2.0 * 0.4 * Formes::facteurÉcran());
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, haut)};
}

void Ventes::calculerPolice() { m_taillePolice = TaillePoliceSélection(); }

QFont Ventes::police(bool gras) const { return PoliceSélection(m_taillePolice, gras); }

// The portfolio's searches take names as data file bytes, so box text is converted back before any
// lookup.
QByteArray Ventes::octetsBoîte(int boîte) const { return depuisÉcran(texteBoîte(boîte)); }

void Ventes::créerContrôles() {
  // Has to come first: police() reads m_taillePolice for every control made below.
  calculerPolice();
  Label4 = barreTitre(depuisUtf8("Vendre un titre ou le retirer à son échéance"));
  Label4->setFont(policeÉcran(10));
  Label4->installEventFilter(this);

  Forme1 = new QFrame(this);
  Formes::fondDe(Forme1, Formes::couleurBGR(0xC0FFFF));
  déplacer(Forme1, -50, -50, 2540, 6500);
  Forme1->lower();
  Forme1->show();

  // Labels 0 to 3 caption the selection steps; 4 to 15 belong to the sale panel and are hidden
  // together by effacerPanneau(). All start hidden and appear with their step.
  for (int i = 0; i <= 15; ++i) {
    auto *e = new QLabel(this);
    e->setFont(police());
    e->hide();
    Etiquette1.ajouter(i, e);
  }
  // Caption 2 stands at 2550, right of the 2400 limit in CacherÉtapes(), which hides it by
  // position; captions 0, 1 and 3 at 30 are left of it and are not touched by that sweep.
  const struct {
    int index;
    const char *texte;
    int gauche, haut;
  } légendes[] = {{0, "Noms des fichiers", 30, 650},
                  {1, "Comptes", 30, 1400},
                  {3, "Types de placements", 30, 2150},
                  {2, "Description du titre", 2550, 650}};
  for (const auto &l : légendes) {
    Etiquette1(l.index)->setText(depuisUtf8(l.texte));
    Etiquette1(l.index)->adjustSize();
    Etiquette1(l.index)->move(Formes::px(l.gauche), Formes::px(l.haut));
  }
  Etiquette1(0)->show();
  for (int i = 4; i <= 10; ++i) Formes::texteDe(Etiquette1(i), Qt::blue);

  // Left, top and width of the file, account and title boxes, in index order.
  const int boîtes[3][3] = {{30, 870, 2435}, {30, 1630, 2435}, {2550, 860, 3500}};
  for (int i = 0; i < 3; ++i) {
    auto *b = NouvelleBoîteSélection(
        this, police(), AvantDansListe, [i](int o) { return CaractèreSélectionPermis(i, o); }, LongueurMaxSélection,
        this);
    déplacer(b, boîtes[i][0], boîtes[i][1], boîtes[i][2], 315);
    // These numbers, and 21 for the type list below, are the ones ChampActif takes and entrée()
    // dispatches on; they have to stay in step.
    champ(b, i);
    ListeModifiable1.ajouter(i, b);
  }
  {
    QPalette pal = ListeModifiable1(2)->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    ListeModifiable1(2)->setPalette(pal);
  }
  ListeModifiable1(0)->show();

  Liste1 = new QListWidget(this);
  Liste1->setFont(police());
  déplacer(Liste1, 30, 2380, 2415, 1985);
  // A row carries only the type's displayed name. choisirType() and sélectionnerType() find the
  // type again by comparing that name, so the names must stay distinct.
  for (int type : TypesÀVendre()) Liste1->addItem(versÉcran(NomType(type)));
  Liste1->installEventFilter(this);
  // Focus events reach the list itself but mouse events reach its viewport, so eventFilter() needs
  // both.
  Liste1->viewport()->installEventFilter(this);
  champ(Liste1, 21);
  Liste1->hide();

  // One array holds the command bar (0 to 4), the panel's help, finish and cancel (9 to 11), open
  // and help beside a box (12, 13) and choose and help under the type list (14, 15).
  // CacherÉtapes() and effacerPanneau() rely on these ranges.
  for (int i = 0; i <= 33; ++i) {
    auto *b = new QPushButton(this);
    b->setFont(police());
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 1px; }"));
    b->hide();
    Commande1.ajouter(i, b);
  }
  for (int i = 0; i <= 4; ++i) {
    QPushButton *b = Commande1(i);
    b->setText(depuisUtf8(Barre[i].légende));
    déplacer(b, Barre[i].gauche, 250, Barre[i].largeur, 240);
    b->show();
    aide(b, BulleBarre + i);
  }
  // The setting is stored in the negative: nonzero means help is hidden. The caption and
  // aideAutomatique() both take the opposite value.
  const bool aideCachée = paramètres().AideCachéeVente != 0;
  Commande1(9)->setText(légendeAide(!aideCachée));
  Commande1(10)->setText(depuisUtf8("Terminer"));
  Commande1(11)->setText(depuisUtf8("Annuler"));
  const int bas[3][2] = {{4300, 1350}, {5680, 995}, {6700, 855}};
  for (int i = 0; i < 3; ++i) {
    Commande1(9 + i)->setFont(police(true));
    déplacer(Commande1(9 + i), bas[i][0], 4890, bas[i][1], 300);
  }
  Commande1(12)->setText(depuisUtf8("Ouvrir"));
  Commande1(13)->setText(depuisUtf8("Aide"));
  Commande1(14)->setText(depuisUtf8("Choisir"));
  Commande1(15)->setText(depuisUtf8("Aide"));
  Commande1.surClic([this](int i) { commande(i); });

  créerPanneau();

  Texte3->setFocusPolicy(Qt::ClickFocus);
  // Runs after créerPanneau() so the panel's controls are covered too. Taking every control out of
  // the Tab order while leaving mouse focus is what lets ActiverPiège() direct Tab to Texte3.
  for (QWidget *w : findChildren<QWidget *>())
    if (w != Texte3 && w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
  aideAutomatique(!aideCachée);
  // Must be last: eventFilter() reads controls such as Liste1 and Label4, and events already
  // arrive while they are being created. Until this flag is set the filter lets everything
  // through.
  m_prêt = true;
}

// ---------------------------------------------------------------------------
// Loading

void Ventes::aprèsChargement() {
  // Every selection variable starts from "nothing chosen" before a transmitted selection is
  // replayed. The tables are emptied only when no file is open, so an open file's data is kept.
  auto &é = état();
  if (é.NomFichier.isEmpty()) EffaceTables();
  BulleÀAfficher = -1;
  ChampActif = -1;
  CompteCourant = 0;
  TypeCourant = 0;
  portefeuille().PlacementCourant = -1;
  // Starts at 1 because CiblesBarre[0] is null: button 0 closes the screen and opens no target. A
  // button whose screen is not registered stays disabled.
  for (int i = 1; i <= 4; ++i) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(CiblesBarre[i])));
  FinChargementSélection(m_transmis, ListeModifiable1(0), [this] { chargerAvecFichier(); });
}

void Ventes::chargerAvecFichier() {
  // Replays the steps the user would take (file, account, type, title) as far as the transmitted
  // selection allows, and stops at the first one that is missing or unknown, leaving the user
  // there.
  CacherÉtapes(2);
  if (!OuvrirFichierNommé(this, ListeModifiable1(0))) return;
  const SélectionTransmise t = m_transmis.prendre();
  const CompteTransmis compte = CompteDuCode(portefeuille().ListeComptes, t.code);
  CompteCourant = compte.code;
  if (!MontrerCompteTransmis(Etiquette1(1), ListeModifiable1(1), compte.code, compte.nom)) return;
  Etiquette1(3)->show();
  Liste1->show();
  // The empty test must precede t.type[0] below. A type that cannot be sold is treated like no
  // type: the user chooses from the list.
  if (t.type.isEmpty() || !TypesÀVendre().contains(NuméroType(t.type))) {
    Liste1->setFocus();
    return;
  }
  TypeCourant = t.type[0];
  if (!Trim(t.titre).isEmpty()) {
    ListeModifiable1(2)->définirTexte(versÉcran(Trim(t.titre)));
    // A title that is found goes straight to its panel. The box is not given focus, since
    // focusBoîte() would clear PlacementCourant and the panel again; hence the caption, the box
    // and ChampActif are set by hand.
    if (ChercherPlacement()) {
      TitreVente();
      Etiquette1(2)->show();
      ListeModifiable1(2)->show();
      ChampActif = 2;
      validerBoîte(2);
      return;
    }
  }
  ListeModifiable1(2)->définirTexte(QString());
  // No title, or one not held: carry on as if the user had picked the type. The row must be
  // selected first because choisirType() reads the list's current item.
  sélectionnerType(NuméroType(TypeCourant));
  choisirType();
}

void Ventes::avantDéchargement() { Timer1.stop(); }

// ---------------------------------------------------------------------------
// Command buttons

void Ventes::commande(int index) {
  CacherBulle();
  if (index >= 0 && index <= 4) {
    // Leaving the screen first offers the sale being typed. A refusal cancels the command, and the
    // pointer is tested because the screen may be gone or unloaded when the call returns.
    QPointer<Ventes> moi(this);
    if (!proposerVente(true) || !moi || déchargé()) return;
    Ouverture ouverture;
    // Only the price history and the purchase screen receive the current account, type and title.
    // The two reports open without a selection, so the current holding is dropped instead.
    if (index == 3 || index == 4) {
      if (CompteCourant) ouverture.compte = QByteArray(1, CompteCourant);
      if (TypeCourant) ouverture.type = QByteArray(1, TypeCourant);
      if (ListeModifiable1(2)->isVisible()) ouverture.titre = LSet(octetsBoîte(2), 30);
    } else {
      portefeuille().PlacementCourant = -1;
    }
    if (index == 0) {
      FermerÉcranOuvert();
      déchargerÉcran(QStringLiteral("ventes"));
      return;
    }
    FermerÉcrans(0);
    OuvrirÉcran(QString::fromLatin1(CiblesBarre[index]), ouverture);
    return;
  }
  switch (index) {
    case 9:
      basculerAide();
      break;
    case 10:
      Terminer();
      break;
    case 11:
      // The user's own choice: the sale typed is dropped without a question.
      m_venteSaisie = false;
      // Focus on the title box leads through the event filter to focusBoîte(2), which clears the
      // panel and refills the title list; the flag is therefore lowered beforehand.
      ListeModifiable1(2)->setFocus();
      break;
    case 12:
      // Buttons 12 and 13 are shared by the three boxes and moved beside the one in use, so
      // m_listeActive, set by focusBoîte(), tells which box they serve.
      validerBoîte(m_listeActive);
      break;
    case 13:
      AfficherBulle(m_listeActive);
      break;
    case 14:
      choisirType();
      break;
    case 15:
      AfficherBulle(BulleTypes);
      Commande1(14)->setFocus();
      Commande1(14)->setDefault(true);
      break;
    default:
      break;
  }
}

void Ventes::basculerAide() {
  auto &a = paramètres().AideCachéeVente;
  // Toggles between 0 (help shown) and -1 (help hidden). Starting from 0, the value becomes -1,
  // automatic help goes off and an open balloon is closed.
  a = a ? 0 : -1;
  aideAutomatique(!a);
  Commande1(9)->setText(légendeAide(!a));
  if (a) CacherBulle();
  if (Text1(0)->isVisible()) Text1(0)->setFocus();
}

// ---------------------------------------------------------------------------
// Showing and hiding the steps

void Ventes::CacherÉtapes(int niveau) {
  // Levels are cumulative: 0 hides the title step and the sale panel, 1 also the type list with
  // its buttons, 2 also the account box. The file box is never hidden here.
  if (niveau == 2) {
    Etiquette1(1)->hide();
    ListeModifiable1(1)->hide();
  }
  if (niveau >= 1) {
    Etiquette1(3)->hide();
    Liste1->hide();
    Commande1(14)->hide();
    Commande1(15)->hide();
  }
  ListeModifiable1(2)->hide();
  for (int i = 0; i <= 2; ++i) Frame1(i)->hide();
  // Controls are chosen by position rather than by number. Buttons 12 and 13 beside the file box
  // start near 30 + 2435 + 20 = 2485 and are hidden; 14 and 15 under the type list, at 400 and
  // 1110, are spared and need the explicit calls above. Keys up to 8 are skipped to keep the
  // command bar.
  const int limite = Formes::px(2400);
  for (auto it = Commande1.begin(); it != Commande1.end(); ++it)
    if (it.key() > 8 && it.value()->x() > limite) it.value()->hide();
  for (auto it = Etiquette1.begin(); it != Etiquette1.end(); ++it)
    if (it.value()->x() > limite) it.value()->hide();
  // -1 means no panel is laid out; texteBulle() reads this value to word its balloons.
  m_typeDisposé = -1;
  CacherBulle();
}

void Ventes::ActiverPiège() {
  // Tab goes to the focus box, which replays Enter on the step.
  Texte3->show();
  // Click focus keeps the mouse working while leaving these controls out of the Tab order.
  Command1->setFocusPolicy(Qt::ClickFocus);
  for (int i = 0; i < 3; ++i) ListeModifiable1(i)->setFocusPolicy(Qt::ClickFocus);
  for (auto it = Commande1.begin(); it != Commande1.end(); ++it) it.value()->setFocusPolicy(Qt::ClickFocus);
  Liste1->setFocusPolicy(Qt::ClickFocus);
}

void Ventes::placerBoutonsListe(int boîte) {
  const ComboTrie *b = ListeModifiable1(boîte);
  // Computed from the box's real place, so one pair of buttons serves all three boxes. For the
  // file box, "Ouvrir" comes at about 2485 and "Aide" 720 further, at 3205.
  const double x = Formes::twips(b->x() + b->width()) + 20, y = Formes::twips(b->y());
  déplacer(Commande1(12), x, y, 650, 270);
  déplacer(Commande1(13), x + 720, y, 550, 270);
  for (int i : {12, 13}) {
    Commande1(i)->raise();
    Commande1(i)->show();
  }
}

bool Ventes::ChercherPlacement() {
  // An entry flagged as new counts as not found: only a title already held can be sold.
  // PlacementCourant at 0 or above means a holding is open, which focusBoîte() and focusTypes()
  // take as the sign to offer the sale before moving on.
  const PlacementTrouvé t = ::ChercherPlacement(portefeuille(), CompteCourant, TypeCourant, octetsBoîte(2));
  const bool trouvé = t.index >= 0 && !t.nouveau;
  portefeuille().PlacementCourant = trouvé ? t.index : -1;
  return trouvé;
}

void Ventes::TitreVente() {
  // TypeCourant holds the type's code character and must be set before this call; the portfolio
  // and the title bar need the type's number.
  const int type = NuméroType(TypeCourant);
  portefeuille().TypePlacement = type;
  Label4->setText(versÉcran(::TitreVente(type)));
  Etiquette1(2)->move(Formes::px(2550), Formes::px(650));
}

// ---------------------------------------------------------------------------
// The selection boxes

void Ventes::effacerPanneau() {
  // Buttons 12 and 13 are hidden along with the panel's own; focusBoîte() shows them again at its
  // end through placerBoutonsListe(), so that call must stay after this one. Resetting m_vente and
  // its flag drops whatever was typed.
  for (int c = 9; c <= 15; ++c) Commande1(c)->hide();
  for (int f = 0; f <= 2; ++f) Frame1(f)->hide();
  for (int e = 4; e <= 15; ++e) Etiquette1(e)->hide();
  for (int l = 0; l <= 5; ++l) Label1(l)->clear();
  m_typeDisposé = -1;
  m_vente = {};
  m_venteSaisie = false;
}

void Ventes::focusBoîte(int i) {
  // Entering a box means going back to that step: settle and save the open sale, forget this
  // choice and the later ones, then refill the box's list. The pointer guards every call after
  // which the screen may no longer exist.
  QPointer<Ventes> moi(this);
  auto &é = état();
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant >= 0) {
    if (!proposerVente(true) || !moi || déchargé()) return;
    // The commit's checks may have moved the focus: back to the box clicked.
    if (!ListeModifiable1(i)->hasFocus()) {
      // This brings a new FocusIn, which runs the method again from the top; the return keeps the
      // rest from running twice.
      ListeModifiable1(i)->setFocus();
      return;
    }
    proposerVente(false);
    EnregistrerTout();
    if (!moi || déchargé()) return;
  }
  // A balloon already shown for this same box is left in place.
  if (BulleÀAfficher != i) CacherBulle();
  p.PlacementCourant = -1;
  ChampActif = i;
  ActiverPiège();
  m_listeActive = i;
  ComboTrie *b = ListeModifiable1(i);
  // Read before remplir() replaces the entries, so that MontrerChoixBoîte() can be given what the
  // box showed.
  const QString avant = b->currentText();
  QList<QByteArray> noms;
  switch (i) {
    case BoîteFichier: {
      // Saving comes before the file name is cleared below, while the data still belongs to an
      // open file.
      proposerVente(false);
      EnregistrerTout();
      if (!moi || déchargé()) return;
      // The box forgets the open data file.
      é.NomFichier.clear();
      é.NbTitres = 0;
      CacherÉtapes(2);
      ListeModifiable1(2)->définirTexte(QString());
      ListeModifiable1(1)->définirTexte(QString());
      CompteCourant = 0;
      TypeCourant = 0;
      const QString dossier = dossierDonnéesNatif();
      // Without a data folder the names stay empty, which leads to the balloon below.
      if (!dossier.isEmpty())
        noms = NomsFichiersAchats(QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System));
      break;
    }
    case BoîteCompte:
      // Level 1 keeps the account box itself visible while the type and title steps go. The title
      // text and both codes are cleared with them, since they depended on the former account.
      CacherÉtapes(1);
      ListeModifiable1(2)->définirTexte(QString());
      CompteCourant = 0;
      TypeCourant = 0;
      noms = NomsComptes(p.ListeComptes);
      break;
    default:
      effacerPanneau();
      // The list depends on both the account and the type, so those must be set before the title
      // box gets focus.
      noms = TitresDuCompte(p, CompteCourant, TypeCourant);
      break;
  }
  TrierListe(noms);
  b->remplir(versListe(noms));
  MontrerChoixBoîte(b, avant);
  if (b->count() == 0) AfficherBulle(i);
  placerBoutonsListe(i);
}

void Ventes::validerBoîte(int i) {
  // The three steps stand in box order: file, account, title.
  ValiderBoîte(this, ListeModifiable1(i), i,
               {[this] { étapeFichier(); }, [this] { étapeCompte(); }, [this] { étapeTitre(); }});
}

void Ventes::étapeFichier() {
  if (!OuvrirFichierDeBoîte(this, ListeModifiable1(0))) return;
  MontrerÉtape(Etiquette1(1), ListeModifiable1(1));
}

void Ventes::étapeCompte() {
  const char code = CompteChoisi(ListeModifiable1(1), CompteExistant(portefeuille(), octetsBoîte(1)));
  // A zero code means no account was accepted: CompteCourant is left alone and the type list does
  // not appear.
  if (!code) return;
  CompteCourant = code;
  MontrerÉtape(Etiquette1(3), Liste1);
}

void Ventes::étapeTitre() {
  // With the panel already open, Enter in the title box moves on to the first sale field instead
  // of opening the panel again.
  if (Text1(0)->isVisible()) {
    Text1(0)->setFocus();
    return;
  }
  if (!ChercherPlacement()) {
    SignalerInconnu(depuisUtf8("Le titre « ") + texteBoîte(2) + depuisUtf8(" » n'existe pas."), ListeModifiable1(2));
    return;
  }
  ouvrirPanneau();
}

// ---------------------------------------------------------------------------
// The type list

void Ventes::focusTypes() {
  // Remembers the first row in view. indexAt() gives row -1 when nothing lies at that point, for
  // instance in an empty list, and this becomes 0.
  m_premierTypeVisible = std::max(0, Liste1->indexAt(QPoint(1, 1)).row());
  QPointer<Ventes> moi(this);
  if (portefeuille().PlacementCourant >= 0) {
    if (!proposerVente(true) || !moi || déchargé()) return;
    if (!Liste1->hasFocus()) {
      // As in focusBoîte(), taking the focus back triggers this method again, hence the return.
      Liste1->setFocus();
      return;
    }
    proposerVente(false);
    EnregistrerTout();
    if (!moi || déchargé()) return;
  }
  CacherBulle();
  TypeCourant = 0;
  portefeuille().PlacementCourant = -1;
  Liste1->setCurrentRow(0);
  Commande1(12)->hide();
  Commande1(13)->hide();
  ChampActif = 21;
  ActiverPiège();
  // Placed only when hidden: the buttons go right under the list, at 2380 + 1985 = 4365, and stay
  // there until CacherÉtapes() with level 1 or 2, or effacerPanneau(), hides them.
  if (Commande1(14)->isHidden()) {
    const int bas = static_cast<int>(Formes::twips(Liste1->y() + Liste1->height()));
    déplacer(Commande1(14), 400, bas, 680, 270);
    déplacer(Commande1(15), 1110, bas, 680, 270);
    for (int i : {14, 15}) {
      Commande1(i)->raise();
      Commande1(i)->show();
    }
    Commande1(14)->setDefault(true);
  }
  // Level 0 removes the title step and the panel but leaves the list and the two buttons just
  // placed.
  CacherÉtapes(0);
}

void Ventes::sélectionnerType(int numéro) {
  const QString nom = versÉcran(NomType(numéro));
  // Without a matching name the current row is left unchanged.
  for (int r = 0; r < Liste1->count(); ++r)
    if (Liste1->item(r)->text() == nom) Liste1->setCurrentRow(r);
}

void Ventes::choisirType() {
  QListWidgetItem *choisi = Liste1->currentItem();
  // A list can have a current item that is not selected, so both are tested before a type is
  // accepted.
  if (!choisi || !choisi->isSelected()) {
    avertir(depuisUtf8("Cliquer sur l'un des types de placements.") + QLatin1String(CRLF) +
            depuisUtf8("Puis appuyer sur le bouton « Choisir »."));
    return;
  }
  const QByteArray nom = depuisÉcran(choisi->text());
  // TypeCourant has to be set before TitreVente(), which reads it, and before the title box gets
  // focus, since focusBoîte(2) builds its list from it.
  for (int type : TypesÀVendre())
    if (NomType(type) == nom) TypeCourant = CodeType(type);
  TitreVente();
  Etiquette1(2)->show();
  ListeModifiable1(2)->show();
  ListeModifiable1(2)->setFocus();
}

// ---------------------------------------------------------------------------
// Enter, the events and the balloons

void Ventes::entrée(int code) {
  // Each group of controls has its own range of codes: 0 to 2 the selection boxes, 21 the type
  // list, 100 to 104 the sale fields, 200 to 205 the options. Code 103, for example, validates
  // field 3; other codes are ignored.
  if (code >= 0 && code <= 2) {
    validerBoîte(code);
  } else if (code == 21) {
    choisirType();
  } else if (code >= 100 && code <= 104) {
    validerChamp(code - 100);
  } else if (code >= 200 && code <= 205) {
    entréeOption(code - 200);
  }
}

bool Ventes::eventFilter(QObject *o, QEvent *e) {
  if (!m_prêt) return false;
  const auto entrer = [this](int i) { focusBoîte(i); };
  const auto valider = [this](int i) { validerBoîte(i); };
  // The boxes' shared filter looks first; when it returns a value, that is the final answer and
  // nothing below runs.
  if (const auto pris = FiltrerBoîtes(o, e, ListeModifiable1, m_boîteEntrée, false, entrer, valider)) return *pris;
  const QEvent::Type genre = e->type();
  if (o == Liste1 && genre == QEvent::FocusIn) {
    focusTypes();
    // Returning false lets the list still handle its own focus event; the double click below is
    // consumed instead, as it has already chosen the type.
    return false;
  }
  if (o == Liste1->viewport() && genre == QEvent::MouseButtonDblClick) {
    const QModelIndex sous = Liste1->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
    if (sous.isValid()) {
      Liste1->setCurrentRow(std::min(sous.row(), Liste1->count() - 1));
      choisirType();
    }
    return true;
  }
  // Closes only a balloon standing above the file box (top 870). Command bar balloons are placed
  // at 500 and qualify; the file box's own, at 870 + 350 = 1220, stays while the pointer crosses
  // the title.
  if (o == Label4 && genre == QEvent::MouseMove && bulleVisible() && Image1->y() < ListeModifiable1(0)->y())
    CacherBulle();
  const int champ = Text1.indexDe(o);
  if (champ >= 0) {
    if (genre == QEvent::FocusIn) focusChamp(champ);
    // The key is swallowed only when toucheChamp() says it handled it; otherwise the field
    // receives it normally.
    if (genre == QEvent::KeyPress && toucheChamp(champ, static_cast<QKeyEvent *>(e))) return true;
    if (genre == QEvent::MouseButtonPress && (champ == 3 || champ == 4) && titreBoursier()) {
      Command1->show();
      Command1->setDefault(true);
    }
    return false;
  }
  const int option = Option1.indexDe(o);
  if (option >= 0 && genre == QEvent::FocusIn) focusOption(option);
  return false;
}

QString Ventes::texteBulle(int code) const {
  // The wording follows the type the panel is laid out for, not TypeCourant. Within a code the
  // tests run in order and the first that fits gives the text; an empty string means there is
  // nothing to say for that type.
  const int t = m_typeDisposé;
  const bool actions = t == TypeActions;
  switch (code) {
    case 0:
    case 1:
    case 2:
      return TexteBulleBoîte(code);
    case BulleTypes:
      return depuisUtf8("Cliquer sur un des types de placements/ et, ensuite, sur le bouton « Choisir ».");
    case 6:
      return depuisUtf8("Écrire la date du règlement./Exemple : 2000-09-25");
    case 7:
      if (EstCertificatÀTaux(t)) return depuisUtf8("Écrire le montant du capital/que vous désirez retirer.");
      if (EstTitreÀTranches(t)) return depuisUtf8("Indiquer le prix de/chaque ") + (actions ? depuisUtf8("action") : depuisUtf8("part")) + depuisUtf8(".");
      if (EstTitreÀValeurNominale(t))
        return depuisUtf8("Écrire le cours au/moment de la vente.");
      if (EstTitreÀValeurCourante(t)) return depuisUtf8("Écrire la valeur de/tout le titre au/moment de la vente.");
      return {};
    case 8:
      if (t == TypeHypothécaire)
        return depuisUtf8("Avec le temps, une partie/du capital vous est remboursée./Indiquer la valeur du capital/au moment "
                 "de la vente.");
      return depuisUtf8("Écrire le montant/de tous les frais/liés à cette vente.");
    case 9:
      if (EstTitreÀTranches(t))
        return depuisUtf8("Indiquer le nombre ") + (actions ? depuisUtf8("d'actions") : depuisUtf8("de parts")) + depuisUtf8("/que vous désirez vendre.");
      if (EstObligationCotée(t)) return depuisUtf8("Indiquer le nombre d'obligations/que vous désirez vendre.");
      if (t == TypeBonsTrésor) return depuisUtf8("Indiquer le nombre de bons/que vous désirez vendre.");
      if (t == TypeHypothécaire) return depuisUtf8("Indiquer la quantité/que vous désirez vendre.");
      return {};
    case 10:
      return depuisUtf8("Écrire le montant que vous/désirez recevoir de cette vente/après le paiement des frais.");
    case 20:
    case 21: {
      // Added only for the types sold in units or by current value; bonds, treasury bills and
      // mortgages get a text without the "Un montant" choice.
      const QString montant =
          depuisUtf8("« Un montant »/permet d'indiquer la somme que/vous désirez recevoir de cette vente/après le paiement des "
            "frais.");
      if (EstTitreÀTranches(t))
        return depuisUtf8("« Tout »/permet de vendre toutes les ") + (actions ? depuisUtf8("actions") : depuisUtf8("parts")) +
               depuisUtf8("./« Une partie »/permet de vendre la quantité/que vous allez indiquer./") + montant;
      if (EstTitreÀValeurCourante(t)) return depuisUtf8("« Tout »/permet de vendre ce placement en entier./") + montant;
      const QString tout = depuisUtf8("« Tout »/permet de vendre ce placement en entier./");
      if (EstObligationCotée(t))
        return tout + depuisUtf8("« Une partie »/permet de vendre le nombre/d'obligations que vous allez indiquer.");
      if (t == TypeHypothécaire) return tout + depuisUtf8("« Une partie »/permet de vendre la quantité/que vous allez indiquer.");
      if (t == TypeBonsTrésor)
        return tout + depuisUtf8("« Une partie »/permet de vendre le nombre/de bons que vous allez indiquer.");
      return {};
    }
    case BulleBarre + 0:
      return TexteFermer;
    case BulleBarre + 1:
    case BulleBarre + 2:
    case BulleBarre + 3:
    case BulleBarre + 4:
      // Code 300 is answered separately above because its entry in CiblesBarre is null.
      return BulleVersÉcran(CiblesBarre[code - BulleBarre]);
    default:
      return {};
  }
}

QPoint Ventes::placeBulle(int code) const {
  if (code >= 0 && code <= 2) {
    const ComboTrie *b = ListeModifiable1(code);
    return {b->x() + b->width() - Formes::px(50), b->y() + Formes::px(350)};
  }
  if (code == BulleTypes) return {Liste1->x() + Liste1->width() - Formes::px(300), Liste1->y() + Formes::px(300)};
  if (code >= BulleBarre && code <= BulleBarre + 4) {
    const QPushButton *b = Commande1(code - BulleBarre);
    // Button 2 stands at 7680 on a screen 9500 wide; shifting its balloon left to 7180 leaves 2320
    // for it, where the usual offset of 100 would leave 1720.
    return {b->x() + Formes::px(code == BulleBarre + 2 ? -500 : 100), Formes::px(500)};
  }
  if (code == 20 || code == 21) {
    const QGroupBox *f = Frame1(1);
    return {f->x() + f->width() - Formes::px(50), ListeModifiable1(2)->y() + Formes::px(200)};
  }
  // Codes 6 to 8 belong to fields in the first frame, 9 and 10 to fields in the second.
  const QGroupBox *f = Frame1(code < 9 ? 0 : 1);
  return {f->x() + f->width() - Formes::px(50), f->y() + f->height() / 3};
}

void Ventes::AfficherBulle(int code) {
  // Skips a balloon already on screen; the same code is shown again once it has been hidden.
  if (BulleÀAfficher == code && bulleVisible()) return;
  Ecran::AfficherBulle(code);
}

// ---------------------------------------------------------------------------

void enregistrerÉcransVente() {
  // Each opening builds a new screen from its Ouverture. The name must match the one commande()
  // passes to déchargerÉcran().
  enregistrerÉcran(QStringLiteral("ventes"), [](const Ouverture &o) { return new Ventes(o); });
}

// The purchase screen: its controls, its loading and its command buttons.
#include "portfolio/screens/feuille1.h"

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QScreen>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// Targets of the command bar's buttons 1 to 6.
const char *const CiblesBarre[] = {nullptr, "rapport1", "bilanven", "hiscours", "ventes", "histacha", "Memento"};

// gauche and largeur are in the design units that déplacer takes; légende is UTF-8 and goes
// through depuisUtf8.
struct BoutonBarre {
  const char *légende;
  int gauche, largeur;
};
// Entry i dresses Commande1(i) and shares its index with CiblesBarre, so both tables must keep the
// same order. The place on screen comes from gauche alone: entry 3, at 650, stands just right of
// entry 0.
const BoutonBarre Barre[] = {{"Fermer", -10, 630},
                             {"Bilan de l'actif", 6520, 1130},
                             {"Bilan des revenus", 7680, 1420},
                             {"Évolution du cours", 650, 1450},
                             {"Vendre ou retirer", 5100, 1390},
                             {"Historique des achats", 2130, 1700},
                             {"Mémento", 3860, 850}};


}  // namespace

// The selection that comes with the opening is only kept here; chargerAvecFichier uses it once the
// data file is open.
Feuille1::Feuille1(const Ouverture &ouverture) : Ecran(9105, 5970), m_transmis(SélectionTransmise::reçue(ouverture)) {
  setObjectName(QStringLiteral("Feuille1"));
  définirNuméro(1);
  Formes::fondDe(this, Formes::couleurBGR(0xFFFF80));
  {
    // Only the background takes the screen's colour: boxes stay white, buttons grey.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
  }
  créerContrôles();
}

Feuille1::~Feuille1() { débrancherPortefeuilleÉcran(); }

QPoint Feuille1::position(const QSize &zone) const {
  // Sits above the middle: with a zone 1000 high, a screen 600 high and a factor of 1, the top is
  // 400 / 2 * 0.4 = 80. A zone smaller than the screen gives 0 in the return below.
  const int haut = static_cast<int>((zone.height() - height()) / 2.0 * 0.4 * Formes::facteurÉcran());
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, haut)};
}

void Feuille1::calculerPolice() { m_taillePolice = TaillePoliceSélection(); }

QFont Feuille1::police(bool gras) const { return PoliceSélection(m_taillePolice, gras); }

void Feuille1::créerContrôles() {
  calculerPolice();
  Label3 = barreTitre(depuisUtf8("Acheter ou modifier des placements"));

  Forme1 = new QFrame(this);
  Formes::fondDe(Forme1, Formes::couleurBGR(0xC0FFFF));
  déplacer(Forme1, -50, -50, 2540, 6750);
  Forme1->lower();
  Forme1->show();

  for (int i = 0; i <= 32; ++i) {
    auto *e = new QLabel(this);
    e->setFont(police());
    e->hide();
    Etiquette1.ajouter(i, e);
  }
  auto légende = [this](int i, const QString &texte, int g, int h) {
    QLabel *e = Etiquette1(i);
    e->setText(texte);
    e->adjustSize();
    e->move(Formes::px(g), Formes::px(h));
  };
  légende(0, depuisUtf8("Noms des fichiers"), 30, 650);
  légende(1, depuisUtf8("Comptes"), 30, 1400);
  légende(5, depuisUtf8("Types de placements"), 30, 2150);
  légende(6, depuisUtf8("Liste des titres boursiers déjà inscrits"), 2550, 3000);
  Etiquette1(0)->show();

  // One row per box, with its left, top and width: box 0 takes the file name, 1 the account and 2
  // the investment's title.
  const int boîtes[3][3] = {{30, 870, 2435}, {30, 1630, 2435}, {2550, 860, 3500}};
  for (int i = 0; i < 3; ++i) {
    // i is captured by value, so each box keeps its own number for the test of typed characters
    // after the loop has ended.
    auto *b = NouvelleBoîteSélection(
        this, police(), AvantDansListe, [i](int o) { return CaractèreSélectionPermis(i, o); }, LongueurMaxSélection,
        this);
    déplacer(b, boîtes[i][0], boîtes[i][1], boîtes[i][2], 315);
    ListeModifiable1.ajouter(i, b);
  }
  {
    QPalette pal = ListeModifiable1(2)->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    ListeModifiable1(2)->setPalette(pal);
  }
  ListeModifiable1(0)->show();
  // textEdited fires only for the user's typing, so filling the box from the program starts no
  // search in the list of known titles.
  connect(ListeModifiable1(2)->lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (!Liste2->isHidden()) chercherDansTitresConnus();
  });
  for (int i = 0; i < 3; ++i)
    connect(ListeModifiable1(i)->lineEdit(), &QLineEdit::textChanged, this, [this] {
      // textChanged also fires when the program fills the box; m_tapé keeps such a fill from
      // marking the portfolio as changed.
      if (m_tapé) magasinPortefeuille().PortefeuilleModifié = true;
    });

  Liste1 = new QListWidget(this);
  Liste1->setFont(police());
  déplacer(Liste1, 30, 2380, 2415, 1985);
  for (const QByteArray &entrée : TypesPlacement()) {
    const QByteArray nom = Trim(Mid(entrée, 2, 30));
    // The name starts at byte 2, after the code byte. Testing nom first also ensures that the
    // entry is not empty when its first byte is read.
    if (!nom.isEmpty() && entrée[0] != 'Z') Liste1->addItem(versÉcran(nom));
  }
  Liste1->installEventFilter(this);
  // Mouse events reach a list's viewport and key events the list itself, so the filter has to be
  // on both.
  Liste1->viewport()->installEventFilter(this);
  Liste1->hide();

  Liste2 = new ListeTriee(this);
  Liste2->setFont(police());
  // Titles are compared as bytes with AvantDansListe, the comparison the three boxes receive too,
  // so both kinds of list follow one order.
  Liste2->définirOrdre(
      [](const QString &a, const QString &c) { return AvantDansListe(depuisÉcran(a), depuisÉcran(c)); });
  déplacer(Liste2, 2550, 3240, 4800, 2200);
  Liste2->installEventFilter(this);
  Liste2->viewport()->installEventFilter(this);
  Liste2->hide();

  for (int i = 0; i <= 10; ++i) {
    auto *t = new QLineEdit(this);
    t->setFont(police());
    t->hide();
    champ(t, 100 + i, 40 + i);
    t->installEventFilter(this);
    Texte1.ajouter(i, t);
  }

  grille2 = new Grille(this);
  grille2->setFont(police());
  grille2->hide();
  Texte2 = new QLineEdit(this);
  Texte2->setFrame(false);
  Texte2->setFont(police());
  Texte2->hide();

  for (int i = 0; i <= 32; ++i) {
    auto *b = new QPushButton(this);
    b->setFont(police());
    b->setAutoDefault(false);
    // Captions fill the buttons as the design measures them.
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 1px; }"));
    b->hide();
    Commande1.ajouter(i, b);
  }
  for (int i = 0; i <= 6; ++i) {
    QPushButton *b = Commande1(i);
    b->setText(depuisUtf8(Barre[i].légende));
    déplacer(b, Barre[i].gauche, 250, Barre[i].largeur, 240);
    b->show();
  }
  for (int i = 0; i <= 9; ++i) {
    // With tracking on, the event filter receives mouse moves even while no mouse button is held
    // down.
    Commande1(i)->setMouseTracking(true);
    Commande1(i)->installEventFilter(this);
  }
  const struct {
    int index;
    const char *légende;
  } autres[] = {{16, "Choisir le titre sélectionné"},
                {17, "Nouveau"},
                {20, "Renommer"},
                {21, "Ouvrir"},
                {22, "Supprimer"},
                {23, "Aide"},
                {25, "Supprimer la rangée active"},
                {27, "Choisir"},
                {28, "Aide"}};
  for (const auto &a : autres) Commande1(a.index)->setText(depuisUtf8(a.légende));
  Commande1(16)->setFont(police(true));
  déplacer(Commande1(16), 3650, 3240 + 2200, 2500, 280);
  // All 33 buttons share this handler and commande acts on the index alone, so renumbering a
  // button changes what it does.
  Commande1.surClic([this](int i) { commande(i); });

  for (int i = 0; i < 2; ++i) {
    auto *s = new QFrame(this);
    s->setFrameShape(QFrame::Box);
    // The box is only drawn: clicks inside it pass through to the controls beneath.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    s->hide();
    Shape1.ajouter(i, s);
    auto *o = new QRadioButton(this);
    o->setFont(police());
    o->setAutoExclusive(true);
    o->hide();
    Option1.ajouter(i, o);
  }

  Image1b = new QFrame(this);
  Formes::fondDe(Image1b, Formes::couleurBGR(0xFF00FF));
  Etiquette2b = new QLabel(Image1b);
  Image1b->hide();
  Image1b->installEventFilter(this);
  Etiquette2b->installEventFilter(this);
  Image1->installEventFilter(this);
  m_cadreRouge = new CadreRouge(Image1);
  m_cadreRouge->hide();

  Frame2 = new QFrame(this);
  Frame2->setFrameShape(QFrame::Panel);
  déplacer(Frame2, 3600, 3800, 2900, 1900);
  Frame2->hide();
  Frame3 = new QFrame(this);
  Frame3->setFrameShape(QFrame::Panel);
  déplacer(Frame3, 1500, 3900, 3000, 1800);
  Frame3->hide();

  for (int i = 0; i <= 10; ++i)
    connect(Texte1(i), &QLineEdit::textChanged, this, [this] {
      if (m_tapé) magasinPortefeuille().PortefeuilleModifié = true;
    });
  for (int i = 0; i < 2; ++i) connect(Option1(i), &QRadioButton::clicked, this, [this, i] { choisirModeIntérêts(i); });
  brancherGrille();
  créerPanneaux();
  Texte3->setFocusPolicy(Qt::ClickFocus);
  Texte2->clear();
  // Runs after the grid and panels are set up, since it reaches only widgets that already exist;
  // one created later would keep its place in the tab order.
  StopTabulations();
  aideAutomatique(!paramètres().AideCachéeAchat);
  m_prêt = true;
}

void Feuille1::StopTabulations() {
  for (QWidget *w : findChildren<QWidget *>())
    if (w != Texte3 && w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
}

// The screen may be gone when this returns, so callers that go on using it test a QPointer and
// déchargé() first.
void Feuille1::attendre() { Formes::laisserPasser(); }

QString Feuille1::texteBoîte(int boîte) const { return ListeModifiable1(boîte)->currentText(); }
QByteArray Feuille1::octetsBoîte(int boîte) const { return depuisÉcran(texteBoîte(boîte)); }

// ---------------------------------------------------------------------------
// Loading

namespace {
// The screen whose seams the portfolio holds.
Feuille1 *g_écranBranché = nullptr;
}  // namespace

void Feuille1::débrancherPortefeuilleÉcran() {
  // Called from both avantDéchargement and the destructor. The test makes the second call harmless
  // and leaves alone the hooks of another screen that has connected itself in the meantime.
  if (g_écranBranché != this) return;
  g_écranBranché = nullptr;
  // The installed lambdas hold this screen's address, so they must be emptied before it is
  // destroyed.
  portefeuille().ZonesÉcranAchat = nullptr;
  portefeuille().RetraitPermis = nullptr;
}

void Feuille1::brancherPortefeuilleÉcran() {
  Portefeuille &p = portefeuille();
  g_écranBranché = this;
  p.ZonesÉcranAchat = [this] {
    ZonesAchat z;
    Feuille1 *f = this;
    z.symbole = depuisÉcran(f->Texte1(0)->text());
    const int type = f->typeDisposé();
    // Money-market funds (type 2) have purchase tranches but no symbol, so they give 0 here like
    // the certificates and bonds.
    z.longueurSymbole = EstActionOuFondsCommun(type) ? f->Texte1(0)->maxLength() : 0;
    z.informations = depuisÉcran(f->Texte1(1)->text());
    z.cours = depuisÉcran(f->Texte1(2)->text());
    return z;
  };
  // A new investment left incomplete goes without a word; an existing one
  // only when the user agreed, never when nobody can answer.
  p.RetraitPermis = [this] {
    // A removal already agreed to is answered here, before the question, so the user is not asked
    // twice.
    if (!m_placementExistant || m_retraitAccepté) return true;
    if (Boites::sansAttente()) return false;
    return questionRetrait(false);
  };
}

void Feuille1::aprèsChargement() {
  auto &é = état();
  brancherPortefeuilleÉcran();
  if (é.NomFichier.isEmpty()) EffaceTables();
  grille2->hide();
  BulleÀAfficher = -1;
  ChampActif = -1;
  CompteCourant = 0;
  // Byte 0 means that no type is chosen. It cannot be confused with shares, whose type number 0
  // has the code '0', byte 48.
  TypeCourant = 0;
  m_listeTitresÀRefaire = true;
  remplirListeTitresConnus();
  // With -1, placementÉcrit stays false and quitterPlacement returns at once, so nothing is saved
  // until an investment is opened.
  portefeuille().PlacementCourant = -1;
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
  actualiserCommandes();
  if (!é.NomFichier.isEmpty()) {
    chargerAvecFichier();
    return;
  }
  // Without a data file the selection refers to nothing; dropping it keeps it from being applied
  // to a file opened later.
  m_transmis.oublier();
  ListeModifiable1(0)->setFocus();
}

// Restores the selection as far as it holds: a known account, then a known type, then a title
// found among the records. At the first that fails, the user is left at that stage: in the account
// box, in the types list, or in the chosen type with an empty title.
void Feuille1::chargerAvecFichier() {
  CacherÉtapes(2);
  QPointer<Feuille1> moi(this);
  if (!OuvrirFichierNommé(this, ListeModifiable1(0))) return;
  attendre();
  if (!moi || déchargé()) return;
  const SélectionTransmise t = m_transmis.prendre();
  const CompteTransmis compte = CompteDuCode(portefeuille().ListeComptes, t.code);
  if (compte.code) {
    CompteCourant = compte.code;
    ListeModifiable1(1)->définirTexte(versÉcran(compte.nom));
    Etiquette1(1)->show();
    ListeModifiable1(1)->show();
    Etiquette1(5)->show();
    Liste1->show();
    attendre();
    if (!moi || déchargé()) return;
    if (!t.type.isEmpty() && TypeConnu(NuméroType(t.type))) {
      // TypeCourant keeps the code byte, not the number: type 10 is byte 58, which NuméroType
      // turns back into 10.
      TypeCourant = t.type[0];
      if (!Trim(t.titre).isEmpty()) {
        ListeModifiable1(2)->définirTexte(versÉcran(Trim(t.titre)));
        attendre();
        if (!moi || déchargé()) return;
        // The account, the type and the title box are filled before this search, which takes no
        // argument.
        if (ChercherPlacement().index >= 0) {
          DisposerType();
          Etiquette1(2)->show();
          ListeModifiable1(2)->show();
          ChampActif = 2;
          // The title is confirmed through the same method as the Ouvrir button uses, as if the
          // user had entered it.
          validerBoîte(2);
          return;
        }
      }
      ListeModifiable1(2)->définirTexte(QString());
      sélectionnerType(NuméroType(TypeCourant));
      choisirType();
      return;
    }
    TypeCourant = 0;
    Liste1->setFocus();
    return;
  }
  CompteCourant = 0;
  attendre();
  if (!moi || déchargé()) return;
  Etiquette1(1)->show();
  ListeModifiable1(1)->show();
  ListeModifiable1(1)->setFocus();
}

bool Feuille1::placementÉcrit() const {
  // Both conditions are needed: the flag can be raised by typing in a box while no investment is
  // open, and then there is no record to write into.
  return magasinPortefeuille().PortefeuilleModifié && portefeuille().PlacementCourant >= 0;
}

// What is typed goes into the investment's record before the portfolio is
// written; so does an investment that awaits its final check.
SaisieEnCours Feuille1::saisieEnCours() const { return placementÉcrit() || PlacementÀVérifier ? SaisieEnCours::Fiche : SaisieEnCours::Aucune; }

// vérifie_final answers true when the screen must not be left, hence the negation.
bool Feuille1::validerSaisie() { return !vérifie_final(false); }

void Feuille1::engagerPlacement() {
  // The callers here have already passed vérifie_final(), so the result of this second pass is not
  // used.
  if (placementÉcrit()) vérifie_final(false);
}

void Feuille1::avantDéchargement() {
  // The wheel, the portfolio hooks and the timer could each call back into this screen, so they
  // are cut off before it is unloaded.
  WheelCtl1->unHook();
  débrancherPortefeuilleÉcran();
  Timer1.stop();
}

// ---------------------------------------------------------------------------
// Command buttons

void Feuille1::commande(int index) {
  CacherBulle();
  Image1b->hide();
  Frame2->hide();
  Frame3->hide();
  if (index >= 0 && index <= 6) {
    // The check comes first, and a true answer keeps the user here before anything is saved.
    // Otherwise what is typed goes into the record, then EnregistrerTout runs, and only then does
    // the screen go.
    if (vérifie_final()) return;
    engagerPlacement();
    EnregistrerTout();
    // Closing must return before the target is looked up, because entry 0 of CiblesBarre is a null
    // pointer.
    if (index == 0) {
      aucunÉcranOuvert();
      déchargerÉcran(QStringLiteral("Feuille1"));
      return;
    }
    Ouverture ouverture;
    // Only the quote history (3) and the sale screen (4) receive the current selection. The title
    // goes only while its box is visible, padded to 30 as in a record's key.
    if (index == 3 || index == 4) {
      if (CompteCourant) ouverture.compte = QByteArray(1, CompteCourant);
      if (TypeCourant) ouverture.type = QByteArray(1, TypeCourant);
      if (ListeModifiable1(2)->isVisible()) ouverture.titre = LSet(octetsBoîte(2), 30);
    }
    const QString cible = QString::fromLatin1(CiblesBarre[index]);
    // The target and the selection are already in local variables, because this screen's fields
    // must not be read once FermerÉcrans has run.
    FermerÉcrans(0);
    OuvrirÉcran(cible, ouverture);
    return;
  }
  switch (index) {
    case 16:
      choisirTitreConnu();
      break;
    case 17:
      nouveau();
      break;
    case 18:
      ouvrirRevenu();
      break;
    case 19:
      ouvrirFractionnement();
      break;
    case 20:
      renommer();
      break;
    case 22:
      supprimer();
      break;
    case 25:
      supprimerRangée();
      break;
    case 21:
      validerBoîte(m_listeActive);
      break;
    case 23:
      AfficherBulle(m_listeActive);
      break;
    case 24:
      basculerAide();
      break;
    case 26: {
      QPointer<Feuille1> moi(this);
      ListeModifiable1(2)->setFocus();
      attendre();
      if (moi && !déchargé()) CacherBulle();
      break;
    }
    case 27:
      choisirType();
      break;
    case 28:
      AfficherBulle(BulleTypes);
      // Focus goes to the Choisir button, so the keyboard can choose the type straight after the
      // help is shown.
      Commande1(27)->setFocus();
      Commande1(27)->setDefault(true);
      break;
    default:
      break;
  }
}

void Feuille1::actualiserCommandes() {
  // Starts at 1 because entry 0 has no target. A button whose screen is not registered stays
  // disabled, so commande cannot be asked to open it.
  for (int i = 1; i <= 6; ++i) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(CiblesBarre[i])));
}

void Feuille1::basculerAide() {
  auto &a = paramètres().AideCachéeAchat;
  // a is a reference, so the setting itself flips: 0 (help shown) becomes -1, and any other value
  // goes back to 0. The calls below read the new value.
  a = a ? 0 : -1;
  aideAutomatique(!a);
  Commande1(24)->setText(légendeAide(!a));
  if (EstTitreÀTranches(m_typeDisposé)) {
    // The grid's columns have the help bubbles after number 5: column 1, the date, shows 6 and
    // column 4, the unit price, shows 9.
    if (!a && grille2->isVisible() && grille2->Col() >= 1) AfficherBulle(5 + grille2->Col());
    if (grille2->isVisible()) PlacerÉditeurCellule();
  } else if (Texte1(2)->isVisible()) {
    Texte1(2)->setFocus();
  }
}

// ---------------------------------------------------------------------------

bool Feuille1::quitterPlacement() {
  if (portefeuille().PlacementCourant < 0) return true;
  if (vérifie_final()) return false;
  // The cell editor is emptied only once the check has passed, so a refusal leaves the typed text
  // in place.
  Texte2->clear();
  Texte2->hide();
  engagerPlacement();
  EnregistrerTout();
  // Reset last: with -1 set any earlier, engagerPlacement would find no open investment and skip
  // the typed changes.
  portefeuille().PlacementCourant = -1;
  return true;
}

// ---------------------------------------------------------------------------

void enregistrerÉcransAchat() {
  // commande unloads the screen by this same name, so the two must stay identical. The function
  // builds a new screen from the Ouverture it is given.
  enregistrerÉcran(QStringLiteral("Feuille1"), [](const Ouverture &o) { return new Feuille1(o); });
}

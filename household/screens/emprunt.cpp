/*
 * Builds and drives the loan screen: the data-file chooser, the list of recorded loans, the
 * sheet's boxes and the payment schedule with its totals. lireFeuille copies the widgets into m_f,
 * the rules run on that copy and montrerFeuille writes the outcome back, which is why handlers
 * read before a rule and show after it. Focus steers much of this: entering the loan list or the
 * chooser writes the sheet silently and sets SaisieBloquée, and leaving them clears it. MsgBox and
 * laisserPasser let events run that can close the screen, hence the tests of a QPointer and
 * déchargé() after them. While CalculerSoldes fills the schedule, m_enCours freezes the sheet and
 * m_arrêt asks the run to stop.
 */
#include "household/screens/emprunt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>

#include <tuple>

#include <cctype>
#include <QMouseEvent>
#include <QPointer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "household/echeancier.h"
#include "household/editionbudget.h"
#include "household/screens/choixfichier.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "household/emprunt.h"
#include "household/inventaire.h"

namespace {

const QColor Bleu(0, 0, 255);
const QColor JauneClair(255, 255, 192);

// Unscaled widths of the schedule's columns, and of its totals row.
constexpr int LargeursÉchéancier[7] = {0, 700, 940, 1220, 1220, 1220, 1220};
// Indexes 2 to 5 have the widths of the same columns in the schedule, and the totals grid starts
// further right to make up for the number column. A width changed in one table has to change in
// the other for the totals to stay under their columns.
constexpr int LargeursTotaux[6] = {0, 0, 940, 1220, 1220, 1220};

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

// Widgets take QString, while the grids and m_f take byte arrays: depuisÉcran goes towards the
// bytes and versÉcran comes back.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The focus going to a list's popup or another window and coming back: the
// control is not left.
bool focusPassager(QEvent *e) {
  // The cast holds for focus events alone, so callers test the event type first. The popup test
  // also catches a focus change that carries another reason while a list is open.
  const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
  return r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget();
}

}  // namespace

EcranEmprunt::EcranEmprunt() : Ecran(9450, 6210) { construire(); }

EcranEmprunt::~EcranEmprunt() = default;

// The order counts: the chooser must exist before its label, combo and buttons join the arrays,
// every widget must exist before the common font size is applied, and AfficherFiche at the end
// walks the filled arrays.
void EcranEmprunt::construire() {
  const double f = Formes::facteurÉcran();
  // Starting point of 8 points times the screen factor, 12 for a factor of 1.5, and at least 1.
  // The measuring loop further down may lower it.
  m_taille = std::max(1, arrondi(8 * f));
  Formes::fondDe(this, JauneClair);
  setAutoFillBackground(true);
  barreTitre(QStringLiteral("Entrer ou modifier un emprunt"));
  margesBulle(90, 40, 180, 110);

  // The index decides how the label is treated later: AfficherFiche shows 1 to 9 with the sheet,
  // while 10 to 13 belong to the payment figures and appear on their own conditions.
  auto étiquette = [&](int i, const char *texte, double x, double y, double l = 2400) {
    auto *e = placer(new QLabel(QString::fromUtf8(texte)), x, y, l, 200);
    QFont g = e->font();
    g.setBold(true);
    e->setFont(g);
    Formes::texteDe(e, Bleu);
    Etiquette1.ajouter(i, e);
    return e;
  };

  // Through these functions the chooser saves, hides, loads and shows the loans without knowing
  // anything about them.
  ChoixFichier::Raccords r;
  // True as soon as a data file is open, whatever EmpruntsModifiés says.
  r.modifié = [] { return !état().NomFichier.isEmpty(); };
  // The pending sheet has to enter the register before the register is written, and the text in
  // memory can be dropped only after the write, when the flag tells whether it succeeded.
  r.enregistrer = [this] {
    if (sectionEnAttente(4)) VérifierFinal(Vérification::Silencieuse);
    EnregistrerEmprunts();
    garderSiNonEnregistré();
    m_f.ChoixModifié = false;
  };
  // Besides blanking and hiding the sheet, this gives Commande1(8) back to the chooser, since the
  // loan list may have borrowed it as "Choisir".
  r.masquer = [this] {
    garderSiNonEnregistré();
    m_f.ChoixModifié = false;
    NouvelleFiche();
    AfficherFiche(false, 1);
    placerChoisir(false);
  };
  // Row and record positions belong to the file loaded before, so they are reset to -1 before the
  // list is redrawn.
  r.lire = [this] {
    LireEmprunts();
    m_f.Liste.clear();
    m_f.LigneChoisie = -1;
    m_f.PositionEmprunt = -1;
    montrerListe();
  };
  // Drops the text whatever the flag says, unlike garderSiNonEnregistré.
  r.vider = [] { magasinEmprunts().TexteEmprunts.clear(); };
  r.afficher = [this] {
    // The chooser is left for the sheet, even when its focus went with the
    // create question and comes back to the description box alone.
    m_f.SaisieBloquée = false;
    AfficherFiche(true, 1);
    m_f.ListerEmprunts();
    // Row 0 goes with the blank sheet that NouvelleFiche shows next; montrerFeuille passes it on
    // to the combo.
    m_f.LigneChoisie = 0;
    m_f.DescriptionListée.clear();
    NouvelleFiche();
    Text1(0)->setFocus(Qt::OtherFocusReason);
  };
  r.bulle = [this] { AfficherBulle(20); };
  // One balloon serves every help text, so being visible is not enough: its index must be 20 as
  // well.
  r.bulleMontrée = [this] { return bulleVisible() && bulleAffichée() == 20; };
  r.cacherBulles = [this] { CacherBulle(); };
  // placerChoisir repeats 60, 760 and 2550 to put "Ouvrir" beside this combo. Move the combo and
  // those numbers must follow.
  m_choix = new ChoixFichier(this, 60, 560, 760, 2550, r);
  Etiquette1.ajouter(0, m_choix->Etiquette);
  ListeModifiable1.ajouter(0, m_choix->ListeModifiable1);

  // With ClickFocus the press takes the focus from the list being left, whose FocusOut writes or
  // loads its choice before the click reaches commande.
  auto bouton = [&](int i, const QString &légende, double x, double y, double l, double h) {
    auto *b = placer(new QPushButton(légende), x, y, l, h);
    b->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, b);
    return b;
  };
  bouton(0, QStringLiteral("Fermer"), 0, 250, 690, 250);
  bouton(1, QStringLiteral("Supprimer tout"), 730, 250, 1300, 250);
  aide(Commande1(0), 0);
  aide(Commande1(1), 1);

  étiquette(1, "Emprunts enregistrés (0)", 2720, 560);
  auto *prêts = placer(new QComboBox, 2720, 760, 2480, 300);
  ListeModifiable1.ajouter(1, prêts);
  étiquette(9, "Pays", 5300, 560, 1000);
  auto *pays = placer(new QComboBox, 5300, 760, 1640, 300);
  // The position is the value: m_f.Pays holds the combo's index, 0 for Canada and 1 for elsewhere,
  // so the order must not change.
  pays->addItems({QStringLiteral("Canada"), QStringLiteral("Hors Canada")});
  ListeModifiable1.ajouter(3, pays);

  // Label and box numbers drift apart because label 7 belongs to the frequency list: the rate is
  // box 5 under label 8.
  static const struct {
    int étiquette;
    const char *texte;
    double x, y, largeur;
  } boîtes[6] = {{2, "Description de l'emprunt", 60, 1100, 2550}, {3, "Institution prêteuse", 2720, 1100, 2250},
                 {4, "Numéro du compte", 5080, 1100, 1860},       {5, "Date de l'emprunt", 60, 1640, 1580},
                 {6, "Montant", 1750, 1640, 1430},                {8, "Taux des intérêts", 3300, 1640, 1540}};
  for (int i = 0; i < 6; ++i) {
    const auto &b = boîtes[i];
    étiquette(b.étiquette, b.texte, b.x, b.y, b.largeur);
    auto *t = placer(new QLineEdit, b.x, b.y + 200, b.largeur, 300);
    t->setObjectName(QStringLiteral("Text1_%1").arg(i));
    // One table of lengths serves both arrays: entries 0 to 5 for Text1, 6 and 7 for Text2.
    t->setMaxLength(LongueursBoîtesEmprunt[static_cast<size_t>(i)]);
    Text1.ajouter(i, t);
  }
  étiquette(7, "Période des paiements", 4960, 1640, 2000);
  auto *fréquences = placer(new QComboBox, 4960, 1840, 2000, 300);
  // m_f.Fréquence stores the index in this list, so the items have to keep the order of
  // FréquencesEmprunt().
  for (const FréquenceEmprunt &fr : FréquencesEmprunt()) fréquences->addItem(QString::fromUtf8(fr.légende));
  ListeModifiable1.ajouter(2, fréquences);
  for (int i = 1; i <= 3; ++i) ListeModifiable1(i)->setMaxVisibleItems(10);

  Frame1 = placer(new QGroupBox, 7080, 400, 2280, 1740);
  Frame1->setAutoFillBackground(true);
  Formes::fondDe(Frame1, JauneClair);
  // Qt moves a reparented widget to the corner of its new parent, so setParent comes before
  // déplacer, whose coordinates are relative to the frame. The widget handed in is the one
  // returned, which makes the callers' static_cast valid.
  auto dansCadre = [&](QWidget *w, double x, double y, double l, double h) {
    w->setParent(Frame1);
    déplacer(w, x, y, l, h);
    w->setFont(policeÉcran(8));
    return w;
  };
  auto *consigne = new QLabel(QStringLiteral("Écrire seulement une des informations ci-dessous."));
  consigne->setWordWrap(true);
  Label1.ajouter(0, static_cast<QLabel *>(dansCadre(consigne, 120, 120, 1960, 380)));
  auto bleuGras = [&](int i, const QString &texte, double y) {
    auto *l = static_cast<QLabel *>(dansCadre(new QLabel(texte), 120, y, 2000, 200));
    QFont g = l->font();
    g.setBold(true);
    l->setFont(g);
    Formes::texteDe(l, Bleu);
    Label1.ajouter(i, l);
  };
  bleuGras(1, QStringLiteral("Durée de l'emprunt"), 580);
  // Text2(0), the duration, has field code 7 and Text2(1), the payment, code 8; codes 6 and 9 are
  // the frequency and country lists.
  Text2.ajouter(0, static_cast<QLineEdit *>(dansCadre(new QLineEdit, 120, 780, 650, 300)));
  Label1.ajouter(2, static_cast<QLabel *>(dansCadre(new QLabel(QStringLiteral(" années")), 790, 820, 900, 200)));
  bleuGras(3, QStringLiteral("Montant d'un paiement"), 1180);
  Text2.ajouter(1, static_cast<QLineEdit *>(dansCadre(new QLineEdit, 120, 1380, 1300, 300)));
  for (int i = 0; i <= 1; ++i) {
    Text2(i)->setObjectName(QStringLiteral("Text2_%1").arg(i));
    Text2(i)->setMaxLength(LongueursBoîtesEmprunt[static_cast<size_t>(6 + i)]);
  }

  bouton(4, QStringLiteral("Calculer les soldes"), 7050, 2300, 2300, 280);
  {
    QFont g = Commande1(4)->font();
    g.setBold(true);
    Commande1(4)->setFont(g);
  }
  bouton(5, QStringLiteral("Entrer un autre emprunt"), 7050, 2620, 2300, 280);
  bouton(6, QStringLiteral("Supprimer cet emprunt"), 7050, 2940, 2300, 280);
  bouton(3, QStringLiteral("Imprimer"), 7050, 3260, 2300, 280);
  bouton(7, légendeAide(!paramètres().AideCachéeEmprunts), 7050, 3580, 2300, 280);
  // Joining the array makes clicks on the chooser's buttons arrive in commande under the numbers 8
  // to 12.
  for (int i = 8; i <= 12; ++i) Commande1.ajouter(i, m_choix->bouton(i));
  Commande1.surClic([this](int i) { commande(i); });

  // The schedule and its totals.
  auto *g = placer(new Grille, 60, 2200, 6830, 3640);
  g->setObjectName(QStringLiteral("Grille2_0"));
  g->setFont(policeÉcran(8));
  g->setCols(7);
  // The header and 17 blank rows are the resting state of the grid. Effacegrille compares with
  // this 18 and remettreGrilles restores it, so the three must agree.
  g->setRows(18);
  g->setScrollBars(Grille::BarreVerticale);
  static const char *const entêtes[7] = {"", "Numéro", "Date", "Paiement", "Capital", "Intérêts", "Solde"};
  for (int c = 0; c < 7; ++c) {
    g->setColWidth(c, arrondi(LargeursÉchéancier[c] * f));
    g->setTextMatrix(0, c, cp(entêtes[c]));
    g->setFixedAlignment(c, Grille::CentreCentre);
    LargeursColonnes[static_cast<size_t>(c)] = LargeursÉchéancier[c];
  }
  g->setColAlignment(1, Grille::CentreCentre);
  g->setColAlignment(2, Grille::GaucheCentre);
  g->setMouseTracking(true);
  g->installEventFilter(this);
  Grille2.ajouter(0, g);
  auto *t = placer(new Grille, 710, 5840, 4650, 300);
  t->setObjectName(QStringLiteral("Grille2_1"));
  t->setFont(policeÉcran(8));
  t->setCols(6);
  t->setRows(2);
  // Row 0 is flattened to nothing; the totals are written in row 1.
  t->setRowHeight(0, 0);
  t->setScrollBars(Grille::BarresAucune);
  for (int c = 0; c < 6; ++c) t->setColWidth(c, arrondi(LargeursTotaux[c] * f));
  // The row height read back is scaled like the column widths, so the sum is divided by f before
  // px is applied. With f at 1.5 and a row of 300, (300 + 150) / 1.5 gives 300.
  t->resize(t->width(), Formes::px((t->RowHeight(1) + 100 * f) / f));
  t->setMouseTracking(true);
  t->installEventFilter(this);
  Grille2.ajouter(1, t);
  connect(g, &Grille::MouseMove, this, [](int, int, int, int) { MoletteActive = -1; });
  connect(t, &Grille::MouseMove, this, [](int, int, int, int) { MoletteActive = -1; });

  // The payment labels, centred on x = 8200.
  étiquette(10, "Montant d'un paiement", 7000, 3900);
  étiquette(12, "", 7000, 4130);
  étiquette(11, "Nombre de paiements", 7000, 4500);
  étiquette(13, "", 7000, 4730);
  // Labels 10 and 12 wait for AffPaiement, 11 and 13 for a finished schedule.
  for (int i = 10; i <= 13; ++i) {
    Etiquette1(i)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Etiquette1(i)->hide();
  }
  for (int i : {12, 13}) Formes::texteDe(Etiquette1(i), Qt::black);

  // Fields: Enter (and Tab through the focus box) on each.
  champ(m_choix->ListeModifiable1, 0);
  champ(prêts, 1, 48);
  champ(fréquences, 2, 49);
  champ(pays, 3, 50);
  // The first number is the code entrée handles, the second the balloon in texteBulle. The date
  // box, Text1(3), gets 13 and 43, and entrée takes 10 off to find field code 3 again.
  for (int i = 0; i < 6; ++i) champ(Text1(i), 10 + i, 40 + i);
  for (int i = 0; i <= 1; ++i) champ(Text2(i), 20 + i, 46 + i);
  for (QComboBox *c : {m_choix->ListeModifiable1, prêts, fréquences, pays}) c->installEventFilter(this);
  // Qt emits activated for a choice by the user and not for setCurrentIndex, so montrerFeuille
  // does not come through here. 6 is the field code of the frequency, 9 that of the country.
  connect(fréquences, &QComboBox::activated, this, [this](int i) {
    if (!m_enCours) m_f.ChoixPris(6, i);
  });
  connect(pays, &QComboBox::activated, this, [this](int i) {
    if (!m_enCours) m_f.ChoixPris(9, i);
  });
  for (QLineEdit *b : Text1) b->installEventFilter(this);
  for (QLineEdit *b : Text2) b->installEventFilter(this);
  // The way back from the rules to the screen: m_f uses these to clear the grid, move the focus or
  // have the list redrawn. choisirEmprunt empties focusChamp for a moment, so m_f has to cope with
  // an empty one.
  m_f.raccords.Effacegrille = [this] { Effacegrille(); };
  m_f.raccords.AffPaiement = [this] { AffPaiement(); };
  m_f.raccords.bulleDate = [this] { AfficherBulle(43); };
  m_f.raccords.focusChamp = [this](int code) { focusChamp(code); };
  m_f.raccords.listeReconstruite = [this] { montrerListe(); };
  m_f.raccords.avis = montrerAvis;

  // The fonts found here can be wider than the one the layout was drawn for:
  // the size that fits the widest captions into their places.
  const std::tuple<const char *, bool, double> mesures[] = {{"Montant d'un paiement", true, 2100},
                                                            {"Date de l'emprunt", true, 1660},
                                                            {"Période des paiements", true, 2000},
                                                            {"2026-04-15", false, 880},
                                                            {"Calculer les soldes", true, 2200}};
  // Shrinks the size by one point until all five captions fit, and stops at 1 even if one still
  // does not.
  while (m_taille > 1) {
    bool tient = true;
    for (const auto &[texte, gras, largeur] : mesures) {
      QFont fo(Formes::police(), m_taille);
      fo.setBold(gras);
      // 15 twips make a pixel at 96 dpi, which puts both sides in the same unit. With f at 1, the
      // date may take 58 pixels (870 against 880) but not 59 (885).
      tient = tient && QFontMetrics(fo).horizontalAdvance(QString::fromUtf8(texte)) * 15 <= largeur * f;
    }
    if (tient) break;
    --m_taille;
  }
  // Only the size changes, since each widget's own font is copied and its bold kept. Etiquette2 is
  // left out because it carries the balloon text, which AfficherBulle sizes itself.
  for (QWidget *w : findChildren<QWidget *>()) {
    if (w == Label40 || w == Etiquette2) continue;
    QFont fo = w->font();
    fo.setPointSize(m_taille);
    w->setFont(fo);
  }
  {
    // This label was made by the chooser and not by the étiquette helper, so the bold blue look is
    // given here.
    QFont g = m_choix->Etiquette->font();
    g.setBold(true);
    m_choix->Etiquette->setFont(g);
    Formes::texteDe(m_choix->Etiquette, Bleu);
  }

  // No tab stops: Tab goes through the focus box, which replays Enter.
  for (QComboBox *c : {m_choix->ListeModifiable1, prêts, fréquences, pays}) c->setFocusPolicy(Qt::ClickFocus);
  for (QLineEdit *b : Text1) b->setFocusPolicy(Qt::ClickFocus);
  for (QLineEdit *b : Text2) b->setFocusPolicy(Qt::ClickFocus);
  g->setFocusPolicy(Qt::ClickFocus);
  t->setFocusPolicy(Qt::NoFocus);
  // The chooser's buttons show while its combo has the focus; a click that took the focus would
  // make them go away under the mouse.
  for (int i = 8; i <= 12; ++i) m_choix->bouton(i)->setFocusPolicy(Qt::NoFocus);

  WheelCtl1 = new WheelCtl(this, 26);
  WheelCtl1->relierGrille(g);
  setMouseTracking(true);
  // Lets eventFilter close a balloon when it is clicked.
  Image1->installEventFilter(this);
  AfficherFiche(false, 1);
}

// Chooses the opening view: the sheet with its list when a data file is open and could be read,
// the chooser alone otherwise.
void EcranEmprunt::aprèsChargement() {
  auto &é = état();
  auto &mg = magasins();
  // Without an open file nothing in memory belongs to anyone, so the inventory and the tables are
  // emptied along with the loans.
  if (é.NomFichier.isEmpty()) {
    magasinInventaire().TexteInventaire.clear();
    magasinEmprunts().TexteEmprunts.clear();
    EffaceTables();
  }
  BulleÀAfficher = -1;
  ChampActif = -1;
  magasinEmprunts().EmpruntsModifiés = false;
  m_f.ChoixModifié = m_f.SaisieBloquée = false;
  m_f.PositionEmprunt = -1;
  aideAutomatique(!paramètres().AideCachéeEmprunts);
  // Letting events through below can destroy the screen; the pointer then turns null and no member
  // may be touched.
  QPointer<EcranEmprunt> moi(this);
  bool ouvert = false;
  if (!é.NomFichier.isEmpty()) {
    LireEmprunts();
    // The name is tested a second time, after the load, together with the failure flag.
    ouvert = !mg.ÉchecOuverture && !é.NomFichier.isEmpty();
  }
  if (ouvert) {
    m_choix->montrerNom(é.NomFichier);
    AfficherFiche(true, 1);
    Text1(0)->setFocus(Qt::OtherFocusReason);
    Formes::laisserPasser();
    if (!moi || déchargé()) return;
    m_f.ListerEmprunts();
    m_f.LigneChoisie = 0;
    // The combo must stand on row 0 before lireFeuille, which takes LigneChoisie back from the
    // combo when both lists have the same length. AfficherEmprunt then loads that row.
    montrerListe();
    lireFeuille();
    m_f.AfficherEmprunt();
    montrerFeuille();
  } else {
    AfficherFiche(false, 1);
    magasinEmprunts().TexteEmprunts.clear();
    m_choix->montrerNom(QByteArray());
    m_choix->ListeModifiable1->setFocus(Qt::OtherFocusReason);
  }
  if (!moi || déchargé()) return;
  WheelCtl1->installer();
}

SaisieEnCours EcranEmprunt::saisieEnCours() const { return sectionEnAttente(4) ? SaisieEnCours::Fiche : SaisieEnCours::Aucune; }

void EcranEmprunt::garderSiNonEnregistré() {
  // A text whose write failed stays with its flag: its edits are not lost.
  if (!magasinEmprunts().EmpruntsModifiés) magasinEmprunts().TexteEmprunts.clear();
}

// The sheet goes into the register as it stands, nothing refused, before
// the register is written.
bool EcranEmprunt::validerSaisie() {
  VérifierFinal(Vérification::Silencieuse);
  return true;
}

// Raising m_arrêt makes a schedule still running stop at its next pass of events.
void EcranEmprunt::avantDéchargement() {
  m_arrêt = true;
  Ecran::avantDéchargement();
}

// ---------------------------------------------------------------------------
// The sheet and its boxes

void EcranEmprunt::lireFeuille() {
  for (int i = 0; i < 6; ++i) m_f.Text1[static_cast<size_t>(i)] = depuisÉcran(Text1(i)->text());
  // A date typed over is the user's.
  m_f.DateOfferte = valeurOfferte(Text1(3));
  for (int i = 0; i <= 1; ++i) m_f.Text2[static_cast<size_t>(i)] = depuisÉcran(Text2(i)->text());
  m_f.Fréquence = ListeModifiable1(2)->currentIndex();
  m_f.Pays = ListeModifiable1(3)->currentIndex();
  // isHidden tells whether the box itself was hidden, so the answer holds even while the window is
  // not on screen yet.
  m_f.FeuilleVisible = !Text1(0)->isHidden();
  m_f.ListeVisible = !ListeModifiable1(1)->isHidden();
  // With different counts the combo still shows an older list and its index means nothing for the
  // new one: with 3 items on screen and 4 in m_f.Liste, LigneChoisie stays as it is.
  if (ListeModifiable1(1)->count() == m_f.Liste.size()) m_f.LigneChoisie = ListeModifiable1(1)->currentIndex();
}

void EcranEmprunt::montrerFeuille() {
  m_synchro = true;
  for (int i = 0; i < 6; ++i) {
    const QString t = versÉcran(m_f.Text1[static_cast<size_t>(i)]);
    // An offered date goes through offrirValeur, to keep its mark as a suggestion, and only if the
    // text or the mark differs. Any other date loses the mark first and is then set as plain text.
    if (i == 3 && m_f.DateOfferte) {
      if (Text1(i)->text() != t || !valeurOfferte(Text1(i))) offrirValeur(Text1(i), t);
      continue;
    }
    if (i == 3) retirerOffre(Text1(i));
    // setText sends the caret to the end and clears the undo history, so a box that already shows
    // the right text is left alone.
    if (Text1(i)->text() != t) Text1(i)->setText(t);
  }
  for (int i = 0; i <= 1; ++i) {
    const QString t = versÉcran(m_f.Text2[static_cast<size_t>(i)]);
    if (Text2(i)->text() != t) Text2(i)->setText(t);
  }
  // A combo with no choice reads as -1 and comes back as 0; a value beyond the list comes back as
  // its last item.
  ListeModifiable1(2)->setCurrentIndex(std::clamp(m_f.Fréquence, 0, 8));
  ListeModifiable1(3)->setCurrentIndex(std::clamp(m_f.Pays, 0, 1));
  if (ListeModifiable1(1)->count() == m_f.Liste.size()) ListeModifiable1(1)->setCurrentIndex(m_f.LigneChoisie);
  m_synchro = false;
}

// Clearing the combo loses its current row, so the row is put back from m_f; -1 leaves nothing
// selected. An empty ÉtiquetteListe keeps the caption already there.
void EcranEmprunt::montrerListe() {
  QComboBox *l = ListeModifiable1(1);
  m_synchro = true;
  l->clear();
  for (const LigneListeEmprunt &ligne : m_f.Liste) l->addItem(versÉcran(ligne.texte));
  l->setCurrentIndex(m_f.LigneChoisie);
  m_synchro = false;
  if (!m_f.ÉtiquetteListe.isEmpty()) Etiquette1(1)->setText(versÉcran(m_f.ÉtiquetteListe));
}

// Codes 0 to 5 are Text1, 7 and 8 Text2. The list codes 6 and 9 find no box and do nothing.
void EcranEmprunt::focusChamp(int code) {
  QLineEdit *b = code <= 5 ? Text1(code) : code == 7 ? Text2(0) : code == 8 ? Text2(1) : nullptr;
  if (!b) return;
  // The box shows what the rules left in it before it takes the focus.
  if (code <= 5) b->setText(versÉcran(m_f.Text1[static_cast<size_t>(code)]));
  else b->setText(versÉcran(m_f.Text2[code == 7 ? 0 : 1]));
  if (b->isVisible()) {
    b->setFocus(Qt::OtherFocusReason);
    curseurAuBout(b);
  }
}

// premièreListe is 1 when the loan list follows the rest of the sheet and 2 when it must stay as
// it is, as when the user has just entered it.
void EcranEmprunt::AfficherFiche(bool visible, int premièreListe) {
  Frame1->setVisible(visible);
  for (int i = 1; i <= 9; ++i) Etiquette1(i)->setVisible(visible);
  for (QLineEdit *b : Text1) b->setVisible(visible);
  for (int i = premièreListe; i <= 3; ++i) ListeModifiable1(i)->setVisible(visible);
  for (Grille *g : Grille2) g->setVisible(visible);
  for (int i = 3; i <= 7; ++i) Commande1(i)->setVisible(visible);
  // Hidden whether the sheet comes or goes: the figures may belong to another loan until
  // AffPaiement or a new schedule shows them.
  for (int i = 10; i <= 13; ++i) Etiquette1(i)->hide();
  m_f.FeuilleVisible = visible;
  // Read back from the widget, since a premièreListe of 2 leaves the list untouched.
  m_f.ListeVisible = !ListeModifiable1(1)->isHidden();
}

void EcranEmprunt::remettreGrilles() {
  Grille *g = Grille2(0);
  // Cutting down to the header drops the schedule's rows, and growing again brings blank ones. The
  // totals grid gets the same treatment, from 1 row to 2.
  g->setRows(1);
  g->setRows(18);
  g->setRow(1);
  g->setCol(1);
  g->setTopRow(1);
  Grille *t = Grille2(1);
  t->setRows(1);
  t->setRows(2);
  Etiquette1(13)->clear();
  Etiquette1(11)->hide();
  Etiquette1(13)->hide();
}

// There is no lireFeuille here on purpose: what the boxes contain is to be lost, so the blank
// values in m_f simply overwrite it.
void EcranEmprunt::NouvelleFiche() {
  m_f.NouvelleFiche();
  remettreGrilles();
  montrerFeuille();
}

// Works from m_f as it stands, so the boxes must have been read first. An empty textePaiement
// means there is no payment to show, and both labels go.
void EcranEmprunt::AffPaiement() {
  const Paiements p = CalculPaiements(m_f, paramètres().DernierPays);
  const bool montré = !p.textePaiement.isEmpty();
  if (montré) Etiquette1(12)->setText(versÉcran(p.textePaiement));
  Etiquette1(10)->setVisible(montré);
  Etiquette1(12)->setVisible(montré);
}

void EcranEmprunt::Effacegrille() {
  if (m_enCours) return;  // the sheet is read-only meanwhile: nothing it shows has changed
  Grille *g = Grille2(0);
  // A current cell in the header holds a caption and would pass for a schedule in the test below.
  if (g->Row() == 0) g->setRow(1);
  // Both tests are needed. A schedule of 24 payments has 25 rows and is caught by the count, but
  // one of 17 payments has exactly 18 and only its filled cell gives it away.
  if (!g->TextMatrix(g->Row(), g->Col()).isEmpty() || g->Rows() != 18) remettreGrilles();
  // The count goes with the schedule, so that no printout shows a stale one.
  Etiquette1(13)->clear();
  Etiquette1(11)->hide();
  Etiquette1(13)->hide();
}

// The verdict is dropped. Code that must stop on a refusal calls m_f.VérifierFinal itself, between
// lireFeuille and montrerFeuille.
void EcranEmprunt::VérifierFinal(Vérification mode) {
  lireFeuille();
  m_f.VérifierFinal(mode);
  montrerFeuille();
}

// ---------------------------------------------------------------------------
// Lists and boxes

void EcranEmprunt::activerCommandes(bool oui) {
  // "Fermer" is button 0 and stays enabled, so a running schedule can be interrupted. The null
  // test covers 2, a number for which no button is made.
  for (int k = 1; k <= 7; ++k)
    if (QPushButton *b = Commande1(k)) b->setEnabled(oui);
}

// One button, Commande1(8), plays two parts: "Choisir" beside the loan list and "Ouvrir" beside
// the chooser. commande tells them apart by asking whether the chooser is active.
void EcranEmprunt::placerChoisir(bool prèsDesEmprunts) {
  QPushButton *b = Commande1(8);
  if (prèsDesEmprunts) {
    b->setText(QStringLiteral("Choisir"));
    // 2720 + 2480 + 20 puts it at 5220, just past the loan list. It overlaps the country list,
    // which starts at 5300, so it is raised above it.
    déplacer(b, 2720 + 2480 + 20, 760, 650, 270);
    b->show();
    b->raise();
  } else {
    b->setText(QStringLiteral("Ouvrir"));
    déplacer(b, 60 + 2550 + 20, 760, 650, 270);
    if (!m_choix->actif()) b->hide();
  }
}

void EcranEmprunt::écrireEnSilence() {
  // A hidden sheet has nothing to write, and a blocked one was already written when the list or
  // the chooser was entered.
  if (m_f.SaisieBloquée || Text1(0)->isHidden()) return;
  lireFeuille();
  // An empty new sheet claims no record.
  if (m_f.PositionEmprunt < 0 && Trim(m_f.Text1[0]).isEmpty()) return;
  auto &p = paramètres();
  // The defaults of the next new sheet stay the user's.
  const int fréquence = p.DernièreFréquence, pays = p.DernierPays;
  // Passing through the list is no edit by the user, so the flag and both defaults are put back
  // whatever VérifierFinal did to them.
  const bool gardé = magasinEmprunts().EmpruntsModifiés;
  m_f.VérifierFinal(Vérification::Silencieuse);
  magasinEmprunts().EmpruntsModifiés = gardé;
  p.DernièreFréquence = fréquence;
  p.DernierPays = pays;
  montrerFeuille();
}

// Turns the view over to the list: the sheet is written, typing blocked, everything but the list
// hidden and the boxes blanked. The writing must precede NouvelleFiche, which wipes what was
// typed.
void EcranEmprunt::focusListeEmprunts() {
  MoletteActive = 0;
  ChampActif = 1;
  // What was typed into the sheet is written before the list blocks the typing.
  écrireEnSilence();
  m_f.SaisieBloquée = true;
  lireFeuille();
  const bool gardé = magasinEmprunts().EmpruntsModifiés;
  m_f.VérifierFinal(Vérification::Silencieuse);
  magasinEmprunts().EmpruntsModifiés = gardé;
  // The check left the flag as it was, so a choice noted in ChoixModifié has to raise it here.
  if (m_f.ChoixModifié) magasinEmprunts().EmpruntsModifiés = true;
  AfficherFiche(false, 2);
  ListeModifiable1(1)->show();
  NouvelleFiche();
  // Arms choisirEmprunt, which does nothing without it.
  m_listeActive = true;
  placerChoisir(true);
}

// Loads the chosen row into the sheet. enPartant means the user left the list by clicking
// elsewhere: no events are let through and no focus is moved, because a focus change is already
// under way.
void EcranEmprunt::choisirEmprunt(bool enPartant) {
  if (!m_listeActive) return;
  // Cleared first, because hiding, showing and moving the focus can bring a FocusOut of the list
  // back here; one visit to the list gives one choice.
  m_listeActive = false;
  QPointer<EcranEmprunt> moi(this);
  // The row is noted before anything is redrawn and put into m_f after lireFeuille, which may set
  // LigneChoisie itself.
  const int ligne = ListeModifiable1(1)->currentIndex();
  CacherBulle();
  Commande1(8)->hide();
  AfficherFiche(true, 2);
  if (!enPartant) Formes::laisserPasser();
  if (!moi || déchargé()) return;
  lireFeuille();
  m_f.LigneChoisie = ligne;
  auto focus = m_f.raccords.focusChamp;
  if (enPartant) m_f.raccords.focusChamp = nullptr;  // the control clicked keeps the focus
  m_f.AfficherEmprunt();
  m_f.raccords.focusChamp = focus;
  montrerFeuille();
  if (enPartant) return;
  Formes::laisserPasser();
  if (!moi || déchargé()) return;
  ListeModifiable1(3)->setFocus(Qt::OtherFocusReason);
}

void EcranEmprunt::écrireEtAvancer(int code, bool enArrière) {
  // code: the sheet's field code.
  lireFeuille();
  // On a refusal the focus stays in the field, with whatever text the rules left in it.
  const bool accepté = m_f.EcrireChampEmprunt(code);
  montrerFeuille();
  if (!accepté) return;
  // Enter runs through codes 0 to 5, the frequency, the duration and the payment, then returns to
  // the description; the country also leads there. Going back moves one box at a time and stays
  // put at the description and at the duration.
  QLineEdit *suivant = nullptr;
  QWidget *autre = nullptr;
  if (code <= 5) {
    if (enArrière) suivant = code > 0 ? Text1(code - 1) : nullptr;
    else if (code < 5) suivant = Text1(code + 1);
    else autre = ListeModifiable1(2);
  } else if (code == 7) {
    if (!enArrière) suivant = Text2(1);
  } else if (code == 8) {
    if (enArrière) suivant = Text2(0);
    else autre = Text1(0);
  } else if (code == 6) {
    suivant = Text2(0);
  } else if (code == 9) {
    autre = Text1(0);
  }
  if (suivant) {
    suivant->setFocus(Qt::OtherFocusReason);
    curseurAuBout(suivant);
  } else if (autre) {
    autre->setFocus(Qt::OtherFocusReason);
  }
}

void EcranEmprunt::entrée(int code) {
  // Enter would change the values a running schedule is being made from.
  if (m_enCours) return;
  switch (code) {
    case 0: m_choix->commande(8); break;
    case 1: choisirEmprunt(); break;
    case 2: écrireEtAvancer(6, false); break;
    case 3: écrireEtAvancer(9, false); break;
    default:
      // Box codes become field codes: 10 to 15 give 0 to 5, 20 gives 7 and 21 gives 8.
      if (code >= 10 && code <= 15) écrireEtAvancer(code - 10, false);
      else if (code == 20 || code == 21) écrireEtAvancer(code == 20 ? 7 : 8, false);
      break;
  }
}

// Returning true swallows the key, false lets the box handle it. Keys that change the text raise
// EmpruntsModifiés on the way.
bool EcranEmprunt::toucheBoîte(QLineEdit *boîte, int code, QKeyEvent *k) {
  const int touche = k->key();
  if (touche == Qt::Key_Up) {
    écrireEtAvancer(code, true);
    return true;
  }
  if (touche == Qt::Key_Delete) {
    magasinEmprunts().EmpruntsModifiés = true;
    return false;
  }
  if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) return false;
  const QString t = k->text();
  if (t.isEmpty()) return false;  // caret moves
  unsigned char c = 0;
  // A character with no single-byte form is refused in the date and number boxes and left to the
  // box in the three text ones.
  if (t.size() != 1 || !octetDe(t[0].unicode(), c)) return code == 3 || code == 4 || code == 5 || code >= 7;
  if (c < 30) {
    // Backspace arrives as character 8 and alters the text; the other control characters pass
    // without touching the flag.
    if (c == 8) magasinEmprunts().EmpruntsModifiés = true;
    return false;
  }
  const auto &p = paramètres();
  // Ends up as 0 to refuse the key, unchanged to let the box insert it, or as another character to
  // insert in its place.
  int gardé = c;
  if (code == 3) {
    if (!std::isdigit(c) && c != '-') gardé = 0;
  } else if (code == 4 || code == 5 || code == 7 || code == 8) {
    if (!std::isdigit(c) && c != ',' && c != '.' && c != ' ') gardé = 0;
    const bool séparateur = c == ',' || c == '.';
    // A separator beside another is refused: in "12,5" that is with the caret at 2 or 3. Elsewhere
    // it becomes the user's decimal separator, in the duration box whatever the settings and in
    // the other number boxes when ChoixMilliers is 0, so a typed "." can come out as ",".
    if (gardé && séparateur) {
      const QString texte = boîte->text();
      const int pos = boîte->cursorPosition();
      auto estSép = [&](int i) { return i >= 0 && i < texte.size() && (texte[i] == ',' || texte[i] == '.'); };
      if (estSép(pos - 1) || estSép(pos)) gardé = 0;
      else if (code == 7 || p.ChoixMilliers == 0) gardé = static_cast<unsigned char>(p.SéparateurDécimal);
    }
  }
  if (!gardé) return true;
  magasinEmprunts().EmpruntsModifiés = true;
  if (gardé == c) return false;
  // insert respects the maximum length and replaces a selection, as typing would; the original key
  // is then swallowed so that it does not appear too.
  boîte->insert(QString(QChar(gardé)));
  return true;
}

// An editable combo receives its typing in an inner line edit, a separate object that the array
// does not know.
bool EcranEmprunt::contrôleDeFeuille(QObject *o) const {
  return Text1.indexDe(o) >= 0 || Text2.indexDe(o) >= 0 || ListeModifiable1.indexDe(o) >= 0 ||
         o == m_choix->ListeModifiable1->lineEdit();
}

// Read-only keeps the text legible, which disabling would grey out. The lists have no such state,
// so eventFilter swallows their keys, clicks and wheel during a run.
void EcranEmprunt::verrouillerFeuille(bool oui) {
  for (QLineEdit *b : Text1) b->setReadOnly(oui);
  for (QLineEdit *b : Text2) b->setReadOnly(oui);
}

bool EcranEmprunt::eventFilter(QObject *o, QEvent *e) {
  const QEvent::Type type = e->type();
  if (m_enCours && contrôleDeFeuille(o)) {
    // The sheet stays as the schedule reads it until the run ends.
    switch (type) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::InputMethod: return true;
      default: break;
    }
  }
  if (o == Image1 && type == QEvent::MouseButtonPress) {
    // Balloon 30 announces the calculation and stays until the run takes it down.
    if (bulleAffichée() != 30) CacherBulle();
    return true;
  }
  if (o == Grille2(0) && type == QEvent::Enter) MoletteActive = -1;
  if (const int l = ListeModifiable1.indexDe(o); l >= 0) {
    // Without the focusPassager test, opening the loan list's popup and coming back would count as
    // a new visit and blank the sheet again.
    if (type == QEvent::FocusIn && !focusPassager(e)) {
      MoletteActive = 0;
      if (l == 1) focusListeEmprunts();
      else if (l == 2 || l == 3) {
        ChampActif = l;
        m_f.SaisieBloquée = false;
        lireFeuille();
        AffPaiement();
      } else {
        // The chooser: the sheet's typing is written (silently) for its save, then blocked.
        écrireEnSilence();
        m_f.SaisieBloquée = true;
        if (m_f.ChoixModifié) magasinEmprunts().EmpruntsModifiés = true;
      }
    } else if (type == QEvent::FocusOut && !focusPassager(e)) {
      // Leaving a list lifts the block, and choisirEmprunt or the next box then works on an open
      // sheet.
      m_f.SaisieBloquée = false;
      const Qt::FocusReason raison = static_cast<QFocusEvent *>(e)->reason();
      // A Tab reaches the focus box, which replays Enter on the list.
      if (l == 1 && raison != Qt::TabFocusReason && raison != Qt::BacktabFocusReason) choisirEmprunt(true);
      else if ((l == 2 || l == 3) && !m_enCours && !déchargé() && ListeModifiable1(l)->isVisible()) {
        // A frequency or country is written on leaving its list. The verdict is not used, since
        // the focus has already gone elsewhere.
        lireFeuille();
        m_f.EcrireChampEmprunt(l == 2 ? 6 : 9);
        montrerFeuille();
      }
    } else if (type == QEvent::KeyPress && l >= 1) {
      auto *k = static_cast<QKeyEvent *>(e);
      const QString t = k->text();
      unsigned char c = 0;
      if (!t.isEmpty() && t.size() == 1 && octetDe(t[0].unicode(), c) && c >= 32) {
        if (c >= 160 && c <= 199) return true;
        if (ListeModifiable1(l)->currentText().size() >= 30) return true;
      }
    }
    return Ecran::eventFilter(o, e);
  }
  const int i = Text1.indexDe(o), j = Text2.indexDe(o);
  if (i >= 0 || j >= 0) {
    QLineEdit *b = static_cast<QLineEdit *>(o);
    const int code = i >= 0 ? i : 7 + j;
    if (type == QEvent::FocusIn) {
      m_f.TexteÀLEntrée = Trim(depuisÉcran(b->text()));
    } else if (type == QEvent::MouseButtonPress) {
      lireFeuille();
      AffPaiement();
    } else if (type == QEvent::KeyPress) {
      // The answer goes straight back to Qt, so key presses in the boxes do not reach
      // Ecran::eventFilter.
      return toucheBoîte(b, code, static_cast<QKeyEvent *>(e));
    }
  }
  return Ecran::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Commands

void EcranEmprunt::commande(int i) {
  auto &é = état();
  QPointer<EcranEmprunt> moi(this);
  CacherBulle();
  // Handled before the m_enCours test, so closing works during a run: m_arrêt stops the schedule,
  // the pending sheet enters the register and the register is saved. The return skips the common
  // ending, which needs a living screen.
  if (i == 0) {
    m_arrêt = true;
    if (sectionEnAttente(4)) VérifierFinal(Vérification::Silencieuse);
    EnregistrerEmprunts();
    garderSiNonEnregistré();
    FermerÉcranOuvert();
    return;
  }
  if (m_enCours && i >= 1 && i <= 7) return;
  // Lets the end of this function know whether this very click produced a schedule.
  m_soldesCalculés = false;
  switch (i) {
    case 1: {
      const int réponse =
          MsgBox(QStringLiteral("Vous êtes sur le point de détruire tous les emprunts") + FinLigne +
                     QStringLiteral("du fichier «") + versÉcran(é.NomFichier) + QStringLiteral("».") + FinLigne +
                     FinLigne + QStringLiteral("Désirez-vous supprimer TOUS ces emprunts?"),
                 vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
      // The question runs its own event loop, during which the screen may have been closed.
      if (!moi || déchargé()) return;
      if (réponse == vbYes) {
        NouvelleFiche();
        // An emptied register is a change to be saved like any other, so the flag goes up before
        // EnregistrerEmprunts.
        magasinEmprunts().EmpruntsModifiés = true;
        Formes::laisserPasser();
        if (!moi || déchargé()) return;
        magasinEmprunts().TexteEmprunts.clear();
        if (sectionEnAttente(4)) VérifierFinal(Vérification::Silencieuse);
        EnregistrerEmprunts();
        m_f.ListerEmprunts();
        m_f.LigneChoisie = 0;
        montrerListe();
        NouvelleFiche();
      }
      if (Text1(0)->isVisible()) Text1(0)->setFocus(Qt::OtherFocusReason);
      break;
    }
    case 3: Imprimer(); break;
    case 4: CalculerSoldes(); break;
    case 5: {
      lireFeuille();
      bool erreur = false;
      // The description decides. With one, the loan gets the full check and an error keeps the
      // sheet on screen; without one the record is blanked, and the list is rebuilt if it still
      // shows the old description.
      if (!Trim(m_f.Text1[0]).isEmpty()) {
        erreur = !m_f.VérifierFinal();
        montrerFeuille();
      } else {
        m_f.BlanchirFiche();
        if (!m_f.DescriptionListée.isEmpty()) {
          m_f.DescriptionListée.clear();
          m_f.ListerEmprunts();
        }
      }
      if (!erreur) {
        NouvelleFiche();
        Text1(0)->setFocus(Qt::OtherFocusReason);
      }
      break;
    }
    case 6: {
      lireFeuille();
      // Only a loan chosen from the list calls for a question; a sheet not yet recorded is
      // discarded at once.
      if (m_f.EmpruntChoisi()) {
        const int réponse = MsgBox(QStringLiteral("Désirez-vous supprimer l'emprunt") + FinLigne + QStringLiteral("«") +
                                       versÉcran(Trim(m_f.Text1[0])) + QStringLiteral("» ?"),
                                   vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
        if (!moi || déchargé()) return;
        if (réponse == vbYes) {
          m_f.RetirerFiche();
        } else {
          // The loan kept keeps what was typed into it, as "Entrer un autre emprunt" writes it.
          const bool accepté = m_f.VérifierFinal();
          montrerFeuille();
          // This leaves the switch but not the function: the refused sheet stays on screen and the
          // common ending still runs.
          if (!accepté) break;
        }
      } else {
        m_f.RetirerFiche();
      }
      magasinEmprunts().EmpruntsModifiés = true;
      m_f.ListerEmprunts();
      NouvelleFiche();
      Text1(0)->setFocus(Qt::OtherFocusReason);
      break;
    }
    case 7: {
      auto &a = paramètres().AideCachéeEmprunts;
      // The setting means "hidden" and toggles between 0 and -1, hence !a wherever the help being
      // on is meant.
      a = a ? 0 : -1;
      aideAutomatique(!a);
      Commande1(7)->setText(légendeAide(!a));
      Text1(0)->setFocus(Qt::OtherFocusReason);
      break;
    }
    case 8:
      if (m_choix->actif()) m_choix->commande(8);
      else choisirEmprunt();
      break;
    case 9:
    case 10:
    case 11:
    case 12: m_choix->commande(i); break;
    default: break;
  }
  if (!moi || déchargé()) return;
  CacherBulle();
  // Undoes the disabling by CalculerSoldes, whose early returns leave the buttons off.
  activerCommandes(true);
  Formes::laisserPasser();
  if (!moi || déchargé()) return;
  // Comes last, after the waiting events, so that none of them takes the focus away from the new
  // schedule.
  if (m_soldesCalculés) Grille2(0)->setFocus(Qt::OtherFocusReason);
}

void EcranEmprunt::CalculerSoldes() {
  QPointer<EcranEmprunt> moi(this);
  lireFeuille();
  // Silently does nothing unless amount and rate are at least 1 and a duration or a payment is
  // given.
  if (NombreSimple(m_f.Text1[4]) < 1 || NombreSimple(m_f.Text1[5]) < 1 ||
      (m_f.Text2[0].isEmpty() && m_f.Text2[1].isEmpty()))
    return;
  activerCommandes(false);
  if (!m_f.VérifierFinal()) {
    montrerFeuille();
    Formes::laisserPasser();
    return;
  }
  montrerFeuille();
  Grille *g = Grille2(0), *t = Grille2(1);
  // Hidden grids are not repainted for each row added. Every way out that keeps the screen in use
  // has to show them again or leave them hidden deliberately.
  g->hide();
  t->hide();
  AfficherBulle(30);
  // Paints the balloon at once; the work that follows would otherwise hold the painting back until
  // events are next let through.
  Image1->repaint();
  const Paiements p = CalculPaiements(m_f, paramètres().DernierPays);
  // Leaves the header alone, because the loop adds each payment after the last row.
  g->setRows(1);
  Échéancier é(p);
  if (é.paiementInsuffisant()) {
    MsgBox(QStringLiteral("Le montant des paiements (") + versÉcran(p.textePaiement) +
               QStringLiteral(") est plus petit que celui des intérêts à payer à chaque remboursement.") + FinLigne +
               FinLigne + QStringLiteral("Augmenter le montant du paiement."),
           vbExclamation, TitreMessage);
    if (!moi || déchargé()) return;
  }
  // With no schedule to draw, the blank grids come back in place of the ones hidden above.
  if (é.paiementInsuffisant() || p.nombre <= 0) {
    CacherBulle();
    remettreGrilles();
    g->show();
    t->show();
    return;
  }
  // The count of saves is noted here; a different count after a pass of events means the loans
  // were saved underneath the run.
  const quint32 appels = magasinEmprunts().AppelsEnregistrerEmprunts;
  // Raised before the first pass of events, so that no key or click can alter the sheet in
  // between. Every exit on a living screen must lower it again, or the sheet stays frozen.
  m_enCours = true;
  m_arrêt = false;
  verrouillerFeuille(true);
  RangéeÉchéancier r;
  // The events are let through every sixteen rows, not every row.
  int rangéesAjoutées = 0;
  while (é.suivant(r)) {
    const int rangée = g->Rows();
    g->setRows(rangée + 1);
    g->setTextMatrix(rangée, 1, QByteArray::number(r.numéro));
    g->setTextMatrix(rangée, 2, r.date);
    g->setTextMatrix(rangée, 3, r.paiement);
    g->setTextMatrix(rangée, 4, r.capital);
    g->setTextMatrix(rangée, 5, r.intérêts);
    g->setTextMatrix(rangée, 6, r.solde);
    if (++rangéesAjoutées % 16 != 0) continue;
    Formes::laisserPasser();
    // The object is gone, so not even m_enCours may be reset.
    if (!moi) return;
    if (déchargé() || m_arrêt) {
      m_enCours = false;
      return;
    }
    if (magasinEmprunts().AppelsEnregistrerEmprunts != appels) {
      // The loans were saved while the schedule ran.
      m_enCours = false;
      verrouillerFeuille(false);
      FermerÉcrans(0);
      return;
    }
  }
  m_enCours = false;
  verrouillerFeuille(false);
  if (é.échoué()) return;  // the grids stay hidden
  if (é.rangées() > 0) {
    Etiquette1(13)->setText(versÉcran(ÉtiquetteNombrePaiements(é.rangées(), p.parAn)));
    Etiquette1(11)->show();
    Etiquette1(13)->show();
  }
  t->setTextMatrix(1, 2, "    Total");
  t->setTextMatrix(1, 3, MontantTotal(é.totalPaiements()));
  t->setTextMatrix(1, 4, MontantTotal(é.totalCapital()));
  t->setTextMatrix(1, 5, MontantTotal(é.totalIntérêts()));
  CacherBulle();
  g->show();
  t->show();
  g->setRow(1);
  g->setCol(1);
  g->setTopRow(1);
  m_soldesCalculés = true;
}

// ---------------------------------------------------------------------------
// Balloons

void EcranEmprunt::AfficherBulle(int index) {
  // Help for a field must not replace the calculation notice while it is up.
  if (bulleVisible() && bulleAffichée() == 30 && index != 30) return;
  // 40 to 50 are the field balloons, silenced when the user hides the help. 43 still shows because
  // the rules call for it through bulleDate.
  if (index >= 40 && index <= 50 && paramètres().AideCachéeEmprunts && index != 43) return;
  Ecran::AfficherBulle(index);
  if (!bulleVisible()) return;
  if (index == 30) {
    Etiquette2->setFont(policeÉcran(12, true, true));
    Etiquette2->adjustSize();
    // The notice has a larger font than the other balloons, so the frame is fitted to the text
    // again before it is centred on 3400.
    Image1->resize(Etiquette2->width() + Formes::px(180), Etiquette2->height() + Formes::px(110));
    poserBulle(Image1, {Formes::px(3400) - Image1->width() / 2, Formes::px(3200)});
  } else if (index >= 40 && index <= 50) {
    Image1->resize(Image1->width(), Image1->height() + Formes::px(40));
    // Field balloons sit in the bottom right corner, measured from their final size, which is why
    // the height is adjusted first.
    poserBulle(Image1, {width() - Formes::px(100) - Image1->width(), height() - Formes::px(200) - Image1->height()});
  }
}

QString EcranEmprunt::texteBulle(int index) const {
  // The examples follow the user's setting, so the rate reads 9,25 or 9.25.
  const QString d(QChar::fromLatin1(paramètres().SéparateurDécimal));
  switch (index) {
    case 0: return TexteFermer;
    case 1: return QStringLiteral("Détruire tous les emprunts/du fichier actif.");
    case 20:
      return QStringLiteral(
          "Pour créer un fichier,/écrire son nom et cliquer/sur le bouton «Ouvrir».//Pour ouvrir, renommer ou "
          "supprimer/un fichier, cliquer sur la flèche/qui descend vers le bas,/choisir un nom dans la liste "
          "et/appuyer sur le bouton «Ouvrir»,/«Renommer» ou «Supprimer».//En cliquant sur le bouton «Nouveau»,/vous "
          "effacez la ligne afin d'y écrire/un nouveau fichier.//Le nom du fichier pourrait être/celui de "
          "l'emprunteur.");
    case 30: return QStringLiteral("Calcul de chacun des paiements");
    case 40:
      return QStringLiteral("Écrire le but de votre emprunt.//Si cette fenêtre est vide, cet/emprunt ne sera pas "
                            "enregistré.");
    case 41: return QStringLiteral("Indiquer le nom de l'entreprise/qui vous a prêté cet argent.");
    case 42: return QStringLiteral("Écrire les lettres et les/chiffres qui identifient ce prêt.");
    case 43: return QStringLiteral("Indiquer la date du prêt./Exemple : 2000-09-25");
    case 44: return QStringLiteral("Écrire le montant de ce prêt./Ce nombre doit être supérieur/à 199.");
    case 45: return QStringLiteral("Indiquer le taux en pourcent./Exemple : 9") + d + QStringLiteral("25");
    case 46:
      // Fractions of a year rounded to two decimals: 4 months is 0.33 and a bit, shown as 0.34,
      // and 0.34 × 12 = 4.08 comes back to 4.
      return QStringLiteral("La durée du prêt doit se situer/entre 3 mois et 40 ans./0") + d +
             QStringLiteral("25 = 3 mois;    0") + d + QStringLiteral("34 = 4 mois /0") + d +
             QStringLiteral("42 = 5 mois;    0") + d + QStringLiteral("5 = 6 mois /0") + d +
             QStringLiteral("59 = 7 mois;    0") + d + QStringLiteral("67 = 8 mois");
    case 47: return QStringLiteral("Indiquer le montant de/chaque remboursement.");
    case 48:
      return QStringLiteral("Choisir l'emprunt que vous/désirez afficher./La suite de trait présentera/une fiche "
                            "vide.");
    case 49: return QStringLiteral("Indiquer la fréquence des/remboursements.");
    case 50:
      return QStringLiteral("Indiquer si ce prêt est canadien./Au Canada, le calcul des/intérêts est différent.");
    default: return {};
  }
}

QPoint EcranEmprunt::placeBulle(int index) const {
  // Only the chooser's help is placed here, near the right end of its combo. AfficherBulle moves
  // 30 and 40 to 50 itself once they are shown.
  if (index == 20) {
    const QComboBox *c = m_choix->ListeModifiable1;
    return {c->x() + c->width() - Formes::px(50), c->y() + Formes::px(580)};
  }
  return Ecran::placeBulle(index);
}

// ---------------------------------------------------------------------------

void enregistrerÉcranEmprunt() {
  // Links the name "emprunt" to a function that makes a new screen at each call, so this must run
  // before a screen is asked for by that name.
  enregistrerÉcran(QStringLiteral("emprunt"), [] { return new EcranEmprunt; });
}

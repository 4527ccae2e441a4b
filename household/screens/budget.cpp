/*
 * Runs the budget entry screen: it shows one year's items for one operation in a grid, and a
 * single line editor floats over the cell being typed. RemplirGrilleBudget rebuilds the display
 * from the checked options, sorts and computes the year's block, then places the editor.
 * vérifiechang19 is the way back: it writes the typed text into the block and recomputes. It
 * relies on LigneÉditée, ColonneÉditée, Opération and MoisAffiché as they were when the editor was
 * placed, so it must run before these change or the editor is hidden.
 */
#include "household/screens/budget.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "household/editionbudget.h"
#include "household/screens/bilanbud.h"
#include "household/screens/choixfichier.h"
#include "household/screens/rapportremplacant.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "household/budget.h"
#include "portfolio/fichierportefeuille.h"

namespace {

const QColor BleuEntête(0, 0, 192);
const QColor CouleurAlternée(192, 255, 255);
const QColor JauneBulle(255, 255, 192);

// Grid cells take the byte text that depuisÉcran gives, while the literals here are UTF-8, so
// accented captions go through this function. Plain ASCII captions can be passed directly.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The first three blocks are the ones searched by year and edited here, hence the calls to
// first(3). Emptying the budget clears all six.
std::span<QByteArray> blocsBudget() { return {BlocsRevenus().data(), 6}; }

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

}  // namespace

EcranBudget::EcranBudget() : Ecran(9480, 6000) {
  // With no data file open, the core's tables go.
  if (état().NomFichier.isEmpty()) EffaceTables();
  construire();
}

EcranBudget::~EcranBudget() = default;

// Centres the screen across the zone but places it above the middle: with 400 pixels of spare
// height and a factor of 1, the top is 400 / 2 * 0.4 = 80. A zone smaller than the screen gives 0,
// which keeps the upper left corner in view.
QPoint EcranBudget::position(const QSize &zone) const {
  const double haut = (zone.height() - height()) / 2.0 * 0.4 * Formes::facteurÉcran();
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, static_cast<int>(haut))};
}

// The order matters: the font size is settled before the controls that use it, and the closing
// MasquerÉcran() touches both grids, the editor, the buttons and the frames, which must all exist
// by then.
void EcranBudget::construire() {
  const double f = Formes::facteurÉcran();
  barreTitre(QStringLiteral("Budget"));

  // The font size that keeps "Noms des fichiers" within 195 twips.
  TailleCaractères = std::max(1, arrondi(8 * f));
  // The widest captions must fit their controls too: the fonts found here
  // can be wider than the one the layout was drawn for.
  const std::pair<const char *, int> légendes[] = {{"Dépenses prévues (pour l'année)", 2550 - 300},
                                                   {"Bilan de l'actif", 1130 - 90},
                                                   {"Le total des dépenses", 1700 - 60},
                                                   {"Déplacer ou supprimer des items", 2520 - 90}};
  while (TailleCaractères > 1) {
    const QFontMetrics m(QFont(Formes::police(), TailleCaractères));
    bool tient = m.height() * 15 <= 195 * f;
    for (const auto &[texte, largeur] : légendes)
      tient = tient && m.horizontalAdvance(QString::fromUtf8(texte)) * 15 <= largeur * f;
    if (tient) break;
    --TailleCaractères;
  }
  QFont police(Formes::police(), TailleCaractères);
  auto avecPolice = [&](QWidget *w) {
    w->setFont(police);
    return w;
  };

  // ChoixFichier handles the file itself and reaches the budget through these functions, which
  // capture the screen and so rely on it being alive.
  ChoixFichier::Raccords r;
  r.modifié = [] { return magasinBudget().BudgetModifié; };
  // The cell being typed and any other pending entry go into the budget first; saving before that
  // would write the old values.
  r.enregistrer = [this] {
    vérifiechang19();
    validerSiSaisie();
    EnregistrerBudget();
  };
  r.masquer = [this] { MasquerÉcran(); };
  r.lire = [] { LireBudget(); };
  r.vider = [] {
    for (QByteArray &b : blocsBudget()) b.clear();
  };
  // The three year blocks are made ready around the current year before the grid looks for the
  // chosen one, the same order as in aprèsChargement().
  r.afficher = [this] {
    AssurerAnnéesBudget(blocsBudget().first(3), aujourdhui().year());
    RemplirGrilleBudget();
  };
  r.bulle = [this] { AfficherBulle(0); };
  r.bulleMontrée = [this] { return bulleVisible() && bulleAffichée() == 0; };
  r.cacherBulles = [this] {
    CacherBulle();
    cacherBulleMois();
  };
  m_choix = new ChoixFichier(this, 60, 650, 870, 2600, r);
  Etiquette1.ajouter(0, m_choix->Etiquette);
  avecPolice(m_choix->Etiquette);
  avecPolice(m_choix->ListeModifiable1);

  // Command bar.
  auto bouton = [&](int i, const QString &légende, double x, double y, double l, double h) {
    auto *b = placer(new QPushButton(légende), x, y, l, h);
    avecPolice(b);
    // Tab does not stop on these buttons; they take the focus by a click.
    b->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, b);
    return b;
  };
  bouton(0, QStringLiteral("Fermer"), 0, 250, 650, 240);
  bouton(1, QStringLiteral("Bilan de l'actif"), 680, 250, 1130, 240);
  bouton(2, QStringLiteral("Bilan des budgets"), 7850, 250, 1440, 240);
  bouton(7, QStringLiteral("Recréer le budget de l'année"), 5130, 250, 2680, 240);
  // These five buttons are made by m_choix but join the same array, so that the click handler and
  // the hiding loops cover them. commande() hands their clicks back to m_choix.
  for (int i = 8; i <= 12; ++i) {
    avecPolice(m_choix->bouton(i));
    Commande1.ajouter(i, m_choix->bouton(i));
  }
  bouton(13, QStringLiteral("Déplacer ou supprimer des items"), 50, 4330, 2520, 240);
  static const char *const flèches[] = {"<<", "<", ">", ">>"};
  // The left position 0 is provisional: placerBoutonsMois() moves the arrows under the month's
  // column, whose place depends on the operation.
  for (int i = 14; i <= 17; ++i) bouton(i, QString::fromUtf8(flèches[i - 14]), 0, 4330, 300, 240);
  bouton(18, légendeAide(!paramètres().AideCachéeBudget), 8040, 4330, 1200, 240);
  bouton(19, QStringLiteral("Répéter un revenu"), 6240, 4330, 1760, 240);
  // Balloon numbers are 20 plus the button's number, here 20, 21, 22 and 27. The mouse handlers
  // rely on this when they hide balloons 20 to 30 as the pointer leaves the buttons.
  for (int i : {0, 1, 2, 7}) aide(Commande1(i), 20 + i);
  Commande1.surClic([this](int i) { commande(i); });

  // Month buttons: "Ms Sans Serif" bold, else "«" and "»" in the screen font.
  QFont fMois(Polices()[2], TailleCaractères);
  fMois.setBold(true);
  // Qt silently replaces a missing font, and QFontInfo names the one really chosen. A different
  // name therefore means the family is absent, and the two double arrows take the other signs.
  m_policeMois = QFontInfo(fMois).family().compare(Polices()[2], Qt::CaseInsensitive) == 0;
  for (int i = 14; i <= 17; ++i) {
    QFont fi = fMois;
    if (!m_policeMois && (i == 14 || i == 17)) {
      Commande1(i)->setText(i == 14 ? QStringLiteral("«") : QStringLiteral("»"));
      fi = QFont(Formes::police());
      fi.setPointSize(std::max(1, arrondi(10 * Formes::facteurPixel())));
      fi.setBold(true);
    }
    Commande1(i)->setFont(fi);
  }
  // The month arrows show the target month. Buttons 7, 8, 9 and 18 leave that balloon as it is,
  // and the others hide it.
  Commande1.surSurvol([this](int i) {
    if (i >= 14 && i <= 17) survolMois(i);
    else if (i >= 3 && i <= 9) {
    } else if (i != 18) cacherBulleMois();
  });

  // Years and operations.
  auto *années = Frame1.ajouter(0, placer(new QGroupBox(QStringLiteral("Années")), 2760, 560, 1000, 980));
  auto *opérations = Frame1.ajouter(1, placer(new QGroupBox(QStringLiteral("Opérations")), 3860, 560, 5420, 980));
  for (QWidget *w : {static_cast<QWidget *>(années), static_cast<QWidget *>(opérations)}) {
    avecPolice(w);
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // The buttons carry last year, this year and next year. annéeChoisie() reads the year back from
  // the caption, so the caption must stay a bare number.
  const int Y = aujourdhui().year();
  for (int k = 0; k < 3; ++k) {
    auto *o = new QRadioButton(QString::number(Y - 1 + k), années);
    déplacer(o, 150, 230 + 240 * k, 800, 230);
    Option1.ajouter(k, o);
  }
  static const char *const libellés[] = {"Revenus réels",      "Revenus prévus (pour l'année)",
                                         "Revenus prévus (par mois)", "Dépenses réelles",
                                         "Dépenses prévues (pour l'année)", "Dépenses prévues (par mois)"};
  // The index in Option1 is also the operation's number, 3 to 8, used throughout the calculations
  // and saved as the last mode. Revenues fill the left column and expenses the right: k = 4
  // becomes option 7 at 2760, 470.
  for (int k = 0; k < 6; ++k) {
    auto *o = new QRadioButton(QString::fromUtf8(libellés[k]), opérations);
    déplacer(o, k < 3 ? 150 : 2760, 230 + 240 * (k % 3), 2550, 230);
    Option1.ajouter(3 + k, o);
  }
  for (QRadioButton *o : Option1) {
    avecPolice(o);
    o->setMouseTracking(true);
    o->installEventFilter(this);
  }
  // A mouse choice is already made on the press, in eventFilter(). This runs on the release and
  // takes away the editor that the refill has just placed.
  Option1.surSignal(&QRadioButton::clicked, [this](int, bool) {
    // A plain click (the arrow keys too) only commits the pending edit.
    cacherPanneaux();
    if (magasinBudget().BudgetModifié) vérifiechang19();
    cacherÉditeur();
  });

  // Items grid.
  Grille2 = placer(new Grille, 60, 1590, 9300, 2710);
  Grille2->setObjectName(QStringLiteral("Grille2"));
  Grille2->setFont(police);
  Grille2->setCols(7);
  // Row 0 is the header and rows 1 to 50 hold the items. CaseLigne and LettreLigne are indexed by
  // these same row numbers.
  Grille2->setRows(51);
  Grille2->setFixedCols(1);
  // Sized to its columns: only the rows scroll.
  Grille2->setScrollBars(Grille::BarreVerticale);
  Grille2->setRowHeight(0, arrondi(450 * f));
  for (int c = 1; c <= 6; ++c) Grille2->setFixedAlignment(c, Grille::CentreHaut);
  Grille2->setColAlignment(1, Grille::GaucheCentre);
  for (int c = 2; c <= 6; ++c) Grille2->setColAlignment(c, Grille::DroiteCentre);
  Grille2->setMouseTracking(true);
  Grille2->installEventFilter(this);
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int, int) {
    MoletteActive = -1;
    cacherBulleMois();
    if (bulleAffichée() >= 20 && bulleAffichée() <= 30) CacherBulle();
  });
  // The editor floats over one cell and would stay behind when the rows move, so a modified text
  // is committed and the editor hidden. The current row is then brought down to the first visible
  // one if it has scrolled off the top.
  connect(Grille2, &Grille::Scroll, this, [this] {
    if (magasinBudget().BudgetModifié) vérifiechang19();
    cacherÉditeur();
    if (Grille2->Row() < Grille2->TopRow()) Grille2->setRow(Grille2->TopRow());
  });

  connect(Grille2, &Grille::SelChange, this, [this] {
    LigneChoisie = Grille2->Row();
    ColonneChoisie = Grille2->Col();
  });
  connect(Grille2, &Grille::Click, this, [this] { cliquerGrille(); });

  // The cell editor.
  Texte2 = new QLineEdit(this);
  Texte2->setObjectName(QStringLiteral("Texte2"));
  Texte2->setFrame(false);
  Texte2->setFont(police);
  Texte2->hide();
  Texte2->installEventFilter(this);
  // textEdited is sent for typing and not for setText(), so the correction below does not call
  // itself. setText() moves the caret to the end, which is why its position is saved and put back.
  connect(Texte2, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (ColonneÉditée != 2) return;
    const QString corrigé = versÉcran(CorrigerSéparateurs(depuisÉcran(t)));
    if (corrigé == t) return;
    const int curseur = Texte2->cursorPosition();
    Texte2->setText(corrigé);
    Texte2->setCursorPosition(curseur);
  });

  // Totals grid.
  grille3 = placer(new Grille, 60, 4640, 5560, 1230);
  grille3->setObjectName(QStringLiteral("grille3"));
  grille3->setFont(police);
  grille3->setRows(4);
  grille3->setCols(5);
  grille3->setFixedCols(1);
  grille3->setRowHeight(0, arrondi(450 * f));
  for (int c = 1; c <= 4; ++c) grille3->setFixedAlignment(c, Grille::CentreHaut);
  grille3->setColAlignment(1, Grille::GaucheCentre);
  for (int c = 2; c <= 4; ++c) grille3->setColAlignment(c, Grille::DroiteCentre);
  static const int largeurs3[] = {0, 1700, 1300, 1400, 1100};
  for (int c = 0; c < 5; ++c) grille3->setColWidth(c, arrondi(largeurs3[c] * f));
  grille3->setTextMatrix(1, 1, "Le total des revenus");
  grille3->setTextMatrix(2, 1, cp("Le total des dépenses"));
  grille3->setTextMatrix(3, 1, cp("La différence"));
  grille3->setTextMatrix(0, 4, cp("La différence"));
  for (int c = 1; c <= 4; ++c) grille3->setCellForeColor(0, c, BleuEntête);
  grille3->setScrollBars(Grille::BarresAucune);
  // Just large enough for its cells, and 60 twips beyond.
  {
    // Each cell counts 15 twips more than its size. With f = 1 the columns give 1700 + 1300 + 1400
    // + 1100 + 5 * 15 = 5575, and 5635 with the margin. The cell sizes already include f, so the
    // sum is divided by it before px().
    int l = 0, h = 0;
    for (int c = 0; c < 5; ++c) l += grille3->ColWidth(c) + 15;
    for (int r = 0; r < 4; ++r) h += grille3->RowHeight(r) + 15;
    grille3->resize(Formes::px((l + 60 * f) / f), Formes::px((h + 60 * f) / f));
  }
  grille3->setMouseTracking(true);
  grille3->installEventFilter(this);
  connect(grille3, &Grille::MouseMove, this, [this](int, int, int, int) {
    MoletteActive = 0;
    cacherBulleMois();
    if (bulleAffichée() >= 20 && bulleAffichée() <= 30) CacherBulle();
  });
  connect(grille3, &Grille::Click, this, [this] { cliquerFond(); });

  // The month balloon Image1(1).
  Image1Mois = new QFrame(this);
  Image1Mois->setFrameShape(QFrame::Box);
  Image1Mois->setAutoFillBackground(true);
  Formes::fondDe(Image1Mois, JauneBulle);
  Etiquette2Mois = new QLabel(Image1Mois);
  QFont gras = police;
  gras.setBold(true);
  Etiquette2Mois->setFont(gras);
  Image1Mois->hide();
  Image1Mois->installEventFilter(this);
  Etiquette2Mois->installEventFilter(this);

  construireRépétition(police);
  construireItems(police);

  // The standing help beside the narrow grids.
  auto *aideFixe = placer(new QLabel(QStringLiteral("Pour modifier ou ajouter un item,\r\ncliquer dans la colonne de "
                                                   "gauche.\r\nPour modifier la position d'un item ou\r\nle supprimer, "
                                                   "cliquer sur le bouton\r\n«Déplacer ou supprimer des items».\r\n\r\n"
                                                   "Le tableau peut contenir 50 items.")),
                          6300, 2250, 3100, 1500);
  aideFixe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  aideFixe->setFont(police);
  Formes::texteDe(aideFixe, Qt::black);
  aideFixe->hide();
  Etiquette1.ajouter(2, aideFixe);

  champ(m_choix->ListeModifiable1, 0);
  WheelCtl1 = new WheelCtl(this, 19);
  WheelCtl1->relierGrille(Grille2);
  setMouseTracking(true);
  MasquerÉcran();
}

// The cell being typed goes into the budget before it is written.
SaisieEnCours EcranBudget::saisieEnCours() const { return sectionEnAttente(3) ? SaisieEnCours::Fiche : SaisieEnCours::Aucune; }

// There is no failure to report to the caller: vérifiechang19 shows its own message when it
// refuses an amount.
bool EcranBudget::validerSaisie() {
  vérifiechang19();
  return true;
}

void EcranBudget::aprèsChargement() {
  auto &é = état();
  auto &mg = magasins();
  BulleÀAfficher = -1;
  ChampActif = -1;
  MoisAffiché = aujourdhui().month();
  magasinBudget().BudgetModifié = false;
  magasinPortefeuille().PortefeuilleModifié = false;

  // The budget report comes with its own screen.
  Commande1(2)->setEnabled(écranEnregistré(QStringLiteral("bilanbud")));
  // The options are set before the fill because RemplirGrilleBudget() reads the year and the
  // operation from them. Option 1 is the current year, and a saved mode that is not an operation
  // falls back to 4.
  Option1(1)->setChecked(true);
  int mode = paramètres().DernierModeBudget;
  if (!OpérationValide(mode)) mode = 4;
  Option1(mode)->setChecked(true);

  bool ouvert = false;
  if (!é.NomFichier.isEmpty()) {
    // Section 3 is the budget, read here only if it is not the one loaded. The conditions are
    // tested again after reading, since a load can fail. In that case the grids stay hidden, as
    // construire() left them, and the focus goes to the file name.
    if (é.SectionChargée != 3) LireBudget();
    ouvert = !mg.ÉchecOuverture && !é.NomFichier.isEmpty() && é.SectionChargée == 3;
  }
  if (ouvert) {
    AssurerAnnéesBudget(blocsBudget().first(3), aujourdhui().year());
    m_choix->montrerNom(é.NomFichier);
    RemplirGrilleBudget();
  } else {
    m_choix->ListeModifiable1->setEditText(QString());
    m_choix->ListeModifiable1->setFocus(Qt::OtherFocusReason);
  }
  WheelCtl1->installer();
}

// ---------------------------------------------------------------------------

QByteArray EcranBudget::annéeChoisie() const {
  for (int k = 0; k < 3; ++k)
    if (Option1(k)->isChecked()) return depuisÉcran(Option1(k)->text());
  return TexteAnnée(aujourdhui().year());
}

// Returns a reference into the stored blocks, so callers edit the budget in place. The clamp keeps
// the index valid whatever BlocAffiché holds: -1 gives block 0.
QByteArray &EcranBudget::bloc() { return BlocsRevenus()[static_cast<size_t>(std::clamp(BlocAffiché, 0, 2))]; }

// Leaves only the file choice and buttons 0 to 2 usable. The text in the editor is dropped, so a
// caller that wants to keep it must commit it first.
void EcranBudget::MasquerÉcran() {
  cacherÉditeur();
  Grille2->hide();
  grille3->hide();
  for (int i = 7; i <= 19; ++i)
    if (Commande1.contient(i)) Commande1(i)->hide();
  Frame1(0)->hide();
  Frame1(1)->hide();
  Etiquette1(2)->hide();
  cacherPanneaux();
  CacherBulle();
  cacherBulleMois();
}

// Rebuilds the whole display from the checked options and the block. The editor is hidden without
// a commit, so pending text must be committed by the caller. It ends with the editor on row 1; a
// caller that wants another cell sets it afterwards, as the month buttons do.
void EcranBudget::RemplirGrilleBudget() {
  const double f = Formes::facteurÉcran();
  ChampActif = -1;
  for (int i = 7; i <= 18; ++i) Commande1(i)->hide();
  m_choix->cacherBoutons();
  cacherÉditeur();
  Grille2->hide();
  Grille2->setRows(1);
  Grille2->setRows(51);
  // The highlight is forgotten along with the old rows. Otherwise surligner() would paint the
  // saved colour of the former row over the fresh alternating colours.
  LigneSurlignée = 0;
  for (int r = 1; r <= 49; r += 2) {
    Grille2->setRowHeight(r, arrondi(260 * f));
    Grille2->colorerRangée(r, 1, 6, CouleurAlternée);
  }

  QByteArray année = annéeChoisie();
  // If the chosen year has no block, the current year is tried, then block 1 as a last resort.
  BlocAffiché = BlocDeLAnnée(blocsBudget().first(3), année);
  if (année.isEmpty() || BlocAffiché < 0) {
    année = TexteAnnée(aujourdhui().year());
    BlocAffiché = BlocDeLAnnée(blocsBudget().first(3), année);
    if (BlocAffiché < 0) BlocAffiché = 1;
  }
  // Items are read and written at fixed positions, so a block that is too short is replaced by its
  // year followed by enough spaces to make those positions exist.
  if (bloc().size() < LongueurMinBlocBudget) bloc() = année + Space(LongueurMinBlocBudget);
  Frame1(0)->show();
  Frame1(1)->show();

  Opération = 3;
  for (int o = 3; o <= 8; ++o)
    if (Option1(o)->isChecked()) Opération = o;
  DébutItems = DébutListe(GenreOpération(Opération));
  // Month 0 means the whole year, and the cumulative figures then run to month 12. With month 4
  // they stop at 4. ChoisirOption() puts a real month back when the user leaves a yearly
  // operation.
  if (OpérationAnnuelle(Opération)) MoisAffiché = 0;
  MoisCumul = MoisAffiché ? MoisAffiché : 12;

  const PrésentationBudget p = PrésenterBudget(Opération, MoisAffiché, année);
  for (int c = 0; c <= 6; ++c) {
    LargeursColonnes[static_cast<size_t>(c)] = p.largeurs[static_cast<size_t>(c)];
    Grille2->setColWidth(c, arrondi(p.largeurs[static_cast<size_t>(c)] * f));
  }
  for (int c = 1; c <= 6; ++c) {
    Grille2->setTextMatrix(0, c, p.entêtes[static_cast<size_t>(c)]);
    Grille2->setCellForeColor(0, c, BleuEntête);
  }
  grille3->setTextMatrix(0, 2, cp("La réalité") + p.périodeTotaux);
  grille3->setTextMatrix(0, 3, cp("Les prévisions") + p.périodeTotaux);

  // The widths change with the operation, so the grid is resized to their sum, plus 300 for the
  // frame and the scroll bar.
  int largeur = 0;
  for (int c = 0; c <= 6; ++c) largeur += p.largeurs[static_cast<size_t>(c)];
  déplacer(Grille2, 60, 1590, largeur + 300, 2710);
  Commande1(13)->show();
  Commande1(18)->setText(légendeAide(!paramètres().AideCachéeBudget));
  Commande1(18)->show();
  Commande1(19)->setText(GenreOpération(Opération) == GenreBudget::Revenus ? QStringLiteral("Répéter un revenu")
                                                                          : QStringLiteral("Répéter une dépense"));
  Commande1(19)->show();
  placerBoutonsMois(p.colonneBoutonsMois);

  // Sorting comes first, because the rows and their slots are taken from the calculation that
  // follows.
  TrierItemsBudget(bloc(), DébutItems);
  m_calcul = CalculerBudget(bloc(), Opération, MoisCumul);
  NbLignes = 0;
  // CaseLigne gives the item's slot in the block for a row, and LettreLigne its letter. Zero marks
  // an empty row, which is what vérifiechang19 tests to know whether a typed name creates an item.
  CaseLigne.fill(0);
  LettreLigne.fill(0);
  for (const LigneBudget &l : m_calcul.lignes) {
    const int r = ++NbLignes;
    CaseLigne[static_cast<size_t>(r)] = l.caseItem;
    LettreLigne[static_cast<size_t>(r)] = l.lettre;
    Grille2->setTextMatrix(r, 1, l.nom);
    const auto cellules = CellulesLigneBudget(bloc(), Opération, MoisAffiché, m_calcul.valeurs, l.caseItem);
    for (int c = 2; c <= 6; ++c) Grille2->setTextMatrix(r, c, cellules[static_cast<size_t>(c)]);
  }

  TotauxBudget();
  Commande1(7)->setText(QStringLiteral("Recréer le budget de l'année ") + versÉcran(année));
  Commande1(7)->show();
  Grille2->show();
  grille3->show();
  Grille2->setFocus(Qt::OtherFocusReason);
  Grille2->setTopRow(1);
  Grille2->setRow(1);
  Grille2->setCol(2);
  LigneÉditée = 1;
  ColonneÉditée = 2;
  PlacerÉditeurCellule();
}

// The arrows were hidden at the start of the fill, so returning on a column of 0 or less leaves
// them hidden. The group is 1000 + 340 = 1340 wide, hence the 670: around a centre of 4000 the
// buttons start at 3330, 3690, 4010 and 4330.
void EcranBudget::placerBoutonsMois(int colonne) {
  if (colonne <= 0) return;
  double gauche = 60;
  for (int c = 0; c < colonne; ++c) gauche += LargeursColonnes[static_cast<size_t>(c)];
  const double centre = gauche + LargeursColonnes[static_cast<size_t>(colonne)] / 2.0;
  static const int décalages[] = {0, 360, 680, 1000};
  static const int largeurs[] = {340, 300, 300, 340};
  for (int i = 14; i <= 17; ++i) {
    déplacer(Commande1(i), centre - 670 + décalages[i - 14], 4330, largeurs[i - 14], 240);
    // The two backward arrows are disabled in January and the two forward ones in December.
    Commande1(i)->setEnabled(i <= 15 ? MoisAffiché > 1 : MoisAffiché < 12);
    Commande1(i)->show();
  }
}

void EcranBudget::TotauxBudget() {
  // The global function of the same name needs the :: because this method hides it. It works on
  // m_calcul, so CalculerBudget() must have run since the last change.
  const auto t = ::TotauxBudget(m_calcul.valeurs, Opération);
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 4; ++c) grille3->setTextMatrix(r, c, t[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

// Hides without committing. Once m_éditeurPosé is false, vérifiechang19 returns at once, so a text
// worth keeping must be committed before this call.
void EcranBudget::cacherÉditeur() {
  if (!Texte2) return;
  Texte2->hide();
  m_éditeurPosé = false;
}

// Items must fill the rows without a gap. A cell on a nameless row is therefore moved to the first
// empty row, in the name column: with three items, row 10 column 2 becomes row 4 column 1.
void EcranBudget::AjusterCellule() {
  int r = std::max(1, LigneÉditée), c = std::max(1, ColonneÉditée);
  if (Grille2->TextMatrix(r, 1).isEmpty()) {
    while (r > 1 && Grille2->TextMatrix(r - 1, 1).isEmpty()) --r;
    c = 1;
  }
  LigneÉditée = r;
  ColonneÉditée = c;
}

// The old row is restored before the new colour is read. In the other order, highlighting the same
// row twice would save yellow as its normal colour. Column 0 has no alternating colour and returns
// to the default.
void EcranBudget::surligner(int r) {
  if (LigneSurlignée > 0) {
    Grille2->colorerRangée(LigneSurlignée, 1, 6, CouleurLigne);
    Grille2->setCellBackColor(LigneSurlignée, 0, QColor());
  }
  CouleurLigne = Grille2->CellBackColor(r, 1);
  Grille2->colorerRangée(r, 0, 6, QColor(255, 255, 0));
  LigneSurlignée = r;
}

void EcranBudget::PlacerÉditeurCellule() {
  if (LigneÉditée <= 0 || ColonneÉditée <= 0 || Grille2->isHidden()) return;
  AjusterCellule();
  const int r = LigneÉditée, c = ColonneÉditée;
  // Scrolling is finished before the editor is placed, since the Scroll handler hides it. The rows
  // advance one at a time until the cell is visible, and stop at the latest when it is the top
  // row.
  if (r < Grille2->TopRow()) Grille2->setTopRow(r);
  while (r > Grille2->dernièreRangéeVisible() && Grille2->TopRow() < r) Grille2->setTopRow(Grille2->TopRow() + 1);
  Grille2->setRow(r);
  Grille2->setCol(c);
  Grille2->placerSurCellule(Texte2, r, c);
  // Kept for vérifiechang19, which writes nothing if the text is still the same on leaving the
  // cell.
  TexteAvant = Grille2->TextMatrix(r, c);
  Texte2->setText(versÉcran(TexteAvant));
  Texte2->raise();
  Texte2->show();
  m_éditeurPosé = true;
  Texte2->setFocus(Qt::OtherFocusReason);
  Texte2->end(false);
  // Field 9 is the cell editor; entrée() uses the same number to go down a row.
  ChampActif = 9;
  surligner(r);
  if (!paramètres().AideCachéeBudget) AfficherBulle(40);
}

void EcranBudget::cliquerGrille() {
  if (panneauBloquant()) return;
  // The commit puts the grid's cursor back on the edited cell: the cell clicked first.
  const int r = Grille2->Row(), c = Grille2->Col();
  CacherBulle();
  cacherBulleMois();
  if (m_éditeurPosé && magasinBudget().BudgetModifié) vérifiechang19();
  cacherÉditeur();
  LigneChoisie = LigneÉditée = r;
  ColonneChoisie = ColonneÉditée = c;
  // Only the name and the first amount column are typed. The others are computed, so a click there
  // just highlights the row.
  if (ColonneÉditée == 1 || ColonneÉditée == 2) PlacerÉditeurCellule();
  else surligner(LigneÉditée);
  if (!paramètres().AideCachéeBudget) AfficherBulle(40);
}

// Commits and goes down one row. Below the last item, AjusterCellule() leads to the name column,
// ready for a new item. From row 50 there is nowhere to go: the editor closes and the focus passes
// to the grid on row 50.
void EcranBudget::entréeÉditeur() {
  ChampActif = -1;
  vérifiechang19();
  ++LigneÉditée;
  if (LigneÉditée >= 51) {
    ColonneÉditée = Grille2->ColWidth(3) > 0 ? 3 : 2;
    LigneÉditée = 50;
    cacherÉditeur();
    Grille2->setRow(LigneÉditée);
    Grille2->setCol(ColonneÉditée);
    Grille2->setFocus(Qt::OtherFocusReason);
  } else {
    Grille2->setRow(LigneÉditée);
    PlacerÉditeurCellule();
  }
}

// Returns true when the key is consumed. Tab and keys without text, such as the arrows left and
// right, go on to the line editor.
bool EcranBudget::toucheÉditeur(QKeyEvent *k) {
  const int touche = k->key();
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Down) {
    entréeÉditeur();
    return true;
  }
  if (touche == Qt::Key_Up) {
    vérifiechang19();
    LigneÉditée = std::max(1, LigneÉditée - 1);
    PlacerÉditeurCellule();
    return true;
  }
  if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) return false;
  if (k->text().isEmpty()) return false;  // caret moves
  // Set before the filters, so even a refused key raises the flag. No harm comes to the data, as
  // vérifiechang19 compares the text with TexteAvant.
  magasinBudget().BudgetModifié = true;
  if (saisiePleine(Texte2, k, ColonneÉditée == 1 ? 28 : 12)) return true;
  return ColonneÉditée != 1 && toucheMontant(Texte2, k);
}

bool EcranBudget::saisiePleine(const QLineEdit *champ, const QKeyEvent *k, int limite) {
  // A limit on what is typed only: a longer text set by the screen is kept whole.
  const QString t = k->text();
  // Selected text counts as free room since the key will replace it: 12 characters with 3 selected
  // count as 9, and one more is accepted. Codes under 30, such as Backspace, pass whatever the
  // length.
  return !t.isEmpty() && !raccourci(k) && t[0].unicode() >= 30 &&
         champ->text().size() - champ->selectedText().size() >= limite;
}

// Returns true when the key must not reach the field. Shortcuts and control codes go through, and
// a character without a single-byte equivalent is refused.
bool EcranBudget::toucheMontant(QLineEdit *champ, QKeyEvent *k) {
  const QString t = k->text();
  if (t.isEmpty() || raccourci(k)) return false;
  unsigned char code = 0;
  if (t.size() != 1 || !octetDe(t[0].unicode(), code)) return true;
  if (code < 30) return false;
  const QString texte = champ->text();
  const int p = champ->cursorPosition();
  auto octet = [&](int i) {
    unsigned char o = 0;
    return i >= 0 && i < texte.size() && octetDe(texte[i].unicode(), o) ? int(o) : 0;
  };
  // The filter judges the key by the characters on either side of the caret, 0 standing for none.
  // The same code back lets the key through, another one is inserted in its place, and 0 drops it.
  const int gardé = FiltrerToucheMontant(code, octet(p - 1), octet(p));
  if (gardé == code) return false;
  if (gardé) champ->insert(QString(QChar(gardé)));
  return true;
}

// Recomputes the amounts without sorting or rebuilding the rows, so the user's row does not move
// while typing. A new order appears at the next RemplirGrilleBudget().
void EcranBudget::rafraîchirMontants() {
  m_calcul = CalculerBudget(bloc(), Opération, MoisCumul);
  for (int r = 1; r <= NbLignes; ++r) {
    const int s = CaseLigne[static_cast<size_t>(r)];
    if (s <= 0) continue;
    const auto cellules = CellulesLigneBudget(bloc(), Opération, MoisAffiché, m_calcul.valeurs, s);
    for (int c = 2; c <= 6; ++c) Grille2->setTextMatrix(r, c, cellules[static_cast<size_t>(c)]);
  }
  TotauxBudget();
}

// Commits the cell being typed. A changed name renames or creates an item, an emptied name asks to
// delete it, and an amount goes to AppliquerMontantSaisi(). Without a placed editor it does
// nothing, so it can be called again at no cost.
void EcranBudget::vérifiechang19() {
  if (!m_éditeurPosé) return;
  const QByteArray v = Trim(depuisÉcran(Texte2->text()));
  Texte2->clear();
  // Done before any message box: the box handles events while it is open, and a second call
  // arriving then finds no editor and returns.
  cacherÉditeur();
  const int r = LigneÉditée, c = ColonneÉditée;
  Grille2->setRow(r);
  Grille2->setCol(c);
  ChampActif = -1;
  if (v == TexteAvant || r < 1 || r > 50) return;
  const size_t i = static_cast<size_t>(r);
  if (c == 1 && !v.isEmpty()) {
    Grille2->setTextMatrix(r, 1, v);
    if (!LettreItemValide(LettreLigne[i])) {
      // A name on an empty row needs a letter and a slot that no row uses. The first free ones are
      // taken: with slots 1, 2 and 4 in use, the item gets slot 3. If either has run out, nothing
      // is written to the block.
      char lettre = 0;
      for (int k = 0; k < NbItemsBudget && !lettre; ++k)
        if (std::find(LettreLigne.begin() + 1, LettreLigne.begin() + 51, LettreDePlace(k)) == LettreLigne.begin() + 51)
          lettre = LettreDePlace(k);
      int libre = 0;
      for (int s = 1; s <= NbItemsBudget && !libre; ++s)
        if (std::find(CaseLigne.begin() + 1, CaseLigne.begin() + 51, s) == CaseLigne.begin() + 51) libre = s;
      if (!lettre || !libre) return;
      LettreLigne[i] = lettre;
      CaseLigne[i] = libre;
      NbLignes = std::max(NbLignes, r);
      // The letter goes to the start of the slot, claiming it for the item before the name is
      // written there.
      MidSet(bloc(), DébutItem(DébutItems, libre), 1, QByteArray(1, lettre));
    }
    RenommerItemBudget(bloc(), DébutItems, CaseLigne[i], v);
    rafraîchirMontants();
  } else if (c == 1) {
    // The screen can be closed while the question is open, so it is checked before its members are
    // used again. The second button, No, is the default. On a refusal the old name is still in the
    // grid, as only the editor was emptied.
    QPointer<EcranBudget> moi(this);
    const int réponse = MsgBox(QuestionSuppressionItem(TexteAvant), vbYesNo | vbExclamation | vbDefaultButton2,
                               TitreMessage);
    if (!moi || déchargé() || réponse != vbYes) return;
    EffacerItemBudget(bloc(), DébutItems, CaseLigne[i]);
    // A deletion changes which row shows which item, so the whole grid is rebuilt rather than just
    // the amounts.
    RemplirGrilleBudget();
  } else if (c == 2) {
    const int s = CaseLigne[i];
    if (s <= 0) return;
    const RésultatSaisie résultat = AppliquerMontantSaisi(bloc(), DébutItems, s, Opération, MoisAffiché, v);
    // The cells are shown again from the block even after a refusal, so that the grid agrees with
    // the stored values when the message appears.
    rafraîchirMontants();
    if (!résultat.accepté) Avertir(résultat.message);
  }
}

// The commit comes before the option changes, because the typed amount belongs to the operation
// and year still displayed. A year leaves the focus on the current operation; an operation is
// remembered for the next opening.
void EcranBudget::ChoisirOption(int index) {
  cacherPanneaux();
  cacherBulleMois();
  vérifiechang19();
  if (index <= 2) {
    for (int o = 3; o <= 8; ++o)
      if (Option1(o)->isChecked()) Option1(o)->setFocus(Qt::OtherFocusReason);
  } else {
    paramètres().DernierModeBudget = index;
  }
  if (MoisAffiché == 0) MoisAffiché = aujourdhui().month();
  // Needed because this runs on the mouse press, before the button has checked itself, and the
  // refill reads the checked state.
  Option1(index)->setChecked(true);
  RemplirGrilleBudget();
}

// ---------------------------------------------------------------------------

void EcranBudget::commande(int i) {
  cacherPanneaux();
  CacherBulle();
  cacherBulleMois();
  // The help button is the exception: it leaves the cell being typed open, and the focus goes back
  // to it.
  if (i != 18) {
    if (m_éditeurPosé && magasinBudget().BudgetModifié) vérifiechang19();
    cacherÉditeur();
  }
  QPointer<EcranBudget> moi(this);
  switch (i) {
    case 0:
      // Pending entries are validated and saved before the screen closes. The two reports below
      // follow the same order.
      validerSiSaisie();
      EnregistrerBudget();
      FermerÉcranOuvert();
      break;
    case 1:
      validerSiSaisie();
      EnregistrerBudget();
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("rapport1"));
      break;
    case 2:
      validerSiSaisie();
      EnregistrerBudget();
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("bilanbud"));
      break;
    case 7: ouvrirRecréation(); break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: m_choix->commande(i); break;
    case 13: ouvrirCarreaux(); break;
    case 19: ouvrirRépétition(); break;
    case 14:
    case 15:
    case 16:
    case 17:
      // Sets MoisCible even if the pointer did not pass over the button first. The refill returns
      // to row 1, so the edited row is saved and restored, letting the user follow the same row
      // from month to month.
      survolMois(i);
      if (MoisCible >= 1 && MoisCible <= 12) {
        const int rangée = LigneÉditée;
        MoisAffiché = MoisCible;
        RemplirGrilleBudget();
        LigneÉditée = rangée;
        ColonneÉditée = 2;
        PlacerÉditeurCellule();
      }
      break;
    case 18: {
      auto &a = paramètres().AideCachéeBudget;
      // The setting holds -1 for hidden help and 0 for shown.
      a = a ? 0 : -1;
      Commande1(18)->setText(légendeAide(!a));
      if (a) {
        CacherBulle();
        Etiquette1(2)->hide();
      } else {
        AfficherBulle(40);
      }
      if (m_éditeurPosé) Texte2->setFocus(Qt::OtherFocusReason);
      else Grille2->setFocus(Qt::OtherFocusReason);
      break;
    }
    default: break;
  }
}

void EcranBudget::survolMois(int i) {
  if (panneauBloquant() || (Frame3 && Frame3->isVisible())) return;
  // From April, the four arrows aim at months 1, 3, 5 and 12. The bounds keep the target within 1
  // to 12.
  switch (i) {
    case 14: MoisCible = 1; break;
    case 15: MoisCible = std::max(1, MoisAffiché - 1); break;
    case 16: MoisCible = std::min(12, MoisAffiché + 1); break;
    default: MoisCible = 12; break;
  }
  // The balloon records its button, so repeated moves over the same one do not lay it out again.
  if (!Image1Mois->isHidden() && Image1Mois->property("bouton").toInt() == i) return;
  CacherBulle();
  Etiquette2Mois->setText(versÉcran(NomMois(MoisCible)));
  Etiquette2Mois->adjustSize();
  Etiquette2Mois->move(Formes::px(70), Formes::px(20));
  Image1Mois->resize(Etiquette2Mois->width() + Formes::px(190), Etiquette2Mois->height() + Formes::px(60));
  QPushButton *b = Commande1(i);
  // The balloon hangs under its button and is pushed left if it would pass the right edge. The
  // inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  Image1Mois->move(std::clamp(b->x(), 0, std::max(0, width() - Image1Mois->width())), b->y() + b->height());
  Image1Mois->setProperty("bouton", i);
  Image1Mois->raise();
  Image1Mois->show();
}

void EcranBudget::cacherBulleMois() {
  if (Image1Mois) Image1Mois->hide();
}

// A click outside the cells ends the typing: modified text is committed, then the focus returns to
// the grid.
void EcranBudget::cliquerFond() {
  if (Grille2->isHidden() || panneauBloquant()) return;
  if (magasinBudget().BudgetModifié) vérifiechang19();
  cacherÉditeur();
  Grille2->setFocus(Qt::MouseFocusReason);
}

// Codes 20 to 22 and 30 to 32 lead the focus from one field to the next: the checked Option3,
// Text1(1), Text1(2), then Text1(0). The field being left is put in order first, and
// CalculMontant() follows a date or a choice of option.
void EcranBudget::entrée(int code) {
  switch (code) {
    case 0: m_choix->commande(8); break;
    case 9:
      if (m_éditeurPosé) entréeÉditeur();
      break;
    case 11: Text1(0)->setFocus(Qt::OtherFocusReason); break;
    case 20:
      règleMontant();
      for (int k = 0; k < 3; ++k)
        if (Option3(k)->isChecked()) Option3(k)->setFocus(Qt::OtherFocusReason);
      break;
    case 21:
    case 22:
      règleDate(code - 20);
      CalculMontant(false);
      Text1(code == 21 ? 2 : 0)->setFocus(Qt::OtherFocusReason);
      break;
    case 30:
    case 31:
    case 32:
      Option3(code - 30)->setChecked(true);
      CalculMontant(false);
      Text1(1)->setFocus(Qt::OtherFocusReason);
      break;
    default: break;
  }
}

// A slash in these texts marks a line break. Numbers 20 to 27 belong to the command buttons, and
// 40 is the help that follows the edited cell and the operation.
QString EcranBudget::texteBulle(int index) const {
  switch (index) {
    case 0:
      return QStringLiteral(
          "Pour créer un fichier,/écrire son nom et cliquer/sur le bouton «Ouvrir».//Pour ouvrir, renommer ou "
          "supprimer/un fichier, cliquer sur la flèche/qui descend vers le bas,/choisir un nom dans la liste "
          "et/appuyer sur le bouton «Ouvrir»,/«Renommer» ou «Supprimer».//En cliquant sur le bouton «Nouveau»,/vous "
          "effacez la ligne afin d'y écrire/un nouveau fichier.//Le nom du fichier pourrait être/celui du "
          "possesseur de l'avoir du budget.");
    case 20: return TexteFermer;
    case 21: return QStringLiteral("Présenter le bilan des/titres du portefeuille.");
    case 22:
      return QStringLiteral("Présenter un bilan complet/des budgets : les revenus et/dépenses de chaque mois.");
    case 27:
      return QStringLiteral("Détruire toutes les données/d'une année et choisir les items/des revenus et des "
                            "dépenses/du nouveau budget.");
    case 40: {
      if (!m_éditeurPosé || (ColonneÉditée != 1 && ColonneÉditée != 2))
        return QStringLiteral("Vous pouvez écrire seulement/dans les deux colonnes de/gauche de la grille./Pour y "
                              "inscrire une donnée,/cliquer sur un des carreaux.");
      if (ColonneÉditée == 1)
        return QStringLiteral("Ajouter un item ou modifier son nom./Vous pouvez créer jusqu'à 50 items.//Pour "
                              "modifiez la position d'un item ou/le supprimer, cliquer sur le bouton/«Déplacer ou "
                              "supprimer des items».");
      // The example amounts use the user's own decimal separator: with a comma, the text reads
      // -538,56.
      const QString sd(QLatin1Char(paramètres().SéparateurDécimal));
      switch (Opération) {
        case 3:
          return QStringLiteral("La troisième colonne contient le total des/revenus reçus pendant le mois indiqué./"
                                "Écrire le montant du revenu que vous/désirez ajouter au budget de ce mois./Vous "
                                "pouvez corriger en soustrayant/un montant (Exemple : -538") +
                 sd + QStringLiteral("56).");
        case 4:
          return QStringLiteral("Écrire le montant des revenus/prévus pour toute l'année./Cette somme sera "
                                "répartie/également sur les 12 mois.");
        case 5: return QStringLiteral("Écrire le montant des revenus/prévus pour le mois indiqué.");
        case 6:
          return QStringLiteral("La troisième colonne contient le total des/dépenses effectuées pendant le mois "
                                "indiqué./Écrire le montant de la dépense que vous/désirez ajouter au budget de ce "
                                "mois./Vous pouvez corriger en soustrayant/un montant (Exemple : -230") +
                 sd + QStringLiteral("35).");
        case 7:
          return QStringLiteral("Écrire le montant des dépenses/prévues pour toute l'année./Cette somme sera "
                                "répartie/également sur les 12 mois.");
        default: return QStringLiteral("Écrire le montant des dépenses/prévues pour le mois indiqué.");
      }
    }
    default: return {};
  }
}

void EcranBudget::AfficherBulle(int index) {
  if (panneauBloquant() || (Frame3 && Frame3->isVisible())) return;
  if (index != 40) {
    Ecran::AfficherBulle(index);
    return;
  }
  if (m_éditeurPosé && (ColonneÉditée == 1 || ColonneÉditée == 2))
    Etiquette1(2)->setVisible(ColonneÉditée == 2 && (OpérationAnnuelle(Opération) || Opération == 5 || Opération == 8));
  // The text follows the cell: shown again when it changed.
  if (bulleAffichée() == 40 && texteBulleAffichée() != QString(texteBulle(40)).replace(QLatin1Char('/'), QLatin1Char('\n')))
    CacherBulle();
  // 40 twips higher than the other balloons.
  margesBulle(70, 20, 190, 100);
  Ecran::AfficherBulle(40);
  // The usual margins are put back so that the next balloon does not inherit the extra height.
  margesBulle(70, 20, 190, 60);
}

QPoint EcranBudget::placeBulle(int index) const {
  // Balloon 40 is held by its lower right corner, so the position depends on the size of Image1
  // and a longer text grows up and to the left.
  if (index == 40) return {width() - Formes::px(120) - Image1->width(), height() - Formes::px(150) - Image1->height()};
  if (index == 0) {
    const QComboBox *c = m_choix->ListeModifiable1;
    return {c->x() + c->width() - Formes::px(50), c->y() + Formes::px(580)};
  }
  QPoint p = Ecran::placeBulle(index);
  if (index == 22) p.rx() -= Formes::px(950);
  return p;
}

void EcranBudget::mousePressEvent(QMouseEvent *e) {
  cliquerFond();
  Ecran::mousePressEvent(e);
}

void EcranBudget::mouseMoveEvent(QMouseEvent *e) {
  // A button passes on the moves it does not take: they are not the background's.
  if (QWidget *w = childAt(e->position().toPoint()); w && w != this) {
    QWidget::mouseMoveEvent(e);
    return;
  }
  cacherBulleMois();
  if (bulleAffichée() >= 20 && bulleAffichée() <= 30) CacherBulle();
  QWidget::mouseMoveEvent(e);
}

// Panels see the events first. For the editor, true from toucheÉditeur() stops the key before the
// line editor receives it.
bool EcranBudget::eventFilter(QObject *o, QEvent *e) {
  if (filtrePanneaux(o, e)) return true;
  if (o == Texte2) {
    if (e->type() == QEvent::KeyPress) return toucheÉditeur(static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::MouseMove) cacherBulleMois();
    return Ecran::eventFilter(o, e);
  }
  if ((o == Image1Mois || o == Etiquette2Mois) && e->type() == QEvent::MouseButtonPress) {
    cacherBulleMois();
    return true;
  }
  if (o == Frame1(0) || o == Frame1(1) || Option1.indexDe(o) >= 0) {
    if (e->type() == QEvent::MouseMove) {
      cacherBulleMois();
      if (bulleAffichée() >= 20 && bulleAffichée() <= 30) CacherBulle();
      if (o == Frame1(1)) MoletteActive = 0;
    }
    const int i = Option1.indexDe(o);
    // The choice is made on the press, and returning false lets the button handle the press as
    // usual.
    if (i >= 0 && e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
      ChoisirOption(i);
      return false;
    }
    if (i >= 0 && e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        ChoisirOption(i);
        return true;
      }
      // Arrows and Tab move between the options without choosing one. Enter chooses, and the other
      // keys, Space included, are swallowed.
      const bool flèche = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
      return !flèche && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    }
  }
  if (o == Grille2 && e->type() == QEvent::Enter) MoletteActive = -1;
  return Ecran::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

void enregistrerÉcransBudget() {
  // The function builds a new screen each time it is called. The budget summary and the
  // replacement report are registered along with it.
  enregistrerÉcran(QStringLiteral("budget"), [] { return new EcranBudget; });
  enregistrerÉcranBilanBudget();
  enregistrerRapportRemplaçant();
}

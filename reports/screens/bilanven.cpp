/*
 * Shows the revenue report in a grid and handles its commands, frames and printing. Loading
 * prepares the shared state and starts a timer that builds the first report.
 * ConstruireBilanRevenus stores the result in m_bilan and fills the grid from it; printing and
 * deletion later read m_bilan again, so grid row r must remain m_bilan.rangées[r - 1]. Commands
 * open a frame and boutonCadre carries out the choice, with the row range passed through
 * ArgFormulaire and ArgFormulaire2. Changes of grouping or of abridged mode reload the whole
 * screen.
 */
#include "reports/screens/bilanven.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpressionValidator>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/listestriees.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "reports/impressionbilan.h"

namespace {

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

const QColor Ombre(192, 255, 255);   // every other row
const QColor Marquée(255, 255, 0);   // the clicked row
const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);

// A button's position is its command number: commande() switches on it and Cibles is indexed by
// it, so the two tables and the switch must be reordered together.
const BoutonBilan Boutons[11] = {
    {"Fermer", 3430, 600, false, nullptr},
    {"Imprimer", 8700, 770, false,
     "Imprimer tout le bilan/ou seulement le compte/placé sur la même ligne/que le rectangle mobile.", 1300},
    {"Bilan de l'actif", 6630, 1130, false, "Présenter le bilan des/titres du portefeuille."},
    {"Supprimer", 7790, 890, false, "Détruire le compte/ou le titre placé sur/la même ligne que/le rectangle mobile.",
     200},
    {"Bilan abrégé", 5620, 1060, true,
     "Modifier la présentation/du bilan de revenus encaissés :/-le bilan abrégé contient/seulement les "
     "comptes,/-le bilan détaillé présente/les comptes accompagnés/de chacun de ses titres. "},
    {"Gérer les colonnes", 5130, 1470, false, "Choisir les informations/qui sont présentées dans ce bilan."},
    {"Choisir", 2430, 750, false, "Afficher le bilan de l'année/indiquée à gauche.", 0, 300, true},
    {"Regrouper par type de placements", 6720, 2750, true,
     "Modifier le critère de/regroupement des titres./Ceux-ci peuvent être assemblés/selon le compte/"
     "ou le type de placements/(actions, FCP, obligations, etc)."},
    {"Diagrammes", 4070, 1020, false,
     "À l'aide de diagrammes,/illustrer les revenus de/chaque année et le taux/de rendement des comptes/"
     "et des types de placements."},
    {"Période", 4890, 700, true,
     "Modifier la période/couverte par le bilan;/modifier la date du début/et de la fin du bilan."},
    {"Total de chaque titre", 3260, 1590, true,
     "Afficher le total des gains en capital de chaque titre/(actions et fonds communs)."}};
// The screens the command bar opens.
const char *const Cibles[11] = {nullptr, nullptr, "rapport1", nullptr, nullptr, nullptr,
                                nullptr, nullptr, "grevenu",  nullptr, nullptr};

// Same order as the check boxes, whose states boutonCadre reads one by one to make the column
// mask.
const char *const Libellés[10] = {"la date de la vente",   "le coût d'achat",     "le prix de vente",
                                  "la quantité",           "le cours à la vente", "le gain en capital",
                                  "les intérêts et dividendes", "le rendement simple", "le rendement annuel",
                                  "la durée du placement"};

// One character for each of the ten optional columns, all shown.
const QByteArray ColonnesToutes = "1111111111";

// A cp1252 text with CR LF line breaks, for a control.
QString affiché(const QByteArray &t) { return versÉcran(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

// m_parTitre is set before construire() runs and stays fixed for the life of the screen; another
// mode means a reload.
EcranBilanven::EcranBilanven(const Ouverture &ouverture) : EcranBilan("bilanven", 5), m_parTitre(ouverture.parTitre) {
  construire();
}

EcranBilanven::~EcranBilanven() = default;

void EcranBilanven::avantDéchargement() {
  // Leaving the report by title: the abridged setting the reports share is
  // set back.
  if (m_parTitre && !m_rechargé) paramètres().BilanAbrégé = 0;
}

void EcranBilanven::recharger(bool parTitre) {
  // Set before the reload, so that avantDéchargement leaves BilanAbrégé alone. Otherwise switching
  // to the report by title would lose the abridged setting that commande() has just made.
  m_rechargé = true;
  Ouverture ouverture;
  ouverture.parTitre = parTitre;
  rechargerÉcran(QStringLiteral("bilanven"), ouverture);
}

void EcranBilanven::construire() {
  barreTitre(depuisUtf8("Bilan des revenus encaissés ou déjà prévisibles"));
  const int base = tailleBase();
  construireCommandes(Boutons, 530, 4, 7);

  // The year box.
  auto *l6 = placer(new QLabel(depuisUtf8("Année du bilan :")), 60, 290, 0, 0);
  l6->setFont(QFont(Formes::police(), base));
  // The label needs its final width here, because the year box is placed right after it.
  l6->adjustSize();
  Label1.ajouter(6, l6);
  Combo1 = placer(new ComboTrie, Formes::twips(l6->width()) + 100, 250, 900, 300);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->lineEdit()->setMaxLength(4);
  Combo1->setFont(QFont(Formes::police(), base));
  // Both the box and its inner line edit are filtered, since focus and keys may reach either one.
  Combo1->installEventFilter(this);
  Combo1->lineEdit()->installEventFilter(this);

  construireGrille(NbColonnesRevenus, 790, 4600);
  Grille2->setColAlignment(1, Grille::CentreCentre);
  for (int c = 2; c < NbColonnesRevenus; ++c) Grille2->setColAlignment(c, Grille::DroiteCentre);
  for (int c = 0; c < NbColonnesRevenus; ++c) Grille2->setFixedAlignment(c, Grille::CentreCentre);
  // Keeps the last selected cell, which boutonCadre goes back to after a frame closes.
  connect(Grille2, &Grille::SelChange, this, [this] {
    m_rangéeGardée = Grille2->Row();
    m_colonneGardée = Grille2->Col();
  });

  construireTotaux(3160, 5450);
  auto *note = placer(new QLabel, 2100, 5950, 0, 0);
  note->setObjectName(QStringLiteral("Label1_7"));
  note->setFont(QFont(Formes::police(), base));
  note->hide();
  Label1.ajouter(7, note);

  construireSurvol();
  construireCadres();

  WheelCtl1 = new WheelCtl(this, 5);
  WheelCtl1->relierGrille(Grille2);
  // A single shot started at the end of loading, so the first report is built from the event loop
  // and not while the screen is still being set up.
  Timer2.setSingleShot(true);
  Timer2.setInterval(1);
  connect(&Timer2, &QTimer::timeout, this, [this] { premierBilan(); });
  setMouseTracking(true);
}

void EcranBilanven::construireCadres() {
  construireImpression(1430, 420, 540, 1860);
  // The page counts make long captions: the options take the screen's size.
  for (QRadioButton *b : Option1) b->setFont(QFont(Formes::police(), tailleBase()));
  construireColonnes(depuisUtf8("Le bilan des revenus affichera les colonnes suivantes :"), Libellés, 10, 2535, 1860, 1950);

  Frame2 = cadre(depuisUtf8("Choix de la période du bilan des revenus"), 2600, 1750, 5000, 1900);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  // Over a frame the wheel stays with the frame.
  for (QGroupBox *c : {Frame1, Cadre, Frame2}) {
    c->setMouseTracking(true);
    c->installEventFilter(this);
  }
  const char *const légendes[2] = {"Afficher les revenus à partir du", "jusqu'au"};
  for (int i = 0; i < 2; ++i) {
    auto *l = dansCadre(Frame2, new QLabel(depuisUtf8(légendes[i])), 60, 420 + i * 420, 3060, 300);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    Label3.ajouter(i, l);
    auto *t = dansCadre(Frame2, new QLineEdit, 3240, 400 + i * 420, 1500, 330);
    // The index is the bound: 0 for the start of the period, 1 for its end. touchePériode and
    // bornePériode rely on it.
    t->setObjectName(QStringLiteral("Text2_%1").arg(i));
    // Digits and "-" only, ten at most, however they come in.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), t));
    t->setMaxLength(10);
    t->installEventFilter(this);
    Text2.ajouter(i, t);
  }
  // The numbers are those boutonCadre tests: 4 applies the period, while 3 has no case of its own
  // and merely closes the frame.
  Command1.ajouter(4, dansCadre(Frame2, new QPushButton(depuisUtf8("Appliquer")), 900, 1320, 1335, 375));
  Command1.ajouter(3, dansCadre(Frame2, new QPushButton(depuisUtf8("Annuler")), 2640, 1320, 1335, 375));
}

void EcranBilanven::aprèsChargement() {
  auto &é = état();
  // Without a data file the tables are emptied, so nothing from an earlier one is shown. With a
  // file, the data is opened only when section 1 is not the one loaded.
  if (é.NomFichier.isEmpty()) EffaceTables();
  ChampActif = -1;
  portefeuille().PlacementCourant = -1;
  BulleÀAfficher = -1;
  LigneMarquée = 0;
  m_ligneSurvolée = -1;
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1) OuvrirAvecHistorique();
  // Each load puts the period back to its default for the current year, so a period typed earlier
  // does not survive a reload.
  PériodeRevenusParDéfaut(aujourdhui().year());
  LargeursBilanRevenus();
  // A button leading to another screen is enabled only if that screen has been registered.
  for (int i = 0; i <= 10; ++i)
    if (Cibles[i]) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(Cibles[i])));
  Timer2.start();
  // When the wheel control cannot be installed it is unhooked at once.
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
  MoletteActive = -1;
}

void EcranBilanven::premierBilan() {
  const QByteArray proposée = ListeAnnéesRevenus();
  // No year means nothing to report: the grid keeps just its header.
  if (proposée.isEmpty()) {
    viderGrille();
    return;
  }
  // A year already chosen in the shared state takes precedence over the one the list proposes.
  const QByteArray année = état().AnnéeChoisie.isEmpty() ? proposée : état().AnnéeChoisie;
  Combo1->définirTexte(versÉcran(année));
  ConstruireBilanRevenus(année);
}

QByteArray EcranBilanven::ListeAnnéesRevenus() {
  // The :: is needed: the member has the same name as the free function and would otherwise call
  // itself.
  const AnnéesRevenus a = ::ListeAnnéesRevenus();
  QStringList l;
  for (const QByteArray &an : a.années) l << versÉcran(an);
  Combo1->définirTexte(QString());
  Combo1->remplir(l);
  Combo1->définirTexte(versÉcran(a.choisie));
  return a.choisie;
}

void EcranBilanven::LargeursBilanRevenus() {
  const auto &par = paramètres();
  const double f = Formes::facteurÉcran(), t = par.FacteurTaille;
  const auto l = ::LargeursBilanRevenus(m_parTitre);
  // Columns the mode hides lose their title too; the mask only narrows them.
  const auto mode = ::LargeursBilanRevenus(ColonnesToutes, par.BilanAbrégé != 0, parTitre());
  const auto &titres = TitresColonnesRevenus();
  for (int c = 0; c < NbColonnesRevenus; ++c) {
    const auto k = static_cast<size_t>(c);
    // The first column follows the screen factor alone, the others the text size too: with f = 0.5
    // and t = 1.2, a width of 1000 becomes 500 in column 0 and 600 elsewhere.
    Grille2->setColWidth(c, arrondi(l[k] * f * (c >= 1 ? t : 1.0)));
    Grille2->setTextMatrix(0, c, mode[k] == 0 ? QByteArray() : titres[k]);
  }
}

void EcranBilanven::viderGrille() {
  m_bilan = BilanRevenus{};
  // One row is the fixed header, so this removes all the data rows.
  Grille2->setRows(1);
  Grille2->setRow(0);
  // Labels 0 to 5 are the totals. Label 6, the year caption, stays.
  for (int i = 0; i < 6; ++i) Label1(i)->clear();
  Label1(7)->hide();
  LigneMarquée = 0;
}

void EcranBilanven::ConstruireBilanRevenus(const QByteArray &année) {
  for (int i = 0; i < 6; ++i) Label1(i)->clear();
  // The wait cursor is pushed here and popped after the grid is shown again; a return added in
  // between would leave it on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Grille2->hide();
  // Replaces the stored report before the grid is filled, as remplirGrille, Imprimer and supprimer
  // all work from m_bilan.
  m_bilan = ::ConstruireBilanRevenus(année, m_parTitre);
  Label40->setText(versÉcran(m_bilan.titre));
  remplirGrille();
  for (int i = 0; i < 6; ++i) Label1(i)->setText(versÉcran(m_bilan.étiquettes[static_cast<size_t>(i)]));
  QLabel *note = Label1(7);
  note->hide();
  if (!m_bilan.note.isEmpty()) {
    note->setText(versÉcran(m_bilan.note));
    // The note is resized before its width is used for centring; max keeps a note wider than the
    // window from starting left of it.
    note->adjustSize();
    const int gauche = m_bilan.noteCentrée ? std::max(0, (width() - note->width()) / 2) : Formes::px(50);
    note->move(gauche, Formes::px(5950));
    note->show();
  }
  Grille2->show();
  QApplication::restoreOverrideCursor();
  const bool lignes = !m_bilan.rangées.empty();
  if (lignes) Grille2->setTopRow(1);
  std::array<int, NbColonnesRevenus> largeurs{};
  for (int c = 0; c < NbColonnesRevenus; ++c) largeurs[static_cast<size_t>(c)] = Grille2->ColWidth(c);
  // The cursor goes to the first column that is really visible, judged by the grid's own widths,
  // and to row 0 when there are no data rows.
  Grille2->setCol(PremièreColonneRevenus(largeurs));
  Grille2->setRow(lignes ? 1 : 0);
  Grille2->setFocus(Qt::OtherFocusReason);
}

void EcranBilanven::remplirGrille() {
  const int n = static_cast<int>(m_bilan.rangées.size());
  LigneMarquée = 0;
  m_ligneSurvolée = -1;
  Grille2->setRedraw(false);
  // Going through a single row drops the old data rows before the new ones are made.
  Grille2->setRows(1);
  Grille2->setRows(1 + n);
  for (int r = 1; r <= n; ++r) {
    const RangéeRevenus &x = m_bilan.rangées[static_cast<size_t>(r - 1)];
    for (int c = 0; c < NbColonnesRevenus; ++c) {
      const auto k = static_cast<size_t>(c);
      Grille2->setTextMatrix(r, c, x.cellules[k]);
      const AspectRevenus a = x.aspects[k];
      Grille2->setCellFontBold(r, c, a == AspectRevenus::Gras || a == AspectRevenus::TotalBleu);
      // An invalid QColor stands for the grid's default, so each cell is given a colour whatever
      // it had before. Shading leaves out column 0.
      Grille2->setCellForeColor(r, c, a == AspectRevenus::Rouge ? Rouge : a == AspectRevenus::TotalBleu ? Bleu : QColor());
      Grille2->setCellBackColor(r, c, x.ombrée && c >= 1 ? Ombre : QColor());
    }
  }
  Grille2->setRedraw(true);
}

// --- Mouse ---------------------------------------------------------------------

void EcranBilanven::cliquerGrille(int, int) {
  // Any click on the grid closes an open frame first, even when it hits the header or no row at
  // all.
  cacherCadres();
  ChampActif = 0;
  const int r = Grille2->MouseRow(), c = Grille2->MouseCol();
  if (r < 1 || r >= Grille2->Rows() || c < 0) return;
  // The row marked before gets its own background back.
  if (LigneMarquée >= 1 && LigneMarquée < Grille2->Rows()) {
    Grille2->colorerRangée(LigneMarquée, 1, 11, m_couleurMarquée);
    Grille2->setCellBackColor(LigneMarquée, 0, QColor());
  }
  // Read after the previous row has been restored, so a second click on the same row saves its
  // real colour and not the yellow. Column 1 is the sample because column 0 is never shaded.
  m_couleurMarquée = Grille2->CellBackColor(r, 1);
  Grille2->colorerRangée(r, 0, 11, Marquée);
  LigneMarquée = r;
}

void EcranBilanven::survolerGrille(int x, int y) {
  // The current column is noted so that it can be put back once the title has been shown.
  const int colonne = Grille2->Col();
  const int r = rangéeSurvolée(x, y, LargeursColonnes[0] * Formes::facteurÉcran());
  if (r < 0) return;
  montrerTitre(r, Trim(Grille2->TextMatrix(r, 0)), Formes::px(1550));
  Grille2->setCol(colonne);
}

bool EcranBilanven::eventFilter(QObject *o, QEvent *e) {
  const QEvent::Type t = e->type();
  // The test on Combo1 comes before lineEdit(), as events may be filtered before the box has been
  // created.
  if (o == Combo1 || (Combo1 && o == Combo1->lineEdit())) {
    if (t == QEvent::FocusIn) MoletteActive = 0;
    if (t == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        CacherBulle();
        // Enter builds the report for the year as typed, and returning true keeps the key from
        // going any further.
        ConstruireBilanRevenus(depuisÉcran(Combo1->currentText().trimmed()));
        return true;
      }
    }
  }
  if (const int i = Text2.indexDe(o); i >= 0) {
    if (t == QEvent::FocusIn) {
      QPointer<QLineEdit> l = Text2(i);
      // Delayed to the next turn of the event loop so that the cursor is placed after the focus
      // change has been handled. QPointer covers the box being destroyed meanwhile.
      QTimer::singleShot(0, this, [l] {
        if (l) curseurAuBout(l);
      });
    }
    if (t == QEvent::KeyPress) return touchePériode(i, static_cast<QKeyEvent *>(e));
  }
  if (t == QEvent::MouseMove) {
    if (Label3.indexDe(o) >= 0) CacherBulle();
    if (o == Frame1 || o == Cadre || o == Frame2) MoletteActive = 0;
  }
  return EcranBilan::eventFilter(o, e);
}

QByteArray EcranBilanven::bornePériode(int i) const {
  const auto &é = état();
  // The stored bound goes along with the typed text, each box with its own.
  return BornePériodeRevenus(depuisÉcran(Text2(i)->text().trimmed()), i == 0 ? é.PériodeBilanDébut : é.PériodeBilanFin);
}

// Enter or Down checks the bound and moves to the other box; Up in the
// second goes back to the first.
bool EcranBilanven::touchePériode(int i, QKeyEvent *e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
    Text2(i)->setText(versÉcran(bornePériode(i)));
    Text2(1 - i)->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (k == Qt::Key_Up && i == 1) {
    Text2(0)->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

// --- Commands ------------------------------------------------------------------

void EcranBilanven::commande(int i) {
  cacherCadres();
  ChampActif = 0;
  CacherBulle();
  // Buttons 0 and 1 are dealt with in fermerOuImprimer, so the switch starts at 2.
  if (fermerOuImprimer(i)) return;
  auto &par = paramètres();
  switch (i) {
    case 2:
    case 8: {
      const QString cible = QString::fromLatin1(Cibles[i]);
      // Checked before any screen is closed, so an unregistered target leaves this one in place.
      if (!écranEnregistré(cible)) return;
      FermerÉcrans(0);
      OuvrirÉcran(cible);
      return;
    }
    case 3:
      if (!parTitre()) ouvrirSuppression();
      return;
    case 4:
      // The flag is 0 or -1. Passing false also leaves the report by title, whatever the flag
      // becomes.
      par.BilanAbrégé = par.BilanAbrégé ? 0 : -1;
      recharger(false);
      return;
    case 5:
      if (!parTitre()) ouvrirColonnes();
      return;
    case 6: ConstruireBilanRevenus(depuisÉcran(Combo1->currentText().trimmed())); return;
    case 7:
      par.GrouperParType = par.GrouperParType ? 0 : -1;
      recharger(m_parTitre);
      return;
    case 9:
      if (!parTitre()) ouvrirPériode();
      return;
    case 10:
      // The report by title needs the abridged setting, which avantDéchargement clears when that
      // screen is finally left.
      par.BilanAbrégé = -1;
      recharger(true);
      return;
    default: return;
  }
}

void EcranBilanven::ouvrirImpression() {
  const int rangée = Grille2->Row(), colonne = Grille2->Col();
  const int n = Grille2->Rows();
  // The current group: from the empty row above (or the top) to the row
  // before the empty row below.
  int k = rangée;
  while (k >= 1 && !Grille2->TextMatrix(k, 0).isEmpty()) --k;
  // With empty rows at 5 and 9 and the cursor on 7, the group is 6 to 8. On the empty row 5 itself
  // the start is 5 and the end 4: an empty range, whose missing name hides the option below.
  ArgFormulaire = k >= 1 ? (k == rangée ? rangée : k + 1) : 1;
  k = std::max(rangée, 1);
  while (k < n && !Grille2->TextMatrix(k, 0).isEmpty()) ++k;
  ArgFormulaire2 = k < n ? k - 1 : n - 2;
  const QByteArray nom = Grille2->TextMatrix(ArgFormulaire, 0);
  const bool parType = paramètres().GrouperParType != 0;
  Imprimante &p = imprimante();
  LargeursBilanRevenus();
  int lignes = n - 2;
  const QString pages = versÉcran(NombrePages(p, 10, lignes));
  // The choice of a single group is offered only in the detailed report and when the group has a
  // name.
  if (nom.isEmpty() || paramètres().BilanAbrégé != 0) {
    Option1(0)->setText(texteImprimerTous(parType) + pages);
    Option1(1)->hide();
  } else {
    int groupe = ArgFormulaire2 - ArgFormulaire + 1;
    Option1(0)->setText(depuisUtf8("Imprimer tout le bilan.") + pages);
    Option1(1)->setText(texteImprimerSeulement(parType, nom) + versÉcran(NombrePages(p, 10, groupe)));
    Option1(1)->show();
  }
  Frame1->setTitle(depuisUtf8("Impression"));
  Command1(0)->setText(depuisUtf8("Imprimer"));
  Command1(0)->setDefault(true);
  Frame1->move(Formes::px(2280), Formes::px(1430));
  Grille2->setRow(rangée);
  Grille2->setCol(colonne);
  Frame1->raise();
  Frame1->show();
  Option1(0)->setChecked(true);
  Option1(0)->setFocus(Qt::OtherFocusReason);
}

void EcranBilanven::ouvrirSuppression() {
  const int rangée = Grille2->Row(), colonne = Grille2->Col();
  const ChoixSuppressionRevenus s =
      ChoisirSuppressionRevenus(m_bilan, Grille2->Rows() > 1 ? rangée : 0, paramètres().GrouperParType != 0);
  Frame1->setTitle(depuisUtf8("Supprimer des rangées du bilan des revenus"));
  // This caption is also the mode: boutonCadre compares it to tell a deletion from a printout, so
  // both texts must match.
  Command1(0)->setText(depuisUtf8("Supprimer"));
  Frame1->move(Formes::px(2800), Formes::px(1430));
  // The year shown, whatever the year box reads now.
  Option1(0)->setText(versÉcran(s.optionAnnée));
  ArgFormulaire = s.début;
  ArgFormulaire2 = s.fin;
  if (!s.optionRangées.isEmpty()) {
    Option1(1)->setText(affiché(s.optionRangées));
    Option1(1)->show();
    Option1(1)->setChecked(true);
  } else {
    Option1(1)->setText(QString());
    Option1(1)->hide();
    Option1(0)->setChecked(true);
  }
  // Both questions are prepared from the same texts as the options, so what supprimer asks agrees
  // with what the frame offered.
  m_questionAnnée = QuestionSuppressionRevenus(s.optionAnnée);
  m_questionRangées = QuestionSuppressionRevenus(s.optionRangées);
  Grille2->setRow(rangée);
  Grille2->setCol(colonne);
  Frame1->raise();
  Frame1->show();
  Command1(0)->setFocus(Qt::OtherFocusReason);
}

void EcranBilanven::ouvrirColonnes() { montrerColonnes(paramètres().ColonnesRevenus, ColonnesToutes); }

void EcranBilanven::ouvrirPériode() {
  // The boxes start from the stored bounds each time, so text abandoned with Annuler does not come
  // back.
  offrirValeur(Text2(0), versÉcran(état().PériodeBilanDébut));
  offrirValeur(Text2(1), versÉcran(état().PériodeBilanFin));
  Frame2->raise();
  Frame2->show();
  Text2(0)->setFocus(Qt::OtherFocusReason);
}

void EcranBilanven::boutonCadre(int i) {
  // The choices are read before the frames are hidden. isHidden() rules out the second option when
  // it was not offered, even if it is still checked.
  const bool rangées = !Option1(1)->isHidden() && Option1(1)->isChecked();
  const bool suppression = Command1(0)->text() == depuisUtf8("Supprimer");
  Command1(0)->setDefault(false);
  cacherCadres();
  Frame2->hide();
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  switch (i) {
    case 2: {
      auto &par = paramètres();
      std::array<bool, 10> cochées{};
      for (int k = 0; k < 10; ++k) cochées[static_cast<size_t>(k)] = Check1(k)->isChecked();
      const QByteArray masque = MasqueColonnesRevenus(cochées);
      // An unchanged mask skips the work. After a change the kept column may have disappeared, so
      // the first visible one replaces it.
      if (masque != par.ColonnesRevenus) {
        par.ColonnesRevenus = masque;
        LargeursBilanRevenus();
        std::array<int, NbColonnesRevenus> largeurs{};
        for (int c = 0; c < NbColonnesRevenus; ++c) largeurs[static_cast<size_t>(c)] = Grille2->ColWidth(c);
        m_colonneGardée = PremièreColonneRevenus(largeurs);
      }
      break;
    }
    case 4: {
      auto &é = état();
      const QByteArray début = bornePériode(0), fin = bornePériode(1);
      é.PériodeBilanDébut = début;
      é.PériodeBilanFin = fin;
      ConstruireBilanRevenus(depuisÉcran(Combo1->currentText().trimmed()));
      // Returns at once because building the report has already placed the cursor and the focus.
      return;
    }
    case 0:
      if (!suppression) {
        // Either the group found by ouvrirImpression or all rows after the header.
        if (rangées) Imprimer(ArgFormulaire, ArgFormulaire2);
        else Imprimer(1, Grille2->Rows() - 1);
        return;
      }
      if (!supprimer(rangées)) return;
      break;
    default: break;
  }
  // The grid may be shorter after a deletion, so the kept row is checked before it is selected
  // again.
  if (m_rangéeGardée > 0 && m_rangéeGardée < Grille2->Rows()) {
    Grille2->setRow(m_rangéeGardée);
    Grille2->setCol(m_colonneGardée);
  }
  Grille2->setFocus(Qt::OtherFocusReason);
}

// The question, then the deletion written at once; true when rows went and
// the grid may take its row back.
bool EcranBilanven::supprimer(bool rangées) {
  const QByteArray &question = rangées ? m_questionRangées : m_questionAnnée;
  // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
  if (MsgBox(versÉcran(question), vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage) != vbYes) return false;
  // The year comes from the report on display, since the box may have been edited since.
  const QByteArray année = m_bilan.année;
  if (!rangées) {
    if (!SupprimerAnnéeBilanRevenus(année)) return false;
    // The list is rebuilt after the deletion, and the year it then proposes is shown. The result
    // is false even on success, as the kept row belonged to the deleted year.
    const QByteArray proposée = ListeAnnéesRevenus();
    if (proposée.isEmpty()) viderGrille();
    else ConstruireBilanRevenus(proposée);
    return false;
  }
  // The positions are taken from m_bilan while it still matches the grid; the rebuild below
  // replaces it.
  if (!SupprimerFichesBilanRevenus(année, PositionsÀSupprimer(m_bilan, ArgFormulaire, ArgFormulaire2))) return false;
  Combo1->définirTexte(versÉcran(année));
  ConstruireBilanRevenus(année);
  // Leaves five rows of context above: a kept row of 12 puts row 7 at the top, and the result
  // never goes below 1.
  const int haut = std::max(1, m_rangéeGardée - 5);
  if (haut < Grille2->Rows()) Grille2->setTopRow(haut);
  return true;
}

void EcranBilanven::Imprimer(int début, int fin) {
  // Also stops the empty range that a cursor on a blank row produces.
  if (m_bilan.rangées.empty() || début < 1 || fin < début) return;
  LargeursBilanRevenus();
  const auto &é = état();
  // The escapes are the cp1252 quotation marks around the file name; the space after each one ends
  // the hexadecimal escape.
  const QByteArray titre = "Bilan des revenus du portefeuille \xAB " + é.NomFichier + " \xBB (du " +
                           é.PériodeBilanDébut + " au " + é.PériodeBilanFin + ")";
  const auto genre = [this](int r) {
    // Grid rows count from 1 and the report's rows from 0. Records and titles print as
    // investments, groups as headers.
    const GenreRangéeRevenus g = m_bilan.rangées[static_cast<size_t>(r - 1)].genre;
    return GenreImprimé{g == GenreRangéeRevenus::Fiche || g == GenreRangéeRevenus::Titre,
                        g == GenreRangéeRevenus::Groupe};
  };
  const int n = static_cast<int>(m_bilan.rangées.size());
  imprimerGrille(titre, 10, début, std::min(fin, n), genre, m_bilan.étiquettes, depuisUtf8("Bilan des revenus"));
}

// --- Balloons --------------------------------------------------------------------

void enregistrerÉcranBilanRevenus() {
  // The factory passes the opening options to the constructor, which is how recharger's parTitre
  // reaches the new screen.
  enregistrerÉcran(QStringLiteral("bilanven"), [](const Ouverture &o) { return new EcranBilanven(o); });
}

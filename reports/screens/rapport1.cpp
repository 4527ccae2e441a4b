/*
 * Presents the investments in a grid with group headers and totals, and lets current prices be
 * typed straight into column 6. Loading builds m_bilan from the portfolio and copies it to the
 * grid, where row r shows m_bilan.lignes[r - 1]. A single line edit moves over the price cells;
 * validating it updates m_bilan, after which the row, its group header and the totals are
 * refreshed. Clicks, scrolling and commands validate the open editor first, because LigneÉditée
 * must still name the row being edited.
 */
#include "reports/screens/rapport1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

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
#include "platform/clavier.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "reports/impressionbilan.h"
#include "portfolio/fichierportefeuille.h"

namespace {

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }
// SansCouleur becomes an invalid QColor, and codeCouleur turns that back into SansCouleur, so a
// cell without a colour of its own survives being saved and restored.
QColor couleur(int bgr) { return bgr == SansCouleur ? QColor() : Formes::couleurBGR(static_cast<unsigned>(bgr)); }
// Packs red in the low byte and blue in the third: red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023.
int codeCouleur(const QColor &c) {
  if (!c.isValid()) return SansCouleur;
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

struct Colonne {
  const char *titre;
  int largeur;
  bool abrégé;
};
// The order is fixed by code that uses bare indexes: column 6 is the editable price, and character
// c - 1 of the column mask governs column c.
const Colonne Colonnes[ColonnesBilanActif] = {
    {"Titres des placements", 1620, true}, {"Échéance", 960, false},       {"Coût d'achat", 1150, true},
    {"Valeur à jour", 1120, true},         {"Quantité", 980, false},       {"Cours à l'achat", 1150, false},
    {"Cours actuel", 990, false},          {"Gain capital", 1030, true},   {"Intérêts / div.", 1100, true},
    {"Rend.simple", 960, false},           {"Rend.annuel", 1010, true},    {"Durée/jrs", 760, false}};

const BoutonBilan Boutons[11] = {
    {"Fermer", -20, 660, false, nullptr},
    {"Imprimer", 8700, 790, false,
     "Imprimer tout le bilan/ou seulement le compte/placé sur la même ligne/que le rectangle mobile.", 1300},
    {"Mise à jour des cours", 670, 1670, false,
     "Pour entrer le cours actuel/du placement, vous pouvez soit :/-cliquer sur la valeur du cours/"
     "actuel dans la grille ci-dessous/-soit appuyer sur ce bouton."},
    {"Acheter ou modifier", 6870, 1560, false,
     "Inscrire un nouveau placement/ou apporter des changements/au placement ou au compte/placé sur la "
     "même ligne/que le rectangle mobile.//On peut aussi accéder aux titres/et aux comptes en cliquant/"
     "deux fois sur la ligne d'un titre/ou d'un compte.",
     500},
    {"Bilan des revenus", 4200, 1410, true, "Présenter le bilan des/revenus encaissés/pendant une année."},
    {"Vendre ou retirer", 5450, 1390, false,
     "Accéder au module/permettant la vente/d'un placement/ou le retrait d'un titre/déjà échu."},
    {"Évolution des cours", 2370, 1540, false,
     "Présenter l'évolution de la valeur/du cours du titre placé sur la même/ligne que le rectangle mobile."},
    {"Bilan abrégé", 5640, 1060, true,
     "Modifier la présentation/du bilan de l'actif :/-le bilan abrégé contient/seulement le sommaire/"
     "des comptes,/-le bilan détaillé présente/les comptes accompagnés/de chacun de ses titres."},
    {"Gérer les colonnes", 3940, 1470, false, "Choisir les informations/qui sont présentées dans ce bilan."},
    {"Regrouper par type de placements", 6740, 2750, true,
     "Modifier le critère de/regroupement des titres./Ceux-ci peuvent être assemblés/selon le compte/"
     "ou le type de placements/(actions, FCP, obligations, etc)."},
    {"Diagrammes", 3150, 1020, true,
     "À l'aide de diagrammes,/illustrer la valeur actuelle/et le taux de rendement/des comptes ou des "
     "différents/types de placements."}};
// The screens the command bar opens (nullptr: none).
const char *const Cibles[11] = {nullptr, nullptr, "cotes", "Feuille1", "bilanven", "ventes",
                                "hiscours", nullptr, nullptr, nullptr, "ractif"};

// Caption k belongs to column k + 1. The titles in column 0 have no box, so they cannot be hidden.
const char *const Libellés[11] = {"l'échéance",         "le coût d'achat",   "la valeur à jour",
                                  "la quantité",        "le cours à l'achat", "le cours actuel",
                                  "le gain en capital", "les intérêts et dividendes", "le rendement simple",
                                  "le rendement annuel", "la durée du placement"};

const QByteArray ColonnesToutes = "11111111111";

}  // namespace

EcranRapport1::EcranRapport1() : EcranBilan("rapport1", 3) { construire(); }

EcranRapport1::~EcranRapport1() = default;

// Builds the controls in dependency order: the grid must exist before the editor that is its child
// and before the wheel control tied to it. The figures come later, in aprèsChargement.
void EcranRapport1::construire() {
  barreTitre(depuisUtf8("Bilan de l'actif du portefeuille"));

  Label2 = placer(new QLabel(depuisUtf8(" Des titres seront bientôt échus.")), 20, 520, 2600, 220);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(QFont(Formes::police(), tailleBase()));
  Formes::texteDe(Label2, Qt::red);
  Label2->hide();

  construireCommandes(Boutons, 510, 7, 9);
  construireGrille(ColonnesBilanActif, 780, 4650);
  for (int c = 1; c < ColonnesBilanActif; ++c) Grille2->setColAlignment(c, Grille::DroiteCentre);
  for (int c = 0; c < ColonnesBilanActif; ++c) Grille2->setFixedAlignment(c, Grille::CentreHaut);

  construireTotaux(3120, 5470);
  auto *l6 = placer(new QLabel(depuisUtf8("(Les dividendes réinvestis sont inclus dans le coût d'achat.)")), 2100, 5940, 0, 0);
  l6->setFont(QFont(Formes::police(), tailleBase()));
  l6->adjustSize();
  Label1.ajouter(6, l6);
  construireSurvol();

  // Price editor.
  Texte2 = new QLineEdit(Grille2);
  Texte2->setObjectName(QStringLiteral("Texte2"));
  Texte2->setFrame(false);
  Texte2->setMaxLength(9);
  Texte2->setAlignment(Qt::AlignRight);
  Texte2->installEventFilter(this);
  Texte2->hide();
  // textEdited fires for the user's typing but not for setText, so the swap below does not call
  // itself again.
  connect(Texte2, &QLineEdit::textEdited, this, [this](const QString &) {
    // Set at the first keystroke, so that saisieEnCours reports the typing before the price is
    // validated.
    magasinPortefeuille().PortefeuilleModifié = true;
    const char sd = paramètres().SéparateurDécimal, sm = paramètres().SéparateurMilliers;
    if (!((sd == '.' && sm == ',') || (sd == ',' && sm == '.'))) return;
    QString t = Texte2->text();
    // A thousands separator after a decimal one means the number was typed the other way round.
    // With ',' for decimals and '.' for thousands, "1,234.5" has d = 1 and m = 5 and becomes
    // "1.234,5".
    const qsizetype d = t.indexOf(QLatin1Char(sd)), m = t.lastIndexOf(QLatin1Char(sm));
    if (d >= 0 && m > d) {
      // The two separators swap in one mapping.
      const qsizetype ld = t.lastIndexOf(QLatin1Char(sd));
      const int curseur = Texte2->cursorPosition();
      t[ld] = QLatin1Char(sm);
      t[m] = QLatin1Char(sd);
      Texte2->setText(t);
      Texte2->setCursorPosition(curseur);
    }
  });
  champ(Texte2, 9);

  construireImpression(1930, 480, 495, 1800, depuisUtf8("Imprimer tous les comptes"));
  construireColonnes(depuisUtf8("Le bilan de l'actif affichera les informations suivantes :"), Libellés, 11, 2735, 1800, 2200);
  Etiquette1->adjustSize();

  WheelCtl1 = new WheelCtl(this, 3);
  WheelCtl1->relierGrille(Grille2);
  setMouseTracking(true);
}

// A save of the portfolio takes the cell being typed.
SaisieEnCours EcranRapport1::saisieEnCours() const {
  return magasinPortefeuille().PortefeuilleModifié ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

bool EcranRapport1::validerSaisie() {
  ValiderCoursActuel();
  return true;
}

void EcranRapport1::aprèsChargement() {
  auto &é = état();
  auto &par = paramètres();
  if (é.NomFichier.isEmpty()) EffaceTables();
  ChampActif = 0;
  portefeuille().PlacementCourant = -1;
  // Row numbers kept from an earlier load mean nothing once the grid is filled again, so the marks
  // are reset.
  LigneMarquée = 0;
  LigneRetenue = 0;
  par.DernierBilan = 3;
  BulleÀAfficher = -1;
  m_ligneSurvolée = -1;
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1) OuvrirAvecHistorique();
  LargeursBilanActif();
  m_bilan = ConstruireBilanActif(portefeuille(), par.GrouperParType != 0, par.BilanAbrégé != 0, jourBilan());
  Grille2->setRedraw(false);
  Grille2->setRows(1 + m_bilan.rangées());
  for (int r = 1; r <= m_bilan.rangées(); ++r) remplirRangée(r);
  Grille2->setRedraw(true);
  AfficherTotauxActif();
  const bool lignes = m_bilan.rangées() > 0;
  if (lignes) Grille2->setTopRow(1);
  int colonne = 1;
  while (colonne < ColonnesBilanActif && Grille2->ColWidth(colonne) == 0) ++colonne;
  Grille2->setCol(std::min(colonne, ColonnesBilanActif - 1));
  Grille2->setRow(lignes ? 1 : 0);
  Label2->setVisible(m_bilan.bannière);
  for (int i = 2; i <= 10; ++i)
    if (Cibles[i]) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(Cibles[i])));
  Grille2->setFocus(Qt::OtherFocusReason);
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

// Copies one report line to its row, colours included, so the paint of a marked row is
// overwritten; commitÉditeur has to put it back.
void EcranRapport1::remplirRangée(int r) {
  if (r < 1 || r > m_bilan.rangées()) return;
  const LigneActif &l = m_bilan.lignes[r - 1];
  for (int c = 0; c < ColonnesBilanActif; ++c) {
    const auto k = static_cast<size_t>(c);
    Grille2->setTextMatrix(r, c, l.cellules[k]);
    Grille2->setCellBackColor(r, c, couleur(l.fond[k]));
    Grille2->setCellForeColor(r, c, couleur(l.encre[k]));
    Grille2->setCellFontBold(r, c, l.gras[k]);
  }
}

// Sets the widths and titles from the column mask, the abridged switch and the size factor. A
// width of 0 hides a column. With a screen factor of 1 and a size factor of 1.2, column 2 gets
// 1150 * 1.2 = 1380.
void EcranRapport1::LargeursBilanActif() {
  const auto &par = paramètres();
  const double f = Formes::facteurÉcran(), t = par.FacteurTaille;
  // A mask shorter than 11 characters is replaced by the full one, since masque[c - 1] is read up
  // to index 10.
  const QByteArray masque = par.ColonnesActif.size() >= 11 ? par.ColonnesActif : ColonnesToutes;
  LargeursColonnes.fill(0);
  for (int c = 0; c < ColonnesBilanActif; ++c) {
    int l = Colonnes[c].largeur;
    if (c >= 1 && masque[c - 1] == '0') l = 0;
    // The abridged view shows only the columns a group header fills.
    if (par.BilanAbrégé && !Colonnes[c].abrégé) l = 0;
    LargeursColonnes[static_cast<size_t>(c)] = l;
    const double facteur = c == 0 && t < 1 ? 0.825 : t;
    Grille2->setColWidth(c, arrondi(l * f * facteur));
    const bool titre = !(par.BilanAbrégé && !Colonnes[c].abrégé);
    Grille2->setTextMatrix(0, c, titre ? depuisÉcran(depuisUtf8(Colonnes[c].titre)) : QByteArray());
  }
}

void EcranRapport1::AfficherTotauxActif() {
  for (int i = 0; i < 6; ++i) Label1(i)->setText(versÉcran(m_bilan.libellés[static_cast<size_t>(i)]));
}

// --- Typed prices -----------------------------------------------------------

void EcranRapport1::entrée(int code) {
  // 9 is the number given to Texte2 through champ; the effect is the same as pressing Enter or
  // Down in it.
  if (code == 9 && Texte2->isVisible() && Grille2->isVisible()) déplacerÉditeur(1);
}

void EcranRapport1::PlacerÉditeurCours() {
  const int r = LigneÉditée;
  if (r < 1 || r >= Grille2->Rows() || Grille2->TextMatrix(r, 6).isEmpty()) return;
  Grille2->setRow(r);
  Grille2->setCol(6);
  if (!Grille2->RowIsVisible(r)) Grille2->setTopRow(r);
  Grille2->placerSurCellule(Texte2, r, 6);
  Texte2->setFont(Grille2->font());
  TexteÉchange = Grille2->TextMatrix(r, 6);
  offrirValeur(Texte2, versÉcran(TexteÉchange));
  m_éditeurOuvert = true;
  Texte2->show();
  Texte2->setFocus(Qt::OtherFocusReason);
}

// Commits and closes the editor. Callers need not check that it is open, and m_validation stops a
// second call from entering while the first is still changing the grid and hiding the field.
void EcranRapport1::ValiderCoursActuel() {
  if (!m_éditeurOuvert || m_validation) return;
  m_validation = true;
  commitÉditeur();
  m_éditeurOuvert = false;
  Texte2->hide();
  m_validation = false;
}

void EcranRapport1::commitÉditeur() {
  const int r = LigneÉditée;
  RésultatCours res = ::ValiderCoursActuel(m_bilan, portefeuille(), r, TexteÉchange, depuisÉcran(Texte2->text()));
  // When the free function asks for another try, the text becomes 100 and validation runs once
  // more with that value.
  if (res.relancer) {
    Texte2->setText(QStringLiteral("100"));
    res = ::ValiderCoursActuel(m_bilan, portefeuille(), r, TexteÉchange, "100");
  }
  if (r >= 1 && r <= m_bilan.rangées()) {
    // remplirRangée restores the row's own colours, so the marking is read from column 1
    // beforehand.
    const int marquée = LigneMarquée == r ? codeCouleur(Grille2->CellBackColor(r, 1)) : SansCouleur;
    remplirRangée(r);
    // A marked row keeps its paint.
    if (marquée != SansCouleur) Grille2->colorerRangée(r, 0, 11, couleur(marquée));
  }
  if (res.rangéeEntête > 0) {
    const int e = res.rangéeEntête;
    const LigneActif &l = m_bilan.lignes[e - 1];
    // These are the columns of the abridged view without the title. The background is left alone,
    // so a marked header stays marked.
    for (int c : {2, 3, 7, 8, 10}) {
      Grille2->setTextMatrix(e, c, l.cellules[static_cast<size_t>(c)]);
      Grille2->setCellFontBold(e, c, l.gras[static_cast<size_t>(c)]);
      Grille2->setCellForeColor(e, c, couleur(l.encre[static_cast<size_t>(c)]));
    }
  }
  AfficherTotauxActif();
  TexteÉchange = Grille2->TextMatrix(r, 6);
  if (r >= 1 && r < Grille2->Rows()) {
    Grille2->setRow(r);
    Grille2->setCol(6);
  }
}

// Enter or Down (sens 1), Up (-1): commits and opens the editor on the next
// price cell that way.
void EcranRapport1::déplacerÉditeur(int sens) {
  ValiderCoursActuel();
  // Rows with no price are skipped: from row 3 with row 4 empty, Down lands on row 5. LigneÉditée
  // changes only once a row is found.
  int r = LigneÉditée + sens;
  while (r >= 1 && r < Grille2->Rows() && Grille2->TextMatrix(r, 6).isEmpty()) r += sens;
  if (r >= 1 && r < Grille2->Rows()) {
    LigneÉditée = r;
    PlacerÉditeurCours();
    return;
  }
  ChampActif = 0;
  Grille2->setCol(1);
  // Past the last price the row stays where it was; past the first it goes to row 1.
  Grille2->setRow(sens > 0 ? std::max(1, std::min(LigneÉditée, Grille2->Rows() - 1)) : 1);
  Grille2->setFocus(Qt::OtherFocusReason);
}

bool EcranRapport1::toucheÉditeur(QKeyEvent *e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: déplacerÉditeur(1); return true;
    case Qt::Key_Up: déplacerÉditeur(-1); return true;
    default: break;
  }
  const QString t = e->text();
  // Keys without a single printable character, such as Backspace and the left and right arrows, go
  // to the field unchanged.
  if (t.size() != 1 || t[0].unicode() < 30) return false;
  QChar c = t[0];
  if (!QStringLiteral("0123456789,. ").contains(c)) return true;
  const auto &par = paramètres();
  // With this choice the point and the comma both give the decimal sign in use: '.' becomes ','
  // when VirguleDécimale is set, and the reverse otherwise.
  if (par.ChoixMilliers == 0) {
    if (c == QLatin1Char('.') && par.VirguleDécimale) c = QLatin1Char(',');
    else if (c == QLatin1Char(',') && !par.VirguleDécimale) c = QLatin1Char('.');
  }
  if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
    const QString s = Texte2->text();
    // Looks at the characters on either side of the insertion, or of the selection about to be
    // replaced. In "12,5" with the cursor at 3, s[2] is a comma, so a second separator is
    // swallowed.
    const int p = Texte2->hasSelectedText() ? Texte2->selectionStart() : Texte2->cursorPosition();
    const int fin = Texte2->hasSelectedText() ? p + static_cast<int>(Texte2->selectedText().size()) : p;
    auto séparateur = [](QChar x) { return x == QLatin1Char(',') || x == QLatin1Char('.'); };
    if ((p > 0 && séparateur(s[p - 1])) || (fin < s.size() && séparateur(s[fin]))) return true;
  }
  if (c != t[0]) {
    // The replacement passes through this filter again, where it needs no change and so reaches
    // the field. sendEvent is synchronous, so an event on the stack is enough.
    QKeyEvent remplacé(QEvent::KeyPress, 0, e->modifiers(), QString(c));
    QApplication::sendEvent(Texte2, &remplacé);
    return true;
  }
  return false;
}

// --- Mouse ---------------------------------------------------------------------

void EcranRapport1::cliquerGrille(int, int shift) {
  cacherCadres();
  ChampActif = 0;
  // Must come before LigneÉditée moves to the clicked row, or the typed price would go to the
  // wrong line.
  ValiderCoursActuel();
  Formes::laisserPasser();
  if (shift & 1) return;
  const int r = Grille2->MouseRow(), c = Grille2->MouseCol();
  if (c >= 0) Grille2->setCol(c);
  if (r < 1 || r >= Grille2->Rows() || c < 0) return;
  LigneÉditée = r;
  // Marking: the previous row gets its colours back, its title only when not kept.
  if (LigneMarquée >= 1 && LigneMarquée < Grille2->Rows()) {
    Grille2->colorerRangée(LigneMarquée, 1, 11, couleur(m_couleurMarquée));
    if (LigneMarquée != LigneRetenue) Grille2->setCellBackColor(LigneMarquée, 0, QColor());
  }
  const bool ctrl = shift & 2;
  // With Ctrl or Caps Lock the row's title keeps its marking when another row is clicked, so
  // several titles can stay marked until the grid is refilled.
  LigneRetenue = ctrl || Clavier::verrouMajuscules() ? r : 0;
  // Read after the old mark is removed and before the new one is painted; otherwise a second click
  // on the same row would save the marking colour as the row's own.
  m_couleurMarquée = codeCouleur(Grille2->CellBackColor(r, 1));
  Grille2->colorerRangée(r, 0, 11, couleur(CouleurMarquée));
  LigneMarquée = r;
  Grille2->setCol(c);
  if (c == 6 && !Grille2->TextMatrix(r, 6).isEmpty()) {
    // The editor opens once the grid has taken the press.
    QMetaObject::invokeMethod(this, [this, r] {
      // By the time this queued call runs, the screen may be unloaded or another row clicked.
      if (déchargé() || LigneÉditée != r) return;
      PlacerÉditeurCours();
    }, Qt::QueuedConnection);
  }
}

void EcranRapport1::survolerGrille(int x, int y) {
  const double f = Formes::facteurÉcran() * std::max(paramètres().FacteurTaille, 0.825);
  const int colonne = Grille2->Col();
  const int r = rangéeSurvolée(x, y, LargeursColonnes[0] * f);
  if (r < 0) return;
  // With the editor open the current row stays on the price being typed.
  if (!m_éditeurOuvert) Grille2->setRow(r);
  montrerTitre(r, Grille2->TextMatrix(r, 0), arrondi(1550 * f / 15 * Formes::facteurPixel()));
  if (colonne != 0 && !m_éditeurOuvert) {
    Grille2->setCol(colonne);
    Grille2->setFocus(Qt::OtherFocusReason);
  }
}

void EcranRapport1::mousePressEvent(QMouseEvent *e) {
  ValiderCoursActuel();
  EcranBilan::mousePressEvent(e);
}

bool EcranRapport1::eventFilter(QObject *o, QEvent *e) {
  if (o == Texte2 && e->type() == QEvent::KeyPress) return toucheÉditeur(static_cast<QKeyEvent *>(e));
  if (o == Texte2 && e->type() == QEvent::FocusIn) ChampActif = 9;
  return EcranBilan::eventFilter(o, e);
}

void EcranRapport1::avantDéfilement() {
  // The editor sits over a fixed place, so scrolling would leave it on another row's cell.
  if (m_éditeurOuvert) ValiderCoursActuel();
}

// --- Commands ------------------------------------------------------------------

void EcranRapport1::préparerCommande() {
  cacherCadres();
  ChampActif = 0;
  // The typed price is committed before EnregistrerTout, so that it is part of what is saved.
  ValiderCoursActuel();
  validerSiSaisie();
  EnregistrerTout();
  portefeuille().PlacementCourant = -1;
  CacherBulle();
}

void EcranRapport1::commande(int i) {
  préparerCommande();
  if (fermerOuImprimer(i)) return;
  auto &par = paramètres();
  switch (i) {
    case 7:
      basculerEtRecharger(par.BilanAbrégé);
      return;
    case 8: ouvrirColonnes(); return;
    case 9:
      basculerEtRecharger(par.GrouperParType);
      return;
    default: break;
  }
  if (!Cibles[i]) return;
  Ouverture ouverture;
  // These three screens open on the account, type and title of the current row, read here while
  // the grid is still open.
  if (i == 3 || i == 5 || i == 6) {
    const TransfertBilan t = TransfertLigne(m_bilan, Grille2->Row());
    ouverture.compte = t.compte;
    ouverture.type = t.type;
    ouverture.titre = t.titre;
  }
  const QString cible = QString::fromLatin1(Cibles[i]);
  FermerÉcrans(0);
  OuvrirÉcran(cible, ouverture);
}

void EcranRapport1::ouvrirImpression() {
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  const bool parType = m_bilan.parType;
  PlageGroupe(m_bilan, Grille2->Row(), m_premièreGroupe, m_dernièreGroupe);
  Imprimante &p = imprimante();
  LargeursBilanActif();
  int lignes = DernièreRangéePleine(m_bilan);
  Option1(0)->setText(texteImprimerTous(parType) + versÉcran(NombrePages(p, 11, lignes)));
  const QByteArray nom = Trim(m_bilan.LignesClés(m_premièreGroupe).mid(3, 30));
  // The group option needs a name to show and detail rows to print, so the abridged report goes
  // without it.
  if (!m_bilan.abrégé && !nom.isEmpty()) {
    int n = m_dernièreGroupe - m_premièreGroupe + 1;
    Option1(1)->setText(texteImprimerSeulement(parType, nom) + versÉcran(NombrePages(p, 11, n)));
    Option1(1)->show();
  } else {
    Option1(1)->hide();
  }
  Option1(0)->setChecked(true);
  Frame1->raise();
  Frame1->show();
  Option1(0)->setFocus(Qt::OtherFocusReason);
  // Makes Enter print while the frame is open; boutonCadre takes it away again.
  Command1(0)->setDefault(true);
}

void EcranRapport1::ouvrirColonnes() {
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  montrerColonnes(paramètres().ColonnesActif, ColonnesToutes);
}

void EcranRapport1::boutonCadre(int i) {
  // isHidden tells whether ouvrirImpression hid the option itself, whatever its frame is doing, so
  // an option that was not offered does not count.
  const bool unGroupe = !Option1(1)->isHidden() && Option1(1)->isChecked();
  cacherCadres();
  Command1(0)->setDefault(false);
  if (i == 2) {
    auto &par = paramètres();
    QByteArray masque;
    for (int k = 0; k < 11; ++k) masque += Check1(k)->isChecked() ? '1' : '0';
    // With no box ticked the report would be reduced to its titles, so the columns all come back.
    if (masque == "00000000000") masque = ColonnesToutes;
    if (masque != par.ColonnesActif) {
      par.ColonnesActif = masque;
      LargeursBilanActif();
      int c = 1;
      while (c < ColonnesBilanActif - 1 && Grille2->ColWidth(c) == 0) ++c;
      // The column kept at opening may now be hidden, so the first visible one takes its place.
      m_colonneGardée = c;
    }
  } else if (i == 0) {
    if (unGroupe) Imprimer(m_premièreGroupe, m_dernièreGroupe);
    else Imprimer(1, DernièreRangéePleine(m_bilan));
  }
  if (m_rangéeGardée >= 0 && m_rangéeGardée < Grille2->Rows()) Grille2->setRow(m_rangéeGardée);
  Grille2->setCol(m_colonneGardée);
  Grille2->setFocus(Qt::OtherFocusReason);
}

void EcranRapport1::Imprimer(int début, int fin) {
  // début and fin are grid rows, both included; an empty report or a reversed range prints
  // nothing.
  if (m_bilan.rangées() == 0 || début < 1 || fin < début) return;
  LargeursBilanActif();
  int année = 0, mois = 0, jour = 0;
  JoursEnDate(JourDuJour(), année, mois, jour);
  const QByteArray titre = "Bilan de l'actif du portefeuille \xAB " + état().NomFichier + " \xBB  (" +
                           DateEnLettres(année, mois, jour) + ")";
  const auto genre = [this](int r) {
    // Rows of neither kind leave both flags false.
    const GenreLigne g = m_bilan.lignes[r - 1].genre;
    return GenreImprimé{g == GenreLigne::Placement, g == GenreLigne::Entête};
  };
  imprimerGrille(titre, ColonnesBilanActif - 1, début, std::min(fin, m_bilan.rangées()), genre, m_bilan.libellés,
                 depuisUtf8("Bilan de l'actif"));
}

// --- Balloons --------------------------------------------------------------------

void enregistrerÉcransRapportActif() {
  enregistrerÉcran(QStringLiteral("rapport1"), [] { return new EcranRapport1; });
}

/*
 * Shows the household inventory in a grid and lets the user set its period, group or order it by
 * category, print it, delete from it or open the editor. ConstruireBilan is the centre: it makes
 * Bilan from the shared inventory text, Ordre, the period and the grouping setting, then refills
 * the grid. A hidden sixth column ties each row to its kind or its place in the text, and
 * deletion, printing and the editor read it back. Frame1 serves printing and deletion, told apart
 * by m_suppression; its row ranges are worked out when it opens and used when it is confirmed.
 */
#include "household/screens/bilaninv.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "household/inventaire.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// A reference to the shared inventory text, so clearing or editing it here changes it for the
// other users of the store.
QByteArray &texte() { return magasinInventaire().TexteInventaire; }
// Brings a literal into the encoding of the stored texts, so that it can be joined to cell
// contents in the captions. écran() goes the other way and also turns the stored line ends into
// the single newline that labels expect.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }
QString écran(const QByteArray &t) { return versÉcran(t).replace(FinLigne, QStringLiteral("\n")); }
int tw(double twips) { return static_cast<int>(Arrondi(twips * Formes::facteurÉcran())); }

const QColor Teinte = Formes::couleurBGR(0xFFFFC0);
const QColor Jaune = Formes::couleurBGR(0x00FFFF);
const QColor Rouge = Formes::couleurBGR(0x0000FF);

// Widths of columns 0 to 3. Column 4 is computed in construireGrille and column 5 has width 0.
constexpr int LargeursGrille[4] = {4860, 1000, 1150, 920};

// What a radio button of Frame1 covers. The value travels in the button's "portee" property, and
// Aucune marks a choice that is not offered.
enum Portée { Aucune, Tous, Catégorie, UnBien };

// Returns the bound in the shared state itself, 0 for the start and otherwise the end, so it can
// be assigned to.
QByteArray &borne(int i) { return i == 0 ? état().PériodeBilanDébut : état().PériodeBilanFin; }

}  // namespace

// With no file open, the inventory text and tables are emptied before the screen is built, so that
// nothing from an earlier file is shown.
EcranBilaninv::EcranBilaninv() : Ecran(9480, 6195) {
  if (état().NomFichier.isEmpty()) {
    texte().clear();
    EffaceTables();
  }
  margesBulle(90, 40, 180, 110);
  construire();
}

EcranBilaninv::~EcranBilaninv() = default;

// Moves a control into a panel. setParent() hides the widget, hence the show(). The font set here
// is a default that callers may replace afterwards, as Option1 does.
template <class W>
W *EcranBilaninv::dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur) {
  w->setParent(cadre);
  déplacer(w, gauche, haut, largeur, hauteur);
  w->setFont(policeÉcran(8));
  w->show();
  return w;
}

void EcranBilaninv::construire() {
  const double f = Formes::facteurÉcran();
  Formes::fondDe(this, Teinte);
  setAutoFillBackground(true);
  QLabel *titre = barreTitre(QStringLiteral("Bilan de l'inventaire des biens"));
  policeDe(titre, 10);
  titre->setMouseTracking(true);

  // One size for the bar: lowered until "Bilan de l'actif" fits its button.
  int taille = std::max(1, static_cast<int>(Arrondi(8 * f)));
  // The width in pixels times 15 gives twips, and 20 is added as a margin. At f = 1, a text of 80
  // pixels gives 1220 and lowers the size; one of 74 gives 1130, which is not above 1130 and
  // stays. The size never goes below 1.
  while (taille > 1 &&
         QFontMetrics(QFont(Formes::police(), taille)).horizontalAdvance(QStringLiteral("Bilan de l'actif")) * 15 + 20 >
             1130 * f)
    --taille;
  // n is the command number for commande(), and 20 + n the balloon number. It differs from the
  // order on screen, so a button can be moved without renumbering.
  const struct {
    int n;
    const char *légende;
    double g, h, l;
  } boutons[] = {
      {0, "Fermer", 0, 250, 650},
      {1, "Imprimer", 680, 250, 770},
      {3, "Supprimer", 1480, 250, 890},
      {4, "Ordonner les catégories", 2400, 250, 1900},
      {6, "Modifier la période", 4330, 250, 1500},
      {2, "Bilan de l'actif", 5860, 250, 1130},
      {5, "Regrouper les biens par catégories", 0, 510, 2750},
      {7, "Modifier ou ajouter un bien", 2780, 510, 2150},
  };
  for (const auto &b : boutons) {
    auto *w = placer(new QPushButton(QString::fromUtf8(b.légende)), b.g, b.h, b.l, 240);
    w->setFont(QFont(Formes::police(), taille));
    Commande1.ajouter(b.n, w);
    aide(w, 20 + b.n);
  }
  Commande1.surClic([this](int i) { commande(i); });

  construireGrille();
  for (int i = 0; i < 2; ++i) {
    auto *l = placer(new QLabel, i == 0 ? 120 : 5000, 5940, 4500, 200);
    l->setTextFormat(Qt::PlainText);
    Label1.ajouter(i, l);
  }
  // The panels must be built before the order panel: construireOrdre installs m_filtreCadre, which
  // construirePanneaux creates.
  construirePanneaux();
  construireOrdre();

  Picture1 = placer(new QFrame, 0, 0, 100, 100);
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setAutoFillBackground(true);
  Formes::fondDe(Picture1, Formes::couleurBGR(0xE1FFFF));
  Label2 = new QLabel(Picture1);
  Label2->setTextFormat(Qt::PlainText);
  Label2->setFont(policeÉcran(8));
  Label2->setMouseTracking(true);
  Picture1->hide();
  auto *filtre = new FiltreEvenements(this);
  // The information pop-up goes away when it is clicked or when the mouse moves over its text. The
  // filter returns false in every case, so the event still reaches the widget.
  filtre->gestionnaire = [this](QObject *o, QEvent *e) {
    if ((o == Picture1 && e->type() == QEvent::MouseButtonPress) || (o == Label2 && e->type() == QEvent::MouseMove) ||
        (o == Label2 && e->type() == QEvent::MouseButtonPress))
      cacherInformation();
    return false;
  };
  Picture1->installEventFilter(filtre);
  Label2->installEventFilter(filtre);

  WheelCtl1 = new WheelCtl(this, 18);
  WheelCtl1->relierGrille(Grille2);
}

void EcranBilaninv::construireGrille() {
  const double f = Formes::facteurÉcran();
  Grille2 = placer(new Grille, 0, 850, 9480, 5000);
  // Columns 0 to 3 are the figures and names, 4 the information, and 5, kept at width 0, marks the
  // row: "1" for a heading, "2" for an end row, something else for a good.
  Grille2->setCols(6);
  Grille2->setRows(1);
  Grille2->setFixedRows(1);
  const auto entêtes = EntêtesBilanInventaire();
  for (int c = 0; c < 4; ++c) {
    LargeursColonnes[static_cast<size_t>(c)] = LargeursGrille[c];
    Grille2->setColWidth(c, tw(LargeursGrille[c]));
  }
  // The information column widens faster than the screen factor: at f = 1.25 it is 1160 + 280 *
  // 0.25 = 1230 before tw() scales it again. LargeursColonnes holds the value before that scaling.
  LargeursColonnes[4] = static_cast<int>(Arrondi(1160 + 280 * (f - 1)));
  LargeursColonnes[5] = 0;
  Grille2->setColWidth(4, tw(1160 + 280 * (f - 1)));
  Grille2->setColWidth(5, 0);
  for (int c = 0; c < 5; ++c) Grille2->setTextMatrix(0, c, entêtes[static_cast<size_t>(c)]);
  for (int c = 0; c < 6; ++c) Grille2->setFixedAlignment(c, Grille::CentreCentre);
  Grille2->setColAlignment(0, Grille::GaucheHaut);
  Grille2->setColAlignment(1, Grille::CentreHaut);
  Grille2->setColAlignment(3, Grille::GaucheCentre);
  Grille2->setColAlignment(4, Grille::GaucheHaut);
  // The information shows whole in the screen's own pop-up, which a panel
  // on show leaves off.
  Grille2->survolParLÉcran(4, [this] { return informationPermise(); });
  Grille2->setBackColorBkg(Qt::white);
  Grille2->setFont(policeÉcran(8));
  Grille2->setMouseTracking(true);
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int x, int y) { survolGrille(x, y); });
  // These copies follow the grid's selection. clicGrille takes its row from m_rangée, so code that
  // moves the selection and must be exact sets them as well.
  connect(Grille2, &Grille::SelChange, this, [this] {
    m_rangée = Grille2->Row();
    m_colonne = Grille2->Col();
  });
  connect(Grille2, &Grille::Click, this, [this] { clicGrille(); });
  // Opening the editor closes this screen, which must not happen inside a signal of its own grid.
  // The zero timer lets the double-click finish first, and the QPointer covers a screen that has
  // gone by then.
  connect(Grille2, &Grille::DblClick, this, [this] {
    QPointer<EcranBilaninv> moi(this);
    QTimer::singleShot(0, this, [moi] {
      if (moi && !moi->déchargé() && moi->rangéeDuCorps(moi->Grille2->Row())) moi->ouvrirBien();
    });
  });
  // Scrolling down past the current row makes the top visible row current and selected. A current
  // row of 1 or less is left alone.
  connect(Grille2, &Grille::Scroll, this, [this] {
    if (Grille2->Row() < Grille2->TopRow() && Grille2->Row() > 1 && Grille2->TopRow() > 1) {
      Grille2->setRow(Grille2->TopRow());
      Grille2->setRowSel(Grille2->TopRow());
    }
  });
}

void EcranBilaninv::construirePanneaux() {
  // Print or delete.
  Frame1 = placer(new QGroupBox, 2280, 1430, 5295, 2415);
  panneauBleu(Frame1);
  Option1.ajouter(0, dans(Frame1, new QRadioButton, 240, 480, 4935, 495));
  Option1.ajouter(1, dans(Frame1, new QRadioButton, 240, 960, 4935, 855));
  for (QRadioButton *o : Option1) {
    o->setFont(policeÉcran(10));
    Formes::texteDe(o, Qt::white);
  }
  // Command1 is shared by the three panels: 0 and 1 belong to Frame1, 3 and 4 to Frame2, 2 and 5
  // to Cadre. bouton() sorts them out by these numbers. Button 0 gets its caption each time Frame1
  // opens.
  Command1.ajouter(0, dans(Frame1, new QPushButton, 1080, 1900, 1215, 375));
  Command1.ajouter(1, dans(Frame1, new QPushButton(QStringLiteral("Annuler")), 3120, 1900, 1095, 375));
  Frame1->hide();

  // Period.
  Frame2 = placer(new QGroupBox(QStringLiteral("Choix de la période du bilan")), 2600, 1750, 4335, 1695);
  panneauBleu(Frame2);
  Label3.ajouter(0, dans(Frame2, new QLabel(QStringLiteral("Afficher l'inventaire à partir du")), 150, 430, 2700, 285));
  Label3.ajouter(1, dans(Frame2, new QLabel(QStringLiteral("jusqu'au")), 150, 830, 2700, 285));
  for (int i = 0; i < 2; ++i) {
    Label3(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Formes::texteDe(Label3(i), Qt::white);
    auto *t = dans(Frame2, new QLineEdit, 2950, 400 + 400 * i, 1200, 315);
    // Ten characters are the length of a full date such as 2010-01-01.
    t->setMaxLength(10);
    Text2.ajouter(i, t);
  }
  Text2.surTouche([this](int i, QKeyEvent *k) { return toucheBorne(i, k); });
  // The cursor is placed after the focus event has run its course, since the field may still move
  // it during that event. The field is the timer's context, so the call is dropped if the field is
  // destroyed.
  Text2.surFocus([this](int i) {
    QLineEdit *t = Text2(i);
    QTimer::singleShot(0, t, [t] { curseurAuBout(t); });
  });
  Command1.ajouter(4, dans(Frame2, new QPushButton(QStringLiteral("Appliquer")), 700, 1200, 1215, 375));
  Command1.ajouter(3, dans(Frame2, new QPushButton(QStringLiteral("Annuler")), 2400, 1200, 1095, 375));
  Frame2->hide();
  // One filter for two panels: it is installed on Frame2 here and kept in m_filtreCadre for Cadre,
  // which does not exist yet.
  auto *survol = new FiltreEvenements(this);
  survol->gestionnaire = [this](QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
      if (o == Cadre) CacherBulle();
      MoletteActive = 0;
    }
    return false;
  };
  Frame2->installEventFilter(survol);
  m_filtreCadre = survol;
  Command1.surClic([this](int i) { bouton(i); });
}

void EcranBilaninv::construireOrdre() {
  Cadre = placer(new QGroupBox(QStringLiteral("Ordre de présentation des catégories")), 300, 1150, 8900, 3500);
  panneauBleu(Cadre);
  Cadre->installEventFilter(m_filtreCadre);
  Etiquette1 = dans(Cadre,
                    new QLabel(QStringLiteral("Pour déplacer une catégorie, cliquer "
                                              "dessus pour colorer son carreau en "
                                              "rouge.\nPour effectuer son déplacement, "
                                              "cliquer sur le carreau de la "
                                              "nouvelle position.")),
                    120, 300, 8600, 450);
  Formes::texteDe(Etiquette1, Qt::white);
  auto *clic = new FiltreEvenements(this);
  // A press on a tile goes to clicCarreau with the tile's number and is swallowed. Moves only hide
  // the balloon and pass on.
  clic->gestionnaire = [this](QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseButtonPress) {
      clicCarreau(Label4.indexDe(o));
      return true;
    }
    if (e->type() == QEvent::MouseMove) CacherBulle();
    return false;
  };
  // The tiles are numbered from 65, not 0: tile i is Label4(65 + i), and the number that the
  // filter gets from indexDe is on that scale. They start hidden and all in one spot.
  for (int i = 0; i < NombreCasesInventaire; ++i) {
    auto *t = dans(Cadre, new QLabel, 100, 800, 2810, 280);
    t->setFrameShape(QFrame::Box);
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    t->setAutoFillBackground(true);
    t->setMouseTracking(true);
    t->installEventFilter(clic);
    t->hide();
    Label4.ajouter(65 + i, t);
  }
  Command1.ajouter(2, dans(Cadre, new QPushButton(QStringLiteral("Appliquer")), 6240, 3040, 1095, 300));
  Command1.ajouter(5, dans(Cadre, new QPushButton(QStringLiteral("Annuler")), 7380, 3040, 1095, 300));
  Cadre->hide();
}

void EcranBilaninv::aprèsChargement() {
  auto &é = état();
  paramètres().DernierBilan = 18;
  magasinPortefeuille().PortefeuilleModifié = false;
  ChampActif = 0;
  LigneSurlignée = 0;
  Commande1(5)->setText(paramètres().InventaireParCatégorie ? QStringLiteral("Regrouper par ordre alphabétique")
                                                            : QStringLiteral("Regrouper les biens par catégories"));
  // An inventory already in memory is kept, unsaved changes included. It is read only when another
  // section was loaded last or the text is empty.
  if (!é.NomFichier.isEmpty() && (é.SectionChargée != 2 || texte().isEmpty())) LireInventaire();
  Ordre = Inventaire::courant().LireOrdreCatégories();
  // The period starts empty at each opening. ConstruireBilan then stores the bounds the report
  // comes back with.
  é.PériodeBilanDébut.clear();
  é.PériodeBilanFin.clear();
  ConstruireBilan();
  WheelCtl1->installer();
  MoletteActive = -1;
}

// ---------------------------------------------------------------------------
// The grid

QByteArray EcranBilaninv::colonne(int r, int c) const { return Grille2->TextMatrix(r, c); }

bool EcranBilaninv::rangéeDuCorps(int r) const { return r >= 1 && r < Grille2->Rows(); }

// Rebuilds the report and the grid from scratch; line i of Bilan goes to row i + 1. The
// information pop-up is hidden first because its row number would refer to the old rows.
// Afterwards row 1 is current, or the heading row when the report is empty.
void EcranBilaninv::ConstruireBilan() {
  auto &é = état();
  Grille2->hide();
  Label1(0)->clear();
  Label1(1)->clear();
  Grille2->setRows(1);
  setCursor(Qt::WaitCursor);
  cacherInformation();
  Bilan = ConstruireBilanInventaire(texte(), Ordre, é.PériodeBilanDébut, é.PériodeBilanFin,
                                    paramètres().InventaireParCatégorie != 0);
  const int n = static_cast<int>(Bilan.lignes.size());
  Grille2->setRows(1 + n);
  for (int i = 0; i < n; ++i) {
    const LigneBilanInventaire &l = Bilan.lignes[i];
    const int r = i + 1;
    for (int c = 0; c < 6; ++c) Grille2->setTextMatrix(r, c, l.colonnes[static_cast<size_t>(c)]);
    // Headings are told by the line's kind, not by its text; their columns 0 and 2 are set in bold
    // red.
    if (l.genre == GenreLigneBilan::EnTête)
      for (int c : {0, 2}) {
        Grille2->setCellFontBold(r, c, true);
        Grille2->setCellForeColor(r, c, Rouge);
      }
    // clicGrille relies on this rule, odd rows tinted, to give a row its colour back.
    if (r % 2 == 1) Grille2->colorerRangée(r, 0, 5, Teinte);
  }
  LigneSurlignée = 0;
  Grille2->show();
  unsetCursor();
  Grille2->setFocus();
  const int haut = n > 0 ? 1 : 0;
  if (n > 0) {
    Grille2->setTopRow(1);
    Grille2->setRow(1);
    Grille2->setRowSel(1);
  }
  Grille2->setCol(1);
  Grille2->setColSel(1);
  m_rangée = haut;
  m_colonne = 1;
  Label1(0)->setText(versÉcran(Bilan.libelléTotal));
  Label1(1)->setText(versÉcran(Bilan.libelléNombre));
  // The bounds are written back from the result, so that the period panel and the next build start
  // from those the report really uses.
  é.PériodeBilanDébut = Bilan.début;
  é.PériodeBilanFin = Bilan.fin;
  Label40->setText(versÉcran(Bilan.titre));
}

void EcranBilaninv::clicGrille() {
  Frame1->hide();
  Cadre->hide();
  ChampActif = 0;
  const int r = m_rangée;
  if (!rangéeDuCorps(r)) return;
  // The former row's colour is not saved but worked out from its number: odd rows get the tint,
  // even rows an invalid QColor in place of a colour. LigneSurlignée 0 means none and fails the
  // test.
  if (rangéeDuCorps(LigneSurlignée))
    Grille2->colorerRangée(LigneSurlignée, 0, 5, LigneSurlignée % 2 == 1 ? Teinte : QColor());
  Grille2->colorerRangée(r, 0, 5, Jaune);
  LigneSurlignée = r;
}

void EcranBilaninv::cacherInformation() {
  if (Picture1) Picture1->hide();
  // survolGrille does nothing for the row stored here. Were it not reset, the pop-up would not
  // come back when the mouse returned to the same row.
  RangéeInformation = -1;
}

// The same condition governs the grid's own hover hook and survolGrille, so that no information
// shows over an open panel or while the password is asked for.
bool EcranBilaninv::informationPermise() const {
  return !état().MotPasseAffiché && !Frame1->isVisible() && !Frame2->isVisible() && !Cadre->isVisible();
}

void EcranBilaninv::survolGrille(int x, int) {
  if (état().MotPasseAffiché) return;
  CacherBulle();
  MoletteActive = -1;
  // Column 4 begins where the first four widths end; outside it the pop-up is hidden. A row
  // already shown is skipped, which spares a new layout on each mouse move.
  int gauche = 0;
  for (int c = 0; c < 4; ++c) gauche += Grille2->ColWidth(c);
  if (!informationPermise() || x < gauche || x > gauche + Grille2->ColWidth(4)) {
    cacherInformation();
    return;
  }
  const int r = Grille2->MouseRow();
  if (!rangéeDuCorps(r) || r == RangéeInformation) return;
  const QByteArray info = colonne(r, 4);
  if (Trim(info).isEmpty()) {
    cacherInformation();
    return;
  }
  const QString t = écran(info);
  // The text is measured unwrapped first. Only when that is wider than 4000 is wrapping turned on,
  // with the width fixed at 4000 and the height worked out from it.
  Label2->setWordWrap(false);
  Label2->setText(t);
  QSize s = Label2->sizeHint();
  int largeur = 0;
  if (s.width() > Formes::px(4000)) {
    Label2->setWordWrap(true);
    largeur = Formes::px(4000);
    s = QSize(largeur, Label2->heightForWidth(largeur));
  }
  // Its lines apart.
  s = s.expandedTo(tailleDesLignes(Label2->font(), t, largeur));
  Label2->setGeometry(Formes::px(70), Formes::px(40), s.width(), s.height());
  const int l = s.width() + Formes::px(160), h = s.height() + Formes::px(130);
  const QRect cellule = Grille2->rectangleCellule(r, 4);
  const QPoint coin = Grille2->viewport()->mapTo(this, cellule.topLeft());
  // The pop-up is centred on the cell: a cell at 300, 20 high, with a pop-up of 60 gives 300 + 10
  // - 30 = 280. It is then kept above 5150 and below 800. The upper limit is applied last and wins
  // when the pop-up is too tall for both.
  int y = coin.y() + cellule.height() / 2 - h / 2;
  y = std::min(y, Formes::px(5150) - h);
  y = std::max(y, Formes::px(800));
  // The right edge of the pop-up ends where column 4 begins, so it does not cover the cell under
  // the mouse.
  Picture1->setGeometry(coin.x() - l, y, l, h);
  Picture1->show();
  Picture1->raise();
  RangéeInformation = r;
}

// ---------------------------------------------------------------------------
// Command bar and panels

void EcranBilaninv::cacherPanneaux() {
  // commande() calls this before anything else, so a panel opened by a command does not share the
  // screen with another.
  Frame1->hide();
  Frame2->hide();
  Cadre->hide();
  CacherBulle();
  cacherInformation();
  ChampActif = 0;
}

// A click beside the panels closes Frame1 and Cadre. The period panel stays, as it does on a click
// in the grid; its own buttons or a command close it.
void EcranBilaninv::mousePressEvent(QMouseEvent *e) {
  Frame1->hide();
  Cadre->hide();
  Ecran::mousePressEvent(e);
}

void EcranBilaninv::commande(int i) {
  auto &é = état();
  cacherPanneaux();
  switch (i) {
    case 0:
      EnregistrerInventaire();
      // A text whose write failed stays, with its flag, for the next save.
      if (!magasinInventaire().InventaireModifié) texte().clear();
      FermerÉcranOuvert();
      return;
    case 1:
      montrerImpression();
      return;
    case 2:
      // The inventory is saved before leaving, and its text is dropped only if the flag shows that
      // nothing remains unsaved, as for "Fermer".
      EnregistrerInventaire();
      if (!magasinInventaire().InventaireModifié) texte().clear();
      if (!é.NomFichier.isEmpty()) OuvrirAvecHistorique();
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("rapport1"));
      return;
    case 3:
      montrerSuppression();
      return;
    case 4:
      ouvrirOrdre();
      return;
    case 5:
      // The setting switches between 0 and -1, so it must be tested against 0 and not compared
      // with 1.
      paramètres().InventaireParCatégorie = paramètres().InventaireParCatégorie ? 0 : -1;
      Commande1(5)->setText(paramètres().InventaireParCatégorie ? QStringLiteral("Regrouper par ordre alphabétique")
                                                                : QStringLiteral("Regrouper les biens par catégories"));
      ConstruireBilan();
      return;
    case 6:
      montrerPériode();
      return;
    case 7:
      ouvrirBien();
      return;
    default:
      return;
  }
}

void EcranBilaninv::bouton(int i) {
  switch (i) {
    case 0:
    case 1:
    case 2:
    case 5: {
      // The current cell is taken before the action, because a rebuild moves the selection.
      // supprimer() uses m_rangéePanneau as the row to delete, and retrouverCellule returns to it.
      // The period buttons do without it.
      m_rangéePanneau = Grille2->Row();
      m_colonnePanneau = Grille2->Col();
      if (i == 0) {
        Frame1->hide();
        if (m_suppression)
          supprimer();
        else
          imprimer();
      } else if (i == 2) {
        appliquerOrdre();
      } else {
        Frame1->hide();
        Cadre->hide();
        ChampActif = 0;
      }
      retrouverCellule();
      return;
    }
    case 3:
      Frame2->hide();
      return;
    case 4:
      appliquerPériode();
      return;
    default:
      return;
  }
}

// Returns to the saved cell if its row still exists. After a deletion that shortened the grid too
// far, the cell chosen by ConstruireBilan stays. The saved row is cleared so that it cannot be
// used twice.
void EcranBilaninv::retrouverCellule() {
  if (rangéeDuCorps(m_rangéePanneau)) {
    Grille2->setRow(m_rangéePanneau);
    Grille2->setRowSel(m_rangéePanneau);
    Grille2->setCol(m_colonnePanneau);
    Grille2->setColSel(m_colonnePanneau);
    m_rangée = m_rangéePanneau;
    m_colonne = m_colonnePanneau;
  }
  m_rangéePanneau = -1;
  Grille2->setFocus();
}

// ---- Period

void EcranBilaninv::montrerPériode() {
  auto &é = état();
  // Empty bounds become 1 January of the current year and today. They are written into the shared
  // state, not just into the fields.
  if (é.PériodeBilanDébut.isEmpty()) é.PériodeBilanDébut = DateDuJour().left(4) + "-01-01";
  if (é.PériodeBilanFin.isEmpty()) é.PériodeBilanFin = DateDuJour();
  offrirValeur(Text2(0), versÉcran(é.PériodeBilanDébut));
  offrirValeur(Text2(1), versÉcran(é.PériodeBilanFin));
  Frame2->show();
  Frame2->raise();
  Text2(0)->setFocus();
}

// Rewrites the field from its text and the present bound, then goes to the other field: 1 - i
// turns 0 into 1 and 1 into 0. The bound itself is assigned in appliquerPériode.
void EcranBilaninv::vérifierBorne(int i) {
  Text2(i)->setText(versÉcran(BornePériode(depuisÉcran(Text2(i)->text()), borne(i))));
  Text2(1 - i)->setFocus();
}

bool EcranBilaninv::toucheBorne(int i, QKeyEvent *k) {
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      vérifierBorne(i);
      return true;
    case Qt::Key_Up:
      if (i == 1) Text2(0)->setFocus();
      return true;
    default:
      break;
  }
  // Returning true swallows the key. Control characters such as Backspace and Ctrl combinations
  // pass, so editing and pasting still work; of the printable keys only digits and the hyphen get
  // through.
  const QString t = k->text();
  if (t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127) return false;
  if (k->modifiers() & Qt::ControlModifier) return false;
  return !(t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('-')));
}

void EcranBilaninv::appliquerPériode() {
  Frame2->hide();
  // Both fields are read here again, so a date typed without a final Enter counts too.
  for (int i = 0; i < 2; ++i) borne(i) = BornePériode(depuisÉcran(Text2(i)->text()), borne(i));
  ConstruireBilan();
}

// ---- Print and delete

void EcranBilaninv::montrerSuppression() {
  // With the heading row alone there is nothing to delete, and the panel stays closed.
  if (Grille2->Rows() < 2) return;
  m_suppression = true;
  déplacer(Frame1, 2800, 1430, 5295, 2415);
  Frame1->setTitle(QStringLiteral("Supprimer des biens de l'inventaire"));
  Command1(0)->setText(QStringLiteral("Supprimer"));
  Command1(0)->setDefault(false);
  const int r = Grille2->Row();
  m_premièreGroupe = m_dernièreGroupe = r;
  const QByteArray nom = colonne(r, 0), genre = colonne(r, 5);
  const bool bien = genre != "1" && genre != "2";
  // The two choices depend on the current row. Ungrouped, they are all goods or this good.
  // Grouped, a good offers its category or itself, and a category heading offers all goods or that
  // category. An end row, whose name is empty, offers only all goods.
  int portées[2] = {Tous, Aucune};
  m_légendes[0] = cp("Supprimer TOUS les biens affichés.");
  m_légendes[1].clear();
  if (nom.isEmpty()) {
    // An end row: all goods only.
  } else if (bien) {
    m_légendes[1] = cp("Supprimer le bien") + CRLF + cp("« ") + nom + cp(" ».");
    portées[1] = UnBien;
  }
  if (paramètres().InventaireParCatégorie && !nom.isEmpty()) {
    // The group starts after the nearest empty name above and includes its end row. With a heading
    // in row 5, a good in 6 and end rows in 4 and 7, row 6 gives 5 to 7.
    int première = 1;
    for (int k = r - 1; k >= 1; --k)
      if (colonne(k, 0).isEmpty()) {
        première = k + 1;
        break;
      }
    int dernière = Grille2->Rows() - 1;
    for (int k = première + 1; k < Grille2->Rows(); ++k)
      if (colonne(k, 0).isEmpty()) {
        dernière = k;
        break;
      }
    m_premièreGroupe = première;
    m_dernièreGroupe = dernière;
    const QByteArray légende =
        cp("Supprimer les biens affichés de la catégorie") + CRLF + cp("«") + colonne(première, 0) + cp("».");
    if (bien) {
      m_légendes[0] = légende;
      portées[0] = Catégorie;
    } else {
      m_légendes[1] = légende;
      portées[1] = Catégorie;
    }
  }
  for (int i = 0; i < 2; ++i) {
    Option1(i)->setText(écran(m_légendes[i]));
    Option1(i)->setProperty("portee", portées[i]);
  }
  // The second choice, when offered, is the narrower one and is preselected, so that confirming at
  // once deletes the least.
  Option1(1)->setVisible(portées[1] != Aucune);
  (portées[1] != Aucune ? Option1(1) : Option1(0))->setChecked(true);
  Frame1->show();
  Frame1->raise();
  Command1(0)->setFocus();
}

void EcranBilaninv::supprimer() {
  // Tests isHidden() and not isVisible(): bouton() has already hidden Frame1, which makes its
  // children invisible, while isHidden() tells only whether the option itself was hidden.
  const int i = !Option1(1)->isHidden() && Option1(1)->isChecked() ? 1 : 0;
  if (!Question(versÉcran(QuestionSuppressionBilan(m_légendes[i])))) return;
  const int portée = Option1(i)->property("portee").toInt();
  const int courante = m_rangéePanneau;
  int de = courante, à = courante;
  if (portée == Catégorie) {
    de = m_premièreGroupe;
    à = m_dernièreGroupe;
  } else if (portée == Tous) {
    de = 1;
    à = Grille2->Rows() - 1;
  }
  // The marks are gathered from the hidden column before the text is changed, since they describe
  // the text as it was when the grid was built. The last argument of the call tells whether a
  // single row was taken.
  QList<QByteArray> cachées;
  for (int r = de; r <= à; ++r)
    if (rangéeDuCorps(r)) cachées << colonne(r, 5);
  SupprimerBiensBilan(texte(), PositionsÀSupprimer(cachées), de == à);
  // The flag protects the change: leaving the screen drops the text only once a save has cleared
  // it.
  magasinInventaire().InventaireModifié = true;
  ConstruireBilan();
  // Shows the place of the deletion with some rows above it: from row 12 the top row is 7, from
  // row 3 it is 1.
  if (Grille2->Rows() > 1) Grille2->setTopRow(std::max(1, courante - 5));
}

void EcranBilaninv::montrerImpression() {
  if (Grille2->Rows() < 2) return;
  m_suppression = false;
  déplacer(Frame1, 2280, 1430, 5295, 2415);
  Frame1->setTitle(QStringLiteral("Impression des biens affichés"));
  Command1(0)->setText(QStringLiteral("Imprimer"));
  Command1(0)->setDefault(true);
  int lignes = Grille2->Rows() - 2;
  m_légendes[0] = cp("Imprimer TOUS les biens affichés.") + NombrePagesPortrait(260, lignes);
  Option1(0)->setText(écran(m_légendes[0]));
  Option1(0)->setProperty("portee", Tous);
  Option1(1)->hide();
  if (paramètres().InventaireParCatégorie) {
    const int r = Grille2->Row();
    // An end row stands for the group it closes.
    const int repère = colonne(r, 0).isEmpty() && r > 1 ? r - 1 : r;
    // Unlike for deletion, the end row is left out. With end rows in 4 and 7 and the cursor on 7,
    // the search starts at 6 and gives rows 5 to 6, so two lines are counted.
    int première = 1;
    for (int k = repère; k >= 1; --k)
      if (colonne(k, 0).isEmpty()) {
        première = k + 1;
        break;
      }
    int dernière = Grille2->Rows() - 2;
    for (int k = repère; k < Grille2->Rows(); ++k)
      if (colonne(k, 0).isEmpty()) {
        dernière = k - 1;
        break;
      }
    m_premièreGroupe = première;
    // Keeps the range at one row at least, so that the page count never gets zero or a negative
    // number of lines.
    m_dernièreGroupe = std::max(première, dernière);
    int n = m_dernièreGroupe - m_premièreGroupe + 1;
    m_légendes[1] = cp("Imprimer seulement les biens affichés de la catégorie «") + colonne(première, 0) + cp("».") +
                    NombrePagesPortrait(260, n);
    Option1(1)->setText(écran(m_légendes[1]));
    Option1(1)->setProperty("portee", Catégorie);
    Option1(1)->show();
  }
  // Printing everything is preselected, whereas the delete panel preselects the narrower choice.
  Option1(0)->setChecked(true);
  Frame1->show();
  Frame1->raise();
  Command1(0)->setFocus();
}

void EcranBilaninv::imprimer() {
  const auto &é = état();
  // As in supprimer(), the option's own hidden flag is read because the panel is already closed.
  const bool catégorie = !Option1(1)->isHidden() && Option1(1)->isChecked();
  const int de = catégorie ? m_premièreGroupe : 1;
  const int à = catégorie ? m_dernièreGroupe : Grille2->Rows() - 1;
  ImpressionBilan b{é.NomFichier, é.PériodeBilanDébut, é.PériodeBilanFin, Bilan.libelléTotal, Bilan.libelléNombre, {}};
  for (int r = de; r <= à && rangéeDuCorps(r); ++r) {
    LigneImpriméeBilan l;
    for (int c = 0; c < 4; ++c) {
      l.colonnes[static_cast<size_t>(c)] = colonne(r, c);
      l.gras[static_cast<size_t>(c)] = Grille2->CellFontBold(r, c);
    }
    const QByteArray g = colonne(r, 5);
    // The kind of line is recovered from the hidden column: "1" is a heading, "2" an end row, and
    // whatever else a good.
    l.genre = g == "1" ? GenreLigneBilan::EnTête : g == "2" ? GenreLigneBilan::Fin : GenreLigneBilan::Bien;
    b.lignes.append(l);
  }
  // The stored paper size is applied only when both measures are positive; otherwise the printer
  // keeps its own.
  if (é.HauteurImprimante > 0 && é.LargeurImprimante > 0) {
    imprimante().setHeight(é.HauteurImprimante);
    imprimante().setWidth(é.LargeurImprimante);
  }
  ImprimerBilanInventaire(imprimante(), b);
}

// ---- The editor

void EcranBilaninv::ouvrirBien() {
  // Changes are saved before the screen closes. The name to open is copied into a local object,
  // which outlives the grid it came from.
  EnregistrerInventaire();
  Ouverture ouverture;
  const int r = Grille2->Row();
  // A title is passed only if the hidden column holds a number of at least
  // LongueurEntêteInventaire and the name does not begin with a space. LSet brings it to the fixed
  // length LongueurNomBien. Otherwise the editor opens without a title from here.
  if (rangéeDuCorps(r) && Trim(colonne(r, 5)).toInt() >= LongueurEntêteInventaire) {
    const QByteArray nom = colonne(r, 0);
    if (!nom.startsWith(' ')) ouverture.titre = LSet(nom, LongueurNomBien);
  }
  FermerÉcrans(0);
  chargerÉcran(QStringLiteral("Inventaire"), ouverture);
}

// ---------------------------------------------------------------------------
// Balloons

void EcranBilaninv::AfficherBulle(int index) {
  // The pop-up gives way to a balloon, just as survolGrille hides the balloon before showing the
  // pop-up.
  cacherInformation();
  Ecran::AfficherBulle(index);
}

QString EcranBilaninv::texteBulle(int index) const {
  switch (index) {
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral(
          "Imprimer tous les items du tableau ci-dessous/ou seulement la "
          "catégorie placé sur/la même ligne que le "
          "rectangle mobile.");
    case 22:
      return QStringLiteral("Présenter le bilan des/titres du portefeuille.");
    case 23:
      return QStringLiteral(
          "Parmi les biens affichés, enlever/de l'inventaire "
          "ceux d'une catégorie/ou celui placé sur la même "
          "ligne/que le rectangle mobile.");
    case 24:
      return QStringLiteral("Modifier l'ordre de présentation/des catégories dans le bilan.");
    case 25:
      return QStringLiteral(
          "Modifier la présentation des/biens : soit en les énumérant par/ordre "
          "alphabétique ou en les/regroupant "
          "par catégories.");
    case 26:
      return QStringLiteral(
          "Modifier la période/couverte par le bilan;/modifier "
          "la date du début/et de la fin du bilan.");
    case 27:
      return QStringLiteral(
          "Ajouter un nouveau bien à/l'inventaire ou modifier "
          "celui placé/sur la même ligne que le rectangle.");
    default:
      return {};
  }
}

QPoint EcranBilaninv::placeBulle(int index) const {
  // Numbers below 20 would give a negative button index, so they go straight to the base class.
  // Balloon 23 is moved left by qRound(200 / 15.0) = 13 pixels, whatever the screen factor.
  const QPushButton *b = index >= 20 ? Commande1(index - 20) : nullptr;
  if (!b) return Ecran::placeBulle(index);
  // Not scaled: 200 twips.
  return {b->x() + Formes::px(100) - (index == 23 ? qRound(200 / 15.0) : 0), Formes::px(750)};
}

// ---------------------------------------------------------------------------

void enregistrerBilanInventaire() {
  // Registers a factory under the name "bilaninv"; the screen object is created only when that
  // function is called.
  enregistrerÉcran(QStringLiteral("bilaninv"), [] { return new EcranBilaninv; });
}

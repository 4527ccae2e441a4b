/*
 * Shows the purchases of one year in a grid and lets the user correct, mark, delete or print them.
 * The journal is held as one block of text per year in BlocsAchats(); the year in
 * état().AnnéeChoisie picks the block, and hidden positions in the grid's column 8 lead from a
 * sorted row back to its record. A change alters the block, is written to the journal, then
 * refills the grid. Commands first pass through cacherCadres, which records a correction still
 * being typed and stops them if it is refused.
 */
#include "portfolio/screens/histacha.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>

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
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"

namespace {

// Scales a length by the screen factor and rounds it, but leaves it in twips: with a factor of
// 1.5, 100 becomes 150. Formes::px is what gives pixels.
int tw(double twips) {
  return static_cast<int>(Arrondi(twips * Formes::facteurÉcran()));
}
int annéeCourante() { return aujourdhui().year(); }

// The values are in blue, green, red order: odd rows are cyan and the chosen row is yellow.
const QColor Impaire = Formes::couleurBGR(0xFFFF00);
const QColor Choisie = Formes::couleurBGR(0x00FFFF);

// Frame2's boxes: caption, left, width, maximum length.
const struct {
  // The order here is also the index of Text1 and Label2, and must match the lists of fields in
  // préparerCorrection, garderCorrection and saisieDesCases. Boxes are 30 twips apart: the first
  // ends at 120 + 2790 = 2910 and the second starts at 2940.
  const char *légende;
  double g, l;
  int max;
} Cases[7] = {
    {"Titre", 120, 2790, 30},         {"Date", 2940, 1050, 10},
    {"Coût d'achat", 4020, 1290, 16}, {"Quantité", 5340, 1290, 16},
    {"Cours", 6660, 1000, 9},         {"Échéance", 7690, 1050, 10},
    {"Taux", 8770, 570, 7},
};
// Shared by the frame's creation and by ticCorrection, which subtracts it to place the frame above
// a row.
constexpr double HauteurCadre2 = 1290;

// Called once a block in BlocsAchats() has been changed, so that the file follows what is in
// memory.
void écrireJournal() {
  qint16 mode = 1;
  EnregistrerHistorique(mode);
}

} // namespace

EcranHistacha::EcranHistacha() : Ecran(9480, 6195) {
  if (état().NomFichier.isEmpty())
    EffaceTables();
  // Must be known before construire, which picks the column widths, the headings and the caption
  // of button 5 from it.
  ParTitre = paramètres().OrdreHistorique != 0;
  margesBulle(90, 40, 180, 110);
  construire();
}

// A correction typed goes into the journal (refused: the frame stays).
SaisieEnCours EcranHistacha::saisieEnCours() const { return Frame2->isVisible() ? SaisieEnCours::Fiche : SaisieEnCours::Aucune; }

bool EcranHistacha::validerSaisie() { return garderCorrection(); }

EcranHistacha::~EcranHistacha() = default;

void EcranHistacha::construire() {
  const double f = Formes::facteurÉcran();
  Formes::fondDe(this, Formes::couleurBGR(0xFFFFC0));
  setAutoFillBackground(true);
  QLabel *titre =
      barreTitre(QStringLiteral("Historique des achats du portefeuille"));
  policeDe(titre, 10);
  titre->setMouseTracking(true);

  // One size for the bar, lowered until "Bilan de l'actif" fits its button.
  const double largeurBilan = 1230;
  int taille = std::max(1, static_cast<int>(Arrondi(8 * f)));
  // The text width in pixels is turned into twips at 15 a pixel, with 20 twips of margin. At a
  // factor of 1, 80 pixels fit (1220 against 1230) and 81 do not (1235). The size stops at 1
  // whatever happens.
  while (taille > 1 && QFontMetrics(QFont(Formes::police(), taille))
                                       .horizontalAdvance(
                                           QStringLiteral("Bilan de l'actif")) *
                                   15 +
                               20 * f >
                           largeurBilan * f)
    --taille;
  // n is the number that commande, texteBulle and placeBulle receive; the rows of the table need
  // not follow it. The caption of button 5 names the order that a click would switch to, not the
  // present one.
  const struct {
    int n;
    const char *légende;
    double g, h, l;
  } boutons[] = {
      {0, "Fermer", 0, 300, 650},
      {1, "Imprimer", 680, 300, 770},
      {3, "Supprimer", 1480, 300, 890},
      {6, "Modifier la rangée", 2400, 300, 1500},
      {2, "Bilan de l'actif", 3930, 300, largeurBilan},
      {5, ParTitre ? "Classer par date d'achat" : "Ordonner selon les titres",
       0, 560, 2400},
      {4, "Choisir", 7300, 560, 800},
  };
  for (const auto &b : boutons) {
    auto *w = placer(new QPushButton(QString::fromUtf8(b.légende)), b.g, b.h,
                     b.l, 240);
    QFont police(Formes::police(), taille);
    police.setBold(b.n == 4);
    w->setFont(police);
    w->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(b.n, w);
    aide(w, b.n);
  }
  Commande1.surClic([this](int i) { commande(i); });

  Label1.ajouter(0, placer(new QLabel(QStringLiteral("Année des achats :")),
                           4100, 580, 2000, 260));
  Label1(0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Combo1 = placer(new QComboBox, 6180, 550, 1050, 300);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->lineEdit()->setMaxLength(4);
  // The same filter goes on the list and on its edit box, because an editable combo box has its
  // keys typed into the inner line edit.
  auto *filtreCombo = new FiltreEvenements(this);
  filtreCombo->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::FocusIn)
      MoletteActive = 0;
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Read before cacherCadres, which may record a correction and rebuild the list, losing the
        // year typed.
        const QString année = Combo1->currentText().trimmed();
        if (cacherCadres()) {
          Combo1->setCurrentText(année);
          RemplirHistoriqueAchats(depuisÉcran(année));
        }
        // Enter is consumed even when a refused correction prevents the year from being shown.
        return true;
      }
    }
    return false;
  };
  Combo1->installEventFilter(filtreCombo);
  Combo1->lineEdit()->installEventFilter(filtreCombo);

  construireGrille();
  construireCadres();

  // Small box naming the type of the purchase under the mouse. Its size and place here are
  // provisional; survolGrille computes them from the text.
  Picture1 = placer(new QFrame, 0, 0, 100, 100);
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setAutoFillBackground(true);
  Formes::fondDe(Picture1, Formes::couleurBGR(0xE1FFFF));
  Etiquette1 = new QLabel(Picture1);
  Etiquette1->setTextFormat(Qt::PlainText);
  Etiquette1->setFont(policeÉcran(8));
  Picture1->hide();

  // The delay comes between asking for a correction and opening its frame. ticCorrection stops the
  // timer once the frame is up, and another command stops it before that.
  Timer2.setInterval(250);
  connect(&Timer2, &QTimer::timeout, this, [this] { ticCorrection(); });

  WheelCtl1 = new WheelCtl(this, 8);
  WheelCtl1->relierGrille(Grille2);
}

void EcranHistacha::construireGrille() {
  Grille2 = placer(new Grille, 0, 850, 9480, 5280);
  Grille2->setCols(ColonnesJournal);
  Grille2->setRows(1);
  Grille2->setFixedRows(1);
  const auto largeurs = LargeursJournalPour(ParTitre);
  const auto entêtes = EntêtesJournal(ParTitre);
  for (int c = 0; c < ColonnesJournal; ++c) {
    // The unscaled widths are kept apart from those given to the grid, which follow the screen
    // factor. imprimer sets them again before printing.
    LargeursColonnes[static_cast<size_t>(c)] = largeurs[static_cast<size_t>(c)];
    Grille2->setColWidth(c, tw(largeurs[static_cast<size_t>(c)]));
    Grille2->setTextMatrix(0, c, entêtes[static_cast<size_t>(c)]);
    Grille2->setFixedAlignment(c, Grille::CentreCentre);
  }
  Grille2->setColAlignment(0, Grille::GaucheCentre);
  Grille2->setColAlignment(1, Grille::GaucheCentre);
  for (int c : {2, 3, 4, 6})
    Grille2->setColAlignment(c, Grille::DroiteCentre);
  Grille2->setColAlignment(5, Grille::CentreCentre);
  Grille2->setColAlignment(7, Grille::CentreCentre);
  Grille2->setBackColorBkg(Qt::white);
  Grille2->setFont(policeÉcran(8));
  Grille2->setMouseTracking(true);
  connect(Grille2, &Grille::Click, this, [this] { clicGrille(); });
  connect(Grille2, &Grille::DblClick, this, [this] {
    if (rangéeDonnée(Grille2->Row()))
      Timer2.start();
  });
  connect(Grille2, &Grille::MouseDown, this,
          [this](int boutons, int shift, int, int) {
            pressionGrille(boutons, shift);
          });
  connect(Grille2, &Grille::MouseMove, this,
          [this](int, int, int x, int) { survolGrille(x); });
  // When scrolling takes the current row above the visible part, the top row becomes current. Row
  // 0, current when the grid is empty, is left alone.
  connect(Grille2, &Grille::Scroll, this, [this] {
    if (Grille2->Row() < Grille2->TopRow() && Grille2->Row() >= 1) {
      Grille2->setRow(Grille2->TopRow());
      Grille2->setRowSel(Grille2->TopRow());
    }
  });
}

void EcranHistacha::construireCadres() {
  // Puts a control inside a frame with its place and font. In Qt, setParent hides a widget, hence
  // the explicit show; it appears when its frame does.
  auto dans = [this](QWidget *cadre, auto *w, double g, double h, double l,
                     double ht) {
    w->setParent(cadre);
    déplacer(w, g, h, l, ht);
    w->setFont(policeÉcran(8));
    w->show();
    return w;
  };

  // Correction.
  Frame2 = placer(new QGroupBox(QStringLiteral("Modifier un achat")), 0, 1500,
                  9480, HauteurCadre2);
  panneauBleu(Frame2);
  for (int i = 0; i < 7; ++i) {
    const auto &c = Cases[i];
    auto *l = dans(Frame2, new QLabel(QString::fromUtf8(c.légende)), c.g, 280,
                   c.l, 240);
    Formes::texteDe(l, Qt::white);
    Label2.ajouter(i, l);
    auto *t = dans(Frame2, new QLineEdit, c.g, 520, c.l, 300);
    t->setMaxLength(c.max);
    Text1.ajouter(i, t);
    // Codes 1 to 7 stand for these boxes and 11 and 12 for the two bounds of the other frame;
    // entrée turns the code back into an index.
    champ(t, 1 + i);
  }
  Text1.surTouche([this](int i, QKeyEvent *k) { return toucheCase(i, k); });
  Command2.ajouter(0, dans(Frame2, new QPushButton(QStringLiteral("Modifier")),
                           3000, 880, 1215, 330));
  Command2.ajouter(1, dans(Frame2, new QPushButton(QStringLiteral("Annuler")),
                           5000, 880, 1215, 330));
  Command2.surClic([this](int i) {
    if (i == 0) {
      modifier();
    } else {
      // Cancelling hides the frame without checking or recording the boxes, so what was typed is
      // dropped.
      Frame2->hide();
      Grille2->setFocus();
    }
  });
  Frame2->hide();

  // Print or delete.
  Frame1 = placer(new QGroupBox, 2280, 1430, 5295, 2415);
  panneauBleu(Frame1);
  // One frame serves both deletion and printing. The two choices and the two bounds occupy the
  // same area, and montrerSuppression and montrerImpression show one set and hide the other.
  Option1.ajouter(0, dans(Frame1, new QRadioButton, 240, 420, 4935, 495));
  Option1.ajouter(1, dans(Frame1, new QRadioButton, 240, 960, 4935, 855));
  for (QRadioButton *o : Option1) {
    // Replaces the size 8 font that the helper has just set.
    o->setFont(policeÉcran(10));
    Formes::texteDe(o, Qt::white);
  }
  for (int i = 0; i < 2; ++i) {
    auto *l = dans(Frame1, new QLabel, 150, 600 + 450 * i, 2600, 285);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Formes::texteDe(l, Qt::white);
    Label3.ajouter(i, l);
    auto *t = dans(Frame1, new QLineEdit, 2850, 580 + 450 * i, 2200, 315);
    t->setMaxLength(20);
    Text2.ajouter(i, t);
    champ(t, 11 + i);
  }
  Text2.surTouche([this](int i, QKeyEvent *k) { return toucheBorne(i, k); });
  Command1.ajouter(0, dans(Frame1, new QPushButton, 1080, 1900, 1215, 375));
  Command1.ajouter(1, dans(Frame1, new QPushButton(QStringLiteral("Annuler")),
                           3120, 1900, 1095, 375));
  Command1.surClic([this](int i) { cadreBouton(i); });
  Frame1->hide();

  auto *survol = new FiltreEvenements(this);
  // Over a frame the wheel flag goes to 0, while survolGrille puts it back to -1 over the grid.
  // Returning false lets the event continue.
  survol->gestionnaire = [](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
      MoletteActive = 0;
    return false;
  };
  Frame1->installEventFilter(survol);
  Frame2->installEventFilter(survol);
}

void EcranHistacha::aprèsChargement() {
  auto &é = état();
  portefeuille().PlacementCourant = -1;
  ChampActif = 0;
  // The journal is read even when the portfolio file is missing.
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1 && OuvrirAvecHistorique() == IssueOuverture::Absent)
    LireHistorique();
  // Comes after the reading, since the list of years is built from the blocks now in memory.
  montrerAnnéeProposée(true);
  Grille2->setFocus();
  WheelCtl1->installer();
  MoletteActive = -1;
}

// ---------------------------------------------------------------------------
// The grid

bool EcranHistacha::rangéeDonnée(int r) const {
  // Row 0 holds the headings, so data rows run from 1 to Rows() - 1.
  return r >= 1 && r < Grille2->Rows();
}

// Gives the record's position in the year's block, which differs from the row number because rows
// are sorted. 0 means no record.
int EcranHistacha::positionDe(int r) const {
  return rangéeDonnée(r)
             ? static_cast<int>(LireNombre(Grille2->TextMatrix(r, 8)))
             : 0;
}

// Looked up at each call rather than stored, so it follows a change of year. A negative result
// means the year has no block, and callers must test it before indexing.
int EcranHistacha::blocAffiché() const {
  return BlocAchatsDeLAnnée(BlocsAchats(), état().AnnéeChoisie);
}

void EcranHistacha::montrerAnnéeProposée(bool chargement) {
  const AnnéesAchats a =
      ListeAnnéesAchats(BlocsAchats(), état().AnnéeChoisie, annéeCourante());
  Combo1->clear();
  for (const QByteArray &année : a.années)
    Combo1->addItem(versÉcran(année));
  // No year to propose: the grid keeps its headings alone and the year box is emptied.
  if (a.proposée.isEmpty()) {
    Grille2->setRows(1);
    Combo1->setEditText(QString());
    return;
  }
  // On loading, the year of the other reports stays the one shown.
  const QByteArray année = chargement && !état().AnnéeChoisie.isEmpty()
                               ? état().AnnéeChoisie
                               : a.proposée;
  Combo1->setEditText(versÉcran(année));
  RemplirHistoriqueAchats(année);
}

void EcranHistacha::RemplirHistoriqueAchats(const QByteArray &année) {
  setCursor(Qt::WaitCursor);
  Grille2->hide();
  Picture1->hide();
  // The type box is tied to a row of the old fill, so its row is forgotten along with it.
  m_rangéeType = -1;
  const int bloc = BlocAchatsDeLAnnée(BlocsAchats(), année);
  état().AnnéeChoisie = année;
  Label40->setText(QStringLiteral(" Historique des achats de l'année ") +
                   versÉcran(année));
  // The rows' order is made now, a cell's text when it is painted or read,
  // from the block as it is now (a copy shared until the block changes).
  const QByteArray texteBloc =
      bloc < 0 ? QByteArray() : BlocsAchats()[static_cast<size_t>(bloc)];
  // The order is shared by the text functions of the columns, which outlive this call. Copying the
  // pointer keeps a single list alive for as long as a column uses it.
  const auto ordre = std::make_shared<const std::vector<int>>(
      OrdreHistoriqueAchats(texteBloc, ParTitre));
  const int n = static_cast<int>(ordre->size());
  Grille2->setRedraw(false);
  Grille2->setRows(1); // the rows of another fill go, texts and colours
  for (int c = 0; c < ColonnesJournal; ++c)
    Grille2->setTexteÀLaDemande(
        c, [texteBloc, ordre, c, parTitre = ParTitre](int r) {
          if (r < 1 || r > static_cast<int>(ordre->size()))
            return QByteArray("");
          // Grid row r uses entry r - 1: with an order of 3, 1, 2, row 1 shows entry 3 and row 2
          // shows entry 1.
          const QByteArray t = CelluleHistoriqueAchats(
              texteBloc, (*ordre)[static_cast<size_t>(r - 1)], c, parTitre);
          return t.isNull() ? QByteArray("") : t; // made once, even when empty
        });
  Grille2->setRows(1 + n);
  for (int r = 1; r <= n; r += 2)
    Grille2->colorerRangée(r, 0, ColonnesJournal - 1, Impaire);
  Grille2->setRedraw(true);
  // The chosen row belonged to the former content; at 0, clicGrille will not put an old colour
  // back on a new row.
  m_surlignée = 0;
  Grille2->show();
  unsetCursor();
  Grille2->setFocus();
  // An empty year leaves the heading row current, which rangéeDonnée rejects in the methods that
  // need a purchase.
  const int r = n > 0 ? 1 : 0;
  Grille2->setTopRow(1);
  Grille2->setRow(r);
  Grille2->setRowSel(r);
  Grille2->setCol(1);
  Grille2->setColSel(1);
}

void EcranHistacha::clicGrille() {
  const int cliquée = Grille2->Row();
  if (!cacherCadres())
    return;
  // A correction kept on the way refills the grid: the row clicked stays.
  if (rangéeDonnée(cliquée) && Grille2->Row() != cliquée) {
    Grille2->setRow(cliquée);
    Grille2->setRowSel(cliquée);
  }
  const int r = Grille2->Row();
  if (!rangéeDonnée(r))
    return;
  // The row highlighted before gets back the colour noted when it was chosen, unless the click is
  // on that same row.
  if (rangéeDonnée(m_surlignée) && m_surlignée != r) {
    Grille2->colorerRangée(m_surlignée, 1, ColonnesJournal - 1,
                           m_couleurSurlignée);
    Grille2->setCellBackColor(m_surlignée, 0, QColor());
  }
  // Noted only when the row is not already highlighted. Otherwise a second click would save the
  // yellow and the row would never lose it.
  if (m_surlignée != r)
    m_couleurSurlignée = Grille2->CellBackColor(r, 1);
  Grille2->colorerRangée(r, 0, ColonnesJournal - 1, Choisie);
  m_surlignée = r;
}

// Marks the title of the row under the mouse without opening the correction frame. It needs a
// button down and the bit of value 2 in shift.
void EcranHistacha::pressionGrille(int boutons, int shift) {
  if (!(shift & 2) || boutons == 0)
    return;
  const int r = Grille2->MouseRow();
  if (!rangéeDonnée(r))
    return;
  // A correction frame waiting to open would otherwise appear on top of the marking.
  Timer2.stop();
  if (!cacherCadres())
    return;
  // Loads the record into m_origine and the boxes although the frame stays hidden. The marked copy
  // then takes the same path as a typed correction, with its checks, writing and refill.
  préparerCorrection(r);
  SaisieAchat s = m_origine;
  s.titre = MarquerTitre(s.titre);
  enregistrerCorrection(r, s);
}

void EcranHistacha::survolGrille(int x) {
  if (état().MotPasseAffiché)
    return;
  CacherBulle();
  MoletteActive = -1;
  // Column 7 holds the type letter. Its right edge is excluded, so a mouse just on the next column
  // shows nothing.
  const int gauche = Grille2->ColPos(7), droite = gauche + Grille2->ColWidth(7);
  const int r = Grille2->MouseRow();
  const QByteArray nom = rangéeDonnée(r) && x >= gauche && x < droite
                             ? NomTypeLettre(Grille2->TextMatrix(r, 7))
                             : QByteArray();
  if (nom.isEmpty()) {
    Picture1->hide();
    m_rangéeType = -1;
    return;
  }
  // Moving within the same cell needs no new measuring or placing.
  if (r == m_rangéeType && Picture1->isVisible())
    return;
  Etiquette1->setText(versÉcran(nom));
  const QSize s = Etiquette1->sizeHint();
  Etiquette1->setGeometry(Formes::px(60), Formes::px(30), s.width(),
                          s.height());
  // The text keeps 60 twips on its left and right and 30 above and below, hence 120 and 60 in all.
  const int l = s.width() + Formes::px(120), h = s.height() + Formes::px(60);
  const QRect cellule = Grille2->rectangleCellule(r, 7);
  const QPoint coin = Grille2->viewport()->mapTo(this, cellule.topLeft());
  // Placed to the left of the cell and centred on its height. For a cell at (600, 200) that is 20
  // high and a box of 80 by 24, the corner is at (520, 198).
  Picture1->setGeometry(coin.x() - l, coin.y() + cellule.height() / 2 - h / 2,
                        l, h);
  Picture1->show();
  Picture1->raise();
  m_rangéeType = r;
}

// ---------------------------------------------------------------------------
// Command bar

bool EcranHistacha::cacherCadres() {
  // A refused correction returns false before anything is hidden, so the user can mend it; callers
  // then give up what they were about to do.
  if (!garderCorrection())
    return false;
  Frame1->hide();
  Frame2->hide();
  ChampActif = 0;
  CacherBulle();
  return true;
}

void EcranHistacha::mousePressEvent(QMouseEvent *e) {
  // A click on the bare screen closes the frames, unless the correction is refused. The base class
  // receives the click in both cases.
  if (garderCorrection()) {
    Frame1->hide();
    Frame2->hide();
  }
  Ecran::mousePressEvent(e);
}

void EcranHistacha::avantDéchargement() {
  // Whoever closes the screen, a correction typed is not lost.
  Timer2.stop();
  // The result is not used: a refusal shows its message but does not hold back the unloading from
  // here.
  garderCorrection();
}

void EcranHistacha::commande(int i) {
  // A correction kept on the way lists the years again: the year typed
  // or chosen is read first.
  const QByteArray année = depuisÉcran(Combo1->currentText().trimmed());
  if (!cacherCadres())
    return;
  Timer2.stop();
  switch (i) {
  case 0:
    FermerÉcranOuvert();
    return;
  case 1:
    montrerImpression();
    return;
  case 2:
    FermerÉcrans(0);
    chargerÉcran(QStringLiteral("rapport1"));
    return;
  case 3:
    montrerSuppression();
    return;
  case 4:
    // Recording a correction may have put another year in the box, so the one asked for is
    // restored before filling.
    Combo1->setCurrentText(versÉcran(année));
    RemplirHistoriqueAchats(année);
    return;
  case 5: {
    // Switches between 0 and -1. The constructor reads any value but 0 as the order by title, so
    // the screen has to be loaded again for the change to show.
    paramètres().OrdreHistorique = paramètres().OrdreHistorique ? 0 : -1;
    // Deferred until the click has been handled, because the reload concerns the very screen whose
    // button is still running this code. The function captures nothing from it.
    QTimer::singleShot(0, [] { rechargerÉcran(QStringLiteral("histacha")); });
    return;
  }
  case 6:
    Timer2.start();
    return;
  default:
    return;
  }
}

// ---------------------------------------------------------------------------
// Correction

void EcranHistacha::ticCorrection() {
  const int r = Grille2->Row();
  if (!rangéeDonnée(r))
    return;
  Grille2->setEnabled(false);
  préparerCorrection(r);
  const QRect cellule = Grille2->rectangleCellule(r, 0);
  // The frame goes just under the row. If that is lower than 4200 twips, it goes above instead: a
  // row whose top is at 4260 puts it at 4260 - 1290 = 2970. It never rises above 850, the top of
  // the grid.
  int haut = Grille2->viewport()->mapTo(this, cellule.bottomLeft()).y() + 1;
  if (haut > Formes::px(4200)) haut = Grille2->viewport()->mapTo(this, cellule.topLeft()).y() - Formes::px(HauteurCadre2);
  Frame2->move(0, std::max(haut, Formes::px(850)));
  Frame2->show();
  Frame2->raise();
  Text1(0)->setFocus();
  Timer2.stop();
  Grille2->setEnabled(true);
}

void EcranHistacha::préparerCorrection(int r) {
  m_rangéeCorrigée = r;
  m_colonneCorrigée = std::max(0, Grille2->Col());
  const int bloc = blocAffiché();
  // m_origine is the reference for the whole correction: garderCorrection compares the boxes with
  // it, and vérifierCase and saisieDesCases take values back from it.
  m_origine = bloc < 0 ? SaisieAchat{}
                       : SaisieDeFiche(BlocsAchats()[static_cast<size_t>(bloc)],
                                       positionDe(r));
  const QByteArray *cases[7] = {&m_origine.titre, &m_origine.date,
                                &m_origine.coût,  &m_origine.quantité,
                                &m_origine.cours, &m_origine.échéance,
                                &m_origine.taux};
  for (int i = 0; i < 7; ++i)
    Text1(i)->setText(versÉcran(*cases[i]));
}

void EcranHistacha::entrée(int code) {
  if (code >= 1 && code <= 7) {
    vérifierCase(code - 1);
    // The code is one more than the index, so it already names the next box: code 1 goes to box 1,
    // and code 7 returns to box 0.
    Text1((code) % 7)->setFocus();
  } else if (code == 11 || code == 12) {
    vérifierBorne(code - 11);
  }
}

// Puts a box in its final form. A blank title or an unacceptable date returns to the original
// value; numbers are reformatted, with two decimals for the cost, four for the quantity and price,
// and three for the rate.
void EcranHistacha::vérifierCase(int i) {
  QLineEdit *t = Text1(i);
  const QByteArray v = depuisÉcran(t->text());
  QByteArray n;
  switch (i) {
  case 0:
    if (Trim(v).isEmpty())
      t->setText(versÉcran(m_origine.titre));
    return;
  case 1:
    t->setText(versÉcran(
        VérifierDateAchat(v, n, annéeCourante()) ? n : m_origine.date));
    return;
  case 5:
    t->setText(versÉcran(VérifierDate(v, n) ? n : m_origine.échéance));
    return;
  case 2:
    t->setText(versÉcran(FormatNombre(v, 2, false)));
    return;
  case 3:
  case 4:
    t->setText(versÉcran(FormatNombre(v, 4, false)));
    return;
  case 6:
    t->setText(versÉcran(FormatNombre(v, 3, false)));
    return;
  default:
    return;
  }
}

bool EcranHistacha::toucheCase(int i, QKeyEvent *k) {
  if (k->key() == Qt::Key_Up) {
    // Adding 6 modulo 7 steps back one box: 3 gives 2, and 0 wraps round to 6.
    Text1((i + 6) % 7)->setFocus();
    return true;
  }
  const QString t = k->text();
  if (t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127 ||
      (k->modifiers() & Qt::ControlModifier))
    return false;
  if (i == 0)
    return false;
  const QChar c = t[0];
  // True swallows the key, so the two date boxes take digits and hyphens alone.
  if (i == 1 || i == 5)
    return !(c.isDigit() || c == QLatin1Char('-'));
  if (!(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') ||
        c == QLatin1Char(' ')))
    return true;
  // When a space separates the thousands, a comma or point can only mean the decimal sign. With a
  // decimal comma, a typed point is therefore inserted as a comma.
  if (paramètres().SéparateurMilliers == ' ' &&
      (c == QLatin1Char(',') || c == QLatin1Char('.')) &&
      c != QLatin1Char(paramètres().SéparateurDécimal)) {
    Text1(i)->insert(QString(QLatin1Char(paramètres().SéparateurDécimal)));
    return true;
  }
  return false;
}

SaisieAchat EcranHistacha::saisieDesCases() const {
  // The values fill the structure by position, so this order must follow its fields. A blank title
  // is replaced, even if its box was never checked.
  SaisieAchat s{depuisÉcran(Text1(0)->text()), depuisÉcran(Text1(1)->text()),
                depuisÉcran(Text1(2)->text()), depuisÉcran(Text1(3)->text()),
                depuisÉcran(Text1(4)->text()), depuisÉcran(Text1(5)->text()),
                depuisÉcran(Text1(6)->text())};
  if (Trim(s.titre).isEmpty())
    s.titre = m_origine.titre;
  return s;
}

void EcranHistacha::modifier() {
  if (enregistrerCorrection(m_rangéeCorrigée, saisieDesCases())) {
    Frame2->hide();
    Grille2->setFocus();
  } else {
    // After a refusal the frame stays open with the text typed, and the focus goes to the date.
    Text1(1)->setFocus();
  }
}

// True means that the caller may go on: no frame open, nothing changed, or the correction
// recorded. An unchanged frame is left showing for the caller to hide.
bool EcranHistacha::garderCorrection() {
  if (!Frame2->isVisible())
    return true;
  const QByteArray *cases[7] = {&m_origine.titre, &m_origine.date,
                                &m_origine.coût,  &m_origine.quantité,
                                &m_origine.cours, &m_origine.échéance,
                                &m_origine.taux};
  bool changée = false;
  // Compared with the same conversion that filled the boxes, so an untouched box is never taken
  // for a change.
  for (int i = 0; i < 7; ++i)
    changée = changée || Text1(i)->text() != versÉcran(*cases[i]);
  if (!changée)
    return true;
  // Each box checked as Enter checks it, then written as "Modifier" does.
  for (int i = 0; i < 7; ++i)
    vérifierCase(i);
  if (!enregistrerCorrection(m_rangéeCorrigée, saisieDesCases())) {
    Text1(1)->setFocus();
    return false;
  }
  Frame2->hide();
  return true;
}

// Common end of typed corrections and of marking. Nothing is written on a refusal. The position is
// read from the grid first, because the refill gives the rows a new order.
bool EcranHistacha::enregistrerCorrection(int r, const SaisieAchat &s) {
  const int bloc = blocAffiché();
  const RésultatCorrection c =
      CorrigerAchat(BlocsAchats(), bloc, positionDe(r), s, annéeCourante());
  if (!c.accepté) {
    Avertir(c.message);
    return false;
  }
  écrireJournal();
  const int haut = Grille2->TopRow(), colonne = m_colonneCorrigée;
  int rangée = r;
  // The purchase has left its place, so the row before it becomes current: 5 gives 4, and 1 stays
  // at 1.
  if (c.déplacé)
    rangée = std::max(1, r - 1);
  montrerAnnéeProposée();
  // The refill has gone back to the first row, so the scroll, row and column are restored, held
  // within the new count. With three purchases left, row 5 becomes row 3.
  if (Grille2->Rows() > 1) {
    rangée = std::min(rangée, Grille2->Rows() - 1);
    Grille2->setTopRow(std::min(haut, Grille2->Rows() - 1));
    Grille2->setRow(rangée);
    Grille2->setRowSel(rangée);
    Grille2->setCol(colonne);
    Grille2->setColSel(colonne);
  }
  Grille2->setFocus();
  return true;
}

// ---------------------------------------------------------------------------
// Deletion and printing

void EcranHistacha::montrerSuppression() {
  // cadreBouton reads this flag to know whether the shared frame was opened to delete or to print.
  m_suppression = true;
  const QByteArray année = état().AnnéeChoisie;
  Frame1->setTitle(QStringLiteral("Supprimer des rangées de l'historique"));
  Command1(0)->setText(QStringLiteral("Supprimer"));
  Option1(0)->setText(LégendeSuppressionAnnée(année));
  Option1(0)->show();
  for (int i = 0; i < 2; ++i) {
    Label3(i)->hide();
    Text2(i)->hide();
  }
  // The row is noted now, so that supprimer acts on the purchase named in the caption.
  m_rangéeNotée = Grille2->Row();
  const int r = m_rangéeNotée;
  if (rangéeDonnée(r) && !Grille2->TextMatrix(r, 0).isEmpty() &&
      positionDe(r) > 0) {
    // The first two columns swap with the order: title then date when sorted by title, date then
    // title otherwise.
    const QByteArray titre = Grille2->TextMatrix(r, ParTitre ? 0 : 1),
                     date = Grille2->TextMatrix(r, ParTitre ? 1 : 0);
    Option1(1)->setText(LégendeSuppressionTitre(titre, date)
                            .replace(FinLigne, QStringLiteral("\n")));
    Option1(1)->show();
    Option1(1)->setChecked(true);
    Frame1->show();
    Frame1->raise();
    Option1(1)->setFocus();
  } else {
    Option1(1)->hide();
    Option1(0)->setChecked(true);
    Frame1->show();
    Frame1->raise();
    Command1(0)->setFocus();
  }
}

void EcranHistacha::supprimer() {
  // cadreBouton has already hidden the frame, so isVisible would be false here. isHidden tells
  // whether the option itself was hidden.
  const bool un = !Option1(1)->isHidden() && Option1(1)->isChecked();
  const QString légende =
      Option1(un ? 1 : 0)->text().replace(QStringLiteral("\n"), FinLigne);
  if (!Question(QuestionSuppressionAchats(légende)))
    return;
  const int bloc = blocAffiché();
  if (bloc < 0)
    return;
  QByteArray &b = BlocsAchats()[static_cast<size_t>(bloc)];
  if (un) {
    const int noté = m_rangéeNotée;
    if (!SupprimerAchat(b, positionDe(noté)))
      return;
    écrireJournal();
    RemplirHistoriqueAchats(depuisÉcran(Combo1->currentText().trimmed()));
    if (Grille2->Rows() > 1)
      Grille2->setTopRow(std::max(1, noté - 5));
    // The last purchase of the year has gone, so the years are listed again and another may be
    // proposed.
    if (Grille2->Rows() <= 1)
      montrerAnnéeProposée();
  } else {
    // The block is emptied but keeps its place in the list, so the indexes of the other years do
    // not move.
    b.clear();
    écrireJournal();
    montrerAnnéeProposée();
  }
}

void EcranHistacha::montrerImpression() {
  if (état().AnnéeChoisie.isEmpty() || Grille2->Rows() < 2)
    return;
  m_suppression = false;
  Frame1->setTitle(
      ParTitre ? QStringLiteral("Impression selon les titres des placements")
               : QStringLiteral("Impression selon la date des achats"));
  Command1(0)->setText(QStringLiteral("Imprimer"));
  Label3(0)->setText(ParTitre ? QStringLiteral("Imprimer à partir de")
                              : QStringLiteral("Imprimer à partir du"));
  Label3(1)->setText(ParTitre ? QStringLiteral("jusqu'à")
                              : QStringLiteral("jusqu'au"));
  // The first and last rows supply the default bounds, cut to 15 bytes. They also replace a bound
  // left blank later.
  m_bornes[0] = Grille2->TextMatrix(1, 0).left(15);
  m_bornes[1] = Grille2->TextMatrix(Grille2->Rows() - 1, 0).left(15);
  for (int i = 0; i < 2; ++i) {
    Option1(i)->hide();
    Label3(i)->show();
    Text2(i)->show();
    offrirValeur(Text2(i), versÉcran(m_bornes[i]));
  }
  Frame1->show();
  Frame1->raise();
  Text2(0)->setFocus();
}

// Enter in a bound settles its value, then moves to the other one. By date, the text goes through
// BorneDateImpression with the default beside it; by title, only a blank is replaced.
void EcranHistacha::vérifierBorne(int i) {
  const QByteArray v = depuisÉcran(Text2(i)->text());
  if (!ParTitre)
    Text2(i)->setText(versÉcran(BorneDateImpression(v, m_bornes[i])));
  else if (Trim(v).isEmpty())
    Text2(i)->setText(versÉcran(m_bornes[i]));
  Text2(1 - i)->setFocus();
}

bool EcranHistacha::toucheBorne(int, QKeyEvent *k) {
  // Sorted by title, the bounds are free text; sorted by date, they take digits and hyphens.
  if (ParTitre)
    return false;
  const QString t = k->text();
  if (t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127 ||
      (k->modifiers() & Qt::ControlModifier))
    return false;
  return !(t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('-')));
}

void EcranHistacha::cadreBouton(int i) {
  // Noted before the action so that printing can give the same cell back. A deletion refills the
  // grid and chooses its own row, so it is not restored then.
  const int r = Grille2->Row(), c = Grille2->Col();
  Frame1->hide();
  if (i == 0) {
    if (m_suppression)
      supprimer();
    else
      imprimer();
    if (!m_suppression)
      restaurerCellule(r, c);
  }
  Grille2->setFocus();
}

void EcranHistacha::imprimer() {
  QByteArray bornes[2];
  for (int i = 0; i < 2; ++i) {
    // The bounds are settled again here because the button can be clicked without Enter having
    // been pressed in a box.
    bornes[i] = depuisÉcran(Text2(i)->text());
    if (!ParTitre)
      bornes[i] = BorneDateImpression(bornes[i], m_bornes[i]);
    else if (Trim(bornes[i]).isEmpty())
      bornes[i] = m_bornes[i];
  }
  QList<QByteArray> clés;
  // The keys start at grid row 1, so key k belongs to row k + 1. A range from 2 to 4 prints rows 3
  // to 5.
  for (int r = 1; r < Grille2->Rows(); ++r)
    clés << Grille2->TextMatrix(r, 0);
  int premier = -1, dernier = -1;
  if (!PlageImpression(clés, bornes[0], bornes[1], premier, dernier)) {
    Avertir(QStringLiteral("Aucun achat ne se situe entre les ") +
            (ParTitre ? QStringLiteral("titres choisis.")
                      : QStringLiteral("dates choisies.")));
    return;
  }
  const auto largeurs = LargeursJournalPour(ParTitre);
  for (int c = 0; c < ColonnesJournal; ++c)
    LargeursColonnes[static_cast<size_t>(c)] = largeurs[static_cast<size_t>(c)];
  auto rangéeImprimée = [this](int r) {
    RangéeImprimée l;
    for (int c = 0; c < ColonnesJournal; ++c) {
      l.cellules[static_cast<size_t>(c)] = Grille2->TextMatrix(r, c);
      l.gras[static_cast<size_t>(c)] = Grille2->CellFontBold(r, c);
    }
    return l;
  };
  QList<RangéeImprimée> lignes;
  for (int k = premier; k <= dernier; ++k)
    lignes << rangéeImprimée(k + 1);
  const auto &é = état();
  // The printer's size is changed only when both stored dimensions are positive.
  if (é.HauteurImprimante > 0 && é.LargeurImprimante > 0) {
    imprimante().setHeight(é.HauteurImprimante);
    imprimante().setWidth(é.LargeurImprimante);
  }
  // Row 0 goes through the same function as the purchases, to supply the printed headings.
  ImprimerJournalAchats(imprimante(), é.AnnéeChoisie, ParTitre,
                        rangéeImprimée(0), lignes);
}

void EcranHistacha::restaurerCellule(int r, int c) {
  if (rangéeDonnée(r) && c >= 0 && c < Grille2->Cols()) {
    Grille2->setRow(r);
    Grille2->setRowSel(r);
    Grille2->setCol(c);
    Grille2->setColSel(c);
  }
}

// ---------------------------------------------------------------------------
// Balloons

QString EcranHistacha::texteBulle(int index) const {
  switch (index) {
  case 0:
    return TexteFermer;
  case 1:
    return QStringLiteral(
        "Imprimer tous les titres/achetés pendant une année.");
  case 2:
    return QStringLiteral("Présenter le bilan des/titres du portefeuille.");
  case 3:
    return QStringLiteral("Détruire tous les achats de l'année/ou seulement le "
                          "titre placé sur/la ligne choisie.");
  case 4:
    return QStringLiteral("Afficher le bilan de l'année/indiquée à gauche.");
  case 5:
    return QStringLiteral("Permet d'ordonner les informations/selon leur date "
                          "d'achat/ou le nom de leur titre.");
  case 6:
    return QStringLiteral(
        "Apporter des modifications/à l'achat placé sur la/ligne choisie. ");
  default:
    return {};
  }
}

QPoint EcranHistacha::placeBulle(int index) const {
  const QPushButton *b = Commande1(index);
  if (!b)
    return Ecran::placeBulle(index);
  const double f = Formes::facteurÉcran();
  // Partly in twips the factor does not scale.
  double décalage = 0;
  if (index == 1)
    décalage = 1300 * f + 500;
  if (index == 3)
    décalage = 1400;
  if (index == 6)
    décalage = 1000;
  // The shift is in twips, at 15 a pixel: 1400 for button 3 moves the balloon 93 pixels to the
  // left. The height is the same for both rows of buttons.
  return {b->x() + Formes::px(100) - qRound(décalage / 15.0), Formes::px(750)};
}

// ---------------------------------------------------------------------------

void enregistrerÉcranHistoriqueAchats() {
  // The screen is created when this name is asked for, and button 5 reloads it under the same
  // name.
  enregistrerÉcran(QStringLiteral("histacha"),
                   [] { return new EcranHistacha; });
}

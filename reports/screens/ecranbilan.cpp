/*
 * Builds and runs what the report screens derived from it share: the command bar, the grid, the
 * total labels, the hover box and the two frames, one for printing and one for the choice of
 * columns. A derived screen calls the construire functions with its own measures and texts, then
 * receives clicks and pointer moves through commande, boutonCadre, cliquerGrille and
 * survolerGrille. The button table handed to construireCommandes is kept and read again for the
 * tooltips. Pointer moves go through rangéeSurvolée, which reports a row once, and montrerTitre
 * then shows its title. Printing copies the grid's cells as they stand into a table for the
 * landscape printer routine.
 */
#include "reports/screens/ecranbilan.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "reports/impressionbilan.h"

namespace {

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

}  // namespace

EcranBilan::EcranBilan(const char *nom, int numéro) : Ecran(9480, 6250) {
  setObjectName(QString::fromLatin1(nom));
  définirNuméro(numéro);
}

EcranBilan::~EcranBilan() = default;

// Eight points scaled to the screen, so a factor of 1.5 gives 12. The floor of 1 matters because
// QFont refuses a size of zero or less.
int EcranBilan::tailleBase() const { return std::max(1, arrondi(8 * Formes::facteurÉcran())); }

QFont EcranBilan::policeCadres() const {
  return QFont(Formes::police(), std::max(1, arrondi(10 * Formes::facteurÉcran())));
}

// --- Building ----------------------------------------------------------------

void EcranBilan::construireCommandes(const BoutonBilan *boutons, double hautB, int boutonAbrégé, int boutonGroupement) {
  // Only the pointer is kept, so the table must outlive the screen and hold eleven entries:
  // texteBulle and placeBulle index it long after this call.
  m_boutons = boutons;
  for (int i = 0; i < 11; ++i) {
    const BoutonBilan &b = boutons[i];
    auto *w =
        placer(new QPushButton(QString::fromUtf8(b.légende)), b.gauche, b.rangéeB ? hautB : 250, b.largeur, b.hauteur);
    w->setObjectName(QStringLiteral("Commande1_%1").arg(i));
    w->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, w);
    aide(w, i);
  }
  const auto &par = paramètres();
  // Both captions follow the settings in force when the screen is built, which is why
  // basculerEtRecharger reloads the screen after changing one.
  if (par.BilanAbrégé) Commande1(boutonAbrégé)->setText(QStringLiteral("Bilan détaillé"));
  if (par.GrouperParType) Commande1(boutonGroupement)->setText(QStringLiteral("Regrouper les titres par compte"));
  // One size, fitted to the caption of button 2 within its width, serves the whole bar. It is
  // measured after the captions above may have been replaced.
  const int taille = TaillePoliceQuiTient(Commande1(2)->text(), tailleBase(), boutons[2].largeur);
  for (int i = 0; i < 11; ++i) {
    QFont police(Formes::police(), taille);
    police.setBold(boutons[i].gras);
    Commande1(i)->setFont(police);
  }
  Commande1.surClic([this](int i) { commande(i); });
  margesBulle(90, 40, 180, 110);
}

void EcranBilan::construireGrille(int colonnes, double haut, double hauteur) {
  Grille2 = placer(new Grille, 0, haut, 9480, hauteur);
  Grille2->setObjectName(QStringLiteral("Grille2"));
  Grille2->setFont(QFont(Formes::police(), std::max(1, arrondi(tailleBase() * paramètres().FacteurTaille))));
  Grille2->setCols(colonnes);
  // Row 0 holds the headings, so a grid with one row is an empty report; fermerOuImprimer relies
  // on this.
  Grille2->setRows(1);
  Grille2->setFixedCols(0);
  Grille2->setColAlignment(0, Grille::GaucheCentre);
  // The titles show whole in the screen's own pop-up.
  Grille2->survolParLÉcran(0);
  Grille2->setMouseTracking(true);
  Grille2->installEventFilter(this);
  connect(Grille2, &Grille::MouseDown, this,
          [this](int boutons, int shift, int, int) { cliquerGrille(boutons, shift); });
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int x, int y) { survolerGrille(x, y); });
  // Command 3 on the row clicked twice, but on a filled cell of column 6.
  connect(Grille2, &Grille::DblClick, this, [this] {
    const int r = Grille2->MouseRow(), c = Grille2->MouseCol();
    if (r < 1 || r >= Grille2->Rows()) return;
    if (c == 6 && !Grille2->TextMatrix(r, 6).isEmpty()) return;
    Grille2->setRow(r);
    // Command 3 waits for the event loop, letting the grid finish handling the double click first.
    // By then the screen may be destroyed or unloaded, hence both tests.
    QPointer<EcranBilan> moi(this);
    QTimer::singleShot(0, this, [moi] {
      if (moi && !moi->déchargé()) moi->commande(3);
    });
  });
  connect(Grille2, &Grille::Scroll, this, [this] {
    avantDéfilement();
    // Keeps the current row from staying above the visible part: with row 5 current and row 9 on
    // top, row 9 becomes current. Rows 0 and 1 are left alone, and so is a row below the view.
    const int haut = Grille2->TopRow();
    if (haut > 1 && Grille2->Row() > 1 && Grille2->Row() < haut) Grille2->setRow(haut);
  });
}

void EcranBilan::construireTotaux(double pas, double haut) {
  for (int i = 0; i < 6; ++i) {
    // Three columns of two labels, filled downwards: label 5 lands in column 2, second line, at 2
    // * pas and haut + 220.
    auto *l = placer(new QLabel, (i / 2) * pas, haut + (i % 2) * 220, 3120, 200);
    l->setObjectName(QStringLiteral("Label1_%1").arg(i));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(Formes::police(), tailleBase()));
    Label1.ajouter(i, l);
  }
}

void EcranBilan::construireSurvol() {
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setTextFormat(Qt::PlainText);  // a title as typed, never markup
  Picture1->setFont(QFont(Formes::police(), tailleBase()));
  Picture1->setAutoFillBackground(true);
  Picture1->setFrameShape(QFrame::Box);
  Formes::fondDe(Picture1, QColor(255, 255, 225));
  Picture1->setContentsMargins(Formes::px(30), Formes::px(15), 0, 0);
  // Without this, the box appearing under the pointer would take the mouse from the grid, whose
  // Leave event hides the box again, and it would flicker.
  Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture1->hide();
}

QGroupBox *EcranBilan::cadre(const QString &titre, double gauche, double haut, double largeur, double hauteur) {
  auto *c = new QGroupBox(titre, this);
  c->setFont(policeCadres());
  // The frame lies over the grid, which would show through an unfilled background.
  c->setAutoFillBackground(true);
  déplacer(c, gauche, haut, largeur, hauteur);
  c->hide();
  return c;
}

void EcranBilan::construireImpression(double haut, double hautOption, double hauteurOption, double hautBoutons,
                                      const QString &option0) {
  Frame1 = cadre(QStringLiteral("Impression"), 2280, haut, 5295, 2415);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Option1.ajouter(0, dansCadre(Frame1, new QRadioButton(option0), 240, hautOption, 4950, hauteurOption));
  Option1.ajouter(1, dansCadre(Frame1, new QRadioButton, 240, 960, 4935, 855));
  Command1.ajouter(0, dansCadre(Frame1, new QPushButton(QStringLiteral("Imprimer")), 1080, hautBoutons, 1215, 375));
  Command1.ajouter(1, dansCadre(Frame1, new QPushButton(QStringLiteral("Annuler")), 3120, hautBoutons, 1095, 375));
}

void EcranBilan::construireColonnes(const QString &explication, const char *const *libellés, int n, double hauteur,
                                    double gaucheBouton, double hautBouton) {
  Cadre = cadre(QStringLiteral("Les informations présentées"), 2280, 1550, 5055, hauteur);
  Cadre->setObjectName(QStringLiteral("Cadre"));
  Etiquette1 = dansCadre(Cadre, new QLabel(explication), 120, 300, 4800, 240);
  // Rounded up, so the left column takes the odd box: with 7 boxes, 0 to 3 go left and 4 to 6
  // right, box 5 standing at 600 + 240 = 840.
  const int moitié = (n + 1) / 2;
  for (int i = 0; i < n; ++i) {
    auto *c = dansCadre(Cadre, new QCheckBox(QString::fromUtf8(libellés[i])), i < moitié ? 120 : 2400,
                        600 + (i % moitié) * 240, i < moitié ? 2000 : 2600, 300);
    // Lets eventFilter see the Enter key in each box.
    c->installEventFilter(this);
    Check1.ajouter(i, c);
  }
  Command1.ajouter(2,
                   dansCadre(Cadre, new QPushButton(QStringLiteral("Appliquer")), gaucheBouton, hautBouton, 1335, 375));
  // One handler serves all of Command1, the index telling the print frame's buttons 0 and 1 from
  // this frame's button 2.
  Command1.surClic([this](int i) { boutonCadre(i); });
}

// --- Showing
// -------------------------------------------------------------------

int EcranBilan::rangéeSurvolée(int x, int y, double largeurTitres) {
  // Returns a row only when the pointer has just entered it; -1 means the caller has nothing new
  // to show, either because no title row is under the pointer or because its row was already
  // reported.
  if (état().MotPasseAffiché) return -1;
  CacherBulle();
  MoletteActive = -1;
  const int r = x > largeurTitres ? -1 : Grille2->rangéeÀ(y / 15);
  if (r < 1 || r >= Grille2->Rows()) {
    Picture1->hide();
    m_ligneSurvolée = -1;
    return -1;
  }
  // Moves within one row stop here, so the box isn't measured and placed again for each of them.
  if (r == m_ligneSurvolée) return -1;
  m_ligneSurvolée = r;
  return r;
}

void EcranBilan::montrerTitre(int r, const QByteArray &titre, int gauche) {
  if (titre.isEmpty()) {
    Picture1->hide();
    return;
  }
  Picture1->setText(versÉcran(titre));
  // The cell's rectangle is relative to the grid while the box is a child of the screen, hence the
  // grid's y added below; gauche is used as given, in the screen's pixels.
  const QRect rc = Grille2->rectangleCellule(r, 0);
  const int largeur = QFontMetrics(Picture1->font()).horizontalAdvance(Picture1->text()) + Formes::px(140);
  Picture1->setGeometry(gauche, Grille2->y() + rc.bottom() + Formes::px(60), largeur, Formes::px(270));
  Picture1->raise();
  Picture1->show();
}

void EcranBilan::cacherCadres() {
  Frame1->hide();
  Cadre->hide();
}

void EcranBilan::montrerColonnes(QByteArray &masque, const QByteArray &toutes) {
  // A mask too short for the columns, an empty one included, is replaced in the caller's variable
  // by toutes. The loop then reads one character per box, so toutes needs at least as many
  // characters as there are boxes.
  if (masque.size() < toutes.size()) masque = toutes;
  for (int i = 0; i < Check1.taille(); ++i) Check1(i)->setChecked(masque[i] == '1');
  Cadre->raise();
  Cadre->show();
  Check1(0)->setFocus(Qt::OtherFocusReason);
}

QString EcranBilan::texteImprimerTous(bool parType) {
  return QStringLiteral("Imprimer tous les ") +
         (parType ? QStringLiteral("types de placements.") : QStringLiteral("comptes."));
}

QString EcranBilan::texteImprimerSeulement(bool parType, const QByteArray &nom) {
  return QStringLiteral("Imprimer seulement ") + (parType ? QStringLiteral("les") : QStringLiteral("le compte")) +
         QStringLiteral(" «") + versÉcran(nom) + QStringLiteral("».");
}

void EcranBilan::basculerEtRecharger(int &réglage) {
  // Any non-zero value counts as on and becomes 0; 0 becomes -1. The setting must change before
  // the reload, since the screen reads it while being built.
  réglage = réglage ? 0 : -1;
  rechargerÉcran(objectName());
}

// Returns true when the command was 0 or 1, even if an empty grid left nothing to print, so the
// caller knows it needn't handle it.
bool EcranBilan::fermerOuImprimer(int i) {
  if (i == 0) FermerÉcranOuvert();
  if (i == 1 && Grille2->Rows() > 1) ouvrirImpression();
  return i == 0 || i == 1;
}

// Prints rows début to fin, both included, and columns 0 to dernière. The genre callback receives
// the grid's row number, not the position in the printout, and says whether the row is a title or
// a heading.
void EcranBilan::imprimerGrille(const QByteArray &titre, int dernière, int début, int fin,
                                const std::function<GenreImprimé(int)> &genre, const std::array<QByteArray, 6> &totaux,
                                const QString &document) {
  Imprimante &p = imprimante();
  PréparerImpressionPaysage(p);
  TableauImprimé t;
  t.titre = titre;
  t.dernièreColonne = dernière;
  for (int c = 0; c <= dernière; ++c) t.entêtes << Grille2->TextMatrix(0, c);
  for (int r = début; r <= fin; ++r) {
    RangéeImprimée ri;
    for (int c = 0; c <= dernière; ++c) {
      ri.cellules << Grille2->TextMatrix(r, c);
      ri.gras << Grille2->CellFontBold(r, c);
    }
    const GenreImprimé g = genre(r);
    ri.titre = g.titre;
    ri.entête = g.entête;
    t.rangées << ri;
  }
  t.totaux = totaux;
  p.setTitreDocument(document);
  ImprimerTableauPaysage(p, t);
}

// --- Events
// ----------------------------------------------------------------------

QString EcranBilan::texteBulle(int index) const {
  if (!m_boutons || index < 0 || index > 10) return {};
  const char *bulle = m_boutons[index].bulle;
  // An entry without a tooltip text gets the closing text.
  return bulle ? QString::fromUtf8(bulle) : TexteFermer;
}

QPoint EcranBilan::placeBulle(int index) const {
  if (!m_boutons || index < 0 || index > 10) return Ecran::placeBulle(index);
  const BoutonBilan &b = m_boutons[index];
  // The bubble starts 100 units right of the button's left edge, less the entry's own offset: a
  // button at 1000 with an offset of 300 gives 800, before conversion to pixels.
  return {Formes::px(b.gauche + 100 - b.retraitBulle), Formes::px(750)};
}

bool EcranBilan::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    const int i = Check1.indexDe(o);
    if (i >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      // Enter walks the boxes in a ring, from the last back to the first: with 8 boxes, (7 + 1) %
      // 8 = 0. Returning true keeps the key from going further.
      Check1((i + 1) % Check1.taille())->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  // Back on the row it left, the pointer shows its title again.
  if (o == Grille2 && e->type() == QEvent::Leave) {
    Picture1->hide();
    m_ligneSurvolée = -1;
  }
  return Ecran::eventFilter(o, e);
}

void EcranBilan::mousePressEvent(QMouseEvent *e) {
  // A press that reaches the screen itself closes both frames, so they must have been built before
  // the screen takes clicks.
  cacherCadres();
  Ecran::mousePressEvent(e);
}

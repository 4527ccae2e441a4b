/*
 * Shows the stock-symbol list in a grid and edits it through one line editor laid over the active
 * cell. RemplirListeSymboles fills the rows from TexteSymboles in title order; PlacerÉditeur opens
 * the editor at m_rangée and m_colonne, and vérifiechang23 writes its text back to the grid and to
 * TexteSymboles. m_tapé and m_avant tell whether there is anything to write. A commit goes to the
 * stored cell, so it has to come before m_rangée or m_colonne changes. Deleting a record shifts
 * the later ones, so the grid is then refilled.
 */
#include "quotes/screens/symboles.h"

#include "core/conventions.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "quotes/symboles.h"

#include <QFile>
#include <QMouseEvent>

#include <algorithm>

// ---------------------------------------------------------------------------
// The screen

namespace {
const QColor bleuEnTête = Formes::couleurBGR(0xC00000);
const QColor rangéeImpaire = Formes::couleurBGR(0xFFFFC0);
}  // namespace

EcranSymboles::EcranSymboles() : Ecran(4880, 6100) {
  setObjectName(QStringLiteral("symboles"));
  const double f = Formes::facteurÉcran();
  barreTitre(QStringLiteral("Liste des symboles (codes) boursiers"));

  Grille1 = placer(new Grille, 40, 550, 4440 + 320 / f, 4760);
  Grille1->hide();
  Grille1->setCols(4);
  Grille1->setRows(1);
  // The visible columns add up to 4440 (3080 + 1360), the grid's width before 320 / f is added.
  // Column 3 has no width: it carries the 1-based position of the row's record in TexteSymboles,
  // empty on a row without one.
  const int largeurs[] = {0, 3080, 1360, 0};
  for (int c = 0; c < 4; ++c) Grille1->setColWidth(c, qRound(largeurs[c] * f));
  for (int c = 1; c <= 3; ++c) {
    Grille1->setCellForeColor(0, c, bleuEnTête);
    Grille1->setFixedAlignment(c, Grille::CentreCentre);
  }
  Grille1->setColAlignment(1, Grille::GaucheCentre);
  Grille1->setColAlignment(2, Grille::GaucheCentre);
  Grille1->setTextMatrix(0, 1, "Titres boursiers");
  Grille1->setTextMatrix(0, 2, "Symboles (codes)");
  policeDe(Grille1, 8);

  Texte2 = new QLineEdit(Grille1->parentWidget());
  Texte2->setFrame(false);
  Texte2->hide();
  policeDe(Texte2, 8);
  champ(Texte2, 1);

  Etiquette1.ajouter(0, placer(new QLabel(QStringLiteral("Pour modifier ou ajouter un titre ou un symbole,\n"
                                                         "cliquer dans le tableau.")),
                               120, 5660, 4600, 400));

  Commande1.ajouter(0, placer(new QPushButton(QStringLiteral("Fermer")), 0, 250, 700, 240));
  Commande1.ajouter(1, placer(new QPushButton(QStringLiteral("Imprimer")), 730, 250, 850, 240));
  Commande1.ajouter(2, placer(new QPushButton(QStringLiteral("Supprimer tout")), 1620, 250, 1250, 240));
  Commande1.ajouter(3, placer(new QPushButton(QStringLiteral("Supprimer la rangée active")), 40, 550 + 4760 + 30,
                              2200, 240));
  for (int i = 0; i <= 2; ++i) aide(Commande1(i), i);
  Commande1.surClic([this](int i) { commande(i); });

  Frame2 = placer(new QFrame, 480, 1680, 3860, 1500);
  Frame2->setFrameShape(QFrame::Box);
  Formes::fondDe(Frame2, QColor(192, 192, 192));
  auto *légende = new QLabel(QStringLiteral("Impression"), Frame2);
  légende->setFont(policeÉcran(10));
  légende->move(Formes::px(120), Formes::px(40));
  Label3 = new QLabel(Frame2);
  Label3->setFont(policeÉcran(8));
  Label3->setGeometry(Formes::px(120), Formes::px(360), Formes::px(3600), Formes::px(560));
  for (int i = 0; i < 2; ++i) {
    auto *b = new QPushButton(i == 0 ? QStringLiteral("Imprimer") : QStringLiteral("Annuler"), Frame2);
    b->setFont(policeÉcran(8));
    b->setGeometry(Formes::px(i == 0 ? 600 : 2100), Formes::px(980), Formes::px(1100), Formes::px(350));
    Command2.ajouter(i, b);
  }
  Command2.surClic([this](int i) { commandeImpression(i); });
  Frame2->hide();

  // The editor's keys; installed after champ() so that they come first.
  auto *filtre = new FiltreEvenements(this);
  filtre->gestionnaire = [this](QObject *, QEvent *e) {
    return e->type() == QEvent::KeyPress && toucheÉditeur(static_cast<QKeyEvent *>(e));
  };
  // Qt calls the filter installed last before the earlier ones, and a true answer from
  // toucheÉditeur stops the key there.
  Texte2->installEventFilter(filtre);

  connect(Grille1, &Grille::Click, this, [this] {
    const int r = Grille1->MouseRow() >= 0 ? Grille1->MouseRow() : Grille1->Row();
    const int c = Grille1->MouseCol() >= 0 ? Grille1->MouseCol() : Grille1->Col();
    cliquerCellule(r, c);
  });
  // The editor does not move with the cells, so a scroll commits and closes it. A current row left
  // above the view becomes the top row: 3 becomes 8 when the top row is 8.
  connect(Grille1, &Grille::Scroll, this, [this] {
    if (Texte2->isVisible()) {
      vérifiechang23();
      Texte2->hide();
    }
    if (Grille1->Row() < Grille1->TopRow()) Grille1->setRow(Grille1->TopRow());
  });
  connect(Grille1, &Grille::MouseMove, this, [this](int, int, int, int) {
    CacherBulle();
    MoletteActive = -1;
  });
  auto *survolCadre = new FiltreEvenements(this);
  survolCadre->gestionnaire = [](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) MoletteActive = 0;
    return false;
  };
  Frame2->setMouseTracking(true);
  Frame2->installEventFilter(survolCadre);

  WheelCtl1 = new WheelCtl(this, 23);
  WheelCtl1->relierGrille(Grille1);
}

EcranSymboles::~EcranSymboles() = default;

// The title being typed goes into the list before any save (the list's own
// file is written at the end, by the options window and by the backup).
SaisieEnCours EcranSymboles::saisieEnCours() const {
  // isHidden() rather than isVisible(): an open editor counts even while its window is not on
  // screen. Changes committed to the list but not yet written count too.
  return magasinSymboles().SymbolesModifiés || !Texte2->isHidden() ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

bool EcranSymboles::validerSaisie() {
  vérifiechang23();
  return true;
}

void EcranSymboles::aprèsChargement() {
  m_tapé = false;
  // The rows must be there before PlacerÉditeur, whose AjusterCellule reads the titles. With an
  // empty list the editor opens on row 1, ready for a first title.
  RemplirListeSymboles();
  m_rangée = 1;
  m_colonne = 1;
  PlacerÉditeur();
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

void EcranSymboles::avantDéchargement() {
  // A title being typed is kept in the list; the list is saved at the end.
  if (Texte2->isVisible() && m_tapé) vérifiechang23();
  WheelCtl1->unHook();
}

QString EcranSymboles::texteBulle(int index) const {
  switch (index) {
    case 0: return TexteFermer;
    case 1: return QStringLiteral("Imprimer tous les titres/accompagnés de leur symbole.");
    case 2: return QStringLiteral("Détruire toutes les données/du tableau ci-dessous.");
    default: return {};
  }
}

// A refill may also change TexteSymboles, since RangéesSymboles blanks the records without a
// title; its length and the positions stay the same.
void EcranSymboles::RemplirListeSymboles() {
  Grille1->hide();
  QByteArray &texte = magasinSymboles().TexteSymboles;
  // Free slots count here too, so at least 40 blank rows follow the titles. With 5 records, 2 of
  // them free, there are 46 rows: the header, 3 titles and 42 blanks.
  const int enregistrements = static_cast<int>(texte.size()) / LongueurFicheSymbole;
  const QList<RangéeSymbole> rangées = RangéesSymboles(texte);
  Grille1->setRows(1);
  Grille1->setRows(enregistrements + 41);
  for (int r = 1; r < Grille1->Rows(); ++r) {
    const bool rempli = r - 1 < rangées.size();
    Grille1->setTextMatrix(r, 1, rempli ? rangées[r - 1].titre : QByteArray());
    Grille1->setTextMatrix(r, 2, rempli ? rangées[r - 1].symbole : QByteArray());
    Grille1->setTextMatrix(r, 3, rempli ? QByteArray::number(rangées[r - 1].position) : QByteArray());
    Grille1->colorerRangée(r, 1, 3, r % 2 ? rangéeImpaire : QColor());
  }
  Grille1->show();
  Grille1->setFocus();
}

// Keeps the target inside the data rows and sends one on a row without a title to the first row of
// that blank run, in column 1. With 3 titles, a click on the symbol of row 10 ends at the title of
// row 4, so a symbol cannot be entered before its title.
void EcranSymboles::AjusterCellule() {
  m_rangée = std::clamp(m_rangée, 1, std::max(1, Grille1->Rows() - 1));
  m_colonne = std::max(1, m_colonne);
  if (Trim(Grille1->TextMatrix(m_rangée, 1)).isEmpty()) {
    while (m_rangée > 1 && Trim(Grille1->TextMatrix(m_rangée - 1, 1)).isEmpty()) --m_rangée;
    m_colonne = 1;
  }
}

void EcranSymboles::PlacerÉditeur() {
  if (m_rangée <= 0 || m_colonne <= 0) return;
  AjusterCellule();
  // The cell must show for the editor to lie over it.
  if (m_rangée < Grille1->TopRow()) Grille1->setTopRow(m_rangée);
  while (m_rangée > Grille1->dernièreRangéeVisible() && Grille1->TopRow() < Grille1->Rows() - 1)
    Grille1->setTopRow(Grille1->TopRow() + 1);
  Grille1->setRow(m_rangée);
  Grille1->setCol(m_colonne);
  Grille1->placerSurCellule(Texte2, m_rangée, m_colonne);
  Texte2->setMaxLength(m_colonne == 1 ? 30 : 11);
  // Kept so that vérifiechang23 can tell a changed text from an unchanged one.
  m_avant = Grille1->TextMatrix(m_rangée, m_colonne);
  Texte2->setText(versÉcran(m_avant));
  Texte2->show();
  Texte2->raise();
  Texte2->setFocus();
  Texte2->end(false);
}

// Closes the editor before anything else, then decides what to write. An emptied title on an
// existing entry asks whether to delete the record; a refusal leaves the grid and the text as they
// were. After a deletion the method reopens the editor itself, so a caller may find it open again.
void EcranSymboles::vérifiechang23() {
  const QByteArray nouveau = Trim(depuisÉcran(Texte2->text()));
  Texte2->clear();
  Texte2->hide();
  const int r = m_rangée, c = m_colonne;
  if (r < 1 || r >= Grille1->Rows() || c < 1 || c > 2) return;
  Grille1->setRow(r);
  Grille1->setCol(c);
  const QByteArray ancien = Trim(Grille1->TextMatrix(r, c));
  // m_tapé is also set by keys that change nothing, such as Left or Home; the comparison catches
  // those.
  if (nouveau == Trim(m_avant) || !m_tapé) {
    m_tapé = false;
    return;
  }
  QByteArray &texte = magasinSymboles().TexteSymboles;
  int position = Grille1->TextMatrix(r, 3).toInt();
  if (position <= 0 || position > texte.size()) {
    // Erasing a title on a row that holds no entry claims no slot.
    if (nouveau.isEmpty()) {
      m_tapé = false;
      return;
    }
    // The position goes into the row at once, so that the symbol typed next lands in the same
    // record and not in a new one.
    position = PositionNouvelleFiche(texte);
    Grille1->setTextMatrix(r, 3, QByteArray::number(position));
  }
  magasinSymboles().SymbolesModifiés = true;
  if (c == 1) {
    if (!nouveau.isEmpty()) {
      Grille1->setTextMatrix(r, 1, nouveau);
      // The title follows the mark byte: for the record at 43 it fills 44 to 73. The padding to 30
      // wipes what is left of a longer old title. The row keeps its place in the grid until the
      // next refill sorts it.
      MidSet(texte, position + 1, 30, LSet(nouveau, 30));
    } else if (!ancien.isEmpty()) {
      const QString question = QStringLiteral("Désirez-vous supprimer le titre") + FinLigne + QStringLiteral("« ") +
                               versÉcran(ancien) + QStringLiteral(" » ?");
      if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2) == vbYes) {
        SupprimerFicheSymbole(texte, position);
        m_tapé = false;
        RemplirListeSymboles();
        m_rangée = std::min(r, Grille1->Rows() - 1);
        m_colonne = 1;
        PlacerÉditeur();
        return;
      }
    }
  } else if (!nouveau.isEmpty() || !ancien.isEmpty()) {
    Grille1->setTextMatrix(r, 2, nouveau);
    // For the record at 43 the symbol fills 74 to 84. Unlike a title, it can be emptied without a
    // question.
    MidSet(texte, position + 31, 11, LSet(nouveau, 11));
  }
  m_tapé = false;
}

void EcranSymboles::auDelàDeLaFin() {
  Texte2->hide();
  m_rangée = Grille1->Rows() - 1;
  Grille1->setRow(m_rangée);
  Grille1->setFocus();
}

// Row 0 becomes row 1, and a row beyond the last closes the editor instead of moving it. Down on
// the first blank row, with nothing typed, stays there because AjusterCellule walks back up.
void EcranSymboles::aller(int rangée, int colonne) {
  vérifiechang23();
  if (!Grille1->isVisible()) return;
  if (rangée > Grille1->Rows() - 1) {
    auDelàDeLaFin();
    return;
  }
  m_rangée = std::max(1, rangée);
  m_colonne = colonne;
  Formes::laisserPasser();
  PlacerÉditeur();
  Formes::laisserPasser();
}

void EcranSymboles::entrée(int code) {
  if (code != 1) return;
  // Enter runs through the cells as (4,1), (4,2), (5,1). While the title is empty, AjusterCellule
  // turns the move to the symbol back to column 1.
  if (m_colonne == 1) aller(m_rangée, 2);
  else aller(m_rangée + 1, 1);
}

bool EcranSymboles::toucheÉditeur(QKeyEvent *e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: entrée(1); return true;
    case Qt::Key_Down: aller(m_rangée + 1, m_colonne); return true;
    case Qt::Key_Up: aller(m_rangée - 1, m_colonne); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock: return false;
    default:
      // Both flags are set before the editor has handled the key, so they mean a possible change.
      // SymbolesModifiés stays set even if vérifiechang23 then finds the same text.
      m_tapé = true;
      magasinSymboles().SymbolesModifiés = true;
      return false;
  }
}

void EcranSymboles::cliquerCellule(int rangée, int colonne) {
  CacherBulle();
  if (Texte2->isVisible() && m_tapé) vérifiechang23();
  Texte2->hide();
  // Checked after the commit, which may have removed a record and so shortened the grid by a row.
  if (rangée < 1 || rangée >= Grille1->Rows()) return;
  Grille1->setRow(rangée);
  Grille1->setCol(colonne);
  if (colonne == 1 || colonne == 2) {
    m_rangée = rangée;
    m_colonne = colonne;
    PlacerÉditeur();
  }
}

void EcranSymboles::mousePressEvent(QMouseEvent *e) {
  CacherBulle();
  if (m_tapé) vérifiechang23();
  Texte2->hide();
  Grille1->setFocus();
  Ecran::mousePressEvent(e);
}

// Keeps the order on screen: a title added since the last refill comes where it was typed, not in
// its sorted place.
QList<RangéeSymbole> EcranSymboles::rangéesDeLaGrille() const {
  QList<RangéeSymbole> r;
  for (int i = 1; i < Grille1->Rows(); ++i)
    if (!Trim(Grille1->TextMatrix(i, 1)).isEmpty())
      r.append({Grille1->TextMatrix(i, 1), Grille1->TextMatrix(i, 2), Grille1->TextMatrix(i, 3).toInt()});
  return r;
}

void EcranSymboles::commande(int index) {
  CacherBulle();
  // Done ahead of every command, so that saving, printing and deleting take in the text just
  // typed.
  if (m_tapé) vérifiechang23();
  QByteArray &texte = magasinSymboles().TexteSymboles;
  switch (index) {
    case 0:
      EnregistrerSymboles();
      FermerÉcranOuvert();
      return;
    case 1: {
      Texte2->hide();
      m_rangéeImpression = Grille1->Row();
      m_colonneImpression = Grille1->Col();
      int lignes = static_cast<int>(rangéesDeLaGrille().size());
      // 260 is the row pitch of ImprimerSymboles, and the count is taken from the same rows that
      // it will print.
      const QByteArray pages = NombrePagesPortrait(260, lignes);
      Label3->setText(QStringLiteral("Imprimer tous les titres du tableau\naccompagnés de leur symbole.") +
                      versÉcran(pages));
      Frame2->show();
      Frame2->raise();
      Command2(0)->setFocus();
      return;
    }
    case 2:
      if (MsgBox(QStringLiteral("Désirez-vous supprimer tous les titres du tableau des symboles?"),
                 vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
        return;
      texte.clear();
      QFile::remove(trouverFichier(cheminDonnées(QStringLiteral("Symboles.foy"))));
      // Cleared so that EnregistrerSymboles does not write the file anew; the next key typed in
      // the editor sets it again.
      magasinSymboles().SymbolesModifiés = false;
      RemplirListeSymboles();
      m_rangée = 1;
      m_colonne = 1;
      PlacerÉditeur();
      return;
    case 3: {
      const int r = Grille1->Row();
      const int position = Grille1->TextMatrix(r, 3).toInt();
      if (r < 1 || position <= 0) return;
      const QString question = QStringLiteral("Désirez-vous supprimer le titre") + FinLigne + QStringLiteral("« ") +
                               versÉcran(Trim(Grille1->TextMatrix(r, 1))) + QStringLiteral(" » ?");
      if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2) != vbYes) {
        Grille1->setFocus();
        return;
      }
      // The active column is kept for the row that takes the deleted one's place, unless that row
      // has no title: then column 1 is used.
      const int c = Grille1->Col() == 2 ? 2 : 1;
      SupprimerFicheSymbole(texte, position);
      magasinSymboles().SymbolesModifiés = true;
      RemplirListeSymboles();
      m_rangée = std::min(r, Grille1->Rows() - 1);
      // Leaves up to five rows in view above the target: for row 20 the grid starts at 15, for row
      // 4 at 1.
      Grille1->setTopRow(std::max(1, m_rangée - 5));
      m_colonne = Trim(Grille1->TextMatrix(m_rangée, c)).isEmpty() ? 1 : c;
      PlacerÉditeur();
      return;
    }
    default: return;
  }
}

// Button 0 prints and button 1 cancels; both give the grid back its cell and the focus, with the
// editor left closed.
void EcranSymboles::commandeImpression(int index) {
  Frame2->hide();
  if (index == 0) ImprimerSymboles(imprimante(), rangéesDeLaGrille());
  restaurerGrille();
}

void EcranSymboles::restaurerGrille() {
  if (m_rangéeImpression >= 1 && m_rangéeImpression < Grille1->Rows()) Grille1->setRow(m_rangéeImpression);
  if (m_colonneImpression >= 1 && m_colonneImpression <= 2) Grille1->setCol(m_colonneImpression);
  Grille1->setFocus();
}

void enregistrerÉcransSymboles() {
  enregistrerÉcran(QStringLiteral("symboles"), [] { return new EcranSymboles; });
}

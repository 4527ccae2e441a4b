// The purchase screen's grid: the cell editor laid over the current cell,
// its keys, the mouse and the scroll; the cells themselves are the model
// of portfolio/grilleachat.h.
#include <QKeyEvent>
#include <QPointer>

#include "core/conventions.h"
#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/listesachat.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/fichierportefeuille.h"

// Edits the grid through one line editor, Texte2, laid over the current cell of the model
// m_grille, while grille2 only displays that model. A key or a click first has EntrerRangéeGrille
// take the typed text into the model, then moves the model's row or column, then calls
// PlacerÉditeurCellule, which brings the grid in line and loads the new cell. EntrerRangéeGrille
// answers true when the entry is refused, and its callers must then leave the row and column
// alone. m_grilleProgrammée marks scrolls made by the code, so that the scroll handler reacts to
// the user's alone.
void Feuille1::brancherGrille() {
  connect(grille2, &Grille::Click, this, [this] { clicGrille(); });
  connect(grille2, &Grille::Scroll, this, [this] { défilementGrille(); });
  connect(grille2, &Grille::MouseMove, this, [this](int, int, int, int) {
    m_grilleProgrammée = false;
    MoletteActive = -1;
  });
  connect(Texte2, &QLineEdit::textEdited, this, [this] { changementÉditeur(); });
  Texte2->installEventFilter(this);
  // The wheel scrolls the grid while the mouse was last over it; over the
  // lists or a panel it is theirs.
  auto *ailleurs = new FiltreEvenements(this);
  ailleurs->gestionnaire = [](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) MoletteActive = 0;
    return false;
  };
  for (QWidget *w : {static_cast<QWidget *>(Liste1->viewport()), static_cast<QWidget *>(Liste2->viewport()),
                     static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Frame3)}) {
    // Without tracking, a widget gets mouse moves only while a button is held, and MoletteActive
    // would not follow the pointer.
    w->setMouseTracking(true);
    w->installEventFilter(ailleurs);
  }
  // A turn is the user's scroll: the editor follows the top row.
  WheelCtl1 = new WheelCtl(this, 1);
  connect(WheelCtl1, &WheelCtl::WheelRotate, this, [this](int delta, int, int, int) {
    if (!grille2->isVisible()) return;
    // The flag may still be up from the last synchroniserGrille; défilementGrille would then
    // ignore this turn.
    m_grilleProgrammée = false;
    grille2->tournerMolette(delta);
  });
}

// The top row at the opening: every purchase when they all fit, else the
// last ones with the free row below them.
int Feuille1::hautÀLOuverture(int dernière) {
  // With row 1 on top, the last visible row number is also the count of visible rows. With 12
  // purchases and 8 visible rows the result is 12 + 2 - 8 = 6: rows 6 to 13 show, 13 being the
  // free one. The grid itself is left at row 1; the caller applies the result.
  m_grilleProgrammée = true;
  grille2->setTopRow(1);
  const int visibles = std::max(1, grille2->dernièreRangéeVisible());
  return dernière <= visibles ? 1 : dernière + 2 - visibles;
}

void Feuille1::préparerGrille(int type) { PréparerGrille(m_grille, portefeuille(), type); }

// Copies the screen's cells into the model, the reverse of montrerGrille. Both skip the heading
// row 0, stop at the shorter of the two row counts and go no further than column 5.
void Feuille1::lireGrilleÉcran() {
  for (int r = 1; r < m_grille.rangées() && r < grille2->Rows(); ++r)
    for (int c = 0; c < grille2->Cols() && c <= 5; ++c) m_grille.poser(r, c, grille2->TextMatrix(r, c));
}

void Feuille1::montrerGrille() {
  for (int r = 1; r < m_grille.rangées() && r < grille2->Rows(); ++r)
    for (int c = 0; c < grille2->Cols() && c <= 5; ++c)
      if (grille2->TextMatrix(r, c) != m_grille.texte(r, c)) grille2->setTextMatrix(r, c, m_grille.texte(r, c));
}

// The grid shows the model's top row and current cell.
void Feuille1::synchroniserGrille() {
  m_grilleProgrammée = true;
  grille2->setTopRow(m_grille.haut);
  // The grid may settle on another top row than the one asked for; the model keeps the row really
  // shown.
  m_grille.haut = grille2->TopRow();
  grille2->setRow(m_grille.rangée);
  grille2->setCol(m_grille.colonne);
  grille2->setRowSel(m_grille.rangée);
  grille2->setColSel(m_grille.colonne);
}

// False only when the filling returns a negative count; the grid is refreshed even then. With no
// valid current investment there is nothing to fill, which counts as success.
bool Feuille1::RemplirAnniversaires() {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return true;
  const int n = ::RemplirAnniversaires(m_grille, p, p.Placements[p.PlacementCourant]);
  montrerGrille();
  return n >= 0;
}

// The answer is the reverse of EntrerRangéeGrille's: true means the caller may go on. A hidden
// editor holds nothing to store.
bool Feuille1::stockerRangéeGrille() {
  if (!Texte2->isVisible()) return true;
  return !EntrerRangéeGrille();
}

void Feuille1::PlacerÉditeurCellule() {
  if (m_grille.rangée <= 0 || m_grille.colonne <= 0) return;
  Portefeuille &p = portefeuille();
  // Done before the grid is synchronised, so that a row changed here is the one shown and edited.
  ReculerRangée(m_grille, p);
  CacherBulle();
  synchroniserGrille();
  grille2->placerSurCellule(Texte2, m_grille.rangée, m_grille.colonne);
  const Éditeur e = PréparerÉditeur(m_grille, p, ContexteGrilleDuJour());
  // A length of 0 would block all typing, so at least one character is allowed.
  Texte2->setMaxLength(std::max(1, e.longueur));
  if (e.offert) {
    offrirValeur(Texte2, versÉcran(e.texte));
  } else {
    retirerOffre(Texte2);
    Texte2->setText(versÉcran(e.texte));
  }
  Texte2->raise();
  Texte2->show();
  if (!m_grille.taux && m_grille.colonne <= 4 && Image1b->x() < Formes::px(11)) Image1b->hide();
  // A bubble asked for by the editor shows even when the help is switched off. The ordinary help
  // is one bubble for the whole rate grid, else one per column: column 1 gives 6, column 5 gives
  // 10.
  if (e.bulle >= 0) AfficherBulle(e.bulle);
  else if (!paramètres().AideCachéeAchat) AfficherBulle(m_grille.taux ? BulleGrilleTaux : m_grille.colonne + 5);
  Texte2->setFocus();
  curseurAuBout(Texte2);
}

// Takes the editor's text into the model and returns true when it is refused, the focus then
// staying in the editor. Investment types without a grid return false at once, with nothing
// entered. A message alone is no refusal: only r.erreur decides.
bool Feuille1::EntrerRangéeGrille() {
  Portefeuille &p = portefeuille();
  if (m_typeDisposé != TypeTauxVariable && !EstTitreÀTranches(m_typeDisposé)) return false;
  QByteArray cours = depuisÉcran(Texte1(2)->text());
  const IssueCellule r = EntrerCellule(m_grille, p, depuisÉcran(Texte2->text()), cours, ContexteGrilleDuJour());
  if (!r.message.isEmpty()) MsgBox(r.message, vbExclamation, TitreMessage);
  if (r.erreur) {
    if (r.bulle >= 0) {
      BulleÀAfficher = -1;
      AfficherBulle(r.bulle);
    }
    // Bubble 6 is column 1's (1 + 5). Placing the editor again replaces the refused text with the
    // one PréparerÉditeur gives.
    if (r.bulle == 6) PlacerÉditeurCellule();
    Texte2->setFocus();
    return true;
  }
  if (r.coursPosé) Texte1(2)->setText(versÉcran(cours));
  montrerGrille();
  if (m_grille.taux) {
    // The rate grid is evaluated only once fields 2, 3 and 4 are all filled; for the other types
    // EntrerCellule decides.
    if (!Texte1(2)->text().trimmed().isEmpty() && !Texte1(3)->text().trimmed().isEmpty() &&
        !Texte1(4)->text().trimmed().isEmpty())
      AfficherÉvaluation();
  } else if (r.évaluer) {
    AfficherÉvaluation();
  }
  Texte2->clear();
  return false;
}

void Feuille1::entrerEtAvancer(bool bas) {
  if (EntrerRangéeGrille()) return;
  const Déplacement d = AvancerÉditeur(m_grille, portefeuille(), bas);
  if (d.dépassé && !m_grille.taux) MsgBox(depuisUtf8(MessageMaxAchats), vbExclamation, TitreMessage);
  PlacerÉditeurCellule();
}

// True means the key has been dealt with, even if only swallowed; false leaves it to the line
// editor.
bool Feuille1::toucheÉditeur(QKeyEvent *e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    entrerEtAvancer(false);
    return true;
  }
  if (k == Qt::Key_Down) {
    if (Texte2->text().trimmed().isEmpty()) return true;
    entrerEtAvancer(true);
    return true;
  }
  if (k == Qt::Key_Up) {
    if (m_grille.rangée < 2) return true;
    if (EntrerRangéeGrille()) return true;
    --m_grille.rangée;
    // Moving above the top row scrolls with it, so the current row stays visible.
    if (m_grille.rangée < m_grille.haut) m_grille.haut = m_grille.rangée;
    PlacerÉditeurCellule();
    return true;
  }
  if (k == Qt::Key_Left) {
    // Left changes cell only from the start of the text and from column 2 on; elsewhere it moves
    // the cursor as usual.
    if (Texte2->cursorPosition() != 0 || m_grille.colonne < 2) return false;
    if (EntrerRangéeGrille()) return true;
    --m_grille.colonne;
    PlacerÉditeurCellule();
    return true;
  }
  // Shortcuts (Ctrl+A, Ctrl+V ...) and Delete are no typed characters.
  const QString t = e->text();
  if (t.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
      t.at(0).unicode() == 127)
    return false;
  unsigned char o = 0;
  // A character without a byte in the program's character set is swallowed. The filter then
  // answers 0 to refuse, the same byte to let the editor insert it, or another byte to insert in
  // its place.
  if (!octetDe(t.at(0).unicode(), o)) return true;
  const char c = FiltrerToucheGrille(m_grille, static_cast<char>(o), depuisÉcran(Texte2->text()),
                                     Texte2->cursorPosition(), ContexteGrilleDuJour());
  if (c == 0) return true;
  // Column 5 is a yes or no answer: one accepted key writes the whole word and enters the cell at
  // once.
  if (!m_grille.taux && m_grille.colonne == 5) {
    Texte2->setText(c == 'O' ? QStringLiteral("Oui") : QStringLiteral("Non"));
    entrerEtAvancer(false);
    return true;
  }
  if (c != static_cast<char>(o)) {
    Texte2->insert(versÉcran(QByteArray(1, c)));
    changementÉditeur();
    return true;
  }
  return false;
}

void Feuille1::changementÉditeur() {
  if (m_tapé) magasinPortefeuille().PortefeuilleModifié = true;
  // A rate row with an empty column 0 takes no entry: the editor goes up one row and the typed
  // text gives way to that row's.
  if (m_grille.taux && m_grille.rangée > 1 && m_grille.texte(m_grille.rangée, 0).isEmpty()) {
    --m_grille.rangée;
    PlacerÉditeurCellule();
    return;
  }
  QByteArray texte = depuisÉcran(Texte2->text());
  if (CorrigerSéparateurs(texte, ContexteGrilleDuJour())) {
    // setText sends the cursor to the end, so its position is put back. It does not emit
    // textEdited, so this handler is not run again.
    const int curseur = Texte2->cursorPosition();
    Texte2->setText(versÉcran(texte));
    Texte2->setCursorPosition(curseur);
  }
}

void Feuille1::focusÉditeur() {
  ChampActif = 9;
  // Without a first row in the rate grid there is nothing to edit, and control passes to entry
  // 104.
  if (m_grille.taux && m_grille.texte(1, 0).isEmpty()) {
    Texte2->hide();
    entrée(104);
  }
}

void Feuille1::clicGrille() {
  Frame2->hide();
  Frame3->hide();
  if (m_typeDisposé != TypeTauxVariable && !EstTitreÀTranches(m_typeDisposé)) return;
  if (portefeuille().PlacementCourant < 0) return;
  const Portefeuille &p = portefeuille();
  // A click on the headings or outside the rows falls back on the grid's own current row; column 0
  // counts as column 1.
  const int cliquéeR = grille2->MouseRow() >= 1 ? grille2->MouseRow() : grille2->Row();
  const int cliquéeC = std::max(1, grille2->MouseCol() >= 0 ? grille2->MouseCol() : grille2->Col());
  if (Texte2->isVisible()) {
    if (EntrerRangéeGrille()) {
      Texte2->setFocus();
      return;
    }
    if (m_grille.taux) {
      while (m_grille.rangée > 1 && m_grille.texte(m_grille.rangée, 0).isEmpty()) --m_grille.rangée;
      m_grille.colonne = 1;
    }
  }
  const int r = m_grille.rangée;
  // When the next row is already filled, an incomplete row may not be left for another. If row 3
  // lacks a value and row 4 has one, a click on row 6 brings the editor back to row 3. The last
  // filled row is exempt.
  if (r + 1 <= m_grille.dernièreUtilisable() && p.TableValeurs[r + 1][1] != 0) {
    Texte2->clear();
    if (!RangéeComplète(m_grille, p, r) && cliquéeR != r) {
      m_grille.colonne = m_grille.taux ? 1 : std::max(1, PremièreColonneIncomplète(p, r));
      PlacerÉditeurCellule();
      return;
    }
  }
  m_grille.rangée = std::min(cliquéeR, m_grille.dernièreUtilisable());
  m_grille.colonne = std::min(cliquéeC, m_grille.dernièreColonne());
  PlacerÉditeurCellule();
}

void Feuille1::défilementGrille() {
  if (m_grilleProgrammée) return;
  if (m_typeDisposé != TypeTauxVariable && !EstTitreÀTranches(m_typeDisposé)) return;
  AprèsDéfilement(m_grille, portefeuille(), grille2->TopRow());
  // The editor's text is dropped here, not entered; a visible editor is then reloaded for the
  // model's cell.
  Texte2->clear();
  if (Texte2->isVisible()) PlacerÉditeurCellule();
}

void Feuille1::supprimerRangée() {
  Portefeuille &p = portefeuille();
  if (!Texte2->isVisible()) {
    MsgBox(depuisUtf8("Cliquer sur la rangée de la grille") + QLatin1String(CRLF) + depuisUtf8("que vous désirez supprimer."),
           vbExclamation, TitreMessage);
    // Fields are numbered from 100: 102 gives Texte1(2). Smaller values, such as the grid editor's
    // 9, give field 0.
    const int i = std::max(0, ChampActif - 100);
    if (Texte1.contient(i) && Texte1(i)->isVisible()) Texte1(i)->setFocus();
    return;
  }
  if (MsgBox(depuisUtf8("Désirez-vous suprimer la rangée active ?"), vbYesNo | vbExclamation | vbDefaultButton2,
             TitreMessage) == vbYes) {
    magasinPortefeuille().PortefeuilleModifié = true;
    const int r = m_grille.rangée;
    SupprimerRangéeTranche(p, r);
    // The displayed cells follow the portfolio's table: each row below r moves up one and the last
    // is emptied. The loop reads up to x + 1 = MaxTranches.
    for (int x = r; x < MaxTranches; ++x) m_grille.cellules[x] = m_grille.cellules[x + 1];
    m_grille.cellules[MaxTranches] = {};
    // Keeps the top row in reach of the end: with 12 rows, a top row of 10 becomes 7.
    m_grille.haut = std::min(m_grille.haut, m_grille.rangées() - 5);
    m_grille.colonne = 1;
    montrerGrille();
    AfficherÉvaluation();
  }
  // Also done after a "No", since the message box took the focus from the editor.
  PlacerÉditeurCellule();
}

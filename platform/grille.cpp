/*
 * Draws and runs a scrollable table of byte-string cells with fixed header rows and columns, own
 * colours per cell, sorting, and selection by mouse and keyboard. Cells lie row after row in one
 * flat array; sizes are held in pixels, while the public calls speak in twips. Changes of count or
 * size go through miseÀJourBarres, which recomputes the scroll limits and pulls the top row and
 * left column back within them, and redessiner asks for a repaint unless redrawing is off.
 * Painting, hit testing and cell rectangles walk the fixed part first, then on from m_hautR and
 * m_gaucheC with the same pitch, so they must be changed together. Moves of the current cell or
 * selection pass through changerCourante, which emits the signals.
 */
#include "platform/grille.h"

#include "platform/ajustement.h"
#include "platform/texte.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace {

// 1440 twips to the inch at 96 pixels to the inch make 15. Sizes are rounded to whole pixels on
// the way in, so a value read back is a multiple of 15.
constexpr int twipsParPixel = 15;
constexpr int largeurParDéfaut = 65;  // pixels (975 twips)
constexpr int ligne = 1;              // grid line below and right of each cell

// Whether a cell's text fits its room (l x h pixels) in f: one line within
// l, or wrapped lines within l and h, the accents of capitals included.
bool tientCellule(const QFont &f, const QString &texte, bool retour, int l, int h) {
  const QFontMetrics fm(f);
  const QMargins m = débordEncre(f, texte);
  const int plus = m.top() + m.bottom();
  // A single line is judged by its width. Its height counts only when ink overruns the font's own
  // box, as an accented capital can; a low row of plain text is therefore not refused.
  if (!retour) return fm.horizontalAdvance(texte) <= l && (plus == 0 || fm.height() + plus <= h);
  // Several lines: apart, at their pitch.
  if (const std::optional<bool> apart = lignesTiennent(f, texte, QSize(l, h), true)) return *apart;
  // The box is made 100000 pixels high so that the wrap is bound by the width alone and the true
  // height comes out to be compared with h.
  const QRect b = fm.boundingRect(QRect(0, 0, l, 100000), Qt::TextWordWrap, texte);
  // Without overrunning ink, two pixels too many are let pass: with h = 30 a wrapped text 32 high
  // still fits, one 33 high does not.
  return b.width() <= l && b.height() + plus <= h + (plus > 0 ? 0 : 2);
}

// The lines of a text that does not fit: as many as the room holds, the last
// one and any too wide ending in an ellipsis.
QString texteCoupé(const QFont &f, const QString &texte, bool retour, int l, int h) {
  const QFontMetrics fm(f);
  if (!retour) return fm.elidedText(texte, Qt::ElideRight, l);
  QStringList lignes = lignesDuTexte(f, texte, l);
  // One missing pixel does not cost a line: at a pitch of 16, a height of 47 gives 48 / 16 = 3
  // lines. At least one line is kept however low the cell.
  const int place = std::max(1, (h + 1) / pasDesLignes(f));
  if (lignes.size() > place) {
    QString reste = lignes.mid(place - 1).join(QLatin1Char(' '));
    lignes = lignes.mid(0, place - 1);
    // The ellipsis is added before the cut so that the reader sees something is missing even when
    // the joined rest is short enough to fit the width.
    lignes << fm.elidedText(reste + QStringLiteral(" \u2026"), Qt::ElideRight, l);
  }
  // Wrapping cannot break a single word wider than the cell, so the lines kept are cut one by one
  // as well.
  for (QString &ligne : lignes) ligne = fm.elidedText(ligne, Qt::ElideRight, l);
  return lignes.join(QLatin1Char('\n'));
}

// Rounds to the nearest pixel: 22 twips give 29 / 15 = 1, 23 give 30 / 15 = 2. Any positive size
// keeps at least one pixel, since 0 is what hides a column; zero and negative sizes give 0.
int enPixels(int twips) { return twips <= 0 ? 0 : std::max(1, (twips + twipsParPixel / 2) / twipsParPixel); }

// A number as a user writes it: blanks around, an optional sign, digits with
// at most one decimal point or comma, and in the whole part groups of three
// digits set apart by a thousands separator (a blank, a no-break blank, or
// the point or comma that is not the decimal one): "11 579,10", "1.234,5".
bool estNombre(const QByteArray &s, double &valeur) {
  const QByteArray t = s.trimmed();
  if (t.isEmpty()) return false;
  int i = 0;
  if (t[0] == '+' || t[0] == '-') i = 1;
  // The decimal separator: the last point or comma when the other kind, or
  // none, stands before it and it stands only once.
  char décimal = 0, milliers = 0;
  // In "1.234,5" the comma comes last and stands once, so it is the decimal separator and the
  // point the thousands one. A lone separator also counts as decimal: "1.234" is read as 1.234,
  // not as 1234.
  const qsizetype point = t.lastIndexOf('.'), virgule = t.lastIndexOf(',');
  const qsizetype dernier = std::max(point, virgule);
  if (dernier >= 0) {
    const char d = t[dernier], autre = d == '.' ? ',' : '.';
    if (t.indexOf(d) == dernier) {
      décimal = d;
      if (t.contains(autre)) milliers = autre;
    } else if (!t.contains(autre)) {
      milliers = d;  // "1.234.567": points between groups only
    } else {
      // The last separator is repeated and the other kind is there too, as in "1,234.567.890": no
      // reading fits, so it is a text.
      return false;
    }
  }
  QByteArray n;
  int chiffres = 0, groupe = 0, groupes = 0;
  bool partieDécimale = false;
  for (; i < t.size(); ++i) {
    const char ch = t[i];
    // The cast matters where char is signed: byte 0xA0 would then be negative and would not equal
    // the constant.
    const bool blanc = ch == ' ' || static_cast<unsigned char>(ch) == 0xA0;
    if (ch >= '0' && ch <= '9') {
      ++chiffres;
      if (!partieDécimale) ++groupe;
      n.append(ch);
    } else if (!partieDécimale && décimal && ch == décimal) {
      // The group just before the decimal separator must be full once the number is grouped: "1
      // 234,5" passes, "1 23,5" does not. An ungrouped whole part may have any length.
      if (groupes > 0 && groupe != 3) return false;
      partieDécimale = true;
      n.append('.');
    } else if (!partieDécimale && (blanc || (milliers && ch == milliers))) {
      // A separator closes a group: the first of one to three digits, the others of three.
      if (groupe == 0 || groupe > 3 || (groupes > 0 && groupe != 3)) return false;
      ++groupes;
      groupe = 0;
    } else {
      return false;
    }
  }
  // Checks the last group when no decimal part closed it, so "1 23" is refused here. A sign or a
  // separator with no digit at all is refused too.
  if (chiffres == 0 || (groupes > 0 && !partieDécimale && groupe != 3)) return false;
  if (t[0] == '-') n.prepend('-');
  bool ok = false;
  valeur = n.toDouble(&ok);
  return ok;
}

// Lenient value for the numeric sorts: leading number, 0 when none.
double valeurNumérique(const QByteArray &s) {
  // Blanks are skipped and commas become points, and reading stops at the first other character:
  // "1 250,50 F" gives "1250.50". A sign counts in first place only, so "12-3" gives 12.
  QByteArray n;
  const QByteArray t = s.trimmed();
  for (int i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    if ((ch >= '0' && ch <= '9') || ch == '.' || (i == 0 && (ch == '-' || ch == '+'))) n.append(ch);
    else if (ch == ',') n.append('.');
    else if (ch == ' ') continue;
    else break;
  }
  return n.toDouble();
}

// Comparison key of the case-insensitive sorts: upper case with the accents
// folded onto their letter, so that "é" sorts with "E".
QByteArray pliage(const QByteArray &s) {
  // The codes tested are those of the accented capitals in Windows-1252, so a small accented
  // letter is folded only once majuscules has raised it. Some letters give two, "Œ" becoming "OE",
  // so the key can be longer than the text and the reserve is just a starting size.
  QByteArray r;
  r.reserve(s.size());
  for (char ch : majuscules(s)) {
    const unsigned char o = static_cast<unsigned char>(ch);
    if (o >= 0xC0 && o <= 0xC5) r.append('A');
    else if (o == 0xC6) r.append("AE");
    else if (o == 0xC7) r.append('C');
    else if (o >= 0xC8 && o <= 0xCB) r.append('E');
    else if (o >= 0xCC && o <= 0xCF) r.append('I');
    else if (o == 0xD0) r.append('D');
    else if (o == 0xD1) r.append('N');
    else if ((o >= 0xD2 && o <= 0xD6) || o == 0xD8) r.append('O');
    else if (o >= 0xD9 && o <= 0xDC) r.append('U');
    else if (o == 0xDD || o == 0x9F) r.append('Y');
    else if (o == 0x8C) r.append("OE");
    else if (o == 0x8A) r.append('S');
    else if (o == 0x8E) r.append('Z');
    else if (o == 0xDF) r.append("SS");
    else r.append(ch);
  }
  return r;
}

// Bytes are compared unsigned, which puts accented letters after the plain ones whether or not
// char is signed. When one text begins the other, the shorter comes first: "AB" before "ABC".
int comparerOctets(const QByteArray &a, const QByteArray &b) {
  const int n = std::min(a.size(), b.size());
  for (int i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Reduces a difference to -1, 0 or 1. Converting it to int instead would make 0.4 count as equal.
int signe(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

Grille::Grille(QWidget *parent) : QAbstractScrollArea(parent) {
  // The product is made in qsizetype, since rows times columns can exceed an int.
  m_cellules.resize(qsizetype(m_rangées) * m_colonnes);
  // -1 marks a size not set: largeurPx and hauteurPx then answer with the default. 0 could not
  // serve, being a real width, that of a hidden column.
  m_largeurs.fill(-1, m_colonnes);
  m_hauteurs.fill(-1, m_rangées);
  m_alignCol.fill(Général, m_colonnes);
  m_alignFixe.fill(GaucheCentre, m_colonnes);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  // With tracking on, moves arrive with no button held too, so MouseMove is emitted for plain
  // hovering.
  viewport()->setMouseTracking(true);
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The bars count rows and columns, not pixels, so one step is one row or one column.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  // eventFilter uses this to keep the wheel from the bars, which would otherwise scroll by
  // themselves.
  verticalScrollBar()->installEventFilter(this);
  horizontalScrollBar()->installEventFilter(this);
  miseÀJourBarres();
}

Grille::~Grille() = default;

// ---- Size ------------------------------------------------------------------

Grille::Cellule Grille::cellule(int r, int c) const {
  // Builds a copy for display. A colour is set only when its flag is, and paintEvent falls back on
  // the grid's colours for one that is not valid. The text comes through texteCase so that a cell
  // filled on demand gets its text here. r and c must be valid.
  const Case &k = caseDe(r, c);
  Cellule cel;
  cel.texte = texteCase(r, c);
  if (k.drapeaux & AvecFond) cel.fond = QColor::fromRgba(k.fond);
  if (k.drapeaux & AvecEncre) cel.encre = QColor::fromRgba(k.encre);
  cel.alignement = k.alignement;
  cel.gras = k.drapeaux & Gras;
  return cel;
}

// Fills a cell on its first read when its column has a function for it. Null means not yet asked,
// whereas an empty but non-null text is an answer and is kept; a function that returns null is
// asked again at the next read. Fixed rows are not asked for. The indices are not checked, and the
// reference holds only until the cell array is next changed.
const QByteArray &Grille::texteCase(int r, int c) const {
  Case &k = m_cellules[qsizetype(r) * m_colonnes + c];
  if (k.texte.isNull() && r >= m_fixesR && c < m_àLaDemande.size() && m_àLaDemande[c]) k.texte = m_àLaDemande[c](r);
  return k.texte;
}

// The list grows just up to column c, leaving empty functions in the gaps, which texteCase passes
// over. Texts already stored stay: the function serves cells that are still null, such as those
// emptied by Clear.
void Grille::setTexteÀLaDemande(int c, std::function<QByteArray(int r)> texte) {
  if (c < 0 || c >= m_colonnes) return;
  if (m_àLaDemande.size() <= c) m_àLaDemande.resize(c + 1);
  m_àLaDemande[c] = std::move(texte);
  redessiner();
}

// Must run before m_rangées and m_colonnes take their new values, since the old counts tell how
// many cells to carry over and where they lie. The callers set the counts afterwards.
void Grille::redimensionner(int rangées, int colonnes) {
  const qsizetype n = qsizetype(rangées) * colonnes;
  if (colonnes == m_colonnes) {
    // Rows added or removed at the end: a jump allocates the block at its
    // final size, rows added a few at a time grow it by half; a block far
    // too big is given back.
    if (n > m_cellules.capacity() || n < m_cellules.capacity() / 4) {
      QVector<Case> cases;
      // With 1000 cells in a block of 1000, asking for 1010 reserves 1515, so the next small
      // additions move nothing; asking for 3000 reserves exactly 3000, and dropping to 200 gives a
      // block of 200.
      cases.reserve(n >= 2 * m_cellules.size() || n < m_cellules.capacity() ? n : n + n / 2);
      const qsizetype gardées = std::min(n, m_cellules.size());
      for (qsizetype i = 0; i < gardées; ++i) cases.append(std::move(m_cellules[i]));
      cases.resize(n);
      m_cellules.swap(cases);
    } else {
      m_cellules.resize(n);
    }
    return;
  }
  // Another column count changes the place of the cells: going from 3 columns to 4, the cell at
  // row 1, column 0 moves from index 3 to index 4. They are therefore moved one by one into a new
  // block.
  QVector<Case> cases;
  cases.reserve(n);
  cases.resize(n);
  const int rs = std::min(rangées, m_rangées), cs = std::min(colonnes, m_colonnes);
  for (int r = 0; r < rs; ++r)
    for (int c = 0; c < cs; ++c) cases[qsizetype(r) * colonnes + c] = std::move(caseDe(r, c));
  m_cellules.swap(cases);
}

// The current and selected rows are pulled back inside the new count without RowColChange or
// SelChange, so a caller that follows the current row through signals hears nothing of it.
void Grille::setRows(int n) {
  n = std::max(0, n);
  if (n == m_rangées) return;
  redimensionner(n, m_colonnes);
  m_hauteurs.resize(n);
  // resize alone would give the new rows height 0; -1 gives them the default. The loop starts from
  // the old count, so m_rangées is updated after it.
  for (int r = m_rangées; r < n; ++r) m_hauteurs[r] = -1;
  m_rangées = n;
  m_fixesR = std::min(m_fixesR, n);
  const int dernière = std::max(0, n - 1);
  m_rangée = std::min(m_rangée, dernière);
  m_rangéeSél = std::min(m_rangéeSél, dernière);
  const int haut = std::clamp(m_hautR, m_fixesR, std::max(m_fixesR, maxHautR()));
  miseÀJourBarres();
  if (haut != m_hautR) setTopRow(haut);
  redessiner();
}

// Like setRows, it moves the cells while m_colonnes still holds the old count, then fills the new
// columns' widths and alignments. Functions for removed columns are dropped, so a column added
// again later starts without one.
void Grille::setCols(int n) {
  n = std::max(0, n);
  if (n == m_colonnes) return;
  redimensionner(m_rangées, n);
  if (m_àLaDemande.size() > n) m_àLaDemande.resize(n);
  m_largeurs.resize(n);
  m_alignCol.resize(n);
  m_alignFixe.resize(n);
  for (int c = m_colonnes; c < n; ++c) {
    m_largeurs[c] = -1;
    m_alignCol[c] = Général;
    m_alignFixe[c] = GaucheCentre;
  }
  m_colonnes = n;
  m_fixesC = std::min(m_fixesC, n);
  const int dernière = std::max(0, n - 1);
  m_colonne = std::min(m_colonne, dernière);
  m_colonneSél = std::min(m_colonneSél, dernière);
  m_gaucheC = std::clamp(m_gaucheC, m_fixesC, std::max(m_fixesC, maxGaucheC()));
  miseÀJourBarres();
  redessiner();
}

// A current cell caught under the new headers moves to the first free row, provided one is left.
// m_fixesR is set before the bars are updated because their range counts from it.
void Grille::setFixedRows(int n) {
  n = std::clamp(n, 0, m_rangées);
  m_fixesR = n;
  if (m_rangée < n && n < m_rangées) m_rangée = m_rangéeSél = n;
  m_hautR = std::max(m_hautR, n);
  miseÀJourBarres();
  redessiner();
}

void Grille::setFixedCols(int n) {
  n = std::clamp(n, 0, m_colonnes);
  m_fixesC = n;
  if (m_colonne < n && n < m_colonnes) m_colonne = m_colonneSél = n;
  m_gaucheC = std::max(m_gaucheC, n);
  miseÀJourBarres();
  redessiner();
}

// ---- Texts -----------------------------------------------------------------

QByteArray Grille::TextMatrix(int r, int c) const { return valide(r, c) ? texteCase(r, c) : QByteArray(); }

// In a column filled on demand, a text stored here takes the place of the function's answer, but
// storing a null one makes the next read ask the function again.
void Grille::setTextMatrix(int r, int c, const QByteArray &texte) {
  if (!valide(r, c)) return;
  caseDe(r, c).texte = texte;
  redessiner();
}

// Cells are numbered along the rows: with 4 columns, index 9 is row 2, column 1. The test on
// m_colonnes also guards the division against an empty grid.
QByteArray Grille::TextArray(int index) const {
  if (m_colonnes <= 0 || index < 0) return {};
  return TextMatrix(index / m_colonnes, index % m_colonnes);
}

void Grille::setTextArray(int index, const QByteArray &texte) {
  if (m_colonnes <= 0 || index < 0) return;
  setTextMatrix(index / m_colonnes, index % m_colonnes, texte);
}

// Empties headers and body alike, with colours, bold and alignments, but keeps the counts and the
// row and column sizes. Texts being null again, columns filled on demand are asked afresh.
void Grille::Clear() {
  for (Case &k : m_cellules) k = Case();
  redessiner();
}

// The fields are set apart by tabs, one per column from the left; extra ones are dropped and
// columns without one keep a blank cell. An index out of range adds the row at the end.
void Grille::AddItem(const QByteArray &ligneTexte, int index) {
  if (index < 0 || index > m_rangées) index = m_rangées;
  const QList<QByteArray> parts = ligneTexte.split('\t');
  const qsizetype début = qsizetype(index) * m_colonnes;
  m_cellules.insert(début, m_colonnes, Case());
  for (int c = 0; c < m_colonnes && c < parts.size(); ++c) m_cellules[début + c].texte = parts[c];
  // m_hauteurs must keep one entry per row, so it grows at the same index as the cells, with the
  // default height.
  m_hauteurs.insert(index, -1);
  ++m_rangées;
  miseÀJourBarres();
  redessiner();
}

// Fixed rows cannot be removed; such an index is ignored, as is one past the end.
void Grille::RemoveItem(int index) {
  if (index < m_fixesR || index >= m_rangées) return;
  m_cellules.remove(qsizetype(index) * m_colonnes, m_colonnes);
  m_hauteurs.removeAt(index);
  --m_rangées;
  const int dernière = std::max(0, m_rangées - 1);
  m_rangée = std::min(m_rangée, dernière);
  m_rangéeSél = std::min(m_rangéeSél, dernière);
  miseÀJourBarres();
  if (m_hautR > std::max(m_fixesR, maxHautR())) setTopRow(maxHautR());
  redessiner();
}

// ---- Layout ----------------------------------------------------------------

int Grille::hauteurParDéfaut() const {
  // The metrics of the last font asked for are kept: rows are measured in loops.
  static QFont &police = *new QFont;  // outlives the application's fonts
  static int hauteur = -1;
  // The kept metrics are shared by all grids, so they are measured again when a grid with another
  // font asks. This is also how a font change takes effect without any reset.
  if (hauteur < 0 || !(font() == police)) {
    police = font();
    // Room for the accents of capitals too.
    hauteur = std::max(QFontMetrics(police).height() + 2, hauteurEncre(police));
  }
  // The minimum is applied on the way out and not kept with the metrics, so setRowHeightMin acts
  // at once on the rows that have no height of their own.
  return std::max(m_hauteurMin, hauteur);
}

// 0 means hidden or out of range, and the column walks add neither width nor grid line for it.
int Grille::largeurPx(int c) const {
  if (c < 0 || c >= m_colonnes) return 0;
  return m_largeurs[c] < 0 ? largeurParDéfaut : m_largeurs[c];
}

int Grille::hauteurPx(int r) const {
  if (r < 0 || r >= m_rangées) return 0;
  return m_hauteurs[r] < 0 ? hauteurParDéfaut() : m_hauteurs[r];
}

int Grille::ColWidth(int c) const { return (c >= 0 && c < m_colonnes) ? largeurPx(c) * twipsParPixel : 0; }

// -1 sets all the columns. 1000 twips become 1007 / 15 = 67 pixels, which ColWidth then gives back
// as 1005.
void Grille::setColWidth(int c, int tw) {
  const int p = enPixels(tw);
  if (c == -1) m_largeurs.fill(p);
  else if (c >= 0 && c < m_colonnes) m_largeurs[c] = p;
  else return;
  miseÀJourBarres();
  redessiner();
}

int Grille::RowHeight(int r) const { return (r >= 0 && r < m_rangées) ? hauteurPx(r) * twipsParPixel : 0; }

void Grille::setRowHeight(int r, int tw) {
  // The minimum is applied to the height as it is stored, so a later setRowHeightMin leaves rows
  // set earlier as they are.
  const int p = std::max(m_hauteurMin, enPixels(tw));
  if (r == -1) m_hauteurs.fill(p);
  else if (r >= 0 && r < m_rangées) m_hauteurs[r] = p;
  else return;
  miseÀJourBarres();
  redessiner();
}

void Grille::setRowHeightMin(int tw) {
  m_hauteurMin = enPixels(tw);
  miseÀJourBarres();
  redessiner();
}

// Measured from column 0 as if nothing were scrolled. With widths of 65, 0 and 65 pixels, column 2
// starts at 66 pixels, thus 990 twips: the hidden column costs not even its line.
int Grille::ColPos(int c) const {
  int x = 0;
  for (int i = 0; i < c && i < m_colonnes; ++i)
    if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
  return x * twipsParPixel;
}

int Grille::RowPos(int r) const {
  int y = 0;
  // Unlike hidden columns, a row of height 0 still takes its grid line; the other row walks count
  // the same way.
  for (int i = 0; i < r && i < m_rangées; ++i) y += hauteurPx(i) + ligne;
  return y * twipsParPixel;
}

// ---- Scrolling -------------------------------------------------------------

int Grille::maxHautR() const {
  int fixes = 0;
  for (int r = 0; r < m_fixesR; ++r) fixes += hauteurPx(r) + ligne;
  const int place = viewport()->height() - fixes;
  int r = m_rangées, utilisé = 0;
  while (r > m_fixesR) {
    const int h = hauteurPx(r - 1) + ligne;
    if (utilisé + h > place) break;
    utilisé += h;
    --r;
  }
  if (r == m_rangées && r > m_fixesR) r = m_rangées - 1;  // a row taller than the view
  return std::max(m_fixesR, r);
}

int Grille::maxGaucheC() const {
  int fixes = 0;
  for (int c = 0; c < m_fixesC; ++c)
    if (largeurPx(c) > 0) fixes += largeurPx(c) + ligne;
  const int place = viewport()->width() - fixes;
  int c = m_colonnes, utilisé = 0;
  while (c > m_fixesC) {
    // Hidden columns cost nothing, so the walk passes over them and may stop with one as the
    // leftmost column.
    const int w = largeurPx(c - 1) > 0 ? largeurPx(c - 1) + ligne : 0;
    if (utilisé + w > place) break;
    utilisé += w;
    --c;
  }
  if (c == m_colonnes && c > m_fixesC) c = m_colonnes - 1;
  return std::max(m_fixesC, c);
}

// Setting a range or a value makes Qt call scrollContentsBy; m_dansBarres tells it that the grid
// moves the bars itself. Without it a range change could overwrite m_hautR or m_gaucheC halfway
// through.
void Grille::miseÀJourBarres() {
  m_dansBarres = true;
  // A policy set again lays the bars out again: only a change is set.
  const Qt::ScrollBarPolicy v = (m_barres & BarreVerticale) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  const Qt::ScrollBarPolicy h = (m_barres & BarreHorizontale) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != v) setVerticalScrollBarPolicy(v);
  if (horizontalScrollBarPolicy() != h) setHorizontalScrollBarPolicy(h);
  const int maxR = maxHautR(), maxC = maxGaucheC();
  // Value 0 stands for the first row after the fixed ones, so the range is the number of rows the
  // grid can scroll. It is set before the value because Qt clamps a value to the current range.
  verticalScrollBar()->setRange(0, maxR - m_fixesR);
  verticalScrollBar()->setPageStep(std::max(1, dernièreRangéeVisible() - m_hautR + 1));
  horizontalScrollBar()->setRange(0, maxC - m_fixesC);
  m_dansBarres = false;
  bool bouge = false;
  if (m_hautR > maxR) { m_hautR = maxR; bouge = true; }
  if (m_gaucheC > maxC) { m_gaucheC = maxC; bouge = true; }
  m_dansBarres = true;
  verticalScrollBar()->setValue(m_hautR - m_fixesR);
  horizontalScrollBar()->setValue(m_gaucheC - m_fixesC);
  m_dansBarres = false;
  // Emitted last and once for both directions, when members and bars agree, so that a slot can
  // read the new place or scroll in turn.
  if (bouge) emit Scroll();
}

// Runs when the user moves a bar. The pixel distances are ignored because the bars count rows and
// columns: with one fixed row, value 4 means top row 5. The view is repainted whole, since rows
// differ in height.
void Grille::scrollContentsBy(int, int) {
  if (m_dansBarres) return;
  const int r = verticalScrollBar()->value() + m_fixesR;
  const int c = horizontalScrollBar()->value() + m_fixesC;
  if (r != m_hautR || c != m_gaucheC) {
    m_hautR = r;
    m_gaucheC = c;
    emit Scroll();
    viewport()->update();
  }
}

// The row is clamped between the first free row and the last useful top row, so callers may pass
// any number. The bar follows under m_dansBarres, which keeps scrollContentsBy out, and Scroll is
// emitted here once.
void Grille::setTopRow(int r) {
  r = std::clamp(r, m_fixesR, std::max(m_fixesR, maxHautR()));
  if (r == m_hautR) return;
  m_hautR = r;
  m_dansBarres = true;
  verticalScrollBar()->setValue(r - m_fixesR);
  m_dansBarres = false;
  emit Scroll();
  redessiner();
}

void Grille::setLeftCol(int c) {
  c = std::clamp(c, m_fixesC, std::max(m_fixesC, maxGaucheC()));
  if (c == m_gaucheC) return;
  m_gaucheC = c;
  m_dansBarres = true;
  horizontalScrollBar()->setValue(c - m_fixesC);
  m_dansBarres = false;
  emit Scroll();
  redessiner();
}

// Gives the row's top within the viewport, or -1 when it is scrolled off above or starts below the
// bottom edge. A row cut by the bottom edge still counts as visible.
int Grille::yRangée(int r) const {
  if (r < 0 || r >= m_rangées) return -1;
  int y = 0;
  if (r < m_fixesR) {
    for (int i = 0; i < r; ++i) y += hauteurPx(i) + ligne;
    return y;
  }
  if (r < m_hautR) return -1;
  for (int i = 0; i < m_fixesR; ++i) y += hauteurPx(i) + ligne;
  for (int i = m_hautR; i < r; ++i) {
    y += hauteurPx(i) + ligne;
    if (y >= viewport()->height()) return -1;
  }
  return y < viewport()->height() ? y : -1;
}

int Grille::xColonne(int c) const {
  // A hidden column has no place on screen, so ColIsVisible answers false for it even between two
  // visible ones.
  if (c < 0 || c >= m_colonnes || largeurPx(c) == 0) return -1;
  int x = 0;
  if (c < m_fixesC) {
    for (int i = 0; i < c; ++i)
      if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
    return x;
  }
  if (c < m_gaucheC) return -1;
  for (int i = 0; i < m_fixesC; ++i)
    if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
  for (int i = m_gaucheC; i < c; ++i) {
    if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
    if (x >= viewport()->width()) return -1;
  }
  return x < viewport()->width() ? x : -1;
}

bool Grille::RowIsVisible(int r) const { return yRangée(r) >= 0; }
bool Grille::ColIsVisible(int c) const { return xColonne(c) >= 0; }

// The last row shown whole, its grid line included. When not even the top row fits, that row is
// returned, so the result is not below m_hautR and page sizes stay sound.
int Grille::dernièreRangéeVisible() const {
  int y = 0;
  for (int i = 0; i < m_fixesR; ++i) y += hauteurPx(i) + ligne;
  int dernière = m_hautR;
  for (int r = m_hautR; r < m_rangées; ++r) {
    y += hauteurPx(r) + ligne;
    if (y > viewport()->height()) break;
    dernière = r;
  }
  return dernière;
}

// ---- Current cell ----------------------------------------------------------

void Grille::changerCourante(int r, int c, int rSél, int cSél) {
  const bool rangéeColonne = r != m_rangée || c != m_colonne;
  const bool sélection = rangéeColonne || rSél != m_rangéeSél || cSél != m_colonneSél;
  m_rangée = r;
  m_colonne = c;
  m_rangéeSél = rSél;
  m_colonneSél = cSél;
  if (rangéeColonne) emit RowColChange();
  if (sélection) {
    emit SelChange();
    redessiner();
  }
}

// Moves the current row and the selection's end row together, leaving the columns' extent as it
// was. It does not scroll; montrerCellule does that.
void Grille::setRow(int r) {
  if (r < 0 || r >= m_rangées) return;
  changerCourante(r, m_colonne, r, m_colonneSél == m_colonne ? m_colonne : m_colonneSél);
}

void Grille::setCol(int c) {
  if (c < 0 || c >= m_colonnes) return;
  changerCourante(m_rangée, c, m_rangéeSél, c);
}

// Moves only the far end of the selection; the current cell stays as its anchor.
void Grille::setRowSel(int r) {
  if (r < 0 || r >= m_rangées) return;
  changerCourante(m_rangée, m_colonne, r, m_colonneSél);
}

void Grille::setColSel(int c) {
  if (c < 0 || c >= m_colonnes) return;
  changerCourante(m_rangée, m_colonne, m_rangéeSél, c);
}

QRect Grille::rectangleCellule(int r, int c) const {
  if (!valide(r, c)) return {};
  // Virtual place: rows above the top row and columns left of the left
  // column lie before the fixed headers, so an editor can still follow them.
  int y = 0;
  for (int i = 0; i < std::min(r, m_fixesR); ++i) y += hauteurPx(i) + ligne;
  // With one fixed row of pitch 21, top row 5 and other rows of the same pitch, row 3 gets y = 21
  // - 42 = -21.
  if (r >= m_fixesR) {
    if (r >= m_hautR) for (int i = m_hautR; i < r; ++i) y += hauteurPx(i) + ligne;
    else for (int i = r; i < m_hautR; ++i) y -= hauteurPx(i) + ligne;
  }
  int x = 0;
  for (int i = 0; i < std::min(c, m_fixesC); ++i)
    if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
  if (c >= m_fixesC) {
    if (c >= m_gaucheC) {
      for (int i = m_gaucheC; i < c; ++i)
        if (largeurPx(i) > 0) x += largeurPx(i) + ligne;
    } else {
      for (int i = c; i < m_gaucheC; ++i)
        if (largeurPx(i) > 0) x -= largeurPx(i) + ligne;
    }
  }
  // The viewport's corner is added, so the rectangle is in the grid's own coordinates, frame
  // included, the same that rangéeÀ and colonneÀ take.
  return QRect(viewport()->geometry().topLeft() + QPoint(x, y), QSize(largeurPx(c), hauteurPx(r)));
}

int Grille::CellLeft() const { return rectangleCellule(m_rangée, m_colonne).left() * twipsParPixel; }
int Grille::CellTop() const { return rectangleCellule(m_rangée, m_colonne).top() * twipsParPixel; }
int Grille::CellWidth() const { return rectangleCellule(m_rangée, m_colonne).width() * twipsParPixel; }
int Grille::CellHeight() const { return rectangleCellule(m_rangée, m_colonne).height() * twipsParPixel; }

// Takes y in the grid's coordinates. The grid line belongs to the row above it: at a pitch of 21,
// y = 20 is row 0 and y = 21 is row 1. -1 stands for a point outside the rows.
int Grille::rangéeÀ(int y) const {
  y -= viewport()->y();
  if (y < 0) return -1;
  int bas = 0;
  for (int r = 0; r < m_fixesR; ++r) {
    bas += hauteurPx(r) + ligne;
    if (y < bas) return r;
  }
  for (int r = m_hautR; r < m_rangées; ++r) {
    bas += hauteurPx(r) + ligne;
    if (y < bas) return r;
    if (bas > viewport()->height()) break;
  }
  return -1;
}

int Grille::colonneÀ(int x) const {
  x -= viewport()->x();
  if (x < 0) return -1;
  int droite = 0;
  for (int c = 0; c < m_fixesC; ++c) {
    if (largeurPx(c) == 0) continue;
    droite += largeurPx(c) + ligne;
    if (x < droite) return c;
  }
  for (int c = m_gaucheC; c < m_colonnes; ++c) {
    if (largeurPx(c) == 0) continue;
    droite += largeurPx(c) + ligne;
    if (x < droite) return c;
    if (droite > viewport()->width()) break;
  }
  return -1;
}

void Grille::placerSurCellule(QWidget *éditeur, int r, int c) const {
  if (!éditeur) return;
  QRect rc = rectangleCellule(r, c);
  if (rc.isNull()) return;
  QWidget *parent = éditeur->parentWidget();
  // setGeometry counts from the editor's parent. Inside the grid itself the rectangle already
  // fits; for an ancestor mapTo converts it, which Qt allows only towards ancestors; any other
  // parent, the viewport among them, goes through screen coordinates.
  if (parent && parent != this) {
    if (parent->isAncestorOf(this)) rc.moveTopLeft(mapTo(parent, rc.topLeft()));
    else rc.moveTopLeft(parent->mapFromGlobal(mapToGlobal(rc.topLeft())));
  }
  éditeur->setGeometry(rc);
  // The editor may be a sibling of the viewport or of the grid, which would otherwise be able to
  // cover it.
  éditeur->raise();
}

// Scrolls as little as needed: a cell before the view becomes its first row or column, one beyond
// it is brought in step by step, because heights and widths vary. Fixed rows and columns need no
// scrolling and are skipped.
void Grille::montrerCellule(int r, int c) {
  if (r >= m_fixesR && r < m_rangées) {
    if (r < m_hautR) setTopRow(r);
    else {
      while (r > dernièreRangéeVisible() && m_hautR < maxHautR()) {
        const int avant = m_hautR;
        setTopRow(m_hautR + 1);
        // Leaves the loop when a step changed nothing, which would otherwise repeat for ever.
        if (m_hautR == avant) break;
      }
    }
  }
  if (c >= m_fixesC && c < m_colonnes) {
    if (c < m_gaucheC) setLeftCol(c);
    else {
      while (c >= m_fixesC && m_gaucheC < maxGaucheC()) {
        // A negative row is replaced by row 0, so a caller can ask for a column alone.
        const QRect rc = rectangleCellule(r < 0 ? 0 : r, c);
        // The comparison is strict to leave one pixel for the grid line at the cell's right.
        if (rc.right() < viewport()->geometry().right()) break;
        const int avant = m_gaucheC;
        setLeftCol(m_gaucheC + 1);
        if (m_gaucheC == avant) break;
      }
    }
  }
}

// ---- Format ----------------------------------------------------------------

int Grille::ColAlignment(int c) const { return (c >= 0 && c < m_colonnes) ? m_alignCol[c] : 0; }

// Alignments run from 0 to Général and others are ignored; column -1 sets all the columns.
// paintEvent uses this for cells without an alignment of their own, header cells outside the fixed
// rows included.
void Grille::setColAlignment(int c, int a) {
  if (a < 0 || a > Général) return;
  if (c == -1) m_alignCol.fill(static_cast<signed char>(a));
  else if (c >= 0 && c < m_colonnes) m_alignCol[c] = static_cast<signed char>(a);
  redessiner();
}

int Grille::FixedAlignment(int c) const { return (c >= 0 && c < m_colonnes) ? m_alignFixe[c] : 0; }

void Grille::setFixedAlignment(int c, int a) {
  if (a < 0 || a > Général) return;
  if (c == -1) m_alignFixe.fill(static_cast<signed char>(a));
  else if (c >= 0 && c < m_colonnes) m_alignFixe[c] = static_cast<signed char>(a);
  redessiner();
}

// -1 is both the answer for a cell outside the grid and the mark of a cell that follows its
// column.
int Grille::CellAlignment(int r, int c) const { return valide(r, c) ? caseDe(r, c).alignement : -1; }

void Grille::setCellAlignment(int r, int c, int a) {
  if (!valide(r, c) || a < -1 || a > Général) return;
  caseDe(r, c).alignement = static_cast<signed char>(a);
  redessiner();
}

QColor Grille::CellBackColor(int r, int c) const {
  return valide(r, c) && (caseDe(r, c).drapeaux & AvecFond) ? QColor::fromRgba(caseDe(r, c).fond) : QColor();
}

namespace {
// The flag, not the value, says whether a cell has its own colour, since 0 is itself a possible
// QRgb. An invalid QColor therefore takes the colour away and gives the cell back to the grid's.
void poserCouleur(QRgb &rgb, unsigned char &drapeaux, unsigned char drapeau, const QColor &couleur) {
  if (couleur.isValid()) {
    rgb = couleur.rgba();
    drapeaux |= drapeau;
  } else {
    rgb = 0;
    drapeaux &= static_cast<unsigned char>(~drapeau);
  }
}
}  // namespace

void Grille::setCellBackColor(int r, int c, const QColor &couleur) {
  if (!valide(r, c)) return;
  Case &k = caseDe(r, c);
  poserCouleur(k.fond, k.drapeaux, AvecFond, couleur);
  redessiner();
}

QColor Grille::CellForeColor(int r, int c) const {
  return valide(r, c) && (caseDe(r, c).drapeaux & AvecEncre) ? QColor::fromRgba(caseDe(r, c).encre) : QColor();
}

void Grille::setCellForeColor(int r, int c, const QColor &couleur) {
  if (!valide(r, c)) return;
  Case &k = caseDe(r, c);
  poserCouleur(k.encre, k.drapeaux, AvecEncre, couleur);
  redessiner();
}

bool Grille::CellFontBold(int r, int c) const { return valide(r, c) && (caseDe(r, c).drapeaux & Gras); }

void Grille::setCellFontBold(int r, int c, bool gras) {
  if (!valide(r, c)) return;
  unsigned char &d = caseDe(r, c).drapeaux;
  d = gras ? (d | Gras) : (d & static_cast<unsigned char>(~Gras));
  redessiner();
}

// c1 and c2 are both included and are cut to the grid's columns. The repaint is asked once for the
// whole row.
void Grille::colorerRangée(int r, int c1, int c2, const QColor &couleur) {
  if (r < 0 || r >= m_rangées) return;
  for (int c = std::max(0, c1); c <= std::min(c2, m_colonnes - 1); ++c) {
    Case &k = caseDe(r, c);
    poserCouleur(k.fond, k.drapeaux, AvecFond, couleur);
  }
  redessiner();
}

// These are the grid's defaults. In paintEvent a cell's own colour goes before them, and the
// selection colours go before both.
void Grille::setBackColor(const QColor &c) { m_fond = c; redessiner(); }
void Grille::setForeColor(const QColor &c) { m_encre = c; redessiner(); }
void Grille::setBackColorFixed(const QColor &c) { m_fondFixe = c; redessiner(); }
void Grille::setForeColorFixed(const QColor &c) { m_encreFixe = c; redessiner(); }
void Grille::setBackColorSel(const QColor &c) { m_fondSél = c; redessiner(); }
void Grille::setForeColorSel(const QColor &c) { m_encreSél = c; redessiner(); }
void Grille::setBackColorBkg(const QColor &c) { m_fondVide = c; redessiner(); }
void Grille::setGridColor(const QColor &c) { m_lignes = c; redessiner(); }
void Grille::setGridLines(bool oui) { m_avecLignes = oui; redessiner(); }
// No stored font has to be dropped: policeMémorisée compares the wrap setting it was made with.
void Grille::setWordWrap(bool oui) { m_retour = oui; redessiner(); }
void Grille::setHighLight(int mode) { m_surbrillance = std::clamp(mode, 0, 2); redessiner(); }
void Grille::setFocusRect(bool oui) { m_cadreFocus = oui; redessiner(); }
void Grille::setSelectionMode(int mode) { m_modeSélection = std::clamp(mode, 0, 2); redessiner(); }

void Grille::setScrollBars(int barres) {
  // Two bits, one for each bar, which miseÀJourBarres turns into scroll bar policies; 0 shows
  // neither bar.
  m_barres = std::clamp(barres, 0, 3);
  miseÀJourBarres();
}

// Switched off around a long fill, it makes redessiner do nothing; switching it on again brings
// the bars up to date and repaints once. Cell contents and scroll limits go on changing meanwhile.
void Grille::setRedraw(bool oui) {
  m_redessiner = oui;
  if (oui) {
    miseÀJourBarres();
    viewport()->update();
  }
}

void Grille::redessiner() {
  if (m_redessiner) viewport()->update();
}

// ---- Sorting ---------------------------------------------------------------

int Grille::comparer(const QByteArray &a, const QByteArray &b, int tri) {
  switch (tri) {
    case TriGénériqueCroissant:
    case TriGénériqueDécroissant: {
      double x = 0, y = 0;
      const bool nx = estNombre(a, x), ny = estNombre(b, y);
      int r;
      if (nx && ny) r = signe(x - y);
      else if (nx != ny) r = nx ? -1 : 1;  // numbers before texts
      else {
        // Texts that fold alike, such as "é" and "E", are then told apart by their raw bytes, so
        // the order does not depend on where they stood.
        r = comparerOctets(pliage(a), pliage(b));
        if (r == 0) r = comparerOctets(a, b);
      }
      // The whole result is turned round, so in descending order texts come before numbers.
      return tri == TriGénériqueCroissant ? r : -r;
    }
    case TriNumériqueCroissant: return signe(valeurNumérique(a) - valeurNumérique(b));
    case TriNumériqueDécroissant: return -signe(valeurNumérique(a) - valeurNumérique(b));
    case TriTexteSansCasseCroissant: return comparerOctets(pliage(a), pliage(b));
    case TriTexteSansCasseDécroissant: return -comparerOctets(pliage(a), pliage(b));
    case TriTexteCroissant: return comparerOctets(a, b);
    case TriTexteDécroissant: return -comparerOctets(a, b);
    default: return 0;
  }
}

// Sorts the rows from the current one to the selection's end, or all the free rows when that is a
// single row. The columns of the selection are the keys, the leftmost counting first. Whole rows
// move, with their heights; the current cell keeps its place.
void Grille::Sort(int tri) {
  if (tri <= TriAucun || tri > TriTexteDécroissant || m_rangées <= m_fixesR) return;
  int r1 = std::min(m_rangée, m_rangéeSél), r2 = std::max(m_rangée, m_rangéeSél);
  if (r1 == r2) {
    r1 = m_fixesR;
    r2 = m_rangées - 1;
  }
  // Fixed rows inside the selection are left out, so headers stay on top.
  r1 = std::max(r1, m_fixesR);
  if (r1 >= r2) return;
  const int c1 = std::max(0, std::min(m_colonne, m_colonneSél));
  const int c2 = std::min(m_colonnes - 1, std::max(m_colonne, m_colonneSél));
  // Each cell's key is made once, not once a comparison; the order is comparer's.
  struct Clé {
    bool nombre = false;
    double valeur = 0;
    QByteArray plié;
  };
  const int nc = c2 - c1 + 1;
  // One run of nc keys for each row: with rows from 5 and three key columns, row 7 has its keys at
  // 6, 7 and 8.
  QVector<Clé> clés((r2 - r1 + 1) * nc);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) {
      const QByteArray &t = texteCase(r, c);
      Clé &k = clés[(r - r1) * nc + (c - c1)];
      // Only what the chosen sort will read is filled in. The plain text sorts need no key and go
      // through comparer with the texts themselves.
      if (tri == TriGénériqueCroissant || tri == TriGénériqueDécroissant) {
        k.nombre = estNombre(t, k.valeur);
        if (!k.nombre) k.plié = pliage(t);
      } else if (tri == TriNumériqueCroissant || tri == TriNumériqueDécroissant) {
        k.valeur = valeurNumérique(t);
      } else if (tri == TriTexteSansCasseCroissant || tri == TriTexteSansCasseDécroissant) {
        k.plié = pliage(t);
      }
    }
  // a and b are row numbers before the sort; the cells are not moved until the order is complete,
  // so these numbers stay right throughout. A change to comparer's rules must be made here too.
  const auto comparerClés = [&](int a, int b, int c) {
    const Clé &x = clés[(a - r1) * nc + (c - c1)], &y = clés[(b - r1) * nc + (c - c1)];
    const QByteArray &ta = texteCase(a, c), &tb = texteCase(b, c);
    switch (tri) {
      case TriGénériqueCroissant:
      case TriGénériqueDécroissant: {
        int r;
        if (x.nombre && y.nombre) r = signe(x.valeur - y.valeur);
        else if (x.nombre != y.nombre) r = x.nombre ? -1 : 1;
        else {
          r = comparerOctets(x.plié, y.plié);
          if (r == 0) r = comparerOctets(ta, tb);
        }
        return tri == TriGénériqueCroissant ? r : -r;
      }
      case TriNumériqueCroissant: return signe(x.valeur - y.valeur);
      case TriNumériqueDécroissant: return -signe(x.valeur - y.valeur);
      case TriTexteSansCasseCroissant: return comparerOctets(x.plié, y.plié);
      case TriTexteSansCasseDécroissant: return -comparerOctets(x.plié, y.plié);
      default: return comparer(ta, tb, tri);
    }
  };
  QVector<int> ordre(r2 - r1 + 1);
  std::iota(ordre.begin(), ordre.end(), r1);
  // Stable, so rows with equal keys keep their order and successive sorts on different columns
  // combine. Equal rows must give false, as std::stable_sort requires a strict order.
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    for (int c = c1; c <= c2; ++c) {
      const int r = comparerClés(a, b, c);
      if (r != 0) return r < 0;
    }
    return false;
  });
  // The rows go out to a second block in their new order and then back, as moving them in place
  // would overwrite rows not yet read. With keys C, A, B in rows 1 to 3, ordre is 2, 3, 1.
  QVector<Case> cases;
  cases.reserve(ordre.size() * qsizetype(m_colonnes));
  QVector<int> hauteurs(ordre.size());
  for (int i = 0; i < ordre.size(); ++i) {
    for (int c = 0; c < m_colonnes; ++c) cases.append(std::move(caseDe(ordre[i], c)));
    hauteurs[i] = m_hauteurs[ordre[i]];
  }
  std::move(cases.begin(), cases.end(), m_cellules.begin() + qsizetype(r1) * m_colonnes);
  for (int i = 0; i < ordre.size(); ++i) m_hauteurs[r1 + i] = hauteurs[i];
  redessiner();
}

// Moves one row at a call, whatever the size of delta; zero counts as downwards. setTopRow then
// holds the result within the scroll limits.
void Grille::tournerMolette(int delta) {
  const int t = TopRow();
  if (delta <= 0) {
    if (t < m_rangées - 1) setTopRow(t + 1);
  } else if (t > 1) {
    setTopRow(t - 1);
  }
}

// ---- Painting --------------------------------------------------------------

bool Grille::estSélectionnée(int r, int c) const {
  if (r < m_fixesR || c < m_fixesC) return false;
  if (m_surbrillance == JamaisSurligné) return false;
  if (m_surbrillance == SurlignéAvecFocus && !hasFocus()) return false;
  int r1 = std::min(m_rangée, m_rangéeSél), r2 = std::max(m_rangée, m_rangéeSél);
  int c1 = std::min(m_colonne, m_colonneSél), c2 = std::max(m_colonne, m_colonneSél);
  // The widening comes before the single-cell test, so in row mode one selected row is highlighted
  // across its columns although its own selection is a single cell.
  if (m_modeSélection == SélectionParRangée) { c1 = m_fixesC; c2 = m_colonnes - 1; }
  if (m_modeSélection == SélectionParColonne) { r1 = m_fixesR; r2 = m_rangées - 1; }
  // A single-cell selection shows only the focus box.
  if (r1 == r2 && c1 == c2) return false;
  return r >= r1 && r <= r2 && c >= c1 && c <= c2;
}

QFont Grille::policeCellule(int r, int c) const {
  QFont f = font();
  if (!valide(r, c)) return f;
  const Cellule &cel = cellule(r, c);
  f.setBold(cel.gras);
  if (cel.texte.isEmpty()) return f;
  QString texte = versÉcran(cel.texte);
  // Leaves a plain line feed where the text has a carriage return and line feed, so one break is
  // not counted as two.
  texte.remove(QLatin1Char('\r'));
  const bool retour = m_retour || texte.contains(QLatin1Char('\n'));
  // The 4 pixels are the margins of 2 that paintEvent leaves on either side; both must change
  // together, or the font would be fitted to another width than the one drawn.
  const int l = largeurPx(c) - 4, h = hauteurPx(r);
  if (l <= 0 || h <= 0) return f;
  // Down to a readable size; past it the text is cut (texteCoupé).
  réduireJusquÀTenir(f, [&](const QFont &essai) { return tientCellule(essai, texte, retour, l, h); });
  return f;
}

QFont Grille::policeMémorisée(int r, int c) const {
  if (!valide(r, c)) return policeCellule(r, c);
  // Row in the upper 32 bits, column in the lower, so no two cells share a key.
  const quint64 clé = quint64(quint32(r)) << 32 | quint32(c);
  const Case &k = caseDe(r, c);
  const bool gras = k.drapeaux & Gras;
  const int l = largeurPx(c), h = hauteurPx(r);
  const auto i = m_polices.constFind(clé);
  // All that the fitted font depends on is stored with it and compared, so edits, sorts, resizing
  // and font changes need not clear anything: an entry that no longer matches is worked out again
  // and replaced.
  if (i != m_polices.cend() && i->largeur == l && i->hauteur == h && i->gras == gras && i->retour == m_retour &&
      i->texte == texteCase(r, c) && i->base == font())
    return i->police;
  // The cells painted lately are kept, not every cell of a long grid.
  if (m_polices.size() > 4096) m_polices.clear();
  const QFont police = policeCellule(r, c);
  m_polices.insert(clé, {texteCase(r, c), l, h, gras, m_retour, font(), police});
  return police;
}

void Grille::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  const int H = viewport()->height(), W = viewport()->width();
  p.fillRect(QRect(0, 0, W, H), m_fondVide);
  // The rows and columns in view are listed first, headers before the scrolled part, so the
  // drawing loops treat both alike. The last one may be cut by the edge.
  QVector<int> rangées, colonnes;
  {
    int y = 0;
    for (int r = 0; r < m_fixesR && y < H; ++r) { rangées.append(r); y += hauteurPx(r) + ligne; }
    for (int r = m_hautR; r < m_rangées && y < H; ++r) { rangées.append(r); y += hauteurPx(r) + ligne; }
    int x = 0;
    for (int c = 0; c < m_fixesC && x < W; ++c)
      if (largeurPx(c) > 0) { colonnes.append(c); x += largeurPx(c) + ligne; }
    for (int c = m_gaucheC; c < m_colonnes && x < W; ++c)
      if (largeurPx(c) > 0) { colonnes.append(c); x += largeurPx(c) + ligne; }
  }
  const QColor lignesFixes(128, 128, 128);
  QRect courante;
  int y = 0;
  for (int r : rangées) {
    const int h = hauteurPx(r);
    int x = 0;
    for (int c : colonnes) {
      const int w = largeurPx(c);
      const Cellule &cel = cellule(r, c);
      const bool fixe = r < m_fixesR || c < m_fixesC;
      const QRect rc(x, y, w, h);
      // The order sets the priority: grid colours, then the cell's own, then those of the
      // selection.
      QColor fond = fixe ? m_fondFixe : m_fond;
      QColor encre = fixe ? m_encreFixe : m_encre;
      if (cel.fond.isValid()) fond = cel.fond;
      if (cel.encre.isValid()) encre = cel.encre;
      if (estSélectionnée(r, c)) {
        fond = m_fondSél;
        encre = m_encreSél;
      }
      p.fillRect(rc, fond);
      // Header cells keep their lines even with the grid lines off, in the fixed grey above. The
      // lines take the pixel right of and below the cell, the one counted in the pitch.
      if (m_avecLignes || fixe) {
        p.setPen(fixe ? lignesFixes : m_lignes);
        p.drawLine(x + w, y, x + w, y + h);
        p.drawLine(x, y + h, x + w, y + h);
      }
      if (!cel.texte.isEmpty()) {
        // A cell's own alignment goes first. The header alignments serve the fixed rows only;
        // fixed columns further down follow the column's alignment like the body.
        int a = cel.alignement >= 0 ? cel.alignement : (fixe && r < m_fixesR ? m_alignFixe[c] : m_alignCol[c]);
        if (a == Général) {
          double v;
          // Without a set alignment the content decides: "1 234,5" goes to the right, "abc" to the
          // left.
          a = estNombre(cel.texte, v) ? DroiteCentre : GaucheCentre;
        }
        int drapeaux = 0;
        // Codes go by threes, left, centre, right, and within each three top, middle, bottom: 5 is
        // centred at the bottom, 7 is right in the middle.
        drapeaux |= (a <= 2) ? Qt::AlignLeft : (a <= 5 ? Qt::AlignHCenter : Qt::AlignRight);
        drapeaux |= (a % 3 == 0) ? Qt::AlignTop : (a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
        QString texte = versÉcran(cel.texte);
        texte.remove(QLatin1Char('\r'));
        const bool retour = m_retour || texte.contains(QLatin1Char('\n'));
        const QFont police = policeMémorisée(r, c);
        // texteCoupé returns its lines already broken, so the wrap flag is set only for a text
        // that fits whole.
        if (!tientCellule(police, texte, retour, w - 4, h)) texte = texteCoupé(police, texte, retour, w - 4, h);
        else if (retour) drapeaux |= Qt::TextWordWrap;
        p.setFont(police);
        p.setPen(encre);
        p.save();
        // Text that overruns must not spill into the neighbours; save and restore lift the clip
        // again before the next cell.
        p.setClipRect(rc);
        // The accents of capitals rise above the ascent, cedillas below the
        // descent: the room leaves them their place.
        const QMargins encreEnPlus = débordEncre(police, texte);
        // Wrapped lines apart when the cell holds them so.
        const auto ligne = [&](const QRect &place, const QString &l) {
          // The place handed over is that of one line, so the cell's vertical alignment and
          // wrapping are taken out and the line is drawn from the top.
          p.drawText(place, (drapeaux & ~(Qt::AlignVertical_Mask | Qt::TextWordWrap)) | Qt::AlignTop, l);
        };
        if (!retour || !dessinerLignes(police, rc.adjusted(2, 0, -2, 0), drapeaux, texte, ligne))
          p.drawText(rc.adjusted(2, encreEnPlus.top(), -2, -encreEnPlus.bottom()), drapeaux, texte);
        p.restore();
      }
      // The current cell is only noted here and framed after the loops, so that no cell drawn
      // later covers its frame.
      if (r == m_rangée && c == m_colonne && !fixe) courante = rc;
      x += w + ligne;
    }
    y += h + ligne;
  }
  if (m_cadreFocus && hasFocus() && courante.isValid()) {
    QPen stylo(m_encre);
    stylo.setStyle(Qt::DotLine);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    // With a pen one pixel wide drawRect covers one pixel more than the width and height given,
    // hence the -1 to stay inside the cell.
    p.drawRect(courante.adjusted(0, 0, -1, -1));
  }
}

void Grille::resizeEvent(QResizeEvent *e) {
  QAbstractScrollArea::resizeEvent(e);
  // The furthest top row and left column depend on the view's size, so a larger window can pull
  // the grid back.
  miseÀJourBarres();
}

void Grille::changeEvent(QEvent *e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    // Rows without a height of their own take it from the font, so the scroll limits change with
    // it.
    miseÀJourBarres();
    viewport()->update();
  }
}

bool Grille::viewportEvent(QEvent *e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) viewport()->update();
  // A cut text shows whole on hover.
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    auto *aide = static_cast<QHelpEvent *>(e);
    // The event counts from the viewport, rangéeÀ and colonneÀ from the grid. Outside the cells
    // they give -1 and the text stays empty.
    const QPoint pt = viewport()->mapTo(this, aide->pos());
    const int r = rangéeÀ(pt.y()), c = colonneÀ(pt.x());
    QString texte = valide(r, c) ? versÉcran(cellule(r, c).texte) : QString();
    texte.remove(QLatin1Char('\r'));
    const bool retour = m_retour || texte.contains(QLatin1Char('\n'));
    // The same test as in paintEvent, with the same room, decides whether the cell was drawn cut;
    // a text shown whole gets no tip.
    if (!texte.isEmpty() && !survolDeLÉcran(c) && !tientCellule(policeCellule(r, c), texte, retour, largeurPx(c) - 4, hauteurPx(r)))
      QToolTip::showText(aide->globalPos(), texte, viewport(), rectangleCellule(r, c));
    else
      QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

// Nor do the scroll bars take the wheel.
bool Grille::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::Wheel && (o == verticalScrollBar() || o == horizontalScrollBar())) {
    e->accept();
    return true;
  }
  return QAbstractScrollArea::eventFilter(o, e);
}

// The wheel is taken and dropped here, so that it neither scrolls the grid
// nor runs on to the screens and windows around it; the forwarding moves it.
void Grille::wheelEvent(QWheelEvent *e) { e->accept(); }

// ---- Mouse and keys --------------------------------------------------------

namespace {
// Adds up bits: left 1, right 2, middle 4, so left and middle held together give 5.
int boutonsVB(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}
// Shift 1, Ctrl 2, Alt 4: Shift and Ctrl together give 3.
int shiftVB(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}
}  // namespace

// genre is 0 for a press, 1 for a move, 2 for a release. The row and column under the mouse are
// stored before the signal so that a slot finds them up to date. Positions go out in twips,
// counted from the grid's corner.
void Grille::événementSouris(QMouseEvent *e, int genre) {
  const QPoint pt = viewport()->mapTo(this, e->position().toPoint());
  m_sourisR = rangéeÀ(pt.y());
  m_sourisC = colonneÀ(pt.x());
  // A press or release names the one button that changed, since on release Qt no longer lists it
  // among those held. A move gives all the buttons held.
  const int boutons = boutonsVB(genre == 2 ? e->button() : (genre == 0 ? e->button() : e->buttons()));
  const int x = pt.x() * twipsParPixel, y = pt.y() * twipsParPixel;
  const int shift = shiftVB(e->modifiers());
  if (genre == 0) emit MouseDown(boutons, shift, x, y);
  else if (genre == 1) emit MouseMove(boutons, shift, x, y);
  else emit MouseUp(boutons, shift, x, y);
}

void Grille::mousePressEvent(QMouseEvent *e) {
  setFocus(Qt::MouseFocusReason);
  // MouseDown goes out before the selection changes, so its slots still see the former current
  // cell. Buttons other than the left stop after it and leave the selection alone.
  événementSouris(e, 0);
  if (e->button() != Qt::LeftButton) return;
  const int r = m_sourisR, c = m_sourisC;
  if (r >= m_fixesR && c >= m_fixesC && r >= 0 && c >= 0) {
    m_glisse = true;
    // Shift keeps the current cell as anchor and moves only the far end; a plain click puts both
    // on the cell.
    if (e->modifiers() & Qt::ShiftModifier) changerCourante(m_rangée, m_colonne, r, c);
    else changerCourante(r, c, r, c);
  }
}

void Grille::mouseMoveEvent(QMouseEvent *e) {
  événementSouris(e, 1);
  // While dragging, headers and points outside the cells, which give -1, are passed over and the
  // selection keeps its last extent.
  if (m_glisse && (e->buttons() & Qt::LeftButton) && m_sourisR >= m_fixesR && m_sourisC >= m_fixesC)
    changerCourante(m_rangée, m_colonne, m_sourisR, m_sourisC);
}

void Grille::mouseReleaseEvent(QMouseEvent *e) {
  m_glisse = false;
  événementSouris(e, 2);
  if (e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint())) {
    // Qt sends a second release after a double click; the flag swallows it. The whole runs
    // MouseDown, MouseUp, Click, MouseDown, DblClick, MouseUp, with no second Click.
    if (m_doubleClic) m_doubleClic = false;
    else emit Click();
  }
}

void Grille::mouseDoubleClickEvent(QMouseEvent *e) {
  événementSouris(e, 0);
  if (e->button() == Qt::LeftButton) {
    m_doubleClic = true;
    emit DblClick();
  }
}

// Callers may pass a row or column beyond the edges, as r - 1 on the first row does; the clamp
// brings it back to the body. The early return keeps the clamp's bounds in order when the grid has
// headers only.
void Grille::bougerClavier(int r, int c, bool étendre) {
  if (m_rangées <= m_fixesR || m_colonnes <= m_fixesC) return;
  r = std::clamp(r, m_fixesR, m_rangées - 1);
  c = std::clamp(c, m_fixesC, m_colonnes - 1);
  if (étendre) changerCourante(m_rangée, m_colonne, r, c);
  else changerCourante(r, c, r, c);
  montrerCellule(r, c);
}

void Grille::keyPressEvent(QKeyEvent *e) {
  // Emitted for all keys, moves included, and before the grid acts, with Qt's key code.
  emit KeyDown(e->key(), shiftVB(e->modifiers()));
  const bool étendre = e->modifiers() & Qt::ShiftModifier;
  // With Shift the move starts from the selection's far end, so repeated presses go on stretching
  // it.
  const int r = étendre ? m_rangéeSél : m_rangée, c = étendre ? m_colonneSél : m_colonne;
  // One row less than the view shows, so that a row stays in sight as a landmark: with rows 5 to
  // 12 whole, a page is 7.
  const int page = std::max(1, dernièreRangéeVisible() - m_hautR);
  // Moves to the next visible column in the direction given.
  auto voisine = [this](int c0, int sens) {
    for (int k = c0 + sens; k >= m_fixesC && k < m_colonnes; k += sens)
      if (largeurPx(k) > 0) return k;
    // No visible column that way: the starting one is returned, and the move stays where it was.
    return c0;
  };
  switch (e->key()) {
    case Qt::Key_Up: bougerClavier(r - 1, c, étendre); break;
    case Qt::Key_Down: bougerClavier(r + 1, c, étendre); break;
    case Qt::Key_Left: bougerClavier(r, voisine(c, -1), étendre); break;
    case Qt::Key_Right: bougerClavier(r, voisine(c, 1), étendre); break;
    case Qt::Key_PageUp: bougerClavier(r - page, c, étendre); break;
    case Qt::Key_PageDown: bougerClavier(r + page, c, étendre); break;
    case Qt::Key_Home:
      if (e->modifiers() & Qt::ControlModifier) bougerClavier(m_fixesR, c, étendre);
      else bougerClavier(r, voisine(m_fixesC - 1, 1), étendre);
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) bougerClavier(m_rangées - 1, c, étendre);
      else bougerClavier(r, voisine(m_colonnes, -1), étendre);
      break;
    // Keys the grid does not use go on to the base class, which decides whether the event is
    // accepted.
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  e->accept();
}

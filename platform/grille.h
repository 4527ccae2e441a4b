#pragma once
// Grille: the grid control of the list and report screens.
//
// * Cells hold Windows-1252 byte texts (QByteArray), shown through versÉcran.
// * Rows and columns count from 0; rows 0 .. FixedRows()-1 and columns
//   0 .. FixedCols()-1 are the fixed headers (frozen, grey). Default: one
//   fixed row, no fixed column, 2 rows, 2 columns.
// * Sizes and positions are real twips (15 twips per pixel): the screens pass
//   design twips already multiplied by FacteurÉcran, as for every control.
//   ColWidth 0 hides a column. RowHeight excludes the 1-pixel (15 twips)
//   grid line below each row.
// * Row()/Col() is the current cell, RowSel()/ColSel() the other corner of
//   the selection. Setting Row or Col in code does not scroll; keyboard
//   moves do. TopRow()/LeftCol() is the first scrolling row/column shown;
//   it is clamped so the grid never scrolls past its last row.
// * The grid's own wheel scrolling is off: the wheel reaches the grid screens
//   only through the forwarding of platform/molette.h (one row per notch).
// * Colours: an invalid QColor means "no colour of its own" (the grid's
//   default for that cell).
// * Errors are silent: an index out of range reads as empty / 0 and a write
//   out of range does nothing.
// * Events (signals): Click, DblClick, SelChange, RowColChange, Scroll,
//   MouseDown/MouseMove/MouseUp (buttons, shift, x, y in twips inside the
//   grid), KeyDown. For keys a screen handles itself (in-cell editing),
//   install an event filter on the grid.
// * In-cell editing: the screen keeps its own borderless QLineEdit and lays
//   it over a cell with placerSurCellule(editor, row, col).
//
// Typical use:
//   auto *g = placer(new Grille, 0, 850, 9480, 5280);
//   g->setCols(9); g->setRows(1);
//   g->setColWidth(0, qRound(2400 * Formes::facteurÉcran()));
//   g->setTextMatrix(0, 0, "Titre"); g->setFixedAlignment(0, Grille::CentreCentre);
//   g->AddItem(QByteArray("a") + '\t' + "b");
//   g->setCol(0); g->setColSel(0); g->Sort(Grille::TriGénériqueCroissant);
#include <QAbstractScrollArea>
#include <QSet>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QVector>

#include <functional>

class QLineEdit;

// The grid's constants, kept from moc, which reads no accents.
#ifndef Q_MOC_RUN
struct GrilleConstantes {
  // Alignments (same numbers as the grid designs use).
  enum Alignement {
    GaucheHaut = 0, GaucheCentre = 1, GaucheBas = 2,
    CentreHaut = 3, CentreCentre = 4, CentreBas = 5,
    DroiteHaut = 6, DroiteCentre = 7, DroiteBas = 8,
    Général = 9,  // numbers right, text left, centred vertically
  };
  // Sort orders.
  enum Tri {
    TriAucun = 0,
    TriGénériqueCroissant = 1, TriGénériqueDécroissant = 2,
    TriNumériqueCroissant = 3, TriNumériqueDécroissant = 4,
    TriTexteSansCasseCroissant = 5, TriTexteSansCasseDécroissant = 6,
    TriTexteCroissant = 7, TriTexteDécroissant = 8,
  };
  enum SurBrillance { JamaisSurligné = 0, ToujoursSurligné = 1, SurlignéAvecFocus = 2 };
  enum Sélection { SélectionLibre = 0, SélectionParRangée = 1, SélectionParColonne = 2 };
  enum Barres { BarresAucune = 0, BarreHorizontale = 1, BarreVerticale = 2, BarresDeux = 3 };

};
#endif

class Grille : public QAbstractScrollArea, public GrilleConstantes {
  Q_OBJECT
 public:
  explicit Grille(QWidget *parent = nullptr);
  ~Grille() override;

  // Size.
  int Rows() const { return m_rangées; }
  void setRows(int n);
  int Cols() const { return m_colonnes; }
  void setCols(int n);
  int FixedRows() const { return m_fixesR; }
  void setFixedRows(int n);
  int FixedCols() const { return m_fixesC; }
  void setFixedCols(int n);

  // Texts.
  QByteArray TextMatrix(int r, int c) const;
  void setTextMatrix(int r, int c, const QByteArray &texte);
  // Cells of column c below the fixed rows whose text is left null get it
  // from texte(r) when it is first read or painted, then keep it; an
  // empty function ends it.
  void setTexteÀLaDemande(int c, std::function<QByteArray(int r)> texte);
  // Text of the current cell.
  QByteArray Text() const { return TextMatrix(m_rangée, m_colonne); }
  void setText(const QByteArray &texte) { setTextMatrix(m_rangée, m_colonne, texte); }
  // Cell number r * Cols + c.
  QByteArray TextArray(int index) const;
  void setTextArray(int index, const QByteArray &texte);
  // Empties every cell's text and format; keeps sizes and widths.
  void Clear();
  // Adds a row (cells separated by tab characters) at index, at the end when -1.
  void AddItem(const QByteArray &ligne, int index = -1);
  void RemoveItem(int index);

  // Layout, in twips.
  int ColWidth(int c) const;
  void setColWidth(int c, int twips);  // c = -1: every column
  int RowHeight(int r) const;
  void setRowHeight(int r, int twips);  // r = -1: every row
  int RowHeightMin() const { return m_hauteurMin * 15; }
  void setRowHeightMin(int twips);
  // Left and top of a column or row inside the grid, as if scrolled to the start.
  int ColPos(int c) const;
  int RowPos(int r) const;

  // Scrolling.
  int TopRow() const { return m_hautR; }
  void setTopRow(int r);
  int LeftCol() const { return m_gaucheC; }
  void setLeftCol(int c);
  bool RowIsVisible(int r) const;
  bool ColIsVisible(int c) const;
  // Last row wholly shown (at least TopRow).
  int dernièreRangéeVisible() const;

  // Current cell and selection.
  int Row() const { return m_rangée; }
  void setRow(int r);
  int Col() const { return m_colonne; }
  void setCol(int c);
  int RowSel() const { return m_rangéeSél; }
  void setRowSel(int r);
  int ColSel() const { return m_colonneSél; }
  void setColSel(int c);
  // Row and column under the mouse at its last move or press (-1 outside the cells).
  int MouseRow() const { return m_sourisR; }
  int MouseCol() const { return m_sourisC; }
  // The current cell's place inside the grid, in twips (as it shows now).
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;
  // Place of a cell inside the grid, in pixels (empty when not shown).
  QRect rectangleCellule(int r, int c) const;
  // Cell under a point of the grid (pixels); -1 outside.
  int rangéeÀ(int y) const;
  int colonneÀ(int x) const;
  // Lays an editor (a sibling or child widget) exactly over a cell.
  void placerSurCellule(QWidget *éditeur, int r, int c) const;

  // Format.
  int ColAlignment(int c) const;
  void setColAlignment(int c, int a);  // c = -1: every column
  int FixedAlignment(int c) const;
  void setFixedAlignment(int c, int a);
  int CellAlignment(int r, int c) const;  // -1: from the column
  void setCellAlignment(int r, int c, int a);
  QColor CellBackColor(int r, int c) const;
  void setCellBackColor(int r, int c, const QColor &couleur);
  QColor CellForeColor(int r, int c) const;
  void setCellForeColor(int r, int c, const QColor &couleur);
  bool CellFontBold(int r, int c) const;
  void setCellFontBold(int r, int c, bool gras);
  // The font cell (r, c) is painted in: the grid's (bold when the cell is),
  // stepped down until the cell's text shows whole in its width (and in
  // its height when it wraps).
  QFont policeCellule(int r, int c) const;
  // policeCellule remembered for the cell until its text, its size, its
  // boldness or the grid's font change.
  QFont policeMémorisée(int r, int c) const;
  // Back colour of columns c1 .. c2 of row r.
  void colorerRangée(int r, int c1, int c2, const QColor &couleur);

  QColor BackColor() const { return m_fond; }
  void setBackColor(const QColor &c);
  QColor ForeColor() const { return m_encre; }
  void setForeColor(const QColor &c);
  QColor BackColorFixed() const { return m_fondFixe; }
  void setBackColorFixed(const QColor &c);
  QColor ForeColorFixed() const { return m_encreFixe; }
  void setForeColorFixed(const QColor &c);
  QColor BackColorSel() const { return m_fondSél; }
  void setBackColorSel(const QColor &c);
  QColor ForeColorSel() const { return m_encreSél; }
  void setForeColorSel(const QColor &c);
  QColor BackColorBkg() const { return m_fondVide; }
  void setBackColorBkg(const QColor &c);
  QColor GridColor() const { return m_lignes; }
  void setGridColor(const QColor &c);
  bool GridLines() const { return m_avecLignes; }
  void setGridLines(bool oui);
  bool WordWrap() const { return m_retour; }
  void setWordWrap(bool oui);
  // A column whose texts the screen shows whole on hover itself (a pop-up
  // of its own): the grid shows no hover text of its own there, while
  // `quand` (if given) says the screen's pop-up is on.
  void survolParLÉcran(int colonne, std::function<bool()> quand = {}) { m_survolÉcran.insert(colonne, std::move(quand)); }
  int HighLight() const { return m_surbrillance; }
  void setHighLight(int mode);
  bool FocusRect() const { return m_cadreFocus; }
  void setFocusRect(bool oui);
  int SelectionMode() const { return m_modeSélection; }
  void setSelectionMode(int mode);
  int ScrollBars() const { return m_barres; }
  void setScrollBars(int barres);
  // Off: changes are not painted until it is set again.
  bool Redraw() const { return m_redessiner; }
  void setRedraw(bool oui);

  // Sorts the rows Row .. RowSel (every scrolling row when they are equal)
  // on the keys of columns Col .. ColSel; stable. The rows move whole, with
  // their formats.
  void Sort(int tri);
  // The comparison of one key of Sort: < 0, 0, > 0.
  static int comparer(const QByteArray &a, const QByteArray &b, int tri);

  // Wheel forwarding: one row per notch, toward the user (delta <= 0) the
  // next row up to Rows - 1, away from the user (delta > 0) the previous one
  // down to row 1.
  void tournerMolette(int delta);

 signals:
  void Click();
  void DblClick();
  void SelChange();
  void RowColChange();
  void Scroll();
  void MouseDown(int boutons, int shift, int x, int y);
  void MouseMove(int boutons, int shift, int x, int y);
  void MouseUp(int boutons, int shift, int x, int y);
  void KeyDown(int touche, int shift);

 protected:
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void changeEvent(QEvent *e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  // A cell as painted.
  struct Cellule {
    QByteArray texte;
    QColor fond, encre;
    signed char alignement = -1;
    bool gras = false;
  };
  // A cell as stored, rows one after the other in one block: its colours
  // as RGBA, valid when their flag is set.
  struct Case {
    QByteArray texte;
    QRgb fond = 0, encre = 0;
    signed char alignement = -1;
    unsigned char drapeaux = 0;  // AvecFond | AvecEncre | Gras
  };
  enum : unsigned char { AvecFond = 1, AvecEncre = 2, Gras = 4 };
  bool valide(int r, int c) const { return r >= 0 && r < m_rangées && c >= 0 && c < m_colonnes; }
  Case &caseDe(int r, int c) { return m_cellules[qsizetype(r) * m_colonnes + c]; }
  const Case &caseDe(int r, int c) const { return m_cellules[qsizetype(r) * m_colonnes + c]; }
  Cellule cellule(int r, int c) const;
  const QByteArray &texteCase(int r, int c) const;
  // The cells' block at rows x columns, allocated at that size.
  void redimensionner(int rangées, int colonnes);
  int largeurPx(int c) const;
  int hauteurPx(int r) const;
  int hauteurParDéfaut() const;
  int maxHautR() const;
  int maxGaucheC() const;
  int xColonne(int c) const;  // left of column c as shown (pixels), -1 hidden
  int yRangée(int r) const;   // top of row r as shown (pixels), -1 hidden
  void miseÀJourBarres();
  void redessiner();
  void changerCourante(int r, int c, int rSél, int cSél);
  void montrerCellule(int r, int c);
  void bougerClavier(int r, int c, bool étendre);
  bool estSélectionnée(int r, int c) const;
  void événementSouris(QMouseEvent *e, int genre);

  int m_rangées = 2, m_colonnes = 2, m_fixesR = 1, m_fixesC = 0;
  mutable QVector<Case> m_cellules;  // row r, column c at r * m_colonnes + c
  QVector<std::function<QByteArray(int)>> m_àLaDemande;  // by column
  struct PoliceRetenue {
    QByteArray texte;
    int largeur = 0, hauteur = 0;
    bool gras = false, retour = false;
    QFont base, police;
  };
  mutable QHash<quint64, PoliceRetenue> m_polices;  // by row << 32 | column
  QVector<int> m_largeurs;   // pixels, -1 default
  QVector<int> m_hauteurs;   // pixels, -1 default
  QVector<signed char> m_alignCol, m_alignFixe;
  int m_hauteurMin = 0;
  int m_hautR = 1, m_gaucheC = 0;
  int m_rangée = 1, m_colonne = 0, m_rangéeSél = 1, m_colonneSél = 0;
  int m_sourisR = -1, m_sourisC = -1;
  bool m_glisse = false;
  bool m_doubleClic = false;
  bool m_dansBarres = false;
  QColor m_fond{255, 255, 255}, m_encre{0, 0, 0};
  QColor m_fondFixe{192, 192, 192}, m_encreFixe{0, 0, 0};
  QColor m_fondSél{0, 0, 128}, m_encreSél{255, 255, 255};
  QColor m_fondVide{128, 128, 128}, m_lignes{192, 192, 192};
  QHash<int, std::function<bool()>> m_survolÉcran;
  bool survolDeLÉcran(int colonne) const {
    const auto i = m_survolÉcran.constFind(colonne);
    return i != m_survolÉcran.cend() && (!*i || (*i)());
  }
  bool m_avecLignes = true, m_retour = false, m_cadreFocus = true, m_redessiner = true;
  int m_surbrillance = ToujoursSurligné, m_modeSélection = SélectionLibre, m_barres = BarresDeux;
};

// The budget report's print panel and printout: the grid in landscape, over
// two parts of columns when the paper is too narrow for all of them.
#include <utility>

#include "core/conventions.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "household/screens/bilanbud.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace {

constexpr double Gauche = 700;
constexpr double HautDePage = 800;

// LargeursColonnes is shared with the screens, so it is filled anew from the settings before pages
// are counted and again before printing. The zeros first make sure that no width of another report
// remains beyond the last column.
void largeursImprimées() {
  const auto l = LargeursBilan(paramètres().ColonnesBudget);
  LargeursColonnes.fill(0);
  for (int c = 0; c <= DernièreColonneBilan; ++c)
    LargeursColonnes[static_cast<size_t>(c)] = l[static_cast<size_t>(c)];
}

// The printout of one grid, part after part; the separator count runs on
// across pages and parts.
class ImpressionBilan {
public:
  // Keeps references to the printer and the grid, which must both outlive it. The page limit is
  // read from the printer's height here, once, so the orientation must be set before the object is
  // made.
  ImpressionBilan(Imprimante &p, const Grille &g, QByteArray titre,
                  QString police, const PartiesBilan &parties)
      : p(p), g(g), titre(std::move(titre)), police(std::move(police)),
        parties(parties), limite(p.Height() - 1300), f(parties.facteur),
        H(parties.hauteurLigne) {}

  // Prints column 0 and columns a to b for all rows, heading row included. entête() clears
  // pageVide, so a second part starts on a new page while the first uses the page at hand. After a
  // page break the title and the heading row are repeated.
  void partie(int a, int b) {
    if (!pageVide)
      nouvellePage();
    entête();
    const int dernière = g.Rows() - 1;
    for (int r = 0; r <= dernière; ++r) {
      if (y >= limite) {
        nouvellePage();
        entête();
        rangée(0, a, b);
        y += H;
      }
      rangée(r, a, b);
      if (r > 0 && r < dernière) {
        // A line is drawn under every third row of a run: rows 1, 2 and 3 bring the count to 1, 2
        // and 3, then it restarts. A next row without a name resets the count, and the last row is
        // left out because r + 1 would not exist.
        compte = g.TextMatrix(r + 1, 0).isEmpty() ? 0 : compte + 1;
        if (compte == 3) {
          p.Line(Gauche, y + H - 20, (Gauche + largeurColonnes(a, b) - 95) * f,
                 y + H - 20);
          compte = 0;
        }
      }
      y += H;
    }
  }

private:
  // Column 0 and the shown columns a to b.
  static double largeurColonnes(int a, int b) {
    double l = LargeursColonnes[0];
    for (int c = a; c <= b; ++c)
      l += LargeursColonnes[static_cast<size_t>(c)];
    return l;
  }

  void nouvellePage() {
    p.NewPage();
    p.Print();
    p.setFontName(police);
    pageVide = true;
  }

  void entête() {
    y = HautDePage;
    p.CurrentX = Gauche;
    p.CurrentY = y;
    p.FontSize = 12;
    p.FontBold = true;
    p.Print(titre);
    p.FontBold = false;
    y += 500;
    p.FontSize = parties.taille;
    pageVide = false;
  }

  void rangée(int r, int a, int b) {
    QByteArray nom = g.TextMatrix(r, 0);
    p.FontBold = g.CellFontBold(r, 0);
    // The name is cut on paper only.
    const double place = (LargeursColonnes[0] + 200) * f;
    // Drops one byte at a time until the name fits into column 0 plus 200, both scaled. The text
    // is a local copy, so the grid keeps the full name.
    while (!nom.isEmpty() && p.TextWidth(nom) >= place)
      nom.chop(1);
    if (!nom.isEmpty()) {
      p.CurrentX = Gauche;
      p.CurrentY = y;
      p.Print(nom);
    }
    double cumul = LargeursColonnes[0];
    for (int c = a; c <= b; ++c) {
      const int largeur = LargeursColonnes[static_cast<size_t>(c)];
      if (largeur == 0)
        continue;
      // cumul is the right edge of the column. With widths 2000 and 900 and f = 1, the edge is at
      // 700 + 2900 = 3600, and a text 400 wide starts at 3200. Bold is set before measuring
      // because it changes the width. Hidden columns, of width 0, take no room.
      cumul += largeur;
      const QByteArray texte = g.TextMatrix(r, c);
      if (texte.isEmpty())
        continue;
      p.FontBold = g.CellFontBold(r, c);
      p.CurrentX = Gauche + f * cumul - p.TextWidth(texte);
      p.CurrentY = y;
      p.Print(texte);
    }
    p.FontBold = false;
  }

  Imprimante &p;
  const Grille &g;
  const QByteArray titre;
  const QString police;
  const PartiesBilan parties;
  const double limite;
  const double f;
  const int H;
  double y = HautDePage;
  int compte = 0;
  bool pageVide = true;
};

} // namespace

void EcranBilanBudget::ouvrirImpression() {
  Imprimante &p = imprimante();
  largeursImprimées();
  const int pages = PagesImpressionBilan(p, Grille2->Rows());
  QString bandeau = Label40->text();
  if (bandeau.size() > 1)
    bandeau[1] = bandeau[1].toLower();
  Frame1->setTitle(QStringLiteral("Impression"));
  Command1(0)->setText(QStringLiteral("Imprimer"));
  Label3(0)->setText(
      QStringLiteral("Impression du") + bandeau + QStringLiteral("\r\n (") +
      QString::number(pages) + QChar(0xA0) + QStringLiteral("page") +
      (pages > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(")"));
  // The cell is saved before the current row is moved to the end of the grid; remettreCellule
  // brings it back on printing or cancelling.
  m_rangéeCourante = Grille2->Row();
  m_colonneCourante = Grille2->Col();
  if (Grille2->Rows() > 1)
    Grille2->setRow(1);
  Grille2->setRow(Grille2->Rows() - 1);
  Grille2->setCol(0);
  Frame1->raise();
  Frame1->show();
  Command1(1)->setDefault(true);
  Command1(1)->setFocus(Qt::OtherFocusReason);
}

void EcranBilanBudget::Imprimer() {
  Frame1->hide();
  Command1(0)->setDefault(false);
  Imprimante &p = imprimante();
  largeursImprimées();
  p.setTitreDocument(Label40->text().trimmed());
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontItalic = false;
  // The first of the two fonts this machine has, else the screen's.
  if (!p.setFontName(Polices()[0]) && !p.setFontName(Polices()[1]))
    p.setFontName(Formes::police());
  // The orientation comes before the parts and the page limit, as both are worked out from the
  // printer.
  p.setOrientation(vbPRORLandscape);
  p.DrawWidth = 1;
  const PartiesBilan parties = PartiesImpressionBilan(p);
  ImpressionBilan impression(p, *Grille2, depuisÉcran(Label40->text()),
                             p.FontName(), parties);
  // finPremière is the last column of the first part: if it is 8, the parts are columns 1 to 8 and
  // 9 to 14, each with column 0 repeated.
  impression.partie(1, parties.finPremière);
  if (parties.deuxParties())
    impression.partie(parties.finPremière + 1, DernièreColonneBilan);
  p.EndDoc();
  remettreCellule();
}

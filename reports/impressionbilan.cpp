/*
 * Prints a table in one pass from top to bottom. MiseEnPage supplies the right edge, font size,
 * row height and scale; y then runs down the page, and each row is checked against the bottom
 * limit B before it is drawn. A page change numbers the page being left, starts the next one and
 * repeats the title and header row. The printer has to be set to landscape beforehand, since its
 * height is read when the Impression is built.
 */
#include "reports/impressionbilan.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/miseenpage.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

bool RangéeImprimée::vide() const {
  for (const QByteArray &c : cellules)
    if (!c.isEmpty()) return false;
  return true;
}

QByteArray DateEnLettres(int année, int mois, int jour) {
  return QByteArray::number(jour) + ' ' + minuscules(NomMois(mois)) + ' ' + QByteArray::number(année);
}

void PréparerImpressionPaysage(Imprimante &p) {
  if (!p.setFontName(Polices()[0])) p.setFontName(Polices()[1]);
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontItalic = false;
  p.DrawWidth = 1;
  p.setOrientation(vbPRORLandscape);
}

namespace {

constexpr double Gauche = 700;
constexpr double HautDePage = 800;

class Impression {
 public:
  Impression(Imprimante &p, const TableauImprimé &t) : p(p), t(t) {
    MiseEnPage(p, t.dernièreColonne, W, taille, H, k);
    B = p.Height() - 1800;
  }

  void imprimer() {
    tête();
    int compte = 0;
    const int n = static_cast<int>(t.rangées.size());
    for (int i = 0; i < n; ++i) {
      const RangéeImprimée &r = t.rangées[i];
      if (y + H > B) nouvellePage();
      // A group header needs room for itself and two more lines, otherwise it moves to the next
      // page.
      if (r.entête && y + 3 * H > B) nouvellePage();
      // A page never starts with an empty row when another row follows.
      if (y == haut && r.vide() && i + 1 < n) continue;
      rangée(r, y);
      // An investment followed by an empty row, or the last one, gets no rule and resets the
      // count. Five in a row before an empty row are ruled after the second and the fourth.
      if (r.titre && i + 1 < n && !t.rangées[i + 1].vide()) {
        if (++compte == 2) {
          p.Line(Gauche, y + H - 20, W, y + H - 20);
          compte = 0;
        }
      } else {
        compte = 0;
      }
      y += H;
    }
    y += H;
    if (y + 3 * H > B) nouvellePage();
    // Set after the possible page change, because tête() puts the table's size and normal weight
    // back, and before TextWidth, which measures with the current font.
    p.FontSize = 10;
    p.FontBold = true;
    for (int ligne = 0; ligne < 2; ++ligne) {
      for (int n = 1; n <= 3; ++n) {
        // The totals are stored column by column: the second line of column 2 is index 3. They end
        // at x 4700, 9200 and 13700.
        const QByteArray &texte = t.totaux[static_cast<size_t>((n - 1) * 2 + ligne)];
        if (texte.isEmpty()) continue;
        p.CurrentX = 4500.0 * n + 200 - p.TextWidth(texte);
        p.CurrentY = y;
        p.Print(texte);
      }
      y += H;
    }
    p.FontBold = false;
    // nouvellePage() numbers only a page being left, so the last one is numbered here.
    numéroDePage();
  }

 private:
  void tête() {
    p.CurrentX = Gauche;
    p.CurrentY = HautDePage;
    p.FontSize = 12;
    p.FontBold = true;
    p.Print(t.titre);
    p.FontBold = false;
    p.FontSize = taille;
    y = HautDePage + 500;
    RangéeImprimée e;
    e.cellules = t.entêtes;
    rangée(e, y);
    y += H;
    // Marks the first row's position, which imprimer() compares with y to drop an empty row there.
    haut = y;
  }

  void numéroDePage() {
    if (p.Page() < 2) return;
    p.FontSize = taille;
    p.FontBold = false;
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = B + 500;
    p.Print(QByteArray::number(p.Page()));
  }

  void nouvellePage() {
    numéroDePage();
    p.NewPage();
    tête();
  }

  void rangée(const RangéeImprimée &r, double yr) {
    double cumul = 0;
    for (int c = 0; c <= t.dernièreColonne && c < r.cellules.size(); ++c) {
      const int largeur = LargeursColonnes[static_cast<size_t>(c)];
      cumul += largeur;
      if (largeur == 0) continue;
      QByteArray texte = r.cellules[c];
      if (texte.isEmpty()) continue;
      p.FontBold = c < r.gras.size() && r.gras[c];
      p.FontSize = taille;
      if (c == 0) {
        // Only an investment's name is shortened, one byte at a time, and may run 200 past its
        // column before scaling.
        if (r.titre)
          while (!texte.isEmpty() && p.TextWidth(texte) > (largeur + 200) * k) texte.chop(1);
        p.CurrentX = Gauche;
      } else {
        // Right-aligned on the column's right edge. Hidden columns have width 0, so they shift
        // nothing.
        p.CurrentX = Gauche + k * cumul - p.TextWidth(texte);
      }
      p.CurrentY = yr;
      p.Print(texte);
    }
    p.FontBold = false;
  }

  Imprimante &p;
  const TableauImprimé &t;
  int W = 0, taille = 8, H = 210;
  float k = 1;
  double B = 0, y = 0, haut = 0;
};

}  // namespace

bool ImprimerTableauPaysage(Imprimante &p, const TableauImprimé &t) {
  Impression(p, t).imprimer();
  return p.EndDoc();
}

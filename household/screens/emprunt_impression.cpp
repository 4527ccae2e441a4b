// The printout of the loan screen: the sheet and its schedule as the grids
// show them, in portrait.
#include <utility>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/miseenpage.h"
#include "household/screens/emprunt.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace {

constexpr double Marge = 850;
constexpr double HautDePage = 800;
constexpr double Pas = 260;
// Enlarges the grid's column widths for the page: the 700 that Imprimer gives column 1 becomes 700
// * 1.45 = 1015.
constexpr double Facteur = 1.45;

// A new page once the position reached the limit; the page count is printed
// at the foot from the second page on.
void SautPage(Imprimante &p, double &y, double haut, double limite, int &pages, double taille, bool dernière) {
  if (y < limite) return;
  // pages counts the pages finished, this one included: the first closes at 1 without a number,
  // the second prints 2 at its foot before the next page starts.
  ++pages;
  if (pages > 1) {
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = limite + 500;
    p.FontSize = taille;
    p.FontBold = false;
    p.Print(QByteArray::number(pages));
  }
  // Being back at the top is also the signal for Imprimer, which prints the headings whenever y
  // equals HautDePage.
  y = haut;
  if (dernière) return;
  p.NewPage();
  p.Print();
  p.setFontName(QStringLiteral("MS Sans Serif"));
}

// Row r of the schedule grid (0 the headers, -1 the totals row of the totals
// grid), each text right-aligned on its column's right edge.
void ImprimerRangée(Imprimante &p, double y, double marge, double facteur, const Grille *échéancier,
                    const Grille *totaux, int r) {
  // droite is the right edge of the current column and moves on by the next column's width. With
  // Imprimer's widths column 0 ends at 850, column 1 at 850 + 1015 = 1865 and column 2 at 1865 +
  // 1363 = 3228. A column of width 0 prints nothing but still makes this step.
  double droite = marge + Arrondi(LargeursColonnes[0] * 0.8 * facteur);
  for (int c = 0; c <= 6; ++c) {
    const int largeur = LargeursColonnes[static_cast<size_t>(c)];
    const double suivante = c < 6 ? Arrondi(LargeursColonnes[static_cast<size_t>(c + 1)] * facteur) : 0;
    if (largeur == 0 || (r < 0 && c > 5)) {
      droite += suivante;
      continue;
    }
    QByteArray texte;
    bool gras = false;
    if (r < 0) {
      texte = Trim(totaux->TextMatrix(1, c));
    } else {
      texte = échéancier->TextMatrix(r, c);
      gras = r == 0 || échéancier->CellFontBold(r, c);
    }
    if (!texte.isEmpty()) {
      double bord = droite;
      if (r > 0 && c == 1) bord -= 150 * facteur;
      if (r > 0 && c == 2) bord += 200 * facteur;
      // Bold is set before the text is measured: bold text is wider and would otherwise run past
      // its right edge.
      p.FontBold = gras;
      p.CurrentX = bord - p.TextWidth(texte);
      p.CurrentY = y;
      p.Print(texte);
    }
    droite += suivante;
  }
  p.FontBold = false;
}

}  // namespace

void EcranEmprunt::Imprimer() {
  Imprimante &p = imprimante();
  const auto &é = état();
  if (é.HauteurImprimante > 0 && é.LargeurImprimante > 0) {
    p.setHeight(é.HauteurImprimante);
    p.setWidth(é.LargeurImprimante);
  }
  static constexpr int largeurs[7] = {0, 700, 940, 1220, 1220, 1220, 1220};
  // ImprimerRangée reads the widths from the shared LargeursColonnes, so they are set before the
  // first row; they stay set after the printout.
  for (int c = 0; c < 7; ++c) LargeursColonnes[static_cast<size_t>(c)] = largeurs[c];
  p.setOrientation(vbPRORPortrait);
  p.setTitreDocument(QStringLiteral("Informations sur un emprunt"));
  p.ForeColor = Qt::black;
  p.DrawWidth = 1;
  p.FontBold = false;
  p.FontSize = 10;
  p.Print();
  p.setFontName(Formes::police());
  const double limite = p.Height() - 1800;
  const double droiteTrait = p.Width() - 1350;
  int pages = 0;
  double y = HautDePage;
  const Grille *g = Grille2(0);
  const Grille *t = Grille2(1);
  const int dernière = g->Rows() - 1;
  int traits = 0;
  auto trait = [&](double h) { p.Line(Marge, h, droiteTrait, h); };
  for (int k = 1; k <= dernière; ++k) {
    SautPage(p, y, HautDePage, limite, pages, 10, false);
    if (y == HautDePage) {
      p.CurrentX = Marge;
      p.CurrentY = y;
      p.FontBold = true;
      p.FontSize = 12;
      p.Print("Informations sur un emprunt");
      p.FontBold = false;
      p.FontSize = 10;
      if (pages == 0) {
        p.Print();
        const std::pair<const char *, QString> lignes[] = {
            {"Description de l'emprunt", Text1(0)->text()},
            {"Institution prêteuse", Text1(1)->text()},
            {"Numéro du compte", Text1(2)->text()},
            {"Date de l'emprunt", Text1(3)->text()},
            {"Montant", Text1(4)->text()},
            {"Taux des intérêts", Text1(5)->text()},
            {"Période des paiements", ListeModifiable1(2)->currentText()},
            {"Nombre de paiements", Etiquette1(13)->text()}};
        for (const auto &[libellé, valeur] : lignes) {
          p.CurrentX = Marge;
          p.FontBold = true;
          p.PrintSuite(depuisÉcran(QString::fromUtf8(libellé)) + " : ");
          p.FontBold = false;
          p.Print(depuisÉcran(valeur));
        }
        trait(p.CurrentY + 80);
      }
      y = p.CurrentY + Pas;
      ImprimerRangée(p, y, Marge, Facteur, g, t, 0);
      y += Pas;
      // A row with an empty column 2 is not printed directly under the headers, unless it is the
      // last one.
      if (g->TextMatrix(k, 2).isEmpty() && k < dernière) ++k;
      traits = 0;
    }
    ImprimerRangée(p, y, Marge, Facteur, g, t, k);
    if (k < dernière) {
      // Counts towards a rule under every second row: with rows 1 to 5 filled, k = 1 gives 1, k =
      // 2 gives 2 and draws under row 2, and k = 4 draws under row 4. An empty column 3 in the
      // next row restarts the count.
      traits = g->TextMatrix(k + 1, 3).isEmpty() ? 0 : traits + 1;
      if (traits == 2) {
        trait(y + 240);
        traits = 0;
      }
    }
    y += Pas;
  }
  // y is already one step of 260 past the last row, so this rule lies 240 below that row, like
  // those drawn in the loop.
  trait(y - 20);
  ImprimerRangée(p, y, Marge, Facteur, g, t, -1);
  // At the limit SautPage goes through its page end, which numbers the last page when there are
  // several; the final true keeps it from opening another.
  y = limite;
  SautPage(p, y, HautDePage, limite, pages, 10, true);
  p.EndDoc();
}

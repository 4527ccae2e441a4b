/*
 * Turns one year's budget block into report rows, then settles which columns show and how the
 * printout is split. RemplirBilanBudget adds up real and planned amounts for both revenues and
 * expenses, but makes item rows just for the side asked for. The column functions share a text of
 * '1' and '0' flags whose position 0 stands for column 1, since the name column has no flag. Both
 * printing functions call MiseEnPage to learn the font size that a given number of columns leaves.
 */
#include "household/bilanbudget.h"

#include "core/calcul.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "household/budget.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <algorithm>

namespace {

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The caption with its first letter in lower case.
QByteArray minusculeInitiale(QByteArray t) {
  if (!t.isEmpty()) t = depuisÉcran(versÉcran(t.left(1)).toLower()) + t.mid(1);
  return t;
}

}  // namespace

QByteArray LibelléGenreBilan(int k) {
  switch (k) {
    case 3: return cp("Revenus réels");
    case 4: return cp("Revenus prévus ");
    case 5: return cp("Dépenses réelles");
    default: return cp("Dépenses prévues");
  }
}

// Trim drops the blank that ends the label of kind 4.
QByteArray TotalGenreBilan(int k) { return "Total des " + minusculeInitiale(Trim(LibelléGenreBilan(k))); }

QByteArray PortionBilan(double item, double total) {
  // Half a tenth is added away from zero before formatting: 1 out of 3 gives 33.333, then 33.383.
  // The total must not be zero; RemplirBilanBudget calls this just for a total of at least 1.
  const double p = item * 100 / total + (item < 0 ? -0.05 : 0.05);
  QByteArray t = FormatNombre(p, 1);
  if (t.isEmpty()) t = QByteArray("0") + paramètres().SéparateurDécimal + "0";
  return t + " %";
}

BilanBudget RemplirBilanBudget(std::span<const QByteArray> blocs, const QByteArray &année, int genre) {
  BilanBudget b;
  const int i = BlocDeLAnnée(blocs, année);
  // The index is tested before the block is read. A year without a block, or with one too short,
  // returns the empty report with trouvé still false.
  if (i < 0 || blocs[static_cast<size_t>(i)].size() <= 27003) return b;
  const QByteArray &bloc = blocs[static_cast<size_t>(i)];
  const int k = GenreBilanValide(genre) ? genre : 3;
  b.trouvé = true;
  b.bandeau = " Budget des " + minusculeInitiale(LibelléGenreBilan(k)) + cp(" pour l'année ") + année;
  const bool revenus = k <= 4;
  b.entête0 = (revenus ? QByteArray("Items des revenus") : cp("Items des dépenses")) + " (" + année + ")";

  auto &t = b.totaux;
  for (GenreBudget g : {GenreBudget::Revenus, GenreBudget::Dépenses}) {
    const int début = DébutListe(g);
    const bool montré = (g == GenreBudget::Revenus) == revenus;
    const int réel = g == GenreBudget::Revenus ? 3 : 5;  // its planned kind follows
    for (int s = 1; s <= NbItemsBudget; ++s) {
      // r stays -1 on the side not shown, so its amounts reach the totals without touching a row.
      int r = -1;
      if (montré) {
        const QByteArray nom = NomItem(bloc, début, s);
        if (nom.isEmpty()) continue;
        RangéeBilan rangée;
        rangée.cellules[0] = nom;
        b.rangées.append(rangée);
        b.totauxItems.append(0);
        r = static_cast<int>(b.rangées.size()) - 1;
      }
      // Tested after the row is made, so a named item without amounts still appears, with its
      // months empty.
      if (SansMontants(bloc, début, s)) continue;
      for (int m = 1; m <= 12; ++m)
        for (int genreMontant : {réel, réel + 1}) {
          const double v = genreMontant == réel ? MontantRéel(bloc, début, s, m) : MontantPrévu(bloc, début, s, m);
          t[static_cast<size_t>(genreMontant)][0] += v;
          t[static_cast<size_t>(genreMontant)][static_cast<size_t>(m)] += v;
          if (genreMontant == k && r >= 0) {
            b.totauxItems[r] += v;
            // Columns 0 to 2 hold name, portion and year, so January (m = 1) lands in column 3 and
            // December in 14.
            b.rangées[r].cellules[static_cast<size_t>(m + 2)] = FormatMontant(v);
          }
        }
    }
  }
  // Counted before the total row is appended, so the portion loop below leaves that row alone.
  const int nbItems = static_cast<int>(b.rangées.size());
  const auto &tk = t[static_cast<size_t>(k)];
  if (nbItems > 0) {
    RangéeBilan total;
    total.gras = true;
    total.cellules[0] = TotalGenreBilan(k);
    for (int c = 2; c <= DernièreColonneBilan; ++c) total.cellules[static_cast<size_t>(c)] = FormatMontant(tk[static_cast<size_t>(c - 2)]);
    b.rangées.append(total);
  }
  // Below 1 the items' portion and year columns stay empty, which also keeps the division in
  // PortionBilan away from zero.
  if (tk[0] >= 1)
    for (int r = 0; r < nbItems; ++r) {
      b.rangées[r].cellules[1] = PortionBilan(b.totauxItems[r], tk[0]);
      b.rangées[r].cellules[2] = FormatMontant(b.totauxItems[r]);
    }
  b.rangées.append(RangéeBilan{});
  for (int j = 3; j <= 6; ++j) {
    const auto &tj = t[static_cast<size_t>(j)];
    if (tj[0] > 0) {
      RangéeBilan r;
      r.cellules[0] = "Total des " + minusculeInitiale(LibelléGenreBilan(j));
      for (int c = 2; c <= DernièreColonneBilan; ++c) r.cellules[static_cast<size_t>(c)] = FormatMontant(tj[static_cast<size_t>(c - 2)]);
      b.rangées.append(r);
      if (j == 4) b.rangées.append(RangéeBilan{});
    }
  }
  return b;
}

// ---------------------------------------------------------------------------

QByteArray ColonnesBilan(const QByteArray &colonnes) {
  return colonnes.size() < DernièreColonneBilan ? QByteArray(DernièreColonneBilan, '1') : colonnes.left(DernièreColonneBilan);
}

QByteArray ColonnesDesCases(const std::array<bool, DernièreColonneBilan> &cochées) {
  QByteArray c;
  for (bool x : cochées) c += x ? '1' : '0';
  return c == QByteArray(DernièreColonneBilan, '0') ? QByteArray(DernièreColonneBilan, '1') : c;
}

std::array<int, DernièreColonneBilan + 1> LargeursBilan(const QByteArray &colonnes) {
  std::array<int, DernièreColonneBilan + 1> l{};
  l[0] = 2400;
  l[1] = 800;
  for (int c = 2; c <= DernièreColonneBilan; ++c) l[static_cast<size_t>(c)] = 1150;
  for (int c = 1; c <= DernièreColonneBilan; ++c)
    if (colonnes.size() >= c && colonnes.at(c - 1) == '0') l[static_cast<size_t>(c)] = 0;
  return l;
}

int PremièreColonneBilan(const QByteArray &colonnes) {
  const auto l = LargeursBilan(colonnes);
  for (int c = 1; c <= DernièreColonneBilan; ++c)
    if (l[static_cast<size_t>(c)] > 0) return c;
  return 0;
}

// ---------------------------------------------------------------------------

PartiesBilan PartiesImpressionBilan(Imprimante &p) {
  PartiesBilan r;
  int largeur = 0;
  for (int n = DernièreColonneBilan; n >= 7; --n) {
    // The widest table is tried first. r keeps the values of the last try, so when no width passes
    // it holds those for 7 columns.
    MiseEnPage(p, n, largeur, r.taille, r.hauteurLigne, r.facteur);
    if (r.taille > 8) {
      r.finPremière = n;
      return r;
    }
  }
  r.finPremière = 7;
  return r;
}

int PagesImpressionBilan(Imprimante &p, int rangéesGrille) {
  p.setOrientation(vbPRORLandscape);
  const double utile = p.Height() - 2960;
  int pages = 1;
  // The cast drops the fraction because pages already starts at 1. With a height of 12160, utile
  // is 9200, or 40 rows of 230: 41 grid rows give 39 * 230 / 9200 = 0.975 and one page, 42 give
  // two.
  if (utile > 0) pages += static_cast<int>(std::max(0, rangéesGrille - 2) * 230.0 / utile);
  int largeur = 0, taille = 0, hauteur = 0;
  float facteur = 0;
  MiseEnPage(p, DernièreColonneBilan, largeur, taille, hauteur, facteur);
  return taille < 9 ? 2 * pages : pages;
}

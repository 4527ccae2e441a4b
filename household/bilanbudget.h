#pragma once
// The budget report's table without its window: one year and one kind of
// amounts (real or planned revenues or expenses), a row per named item with
// its portion, its year total and its twelve months, the kind's total row,
// then the totals of the four kinds; the columns the user keeps.
#include <QByteArray>
#include <QList>

#include <array>
#include <span>

class Imprimante;

// The kinds: 3 real revenues, 4 planned revenues, 5 real expenses, 6 planned expenses.
inline bool GenreBilanValide(int k) { return k >= 3 && k <= 6; }
// "Revenus réels", "Revenus prévus " (with its blank), "Dépenses réelles", "Dépenses prévues".
QByteArray LibelléGenreBilan(int k);
// "Total des revenus réels", "Total des revenus prévus", ...: the kind's total row.
QByteArray TotalGenreBilan(int k);

inline constexpr int DernièreColonneBilan = 14;

struct RangéeBilan {
  std::array<QByteArray, DernièreColonneBilan + 1> cellules;
  bool gras = false;
};

struct BilanBudget {
  bool trouvé = false;    // a block of the year, long enough
  QByteArray bandeau;     // " Budget des revenus réels pour l'année 2026"
  QByteArray entête0;     // "Items des revenus (2026)"
  QList<RangéeBilan> rangées;  // grid rows 1 to n
  // Year (index 0) and month (1 to 12) totals of the kinds 3 to 6.
  std::array<std::array<double, 13>, 7> totaux{};
  QList<double> totauxItems;   // the year total of each item row, in the kind shown
};
// The table of the block of année among the three blocks, for kind genre.
BilanBudget RemplirBilanBudget(std::span<const QByteArray> blocs, const QByteArray &année, int genre);
// "33,3 %": the item's share of the total, to the nearest tenth.
QByteArray PortionBilan(double item, double total);

// ---- Columns -----------------------------------------------------------------------

// Fourteen "1" or "0" for columns 1 to 14; a shorter text counts as all shown.
QByteArray ColonnesBilan(const QByteArray &colonnes);
// From the boxes of the column panel; none checked gives all.
QByteArray ColonnesDesCases(const std::array<bool, DernièreColonneBilan> &cochées);
// Design widths of columns 0 to 14: 2400, 800, then 1150; 0 for a hidden column.
std::array<int, DernièreColonneBilan + 1> LargeursBilan(const QByteArray &colonnes);
// The first shown column among 1 to 14, 0 when none.
int PremièreColonneBilan(const QByteArray &colonnes);

// ---- Printout -----------------------------------------------------------------------

// The landscape layout of the printout over LargeursColonnes: the first part
// ends at the last column from 14 down to 7 that still takes a font above 8
// points (7 when none does); the rest is the second part.
struct PartiesBilan {
  int finPremière = DernièreColonneBilan;
  int taille = 0, hauteurLigne = 0;
  float facteur = 1;
  bool deuxParties() const { return finPremière < DernièreColonneBilan; }
};
PartiesBilan PartiesImpressionBilan(Imprimante &p);
// The page count shown before printing a grid of that many rows (headers
// included), doubled when the table takes two parts. Leaves the printer in
// landscape.
int PagesImpressionBilan(Imprimante &p, int rangéesGrille);

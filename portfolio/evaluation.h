#pragma once
// Valuation of one investment as of a given day: the French detail lines of
// the purchase screen, their display flags, and what the valuation writes
// back into the record (the totals of a share or fund, the first interest
// day of a certificate or bond).
#include "portfolio/placement.h"

#include <QByteArray>

#include <array>

// Today as the valuation sees it: its day number and its calendar date.
struct JourÉvaluation {
  int jour = 0;  // day number (29 February counted as 28)
  int année = 0;
  int mois = 0;
  int jourDuMois = 0;
};
JourÉvaluation jourÉvaluation(int année, int mois, int jourDuMois);

// The last payment day (a day number) on or before today of payments every
// f months (1 to 12) on day `jourAncre` of the months that differ from
// `moisAncre` by a multiple of f; the day is lowered to 28 in February and to
// 30 in April, June, September and November. 0 when f or the month is out
// of range.
int DernierPaiement(int moisAncre, int jourAncre, int f, const JourÉvaluation &aujourdhui);

struct RésultatÉvaluation {
  // Detail lines from index 8 upward (cp1252); index 15 receives the
  // "Cours indicé" line of types 11 and 17 whatever the count.
  std::array<QByteArray, 21> Libellés;
  // Index of the last line written, 7 when none.
  int NbLignesDétail = 7;
  // 0, or the index of the line shown in red with the next one.
  int LigneEnRouge = 0;
  // -1 when a yield line that varies with the duration was written.
  int DétailÉtendu = 0;
  // -1 when a share or common fund is held less than 30 days on average.
  int ArgFormulaire2 = 0;
};

// Values the record of type `type` (its type number) as of `aujourdhui`.
// For types 0 to 2 the tranches are rows 1 to 150 of `table` (column 1 date
// yyyymmdd, 2 amount, 3 quantity, 5 reinvested flag). Writes positions 113,
// 129, 145 and 161 of a share or fund, and 294-300 of a certificate or bond
// when they are blank. Damaged records give no line (or the lines valued
// before the fault) and never a loop or a crash.
RésultatÉvaluation ÉvaluerPlacement(QByteArray &fiche, int type, const TableValeursTranches &table,
                                    const JourÉvaluation &aujourdhui);

// The valuation of the program's current investment (PlacementCourant, the
// type on show, today); its result is kept in évaluation().
void ÉvaluerPlacement();
RésultatÉvaluation &évaluation();

#pragma once
// The landscape printout of a report grid: the page title and the grid's
// header row on every page, the rows with a rule after every second
// investment, a group header never among the last three lines of a page,
// the totals block after the last row, page numbers from page 2. The
// column widths are LargeursColonnes (core/miseenpage.h).
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class Imprimante;

struct RangéeImprimée {
  QList<QByteArray> cellules;
  QList<bool> gras;
  bool titre = false;   // an investment: its first cell is shortened to fit
  bool entête = false;  // a group header: not among the last three lines
  bool vide() const;
};

struct TableauImprimé {
  QByteArray titre;                // 12 points bold at the top of every page
  QList<QByteArray> entêtes;       // the grid's header row
  QList<RangéeImprimée> rangées;   // the rows to print, in order
  std::array<QByteArray, 6> totaux;  // three columns of two lines
  int dernièreColonne = 0;         // columns 0 .. n
};

// "16 décembre 2026".
QByteArray DateEnLettres(int année, int mois, int jour);

// The first of the two print fonts this machine has; the printer takes it,
// black text, line width 1, landscape.
void PréparerImpressionPaysage(Imprimante &p);
// Prints and ends the document; false when it could not be printed.
bool ImprimerTableauPaysage(Imprimante &p, const TableauImprimé &t);

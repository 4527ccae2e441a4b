#pragma once
// The commit of a sale on the open data file: the sale applied to the record
// and the revenue year lines, the portfolio file and the revenue file written
// together (the first put back when the second cannot be written, memory put
// back on any failure), then, for certificates and bonds, the data file read
// again so that the booking books anew, on what remains, the payments after
// the sale.
#include <QString>

#include <functional>

#include "portfolio/vente.h"

struct IssueEnregistrementVente {
  // The portfolio file holds the sale.
  bool enregistrée = false;
  // What the user is told (a warning box); empty when the sale record is
  // incomplete, which sends the focus back without a word.
  QString message;
};

// Commits `r`, the last computation of the record at
// portefeuille().PlacementCourant. Refused or failed, the files and memory
// are as before.
IssueEnregistrementVente EnregistrerVente(const RésultatVente &r);

// Test seam: called once both files' texts are made, before their commit
// (unset outside tests).
namespace enregistrementvente_essai {
extern std::function<void()> entreLesÉcritures;
}

#pragma once
// The inventory report's model: the rows of the goods bought in a period,
// alphabetical or grouped by category in the user's order, their totals and
// title; the deletions of its rows; its portrait printout; the category
// order of its order editor. Texts are Windows-1252.
#include <QByteArray>
#include <QList>
#include <array>

#include "household/inventaire.h"

class Imprimante;

// Kind of a row, as the hidden sixth column tells it.
enum class GenreLigneBilan { Bien, EnTête, Fin };

struct LigneBilanInventaire {
  // Description, date, price, reference, information, and the hidden column:
  // the record's 1-based position (801, 1001 ...), "1" on a group's header
  // row, "2" on an end row.
  std::array<QByteArray, 6> colonnes;
  GenreLigneBilan genre = GenreLigneBilan::Bien;
  // The sort key before the build cut its first two characters: the sort
  // letter, the kind (" " header, "1" good, "Z" end) and the name.
  QByteArray clé;
};

struct BilanInventaire {
  QList<LigneBilanInventaire> lignes;      // the body rows, sorted
  double total = 0;                        // the prices as shown, added up
  int nombre = 0;                          // goods shown
  QByteArray début, fin;                   // the period after the build
  QByteArray titre;                        // the title bar's text
  QByteArray libelléTotal, libelléNombre;  // empty when the total is 1 or less
};

// The report's rows from the inventory text, the category order and the
// period (both bounds empty: every good, then the period becomes the first
// and last dates listed).
BilanInventaire ConstruireBilanInventaire(const QByteArray &texte, const OrdreCatégories &ordre,
                                          const QByteArray &début, const QByteArray &fin, bool parCatégorie);

// A formatted amount longer than the limit loses its decimals (cut before
// the decimal separator); valeur is the amount as shown.
QByteArray ÉcrireMontant(const QByteArray &montant, int limite, double &valeur);

// Sort order of two keys: the sort letter and the kind byte by byte, then the
// name in French order (case and accents aside), then byte by byte.
bool AvantDansBilan(const QByteArray &a, const QByteArray &b);

// The period panel's rule: the typed date when it is valid and of the year of
// the bound it replaces (normalised), else the bound.
QByteArray BornePériode(const QByteArray &saisie, const QByteArray &borne);

// The store offsets of the rows' hidden positions: positions above 800 only.
QList<int> PositionsÀSupprimer(const QList<QByteArray> &colonnesCachées);
// Deletes the goods at the offsets: the good of a one-row range is cut out,
// the goods of a longer range are freed in place; with no good left the text
// goes back to its header.
void SupprimerBiensBilan(QByteArray &texte, const QList<int> &positions, bool uneRangée);
// "Désirez-vous ..." and the caption of the choice, first letter in lower
// case, last character dropped, and "?".
QByteArray QuestionSuppressionBilan(const QByteArray &légende);

// ---- Printout ---------------------------------------------------------------

struct LigneImpriméeBilan {
  std::array<QByteArray, 4> colonnes;  // description, date, price, reference
  std::array<bool, 4> gras{};
  GenreLigneBilan genre = GenreLigneBilan::Bien;
};
struct ImpressionBilan {
  QByteArray nomFichier, début, fin;
  QByteArray libelléTotal, libelléNombre;
  QList<LigneImpriméeBilan> lignes;  // the rows of the range
};
// The column headers of the grid.
std::array<QByteArray, 5> EntêtesBilanInventaire();
// Portrait printout: the title and the headers on every page, a rule under
// every second good, headers, end rows and totals moved to the next page
// when too little room is left, page numbers from page 2. False when it
// could not be printed.
bool ImprimerBilanInventaire(Imprimante &p, const ImpressionBilan &b);

// ---- Category order ---------------------------------------------------------

// The tiles of the order editor: for each order letter A to Y, the trimmed
// name of the first slot holding it.
QList<QByteArray> CarreauxOrdre(const QByteArray &texte);
// ordre holds the tiles in display order: the tile choisi takes the place the
// tile cible held; the ones between move by one place toward the freed place.
void DéplacerCarreau(QList<int> &ordre, int choisi, int cible);
// Gives the order letters A, B ... to the slots named by the tiles in order.
void AppliquerOrdreCatégories(QByteArray &texte, const QList<QByteArray> &noms);

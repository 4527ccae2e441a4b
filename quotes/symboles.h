#pragma once
// The stock-symbol list (TexteSymboles, its store below): FicheSymbole
// records of 42 bytes without separators, shared by every data file; its
// store rules and its printout; the screen "symboles" (screen 23) is
// quotes/screens/symboles.h.
//
//   1      mark, the byte 31
//   2-31   title of the stock (30, blank-padded)
//   32-42  symbol (11, blank-padded)

#include <QByteArray>
#include <QList>

#include "core/magasins.h"

class Imprimante;

inline constexpr int LongueurFicheSymbole = 42;
inline constexpr char MarqueSymbole = 31;

// The mark, the title padded to 30 and the symbol padded to 11.
QByteArray FicheSymbole(const QByteArray &titre, const QByteArray &symbole = QByteArray());
// A free slot: the mark followed by 41 blanks.
QByteArray CaseLibreSymbole();
// Position (1-based) of the entry of a title (mark and title padded to 30,
// compared regardless of case), 0 when none.
int ChercherSymbole(const QByteArray &texte, const QByteArray &titre);
// The trimmed symbol of a title's entry ("" when none).
QByteArray SymboleDe(const QByteArray &texte, const QByteArray &titre);
// Position of a new entry: the first free slot, else a free slot appended at
// (L \ 42) x 42 + 1 (a trailing piece shorter than 42 bytes is cut off first).
int PositionNouvelleFiche(QByteArray &texte);
// Cuts the 42 bytes of the entry at position out of the text.
void SupprimerFicheSymbole(QByteArray &texte, int position);
// Records a symbol for a title: its entry, else a new one; returns its position.
int InscrireSymbole(QByteArray &texte, const QByteArray &titre, const QByteArray &symbole);

// One grid row of the list.
struct RangéeSymbole {
  QByteArray titre;    // trimmed
  QByteArray symbole;  // trimmed
  int position = 0;    // of the record in the text
};
// The entries with a title, sorted on the title regardless of case and
// accents; every record with a blank title is rewritten as a free slot.
QList<RangéeSymbole> RangéesSymboles(QByteArray &texte);

// Portrait printout of the rows with a title.
void ImprimerSymboles(Imprimante &p, const QList<RangéeSymbole> &rangées);

// ---------------------------------------------------------------------------
// The store: Symboles.foy of the data folder, with its changed flag.

struct ÉtatSymboles {
  QByteArray TexteSymboles;
  bool SymbolesModifiés = false;
};
ÉtatSymboles &magasinSymboles();

void LireSymboles();
// The file when changed.
void EnregistrerSymboles();
// Fills the store's entry of the core's list.
void inscrireMagasinSymboles();

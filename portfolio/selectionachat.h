#pragma once
// The selection rules of the purchase screen, without widgets: what its three
// selection boxes (data file, account, title) accept, the lists they show,
// the search of the investment chosen and the new record, the tranches of a
// share or fund loaded for the grid, the order of the sorted lists and the
// search by halving in the list of known titles.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "portfolio/placement.h"

enum BoîteSélection : int { BoîteFichier = 0, BoîteCompte = 1, BoîteTitre = 2 };
inline constexpr int LongueurMaxSélection = 30;

// True when a character (cp1252 code) typed, pasted or dropped into the box
// may enter it: no code 160 to 199 (the account codes are 161 to 185), no
// control character (Backspace is an edit, not a character), and in the
// data-file box none of the characters a data-file name refuses.
bool CaractèreSélectionPermis(int boîte, int code);

// The names of the data files of a folder listing: each file whose name ends
// with ".ACH" regardless of case gives the part before its first ".",
// trimmed, when not empty.
QList<QByteArray> NomsFichiersAchats(const QStringList &fichiers);

// The account a hand-over code names in the accounts line: its code and
// its name, trimmed; code 0 when none.
struct CompteTransmis {
  char code = 0;
  QByteArray nom;
};
CompteTransmis CompteDuCode(const QByteArray &listeComptes, const QByteArray &code);

// The titles (positions 3 to 32, trimmed) of the records of an account and a
// type, in slot order.
QList<QByteArray> TitresDuCompte(const Portefeuille &p, char compte, char type);

// The investment of account, type and title: its slot and whether it is new
// (then the slot is the first free one, -1 when there is none).
struct PlacementTrouvé {
  int index = -1;
  bool nouveau = true;
};
PlacementTrouvé ChercherPlacement(const Portefeuille &p, char compte, char type, const QByteArray &titre);

// Lays a new investment into its slot: 300 blanks when the slot is shorter,
// then the 32-byte key at 1.
void PréparerNouveauPlacement(Portefeuille &p, int index, char compte, char type, const QByteArray &titre);

// The account step: the account of that name (regardless of case) or a new
// one (name stored as typed, the first unused code from 161), or none when
// the file holds 25 accounts.
struct RésultatCompte {
  enum Issue { Trouvé, Créé, Plein } issue = Trouvé;
  int code = 0;
};
// The code of an existing account, 0 when the name is unknown.
int CompteExistant(const Portefeuille &p, const QByteArray &nom);
RésultatCompte OuvrirCompte(Portefeuille &p, const QByteArray &nom);

// One grid row of a tranche as the title step shows it.
struct RangéeTranche {
  QByteArray date;       // yyyy-mm-dd
  QByteArray montant;    // 2 decimals, the user's notation
  QByteArray quantité;   // 4 decimals
  QByteArray prix;       // 4 decimals
  QByteArray réinvesti;  // "Oui" or "Non"
};
// Reads the tranches of the record at index from position 301 (each 45-byte
// piece that starts within the record, at most 150): fills TableValeurs and
// TranchesInitiales rows 1.. and returns the grid rows.
QList<RangéeTranche> ChargerTranches(Portefeuille &p, int index);
// TranchesInitiales emptied, then entry 0 = the record's first 192 bytes for
// an existing investment.
void RetenirPlacementInitial(Portefeuille &p, int index, bool nouveau);

// The order of every sorted list of the screen: the capitals with their
// accents dropped (cp1252 table), then the capitals, then the bytes.
QByteArray CléTriListe(const QByteArray &texte);
bool AvantDansListe(const QByteArray &a, const QByteArray &b);
void TrierListe(QList<QByteArray> &noms);

// The search of the list of known titles (sorted by AvantDansListe) for a
// typed text: by halving, stopping at the first probe whose beginning
// matches, then back to the first title of the same beginning. Without a
// match, where the halving stopped (the first title for an empty text, the
// last when the probes run past the end). -1 for an empty list.
int ChercherParMoitié(const QList<QByteArray> &titres, const QByteArray &tapé);

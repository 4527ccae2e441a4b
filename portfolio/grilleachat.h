#pragma once
// The purchase screen's grid without widgets: the tranches of shares and
// funds (types 0 to 2) or the yearly rates of a variable-rate certificate
// (type 5), the cell under the editor, the commit of a cell with the cells
// that follow from it, the keys' filter and moves, the anniversaries, the
// stock split and the revenue not reinvested. The screen shows the texts and
// lays its editor over the current cell.
#include <QByteArray>
#include <QString>

#include <array>

#include "portfolio/placement.h"

struct GrilleAchat {
  // Rates layout (type 5) rather than tranches.
  bool taux = false;
  int type = 0;
  // Cell texts, rows 0 to 151 (row 0 the headers), columns 0 to 5.
  std::array<std::array<QByteArray, 6>, 152> cellules;
  // The editor's cell and the grid's top visible row.
  int rangée = 1, colonne = 1, haut = 1;
  // Rows of the grid (header included): 151 tranches, 27 rates.
  int rangées() const { return taux ? 27 : 151; }
  // Last row the user can type into.
  int dernièreUtilisable() const { return taux ? 25 : MaxTranches; }
  int dernièreColonne() const { return taux ? 1 : 5; }
  QByteArray texte(int r, int c) const;
  void poser(int r, int c, const QByteArray &t);
};

// The number formats and today, as the screen has them.
struct ContexteGrille {
  char décimal = ',';
  char milliers = ' ';
  QByteArray dateDuJour;  // "yyyy-mm-dd"
  QByteArray dateLimite;  // today + 25 days
  qint32 jourDuJour = 0;
};
ContexteGrille ContexteGrilleDuJour();

// Lays the grid out for a type and empties it with its work table.
void PréparerGrille(GrilleAchat &g, Portefeuille &p, int type);

// A tranche row is complete when its date, amount, quantity and price are
// not 0 and its flag is answered; a rate row when its rate is not 0.
bool RangéeComplète(const GrilleAchat &g, const Portefeuille &p, int r);
// The first incomplete column of a tranche row (5 when only the flag is
// unanswered), 0 when complete.
int PremièreColonneIncomplète(const Portefeuille &p, int r);

// Keeps the editor from going past the first incomplete row, keeps it
// visible (visibles: rows the grid shows) and inside the grid; true when the
// row or the top row changed.
bool ReculerRangée(GrilleAchat &g, const Portefeuille &p);

// What the editor shows when it reaches its cell (its length at least the
// text's, so that the text is never cut): the cell's text, or today
// in an empty date cell (the work table takes it too) and "Non" in an empty
// flag cell (flag 0; the flag's balloon shows).
struct Éditeur {
  QByteArray texte;
  int longueur = 0;
  int bulle = -1;
  bool offert = false;  // today's date in an empty date cell, to be typed over
};
Éditeur PréparerÉditeur(GrilleAchat &g, Portefeuille &p, const ContexteGrille &c);

struct IssueCellule {
  bool erreur = false;
  QString message;  // a warning to show first
  int bulle = -1;   // a balloon to show
  bool évaluer = false;
  bool coursPosé = false;  // the current-price box took the typed price
};
// Commits the editor's text into the current cell and every cell that
// follows from it. A cell that follows takes its value rounded to what its
// length holds; when even the whole part does not fit, nothing is committed
// (erreur, with the message). cours: the current-price box's text, in and
// out; the open record (p.PlacementCourant) takes the first price and the rates.
IssueCellule EntrerCellule(GrilleAchat &g, Portefeuille &p, const QByteArray &saisie, QByteArray &cours,
                           const ContexteGrille &c);

// The value a cell's text gives the work table.
double ValeurCellule(int colonne, bool taux, const QByteArray &texte, const ContexteGrille &c);

// The editor's key filter. Returns the character to insert (0: refused); a
// letter of the flag column returns 'O' or 'N' and texte then takes "Oui" or
// "Non" (the caller commits as Enter does).
char FiltrerToucheGrille(const GrilleAchat &g, char touche, const QByteArray &texte, int curseur,
                         const ContexteGrille &c);
// The same filter for the amount boxes of the split and revenue panels
// (digits and ",. ", the separators turned when thousands are blanks) and
// the date box (digits and "-").
char FiltrerToucheMontant(char touche, const ContexteGrille &c);
// With a decimal point and a comma for thousands, or the reverse: a text
// holding both whose last decimal separator stands before its last
// thousands separator gets those two exchanged. True when changed.
bool CorrigerSéparateurs(QByteArray &texte, const ContexteGrille &c);

// Moves after Enter (or Down, bas true, which keeps the column): the next
// column, or column 1 of the next row; the last usable row is kept (dépassé set, the 150-purchase
// message for tranches); on the rates grid rows without anniversary are
// skipped up; the grid scrolls one row when the editor goes more than three
// rows below the top.
struct Déplacement {
  bool dépassé = false;
  bool reculé = false;
};
Déplacement AvancerÉditeur(GrilleAchat &g, const Portefeuille &p, bool bas);
inline const char *const MessageMaxAchats = "Chaque titre peut contenir un maximum de 150 achats.";

// After a scroll by the user: column 1 of the top visible row (at most the
// row count - 4), which becomes the top row; an incomplete row puts the
// editor on its first incomplete column.
void AprèsDéfilement(GrilleAchat &g, const Portefeuille &p, int hautVisible);

// Fills column 0 of the rates grid with the anniversaries of the record's
// settlement date before its maturity; the rows after them lose their rate.
// Returns the years from settlement to maturity, negative when the maturity
// year comes first.
int RemplirAnniversaires(GrilleAchat &g, Portefeuille &p, const QByteArray &fiche);

// Splits the open record's shares or units from avant to nouvelle: every
// tranche's quantity × k and price / k up to the first row where one comes
// out 0; the current price and the quote line restart at prix (today).
// False when nothing was split.
bool FractionnerTranches(GrilleAchat &g, Portefeuille &p, double avant, double nouvelle, const QByteArray &prix,
                         const ContexteGrille &c);

// The revenue not reinvested of the open record: the record built, joined to
// its year and ready for the revenue file. It carries the account and title
// as stored, whatever case the selection boxes were typed in.
struct IssueRevenu {
  bool accepté = false;
  QString message;  // why it was refused (empty: nothing to say)
  bool dateÀRevoir = false;
};
IssueRevenu EntrerRevenu(Portefeuille &p, const QByteArray &date, const QByteArray &montant, const ContexteGrille &c);
// The date box's check: the date normalised, or a message.
QString VérifierDateRevenu(QByteArray &date, const ContexteGrille &c);

#pragma once
// The budget of a data file: three year blocks BlocBudget (27009 characters:
// the year, a blank, 50 revenue slots, 50 expense slots, 4 blanks), each slot
// a FicheItemBudget of 270 characters (order letter, name of 29, twelve real
// and twelve planned amounts of 10). LireBudget and EnregistrerBudget read
// and write the blocks; this module also reads and edits one block in place,
// and computes what the editor shows of it.
// Widget-free.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <span>

#include "core/magasins.h"

// ---- Layout ----------------------------------------------------------------

// Layout of a budget year block.
inline constexpr int LongueurBlocBudget = 27009;
inline constexpr int DébutRevenusBudget = 6;
inline constexpr int DébutDépensesBudget = 13506;
inline constexpr int LongueurItemBudget = 270;

inline constexpr int NbItemsBudget = 50;
// A block is taken as it is from this length on; shorter, it is rebuilt.
inline constexpr int LongueurMinBlocBudget = 27005;
inline constexpr int LargeurMontantBudget = 10;

// The two lists: their first position in the block.
enum class GenreBudget { Revenus, Dépenses };
inline int DébutListe(GenreBudget g) { return g == GenreBudget::Revenus ? DébutRevenusBudget : DébutDépensesBudget; }

// First position of slot s (1 to 50) of the list starting at début.
inline int DébutItem(int début, int s) { return début + LongueurItemBudget * (s - 1); }

// The order letter of place k (0 to 49): "A" to "Z", "[" to "`", "a" to "r".
inline char LettreDePlace(int k) { return static_cast<char>(65 + k); }
// "A" to "r" name an item's place; anything else ("s", a blank) an empty slot.
inline bool LettreItemValide(char c) { return c >= 'A' && c <= 'r'; }
inline constexpr char LettreVide = 's';

// ---- A block -------------------------------------------------------------------

// A new block: the year on four digits and 27005 blanks.
QByteArray NouveauBlocBudget(int année);
// The year of a block (its first four characters).
inline QByteArray AnnéeBloc(const QByteArray &bloc) { return bloc.left(4); }
QByteArray TexteAnnée(int année);

// The slot text (270 characters, blank-padded when the block is short).
QByteArray FicheItem(const QByteArray &bloc, int début, int s);
char LettreItem(const QByteArray &bloc, int début, int s);
// The name as stored (29 characters) and trimmed.
QByteArray NomItem(const QByteArray &bloc, int début, int s);
// Month 1 to 12: real and planned amount fields (10 characters) and values.
inline int PositionRéel(int début, int s, int mois) { return DébutItem(début, s) + 30 + 10 * (mois - 1); }
inline int PositionPrévu(int début, int s, int mois) { return DébutItem(début, s) + 150 + 10 * (mois - 1); }
double MontantRéel(const QByteArray &bloc, int début, int s, int mois);
double MontantPrévu(const QByteArray &bloc, int début, int s, int mois);
void PoserMontantRéel(QByteArray &bloc, int début, int s, int mois, double valeur);
void PoserMontantPrévu(QByteArray &bloc, int début, int s, int mois, double valeur);
// True when the 240 amount characters of the slot are all blank.
bool SansMontants(const QByteArray &bloc, int début, int s);

// ---- Amount field -----------------------------------------------------------------

// The stored text of an amount: "." as decimal point, no thousands separator,
// no leading zero (".5"), at most two decimals (cents rounded half to even),
// never negative, "0" for zero; left-justified and blank-padded to 10 and
// cut to 10 when longer.
QByteArray ChampMontant(double valeur);
// The same text unpadded and uncut, and whether it fits the field.
QByteArray TexteMontant(double valeur);
bool MontantTientDansChamp(double valeur);
// The lenient reading: blanks skipped, stops at the first character that
// cannot continue a number; a blank field reads 0.
double LireMontant(const QByteArray &champ);
// An amount for the screen: FormatNombre with two decimals in the user's
// notation, blank for zero; the decimal part dropped beyond 10 characters.
QByteArray FormatMontant(const QByteArray &texteNombre);
QByteArray FormatMontant(double valeur);

// ---- The three years ------------------------------------------------------------

// Index (0 to 2) of the block of that year: the last match wins; -1 when none.
int BlocDeLAnnée(std::span<const QByteArray> blocs, const QByteArray &année);
// Each year of the window Y-1, Y, Y+1 without a block gets one: a block whose
// year lies outside the window (an empty one among them), or else one that
// the lookup never finds (an earlier block of a year held twice), becomes the
// year and 27005 blanks, without default items. Returns the number made.
int AssurerAnnéesBudget(std::span<QByteArray> blocs, int annéeCourante);

// ---- Items -------------------------------------------------------------------------

// Marks as empty ("s") every slot whose letter lies below "A" or above "s",
// then sorts the 50 slots of the list by their whole text (character codes):
// the items stand in letter order and the empty slots follow.
void TrierItemsBudget(QByteArray &bloc, int début);
// A new item: the first letter of "A" to "r" that no named item bears, in the
// first slot that holds no named item; positions 1-30 (letter and name cut or
// padded to 29) are written, the amounts left. Returns the slot, 0 when the
// list is full.
int NouvelItemBudget(QByteArray &bloc, int début, const QByteArray &nom);
// Positions 2-30 take the new name; the letter stays.
void RenommerItemBudget(QByteArray &bloc, int début, int s, const QByteArray &nom);
// Deleted from the grid: the slot becomes 270 blanks.
void EffacerItemBudget(QByteArray &bloc, int début, int s);
// Deleted from the move panel: 270 blanks, then "s" as its letter.
void RetirerItemBudget(QByteArray &bloc, int début, int s);
// The slots given, in that order, get the letters "A", "B", "C" ...
void RenuméroterItemsBudget(QByteArray &bloc, int début, const QList<int> &cases);

enum class ItemsRecréés { Aucun, Copiés, ParDéfaut };
// The block becomes its year and 27005 blanks; then positions 1-30 of each of
// the 100 slots come from source (Copiés), or the default items are written
// (ParDéfaut), or nothing more.
void RecréerAnnéeBudget(QByteArray &bloc, ItemsRecréés items, const QByteArray &source = {});

// ---- What the editor shows ----------------------------------------------------------

// The six operations: 3 real revenues, 4 planned revenues for the year,
// 5 planned revenues by month, 6 to 8 the same for the expenses.
inline bool OpérationValide(int o) { return o >= 3 && o <= 8; }
inline GenreBudget GenreOpération(int o) { return o > 5 ? GenreBudget::Dépenses : GenreBudget::Revenus; }
inline bool OpérationAnnuelle(int o) { return o == 4 || o == 7; }

// TableValeurs of the editor: first index 1 to 8 (1-4 whole year: real and
// planned revenues, real and planned expenses; 5-8 the same for months 1 to
// MoisCumul), second index 0 to 50: the slot for the kind shown, index 0 the
// sum of the other kind.
using TableValeursBudget = std::array<std::array<double, NbItemsBudget + 1>, 9>;

struct LigneBudget {
  int caseItem = 0;    // slot 1 to 50
  char lettre = ' ';
  QByteArray nom;      // trimmed
};

struct CalculBudget {
  QList<LigneBudget> lignes;  // the named items of the kind shown, in slot order
  TableValeursBudget valeurs{};
};
// Rows and sums of one block for an operation; moisCumul 1 to 12. Slots
// without name give no row but their amounts count.
CalculBudget CalculerBudget(const QByteArray &bloc, int opération, int moisCumul);

// The grid's texts for an operation: column headers 1 to 6, the totals
// period, the widths that change, the column the month buttons stand under.
struct PrésentationBudget {
  std::array<QByteArray, 7> entêtes;  // index 1 to 6
  QByteArray périodeTotaux;
  std::array<int, 7> largeurs;        // design twips of columns 0 to 6
  int colonneBoutonsMois = 0;         // 0: no month buttons
};
// mois 0 to 12 (0 in the yearly operations), année the four-digit year.
PrésentationBudget PrésenterBudget(int opération, int mois, const QByteArray &année);
// The cells of a grid row: columns 2 to 6 as shown (empty when hidden).
std::array<QByteArray, 7> CellulesLigneBudget(const QByteArray &bloc, int opération, int mois,
                                              const TableValeursBudget &valeurs, int s);
// Totals grid: rows 1 to 3, columns 2 to 4 as shown.
std::array<std::array<QByteArray, 5>, 4> TotauxBudget(const TableValeursBudget &valeurs, int opération);

// "Janv." ... "Déc." (1 to 12).
QByteArray AbrégéMois(int mois);

// ---- The store ---------------------------------------------------------------

// The ".BUD" section of the data file: the year blocks are BlocsRevenus() 0
// to 2 while état().SectionChargée is 3.
struct ÉtatBudget {
  bool BudgetModifié = false;
};
ÉtatBudget &magasinBudget();

void LireBudget();
// Writes only while the budget is the loaded section (état().SectionChargée 3).
void EnregistrerBudget();
// Default revenue and expense items into BlocsRevenus()[index], for index 0
// to 2 and a block longer than 26999 characters; else nothing.
void CatégoriesBudget(int index);
// The same on one block text (longer than 26999 characters).
void CatégoriesBudget(QByteArray &bloc);
// Fills the store's entry of the core's list.
void inscrireMagasinBudget();

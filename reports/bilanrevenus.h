#pragma once
// The revenue report without its window: what the portfolio earned in one
// year within a period of it, from the revenue year lines. The builder returns
// the grid rows (cell texts, looks, markers), the group sums, the total labels
// and the note; a screen only copies them into its grid. The deletions from
// the report (a row, a group, a whole year) write the revenue file at once.
#include <QByteArray>
#include <QList>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "portfolio/placement.h"

inline constexpr int NbColonnesRevenus = 12;       // 0 to 10 shown, 11 the marker
inline constexpr int ColonneMarqueurRevenus = 11;

// Header titles and design widths (twips, before scaling) of the columns.
const std::array<QByteArray, NbColonnesRevenus> &TitresColonnesRevenus();
const std::array<int, NbColonnesRevenus> &LargeursDessinRevenus();

enum class AspectRevenus : quint8 {
  Normal,
  Gras,        // group name
  Rouge,       // sub-group name
  TotalBleu,   // a group total: bold, blue
};

enum class GenreRangéeRevenus : quint8 { Groupe, SousGroupe, Fiche, Séparation, Titre };

struct RangéeRevenus {
  GenreRangéeRevenus genre = GenreRangéeRevenus::Fiche;
  std::array<QByteArray, NbColonnesRevenus> cellules;  // 11: "1", "2" or " <position>"
  std::array<AspectRevenus, NbColonnesRevenus> aspects{};
  bool ombrée = false;  // every other row, from the first: columns 1 to 11 shaded
  int groupe = -1;      // index into BilanRevenus::groupes (-1 per title)
  // A listed record: its start position in the year line (0 otherwise).
  int position = 0;
};

// The sums of one group. Unset sums show nothing.
struct SommesRevenus {
  QByteArray nom;         // trimmed account name or type name
  int rangée = -1;        // its grid row (1-based) once sorted, -1 when not shown
  std::optional<double> Gain, Dividendes, Intérêts, Coût, CapitalAnnuel;
  double Autres = 0, RendementPondéré = 0;
  int dernierType = TypeActions;
  int tri = 0;            // the type number, or the account's rank
  // Start positions of the group's records listed within the period, also in
  // the abridged view, where the grid shows no record row.
  std::vector<int> positions;
};

struct OptionsBilanRevenus {
  QByteArray année;             // "yyyy"
  QByteArray début, fin;        // the period, "yyyy-mm-dd"; its year becomes année
  bool parType = false;         // grouped by investment type, else by account
  bool abrégé = false;          // group rows only
  bool parTitre = false;        // per-title mode: the sales of each share or fund title
  bool annéeEntière = false;    // the whole year, sums only (no rows): every record of
                                // the year line counts and no amount is cut to a width
  QByteArray dateDuJour;        // "yyyy-mm-dd": later interest is still to receive
};

struct BilanRevenus {
  QByteArray année, début, fin;             // the period built
  bool ligneTrouvée = false;                 // the year has a line
  QByteArray titre;                          // the title bar
  std::vector<RangéeRevenus> rangées;        // grid rows 1 to n
  std::vector<SommesRevenus> groupes;
  std::array<QByteArray, 6> étiquettes;      // the total labels 0 to 5
  QByteArray note;                           // "" hidden
  bool noteCentrée = true;                   // else at the left
  double gain = 0, intérêts = 0, dividendes = 0, autres = 0;
  double coût = 0, capitalAnnuel = 0, rendementPondéré = 0;
};

// The amount text (already formatted) for a cell of that width: a longer text
// is cut before its decimal separator. valeur is the cell's text read back.
void PlacerValeur(QByteArray &texte, int largeur, double &valeur);

// The report of one year from the year lines (entries 0 to 24 searched).
BilanRevenus ConstruireBilanRevenus(std::span<const QByteArray> lignes, const OptionsBilanRevenus &o);
// The options of the report on show: the period, grouping and modes of the
// program's state and settings, today's date; parTitre: totals by title.
OptionsBilanRevenus OptionsBilanRevenusCourantes(const QByteArray &année, bool parTitre = false);
// The report of that year from the data file's lines with the current
// options; the chosen year and the period's year become it.
BilanRevenus ConstruireBilanRevenus(const QByteArray &année, bool parTitre = false);

// ---- Year list and period --------------------------------------------------------

struct AnnéesRevenus {
  QList<QByteArray> années;  // sorted, for the year box
  QByteArray choisie;        // "" when none
};
// The years of entries 0 to 16 above 1980; the chosen year when it is among
// them, else the last one not after the current year.
AnnéesRevenus ListeAnnéesRevenus(std::span<const QByteArray> lignes, const QByteArray &annéeChoisie,
                                 int annéeCourante);
AnnéesRevenus ListeAnnéesRevenus();

// A typed period bound: a valid date of the bound's own year replaces it;
// anything else keeps the bound.
QByteArray BornePériodeRevenus(const QByteArray &saisie, const QByteArray &borne);
// The period's bounds when they are unset: the current year's first and last day.
void PériodeRevenusParDéfaut(int annéeCourante);

// ---- Columns ---------------------------------------------------------------------

// Ten "1"/"0" for the checked boxes of the column panel; none checked gives all.
QByteArray MasqueColonnesRevenus(const std::array<bool, 10> &cochées);
// Design widths of the columns for the mask (a "0" hides columns 1 to 10), the
// abridged view (columns 1 to 5, 8 and 10 hidden) and the per-title mode
// (columns 1, 5 and 7 to 10 hidden).
std::array<int, NbColonnesRevenus> LargeursBilanRevenus(const QByteArray &colonnes, bool abrégé, bool parTitre);
// The same from the settings, written into LargeursColonnes.
std::array<int, NbColonnesRevenus> LargeursBilanRevenus(bool parTitre = false);
// The first column 1 to 9 whose width is not 0, 0 when none.
int PremièreColonneRevenus(const std::array<int, NbColonnesRevenus> &largeurs);

// ---- Deletions -------------------------------------------------------------------

struct ChoixSuppressionRevenus {
  QByteArray optionAnnée;    // "Supprimer TOUT le bilan des revenus de yyyy."
  QByteArray optionRangées;  // "" when the row names nothing to delete
  int début = 0, fin = 0;    // the grid rows (1-based) it covers
};
// The deletion frame's options for the current grid row (1-based; 0 none).
ChoixSuppressionRevenus ChoisirSuppressionRevenus(const BilanRevenus &b, int rangée, bool parType);
// "Désirez-vous " + the option with a lower-case first letter and without its
// final period + "?".
QByteArray QuestionSuppressionRevenus(const QByteArray &option);
// The start positions of the records of grid rows début to fin, the group
// rows standing for their group's listed records.
std::vector<int> PositionsÀSupprimer(const BilanRevenus &b, int début, int fin);

// In memory: blanks the records at those positions of the year's line and
// closes it up; false when the year has no line.
bool RetirerFichesRevenus(std::span<QByteArray> lignes, const QByteArray &année, const std::vector<int> &positions);
// In memory: empties the year's line; false when it has none.
bool ViderAnnéeRevenus(std::span<QByteArray> lignes, const QByteArray &année);

// The same on the data file's lines, then the revenue file is written. When
// the write fails the user was told, the lines are put back as they were and
// the result is false.
bool SupprimerFichesBilanRevenus(const QByteArray &année, const std::vector<int> &positions);
bool SupprimerAnnéeBilanRevenus(const QByteArray &année);

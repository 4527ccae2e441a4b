#pragma once
// The asset report's model: every investment of the portfolio valued today
// by the report's own rules per type, one row each, grouped by account or by
// type, with the group sums, the portfolio totals and the six totals texts.
// The screen only copies the rows into its grid. Amounts are added as shown:
// each figure is formatted, cut before its decimals when wider than its cell,
// and read back.
#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

#include "portfolio/evaluation.h"
#include "portfolio/placement.h"

// A colour &HBBGGRR, or SansCouleur: the cell has no colour of its own.
inline constexpr int SansCouleur = -1;
inline constexpr int CouleurÉchu = 0x00FFFF;        // yellow
inline constexpr int CouleurBientôtÉchu = 0xC0FF00; // green-blue
inline constexpr int CouleurAlternée = 0xFFFFC0;    // odd rows
inline constexpr int CouleurSousGroupe = 0x0000FF;  // red text
inline constexpr int CouleurTotaux = 0xFF0000;      // blue text
inline constexpr int CouleurMarquée = 0xFFFF00;     // a clicked row

inline constexpr int ColonnesBilanActif = 12;
inline constexpr int NbGroupesActif = 33;

// SommesGroupe and TotauxActif: each sum unset until a row adds to it.
struct SommesActif {
  std::optional<double> Coût, Valeur, Dividendes, Intérêts, Gain, CapitalAnnuel;
  double RendementPondéré = 0;
  int LigneEntête = -1;     // grid row of the header, -1 none
  QByteArray TexteEntête;   // its key text
};
// An unset sum counts as 0.
inline double valeur(const std::optional<double> &s) { return s.value_or(0); }
void ajouter(std::optional<double> &s, double v);

enum class GenreLigne { Entête, SousGroupe, Placement, Fin };
enum class MarqueÉchéance { Aucune, Échu, BientôtÉchu };

struct LigneActif {
  GenreLigne genre = GenreLigne::Placement;
  // The 3-character key and the row's label (LignesClés).
  QByteArray clé;
  std::array<QByteArray, ColonnesBilanActif> cellules;
  std::array<bool, ColonnesBilanActif> gras{};
  std::array<int, ColonnesBilanActif> fond;    // background, SansCouleur by default
  std::array<int, ColonnesBilanActif> encre;   // text colour, SansCouleur: black
  MarqueÉchéance marque = MarqueÉchéance::Aucune;
  int groupe = -1;   // index into the group sums
  int fiche = -1;    // record index of an investment row
  int type = -1;
  LigneActif() {
    fond.fill(SansCouleur);
    encre.fill(SansCouleur);
  }
};

// What a row's valuation gives besides its cells.
struct ValeurLigne {
  bool évaluée = true;         // false: a required field was blank
  bool avecRendement = false;  // the row gets yield cells
  QByteArray texteSimple, texteAnnuel;
  double annuelPourcent = 0;   // the annual yield before it was bounded
  double capital = 0;          // what the weighted yield multiplies
  double rendement = 0;        // the bounded yield as a fraction
  bool bannière = false;       // soon due
};

// Today as the report sees it, and the days of warning before a maturity.
struct JourBilan {
  JourÉvaluation jour;
  int joursAvis = 21;
  // The charts' variant of the rules: amounts rounded through their text
  // without the cell cut, no yield bounded, no maturity marks, the index-linked
  // certificate's days counted to today or its index date.
  bool diagramme = false;
};
// The program's one today (JourDuJour and its calendar date) and the setting.
JourBilan jourBilan();

// The row's cells from the record, and what it adds to the group's sums. In
// re-valuation mode cost and yearly capital are not added (the caller turns
// the other amounts into changes).
ValeurLigne ÉvaluerLigne(const QByteArray &fiche, int type, const JourBilan &j, LigneActif &ligne,
                         SommesActif &sommes, bool réévaluation = false);
// Column 11 as the loading first writes it: today minus the number at 161.
QByteArray JoursDétenus(const QByteArray &fiche, const JourBilan &j);
// The yield cells (columns 9 and 10) of an investment row.
void PlacerRendements(LigneActif &ligne, const ValeurLigne &v);
// A yield cell read back as a percent; ">999" and "<-999" read as 999 and -999.
double RendementLu(const QByteArray &cellule);
// The cell-writing rule: text of the figure, cut before its decimals when
// longer than the limit; the amount read back.
double PlacerMontant(QByteArray &cellule, double figure, int décimales, int limite);

struct BilanActif {
  bool parType = false;
  bool abrégé = false;
  // Rows 1 .. n of the grid, sorted (and, abridged, only the group headers).
  QList<LigneActif> lignes;
  // Account codes in name order and their letters ("A" first).
  QByteArray ComptesTriés;
  QByteArray LettresComptes;
  std::array<SommesActif, NbGroupesActif> groupes;
  SommesActif totaux;
  // Label1(0) to (5).
  std::array<QByteArray, 6> libellés;
  bool bannière = false;
  JourBilan jour;

  QByteArray LignesClés(int rangée) const;  // grid row (1-based)
  int rangées() const { return static_cast<int>(lignes.size()); }
};

BilanActif ConstruireBilanActif(const Portefeuille &p, bool parType, bool abrégé, const JourBilan &j);

// An account of the report: its code and its 30-character stored name.
struct CompteBilan {
  char code;
  QByteArray nom;
};
// The accounts the report groups, in the order of their names in upper case
// (at most 25): a record of any other account code is left out of the report
// and of the asset charts.
QList<CompteBilan> ComptesBilanActif(const QByteArray &listeComptes);

// The header cells of a group (columns 2, 3, 7, 8, 10) from its sums.
void PlacerTotauxGroupe(LigneActif &entête, const SommesActif &s);
// The six totals texts.
std::array<QByteArray, 6> TextesTotaux(const SommesActif &t);

// The hand-over of a grid row: account code, type code and title.
struct TransfertBilan {
  QByteArray compte, type, titre;
};
TransfertBilan TransfertLigne(const BilanActif &b, int rangée);
// Account and type codes of a row's key letters (0 when the letter names none).
void CodesDeLaClé(const BilanActif &b, const QByteArray &clé, char &compte, char &type);

// The rows a printout of the group of `rangée` covers (1-based, inclusive).
void PlageGroupe(const BilanActif &b, int rangée, int &début, int &fin);
// The last row that shows something (0 when none).
int DernièreRangéePleine(const BilanActif &b);

// A typed price or index on the price cell (column 6) of a row.
struct RésultatCours {
  bool changé = false;     // something of the records or the sums changed
  bool relancer = false;   // a bill typed above 100: the editor shows "100", commit again
  int rangéeEntête = -1;   // the group header row rewritten
};
// cellule: the cell's text when the editor opened; tapé: the editor's text.
RésultatCours ValiderCoursActuel(BilanActif &b, Portefeuille &p, int rangée, const QByteArray &cellule,
                                 const QByteArray &tapé);

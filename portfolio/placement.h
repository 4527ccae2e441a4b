#pragma once
// Investment records of the portfolio (the .ACH file's records), kept in
// memory as Windows-1252 texts, and the helpers that keep them consistent.
// Positions are 1-based byte positions; every number stored in a record is
// read back leniently (blanks ignored).
#include "core/calcul.h"
#include "core/fichierdonnees.h"
#include "portfolio/fichierportefeuille.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cmath>
#include <functional>

// ---------------------------------------------------------------------------
// Investment types

// Type numbers (the code byte minus 48) of the thirteen investment types.
enum TypeNuméro : int {
  TypeActions = 0,
  TypeFondsCommuns = 1,
  TypeMarchéMonétaire = 2,
  TypeTauxFixe = 4,
  TypeTauxVariable = 5,
  TypeBoursier = 6,
  TypeObligation = 10,
  TypeCoupons = 11,
  TypeHypothécaire = 14,
  TypeBonsTrésor = 17,
  TypeFondsProtégé = 21,
  TypeDivers = 23,
  TypeEncaisse = 24,
};

// Families of types.
// Shares and funds (0 to 2): bought and sold by purchase tranches.
inline bool EstTitreÀTranches(int type) { return type >= TypeActions && type <= TypeMarchéMonétaire; }
// Shares and common funds (0, 1): a symbol and a quote line.
inline bool EstActionOuFondsCommun(int type) { return type == TypeActions || type == TypeFondsCommuns; }
// Funds counted in units rather than shares (1, 2).
inline bool EstEnParts(int type) { return type == TypeFondsCommuns || type == TypeMarchéMonétaire; }
// Every certificate (4 to 6): a capital, withdrawn rather than sold.
inline bool EstCertificat(int type) { return type >= TypeTauxFixe && type <= TypeBoursier; }
// Certificates with a rate (4, 5): fixed, or one a year; interest annual,
// monthly or at maturity.
inline bool EstCertificatÀTaux(int type) { return type == TypeTauxFixe || type == TypeTauxVariable; }
// Bonds with a coupon rate and a payment frequency (10, 14).
inline bool EstObligationÀTaux(int type) { return type == TypeObligation || type == TypeHypothécaire; }
// Certificates and bonds whose interest is booked when the data file opens
// (4, 5, 10, 14).
inline bool PorteIntérêts(int type) { return EstCertificatÀTaux(type) || EstObligationÀTaux(type); }
// Bonds with a symbol and a quoted price (10, 11).
inline bool EstObligationCotée(int type) { return type == TypeObligation || type == TypeCoupons; }
// Bought below their value at maturity (11, 17).
inline bool EstTitreÀEscompte(int type) { return type == TypeCoupons || type == TypeBonsTrésor; }
// Sold by face value (10, 11, 14, 17).
inline bool EstTitreÀValeurNominale(int type) { return EstObligationÀTaux(type) || EstTitreÀEscompte(type); }
// Sold from their current value (21, 23).
inline bool EstTitreÀValeurCourante(int type) { return type == TypeFondsProtégé || type == TypeDivers; }
// Maturity kept in the indexed-maturity field (6, 21).
inline bool AÉchéanceIndexée(int type) { return type == TypeBoursier || type == TypeFondsProtégé; }
// Priced by the quote update (0, 1, 10, 11).
inline bool EstCoté(int type) { return EstActionOuFondsCommun(type) || EstObligationCotée(type); }
// The core's yields know shares and common funds by their numbers.
static_assert(RendementSurUnMoisAuMoins(TypeActions) && RendementSurUnMoisAuMoins(TypeFondsCommuns) &&
              !RendementSurUnMoisAuMoins(TypeMarchéMonétaire));

// The 25 entries of the types table: a code byte followed by the name;
// entries 12 to 23 hold "Z" and name no type.
const std::array<QByteArray, NombreTypesPlacement> &TypesPlacement();
// The first byte of each entry, joined (25 bytes).
QByteArray CodesTypes();
// Type number of a type code (code byte - 48); -1 for an empty code.
int NuméroType(const QByteArray &code);
inline int NuméroType(char code) { return static_cast<unsigned char>(code) - 48; }
// Type number of a record (its second byte), -1 when it has none.
int TypeFiche(const QByteArray &fiche);
// Code byte of a type number ('0' + n).
inline char CodeType(int numéro) { return static_cast<char>(numéro + 48); }
// True for the thirteen numbers of the table.
bool TypeConnu(int numéro);
// The type's name (cp1252), empty when the number names no type.
QByteArray NomType(int numéro);

// ---------------------------------------------------------------------------
// Record layout

struct ChampFiche {
  int position;
  int largeur;
};

namespace Champs {
inline constexpr ChampFiche Compte{1, 1};
inline constexpr ChampFiche Type{2, 1};
inline constexpr ChampFiche Titre{3, 30};
inline constexpr ChampFiche Clé{1, 32};
inline constexpr ChampFiche Informations{33, 60};
inline constexpr ChampFiche Symbole{93, 11};
// Current price or index (0-2, 6, 10, 11, 14, 17), 4 decimals.
inline constexpr ChampFiche Cours{104, 9};
// Quantity (0-2), face value (10, 14), value at maturity (11, 17),
// current value (21, 23).
inline constexpr ChampFiche Quantité{113, 16};
// Cost of the tranches (0-2), purchase cost or capital, cash amount (24).
inline constexpr ChampFiche Coût{129, 16};
// Maturity of types 6 and 21.
inline constexpr ChampFiche ÉchéanceIndexée{145, 8};
// Amount of the tranches bought with reinvested dividends (0-2).
inline constexpr ChampFiche Réinvesti{145, 16};
// Settlement date (4-23) or, for 0-2, the mean purchase day number.
inline constexpr ChampFiche Règlement{161, 8};
// Maturity (4, 5, 10, 11, 14, 17); date of the current index (6) or value
// (21, 23); date of the last update of the cash (24).
inline constexpr ChampFiche Échéance{169, 8};
// "1" = interest paid at maturity (4, 5).
inline constexpr ChampFiche ModeIntérêts{177, 1};
// Unit price of the first tranche, rounded (0, 1).
inline constexpr ChampFiche PrixPremièreTranche{177, 8};
// Purchase index (6) or purchase price in percent of face (10, 11, 14, 17).
inline constexpr ChampFiche PrixAchat{177, 9};
inline constexpr ChampFiche Taux{186, 7};
inline constexpr ChampFiche Fréquence{193, 2};
inline constexpr ChampFiche Cible{195, 9};
inline constexpr ChampFiche DernièreInscription{287, 7};
inline constexpr ChampFiche ProchainIntérêt{294, 7};
// Both interest-booking fields, blanked together when key data change.
inline constexpr ChampFiche Inscriptions{287, 14};
}  // namespace Champs

inline constexpr int LongueurFiche = 300;
inline constexpr int LongueurTranche = 45;
inline constexpr int MaxTranches = 150;
inline constexpr int LongueurCaseTaux = 7;
inline constexpr int NbCasesTaux = 25;
// A type-5 record once its yearly rates are laid out (300 + 185 blanks).
inline constexpr int LongueurFicheTaux = 485;
// "Every interest booked" at 294.
inline constexpr const char *IntérêtsTousInscrits = "700001";

// The field's bytes (shorter at the end of a short record).
QByteArray Champ(const QByteArray &fiche, ChampFiche c);
// True when the field holds only blanks (or lies past the end).
bool ChampVide(const QByteArray &fiche, ChampFiche c);
// The field read as a number (lenient reading; blank gives 0).
double ChampNombre(const QByteArray &fiche, ChampFiche c);
// Writes the text left-justified, blank-padded or cut to the field.
void ÉcrireChamp(QByteArray &fiche, ChampFiche c, const QByteArray &texte);
// The same with `longueur` bytes at `texte`.
void ÉcrireOctetsChamp(QByteArray &fiche, ChampFiche c, const char *texte, int longueur);
void ViderChamp(QByteArray &fiche, ChampFiche c);
// Plain number of the value with its leading blank, into the field.
void ÉcrireNombre(QByteArray &fiche, ChampFiche c, double valeur);
// Plain number with the leading blank trimmed, into the field.
void ÉcrireNombreSansBlanc(QByteArray &fiche, ChampFiche c, double valeur);

// The maturity field of the record's type: 145 for types 6 and 21,
// 169 for the others.
ChampFiche ChampÉchéance(int type);

// A new record: 300 blanks with the key at position 1.
QByteArray NouvelleFiche(const QByteArray &clé);
// Key of a record (32 bytes: account code, type code, title padded to 30).
QByteArray CléFiche(const QByteArray &fiche);
QByteArray FaireClé(char compte, char type, const QByteArray &titre);

// ---------------------------------------------------------------------------
// Number and date forms

// Stored number from a typed amount: the separators of the user's notation
// become "." and a blank (the display text is made by the caller).
QByteArray NormaliserNombre(const QByteArray &texte, char séparateurDécimal, char séparateurMilliers);
// The stored form of a typed amount: shown with `décimales` decimals, then
// the user's separators turned into "." and a blank.
QByteArray NombreStocké(const QByteArray &saisie, int décimales);
// date8 of a typed "yyyy-mm-dd": characters 5 and 8 blanked, read as a number.
double Date8DeTirets(const QByteArray &date);
// The same as its eight digits ("2008-03-15" gives "20080315").
QByteArray TexteDate8(const QByteArray &date);
// A date8 value split into year, month and day.
inline void DécomposerDate8(double date8, int &année, int &mois, int &jour) {
  année = mois = jour = 0;
  // A damaged field may hold any number: only eight digits make a date.
  if (!std::isfinite(date8) || std::fabs(date8) >= 1e9) return;
  const qint64 n = static_cast<qint64>(Arrondi(date8));
  année = static_cast<int>(n / 10000);
  mois = static_cast<int>((n % 10000) / 100);
  jour = static_cast<int>(n % 100);
}
// Day number of a date8 field (DateEnJours), 0 when its month does not read.
int JourDuChamp(const QByteArray &fiche, ChampFiche c);
// The payment day of a month: 28 at most in February, 30 at most in April,
// June, September and November.
int JourPlafonné(int jour, int mois);

// ---------------------------------------------------------------------------
// Accounts list (CaseCompte: a code byte 161 + k and a name of 30)

inline constexpr int MaxComptes = 25;
inline constexpr int PremierCodeCompte = 161;

// Code of the named account (matched in cp1252 upper case), 0 when absent.
// The code is taken from the stored list.
int CodeCompte(const QByteArray &liste, const QByteArray &nom);
// The account's name, trimmed; empty when no entry holds the code.
QByteArray NomCompte(const QByteArray &liste, int code);
// The names of the list in its order, trimmed.
QList<QByteArray> NomsComptes(const QByteArray &liste);
// Adds an account and returns its code; 0 when the list is full (25 accounts).
// An existing name returns its code without adding.
int CréerCompte(QByteArray &liste, const QByteArray &nom);
bool ListeComptesPleine(const QByteArray &liste);

// ---------------------------------------------------------------------------
// Purchase tranches (types 0 to 2)

struct TrancheAchat {
  double date = 0;       // yyyymmdd as a number
  double montant = 0;
  double quantité = 0;
  double prix = 0;       // unit price
  int réinvesti = -1;    // 1 "Oui", 0 "Non", -1 not answered
};

// Field widths of the tranches (the grid's input lengths).
inline constexpr std::array<int, 5> LongueursTranche{10, 12, 12, 8, 3};

QByteArray CoderTranche(const TrancheAchat &t, const std::array<int, 5> &longueurs = LongueursTranche);
TrancheAchat LireTranche(const QByteArray &texte45);
// The tranches read from position 301 while the record is long enough and
// up to the first one dated 0.
QList<TrancheAchat> LireTranches(const QByteArray &fiche);

// ---------------------------------------------------------------------------
// Yearly rates of a type-5 record (slot k at 301 + 7 (k - 1), k = 1..25)

double TauxCase(const QByteArray &fiche, int k);
bool CaseTauxVide(const QByteArray &fiche, int k);
void ÉcrireCaseTaux(QByteArray &fiche, int k, double taux);
// Rate of certificate year k (0-based): slot k + 1, else the nearest earlier
// non-zero slot, slot 1 at the latest (0 when none holds a rate).
double TauxAnnée(const QByteArray &fiche, int année);

// ---------------------------------------------------------------------------
// Weekly quote points (PointCours: 6 bytes)

inline constexpr int LongueurPointCours = 6;
inline constexpr int MaxLigneCours = 936;

// Week of a date, 1 to 52 (29 February counts as 28).
int SemaineDe(int mois, int jour);
// A point from its year, week and price (integer part 0..32767, decimals 0..9999).
QByteArray CoderPointCours(int année, int semaine, int entiers, int décimales);
struct PointCours {
  int année = 0;
  int semaine = 0;
  double prix = 0;
};
PointCours LirePointCours(const QByteArray &point);
QList<PointCours> LireLigneCours(const QByteArray &ligne);

// Adds one quote to a quote line: see the portfolio's quote rules. The price
// text comes back with its first decimal separator turned into "." and its
// leading blanks removed. Returns false when nothing was recorded.
bool AjouterCours(QByteArray &ligne, const QByteArray &date, QByteArray &prix, char séparateurDécimal);

// ---------------------------------------------------------------------------
// The portfolio in memory

inline constexpr int NbFiches = 251;  // entries 0 to 250
using TableValeursTranches = std::array<std::array<double, 6>, 152>;

// The boxes of the purchase screen that ValiderPlacement copies into a share
// or fund record (texts as typed, cp1252).
struct ZonesAchat {
  QByteArray symbole;
  int longueurSymbole = 0;  // 0: nothing is written at 93
  QByteArray informations;
  QByteArray cours;
};

// The screen whose boxes hold the investment on show: the save takes from
// the purchase screen its grid and boxes, from the sale screen its grid.
enum class SaisiePlacement { Aucune, Achat, Vente };

struct Portefeuille {
  // Entries 0 to 250 hold the records, an empty text is a free slot; entry 251
  // always stays empty.
  std::array<QByteArray, 252> Placements;
  // The quote line of the record of the same index.
  std::array<QByteArray, 252> HistoriqueCours;
  QByteArray ListeComptes;
  // The investment on show (-1 none) and its type number. The changed flag
  // of the program's portfolio is magasinPortefeuille().PortefeuilleModifié.
  int PlacementCourant = -1;
  int TypePlacement = 0;
  // The purchase or sale screen is the open one (told by the screen change
  // through the portfolio store's surÉcran).
  SaisiePlacement Saisie = SaisiePlacement::Aucune;
  // The grid's work table of the screen on show, rows 0 to 151, columns 0 to 5:
  // tranches (1 date, 2 amount, 3 quantity, 4 unit price, 5 flag) or rates (1).
  TableValeursTranches TableValeurs{};
  // Input lengths of the grid's columns 1 to 5 (entry 0 unused); column 1 at
  // 0 means no grid is laid out.
  std::array<int, 6> LongueursSaisie{};
  // The investment as the purchase screen opened it: entry 0 its first 192
  // bytes, entries 1 to 150 its tranches.
  std::array<QByteArray, 151> TranchesInitiales;
  // Set by the purchase screen's save of the grid: the tranches of the rows
  // typed since the opening (their TranchesInitiales entry was blank), which
  // the purchase journal takes. Unset, the journal compares contents.
  bool TranchesMarquées = false;
  QList<QByteArray> TranchesÀJournaliser;
  // Installed by the purchase screen while it is open: reads its symbol,
  // information and price boxes for ValiderPlacement. Unset, nothing of a
  // share or fund record is overwritten.
  std::function<ZonesAchat()> ZonesÉcranAchat;
  // Installed by the purchase screen: asked before the save removes the
  // open investment for a missing value; false keeps the record as it is.
  std::function<bool()> RetraitPermis;
  // Set by the purchase screen while the save that follows the removal of
  // an investment runs: that save takes nothing of the grid or the journal.
  bool SuppressionEnCours = false;
};

Portefeuille &portefeuille();

// Empties the tables (records, quote lines, accounts, current investment).
void ViderPortefeuille(Portefeuille &p);
// Clears TableValeurs rows 0 to 151 (columns 0 to 4 to 0, column 5 to -1).
void ViderTableValeurs(Portefeuille &p);
// Index of the record with the key (cp1252 upper case), -1 when none.
int TrouverPlacement(const Portefeuille &p, const QByteArray &clé);
// First free slot of entries 0 to 250, -1 when none.
int CaseLibre(const Portefeuille &p);
// Empties the record at the index and moves every later record, with its
// quote line, up by one; entry 250 takes the always-empty entry 251.
void RetirerPlacement(Portefeuille &p, int index);

// The record helpers, on the record at PlacementCourant, as open on the
// screen `saisie` (nothing when none); type is the type number.
// `zones`: the purchase screen's boxes (nullptr: none to copy).
void ValiderPlacement(Portefeuille &p, SaisiePlacement saisie, int type, char séparateurDécimal,
                      char séparateurMilliers, const ZonesAchat *zones = nullptr);
void CopierGrille(Portefeuille &p, SaisiePlacement saisie, int type);
// The tranches of the grid's values (types 0 to 2) that CopierGrille keeps:
// the rows up to the first without a date, less the incomplete ones at the end.
int TranchesGardées(const Portefeuille &p);
void TasserTaux(Portefeuille &p);
// Same, on the program's portfolio, its Saisie and the settings.
void ValiderPlacement();
void CopierGrille();
void TasserTaux();
// AjouterCours on the quote line at the index of the program's portfolio.
void AjouterCours(const QByteArray &date, QByteArray &prix, int index);

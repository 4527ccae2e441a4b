#pragma once
// The data file: its six container files in the data folder, named after
// it (.ACH portfolio, .VEN revenue, .HIS purchase journal, .INV, .BUD, .EMP),
// the head of the portfolio file (password block, market line, accounts
// line) and its consistency check, and the creation of an empty data file.
// The portfolio's body, revenue and journal files and the booking of interest
// are the portfolio's (portfolio/fichierportefeuille.h): it plugs into
// servicesFichierDonnées() (core/magasins.h), and the routines below call it.
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

#include "core/magasins.h"

inline constexpr int LongueurBlocMotPasse = 528;
inline constexpr int LongueurLigneMarché = 50;
// Bytes of the portfolio file read for its head alone.
inline constexpr int LimiteEntête = 1500;
// The six files of a data file.
inline constexpr const char *ExtensionsFichierDonnées[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// Entry length of the accounts line (a code byte and a name of 30).
inline constexpr int LongueurCaseCompte = 31;

// What the portfolio file holds besides the records (the records, quote lines
// and accounts are the portfolio's, the count in état().NbTitres).
struct DonnéesFichier {
  QByteArray BlocMotPasse;      // line 1, 528 bytes
  // The template block with the consistency fields of the loaded accounts
  // line: equal to BlocMotPasse exactly when the file has no password.
  QByteArray BlocSansMotPasse;
  QByteArray LigneMarché;       // line 2, 50 bytes
};
DonnéesFichier &donnéesFichier();

// The 528-byte filler from which every data file's password block starts.
const QByteArray &ModèleBloc();

// The block with its two consistency fields for an accounts line: bytes 450-459
// the line's first 10 bytes, bytes 50-59 the first 10 of its last 31 (blank-padded).
QByteArray AvecChampsCohérence(QByteArray bloc, const QByteArray &listeComptes);
// True when both consistency fields of the block match the accounts line.
bool BlocCohérent(const QByteArray &bloc, const QByteArray &listeComptes);

// Rewrites line 1 of the open data file's portfolio file (.ACH) as bloc, with
// the consistency fields of the accounts line it holds; the rest stays as it
// is on disk, and the block in memory takes the new one. False, nothing
// changed, when the file does not read whole, its line 1 is not the block in
// memory, or the write fails.
bool RemplacerBlocMotPasse(const QByteArray &bloc);

// Creates an empty data file, only when none of its six files exists.
void CréerFichier();

// The password of a protected data file is asked after it is read and
// before the booking writes anything: the password module installs its check
// here (it may empty NomFichier when the user gives up; nothing is then
// booked). The data-file window calls OuvrirFichier and gets the same check.
void InstallerContrôleMotPasse(std::function<void()> contrôle);

// The check installed above (empty when none).
const std::function<void()> &contrôleMotPasseFichier();

// The year lines of the data file in memory (Blocs): the revenue file's
// lines while the portfolio is loaded, lines 0 to 2 the budget's year blocks
// while the budget is.
inline constexpr int NbLignesRevenus = 26;  // lines 0 to 25 in memory
using LignesRevenus = std::array<QByteArray, NbLignesRevenus>;
LignesRevenus &BlocsRevenus();

// ---------------------------------------------------------------------------
// The portfolio's routines, run through servicesFichierDonnées(); each does
// nothing while the portfolio is not plugged in.

// Opens the current data file (état().NomFichier): its portfolio, or only its
// head (Lecture::Entête), with the consistency check; then, when the date is
// confirmed, books the interest payments that fall due.
void OuvrirFichier(Lecture lecture = Lecture::Tout);
// Reads the purchase journal of the current data file.
void LireHistorique();
// What opening the current data file with its journal came to.
enum class IssueOuverture {
  Ouvert,  // the portfolio section and the purchase journal are read
  Absent,  // no portfolio file (ÉchecOuverture set): no journal read
  Fermé,   // damaged, unreadable or password refused: NomFichier emptied
};
// The whole portfolio section, then its purchase journal when it opened.
IssueOuverture OuvrirAvecHistorique();
// While it lives, the first OuvrirFichier and the first LireHistorique return
// at once while the same data file is still the loaded section: a screen
// change that has just read them for the screen it opens makes one, and that
// screen's load does not read them a second time.
class LectureFraîche {
 public:
  LectureFraîche();
  ~LectureFraîche();
  LectureFraîche(const LectureFraîche &) = delete;
  LectureFraîche &operator=(const LectureFraîche &) = delete;
};
// Forgets the investment on show.
void OublierPlacement();
// Type number of the investment on show (0 when none is plugged in).
int TypePlacementCourant();
// Entries of the portfolio's types table (TypesPlacement, portfolio/placement.h).
inline constexpr int NombreTypesPlacement = 25;

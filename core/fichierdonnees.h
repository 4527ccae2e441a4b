#pragma once
// The portfolio section of a data file: the portfolio file (.ACH: password
// block, market line, accounts line, then each investment and its quote
// line), the revenue file (.VEN: one year line a line) and the purchase
// journal (.HIS: one year block a line), all container files of the data
// folder named after the data file. Opening, checking, creating and saving
// them, and the booking of interest payments when a data file opens.
#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

struct Portefeuille;

inline constexpr int LongueurBlocMotPasse = 528;
inline constexpr int LongueurLigneMarché = 50;
// Bytes of the portfolio file read for its head alone.
inline constexpr int LimiteEntête = 1500;
// The six files of a data file.
inline constexpr const char *ExtensionsFichierDonnées[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// What the portfolio file holds besides the records (the records, quote lines
// and accounts are in portefeuille(), the count in état().NbTitres).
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

// Opens the current data file (état().NomFichier): its portfolio, or only its
// head when LectureEntête is set, with the consistency check; then, when the
// date is confirmed, books the interest payments that fall due.
void OuvrirFichier();
// Creates an empty data file, only when none of its six files exists.
void CréerFichier();
// Compacts, sorts and writes the revenue year lines.
void EnregistrerVentes();
// Reads the purchase journal into BlocsAchats().
void LireHistorique();
// Mode 0: journals the new purchases of the investment open on the purchase
// screen, then compacts and writes; any other mode only compacts and writes.
void EnregistrerHistorique(qint16 &mode);
// The portfolio step of the save of every changed store.
void EnregistrerPortefeuille();

// The password of a protected data file is asked after it is read and
// before the booking writes anything: the password module installs its check
// here (it may empty NomFichier when the user gives up; nothing is then
// booked). The data-file window calls OuvrirFichier and gets the same check.
void InstallerContrôleMotPasse(std::function<void()> contrôle);

// Books into the revenue lines every interest payment of the types 4, 5, 10
// and 14 that falls due up to 31 December of the third year after
// annéeCourante, moving each investment's interest days on. Records whose
// frequency or dates do not read are skipped. A payment already in the lines
// (the same record, left there by an earlier opening whose portfolio write
// failed) is not booked twice. Returns the number of payments met (booked
// now or found booked): the portfolio must then be saved.
int InscrireIntérêts(Portefeuille &p, int nbTitres, std::span<QByteArray> lignes, int annéeCourante);

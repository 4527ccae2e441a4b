#pragma once
// The purchase journal as the journal screen shows and edits it: the years
// on offer, the rows of one year with their sort keys, the correction and
// the deletions of purchases inside the year blocks (portfolio/achats.h), the
// print range and the landscape printout. No widget: the screen shows what
// these return and writes the journal after each change
// (EnregistrerHistorique with a non-zero mode).
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <span>
#include <vector>

class Imprimante;

inline constexpr int ColonnesJournal =
    9; // 0 to 7 shown, 8 the record's position
// Column widths (twips, before scaling) by purchase date; by title columns 0
// and 1 swap.
inline constexpr std::array<int, ColonnesJournal> LargeursJournal{
    1000, 2780, 1170, 1040, 900, 1000, 760, 460, 0};
std::array<int, ColonnesJournal> LargeursJournalPour(bool parTitre);
// The header row of the grid.
std::array<QByteArray, ColonnesJournal> EntêtesJournal(bool parTitre);

// The years of blocks 0 to 20 above 1980, ascending, and the year proposed:
// choisie when listed, else the last listed year not after annéeCourante
// (the first year when every year lies after it); empty when no year.
struct AnnéesAchats {
  QList<QByteArray> années;
  QByteArray proposée;
};
AnnéesAchats ListeAnnéesAchats(std::span<const QByteArray> blocs,
                               const QByteArray &choisie, int annéeCourante);
// Index among blocks 0 to 20 of the block whose first four bytes are the
// year; -1 when none.
int BlocAchatsDeLAnnée(std::span<const QByteArray> blocs,
                       const QByteArray &année);

// The comparison of the grid's sort and of the print range: Windows-1252
// upper case, byte by byte (< 0, 0, > 0).
int ComparerClés(const QByteArray &a, const QByteArray &b);

// One row of the grid: columns 0 to 8 as shown (column 0 is the sort column,
// the date "yyyy-mm-dd" or the trimmed title).
using RangéeAchat = std::array<QByteArray, ColonnesJournal>;
// The rows of one year block, sorted on their keys: by date the date as
// yyyymmdd, "A" and the first five bytes of the 30-byte title; by title the
// trimmed title, "A" and "mm-dd". Numbers formatted with their decimals
// (the user's separators), without them beyond their column's limit.
QList<RangéeAchat> RemplirHistoriqueAchats(const QByteArray &bloc,
                                           bool parTitre);
// The same rows without their texts: the records of the block (0, 1, ...)
// in the rows' order, and the text of one cell of a record's row.
std::vector<int> OrdreHistoriqueAchats(const QByteArray &bloc, bool parTitre);
QByteArray CelluleHistoriqueAchats(const QByteArray &bloc, int fiche,
                                   int colonne, bool parTitre);
// The type letter of a record's type code: 65 + the type number, "" outside
// "A" to "[".
QByteArray LettreType(const QByteArray &code);
// The name of the type of a letter "A" to "Z"; "" when it names none.
QByteArray NomTypeLettre(const QByteArray &lettre);

// The correction frame's seven boxes.
struct SaisieAchat {
  QByteArray titre, date, coût, quantité, cours, échéance, taux;
};
// The boxes of the record at position (1, 101, ...) of the block: the
// trimmed title and dates, the numbers formatted with all their decimals.
SaisieAchat SaisieDeFiche(const QByteArray &bloc, int position);
// A number box as typed into the stored form: the user's decimal separator
// becomes "." and the thousands separator a blank, cut or padded to largeur.
QByteArray NombreCorrigé(const QByteArray &saisie, int largeur);
// A title marked by Ctrl with a mouse button down: byte 158 put before it,
// unless it starts with byte 158 or 128 already.
QByteArray MarquerTitre(const QByteArray &titre);

// Check of a purchase date box: normalised by VérifierDate; false (refused)
// when invalid or after annéeCourante.
bool VérifierDateAchat(const QByteArray &saisie, QByteArray &normalisée,
                       int annéeCourante);

struct RésultatCorrection {
  bool accepté = false;
  QString message;      // why it was refused
  bool déplacé = false; // the purchase moved to the block of its new year
};
// Writes the boxes into the record at position of block bloc. A purchase
// whose year changes goes to the block of that year (or the first empty
// block). Refused, the blocks untouched: an unreadable date or one after
// annéeCourante, a year before 1981, no free block, or a new year the
// journal could not keep without dropping its oldest year.
RésultatCorrection CorrigerAchat(std::span<QByteArray> blocs, int bloc,
                                 int position, const SaisieAchat &s,
                                 int annéeCourante);
// Takes the record at position out of the block (the records left entirely
// blank go too); false when there is none there.
bool SupprimerAchat(QByteArray &bloc, int position);

// The question of the delete frame for an option's caption.
QString QuestionSuppressionAchats(const QString &légende);
// The delete options' captions.
QString LégendeSuppressionAnnée(const QByteArray &année);
QString LégendeSuppressionTitre(const QByteArray &titre,
                                const QByteArray &date);

// A print bound by date: normalised, or défaut when invalid, empty or of
// another year than défaut's.
QByteArray BorneDateImpression(const QByteArray &saisie,
                               const QByteArray &défaut);
// Rows premier to dernier (0-based in clés) whose keys lie between the
// bounds in upper case; false when either end is missing.
bool PlageImpression(const QList<QByteArray> &clés,
                     const QByteArray &borneBasse, const QByteArray &borneHaute,
                     int &premier, int &dernier);

struct RangéeImprimée {
  RangéeAchat cellules;
  std::array<bool, ColonnesJournal> gras{};
};
// The landscape printout of the year: the heading, the header row and the
// rows on every page, a line after every third row, page numbers from page 2.
// Column widths from LargeursColonnes 0 to 7. False when the printer failed.
bool ImprimerJournalAchats(Imprimante &p, const QByteArray &année,
                           bool parTitre, const RangéeImprimée &entête,
                           const QList<RangéeImprimée> &rangées);

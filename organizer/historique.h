#pragma once
// The agenda history's model: the periods, the rows of a period (the
// occurrences of every event, their sort key and column texts), the title
// and the deletions. Texts are Windows-1252; today is passed in.
#include <QByteArray>
#include <QDate>
#include <QList>

#include <array>
#include <utility>
#include <vector>

// The end mark of "every event": above every date.
inline constexpr const char *FinTousÉvénements = "9999-88-88";

// The Sunday of the week of jour.
QDate DébutSemaine(const QDate &jour);
// The period panel's start: the typed date checked (years from 1900), its day
// lowered until the month has it; débutCourant when it is invalid or empty.
QByteArray DébutPériode(const QByteArray &saisie, const QByteArray &débutCourant);
// The end for option 0 a day, 1 a week, 2 a month, 3 a year, 4 every event.
QByteArray FinPériode(const QByteArray &début, int option);

// "5 mars 2024" from "2024-03-05" (the core's month names); "" for no date.
QByteArray DateEnMots(const QByteArray &date);

// Column texts of a record.
QByteArray TexteAffichageHistorique(const QByteArray &texte, int p);
QByteArray TexteRépétitionHistorique(char répétition);

struct LigneHistorique {
  QByteArray clé;          // "a" + date + the first 10 characters of the description
  QByteArray date;         // "yyyy-mm-dd"
  QByteArray description;  // trimmed
  QByteArray affichage, répétition;
  int position = 0;  // of the record in the text
};
// The rows of the period, sorted by date then the description's start; the
// latest occurrence date met (in or out of the period) is raised in dernière.
QList<LigneHistorique> ConstruireHistorique(const QByteArray &texte, const QByteArray &début, const QByteArray &fin,
                                            const QDate &aujourdhui, QByteArray &dernière);
// The same rows without their texts: every occurrence of every event in
// the rows' order, its date and its record (and the description's start
// the order reads); a period's rows are the run of them between its
// bounds (first and past-the-end indices); the text of a row's column 0
// (the date) to 4 (" " and the record's position).
struct OccurrenceHistorique {
  std::array<char, 10> date;
  std::array<char, 10> début;
  int longueurDébut = 0;
  int position = 0;
};
std::vector<OccurrenceHistorique> OccurrencesÉvénements(const QByteArray &texte, const QDate &aujourdhui);
std::pair<qsizetype, qsizetype> PériodeOccurrences(const std::vector<OccurrenceHistorique> &occurrences,
                                                   const QByteArray &début, const QByteArray &fin);
QByteArray TexteOccurrenceHistorique(const QByteArray &texte, const OccurrenceHistorique &o, int colonne);
// " Historique de l'agenda et du mémento", with " (du … au …)" when rows show.
QByteArray TitreHistorique(const QByteArray &début, const QByteArray &fin, bool avecLignes);

// The event's short text in the delete question: up to and including the
// first blank from the 30th character on when it comes before the 46th,
// else its first 45 characters.
QByteArray TexteCourtHistorique(const QByteArray &description);
// Caption of the option "only this event", and the question of a caption.
QByteArray LégendeSupprimerUn(const QByteArray &description);
QByteArray QuestionSuppression(const QByteArray &légende);
// Deletes the records of the rows: each becomes a free slot; a single row's
// record is then cut out of the text.
void SupprimerLignes(QByteArray &texte, const QList<int> &positions);

class Imprimante;
// A printed cell on at most two lines: a text of 5 characters or more wider
// than the column is cut after the last blank, at the 5th character or
// later, that lets the first part fit (with no such blank, after the most
// characters that fit); both parts trimmed, the second whatever its width.
QList<QByteArray> CouperCelluleHistorique(const Imprimante &p, const QByteArray &texte, double largeur);
// One printed row: the date and the description.
struct LigneImpriméeHistorique {
  QByteArray date, description;
};
// The printout of the rows shown, in portrait: the title and the header row
// on every page, a rule under each row, page numbers from page 2. False when
// it could not be printed (the user was told).
bool ImprimerHistorique(Imprimante &p, const QByteArray &titre, const QList<LigneImpriméeHistorique> &lignes);

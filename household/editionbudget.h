#pragma once
// The editing rules of the budget editor, without its window: the amount a
// user types into the grid and how each operation stores it, the repeat of
// an amount over the dates of a year, the month calendar, the reordering and
// removal of items on tiles, and the questions these steps ask.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>

#include "household/budget.h"

// ---- Typed amounts ----------------------------------------------------------------

struct MontantVérifié {
  QByteArray forme;      // the display form in the user's notation ("" for zero)
  QByteArray normalisé;  // the same with "." for the decimal separator and blanks for the thousands
  double valeur = 0;     // the value of the normalised text (0 when it does not read)
};
// The typed text rounded to cents and grouped as FormatNombre does, its
// decimals dropped beyond 10 characters.
MontantVérifié VérifieMontant(const QByteArray &saisie);

// A key typed into an amount (cp1252 code) with the characters just before
// and just after the caret (0 when none): the code to insert, 0 to refuse.
// Codes below 30 pass; then only "-", the digits, ",", "." and the blank; a
// "." or "," next to another is refused; with the blank as thousands
// separator a "." or "," becomes the decimal separator.
int FiltrerToucheMontant(int code, int avant, int après);
// In the notations whose separators are the point and the comma: when the
// last decimal separator stands before the last thousands separator, the two
// are exchanged (a text typed in the other notation is put right).
QByteArray CorrigerSéparateurs(const QByteArray &texte);

// A value rounded as the display rounds it: cents from the first four
// decimals, half to even, none beyond 10 characters; read back.
double ArrondiAffiché(double valeur);
// The refusal of an amount that its 10-character field cannot hold.
QString MessageMontantTropGrand(const QByteArray &forme);

struct RésultatSaisie {
  bool accepté = true;
  QString message;
};
// Commits an amount typed into column 2 of slot s for an operation and its
// month: the real operations add it to the month (clamped at 0), the monthly
// planned ones replace the month, the yearly ones spread it (a twelfth in
// January to November, the rest in December). A result that does not fit
// its field is refused and the block keeps its amounts.
RésultatSaisie AppliquerMontantSaisi(QByteArray &bloc, int début, int s, int opération, int mois,
                                     const QByteArray &saisie);

// "Désirez-vous supprimer l'item\r\n« nom » ?"
QString QuestionSuppressionItem(const QByteArray &nom);

// ---- Repeat panel --------------------------------------------------------------------

enum class Fréquence { Semaine = 0, DeuxSemaines = 1, Mois = 2 };
// The kind words of an operation: "revenus réels", "revenus prévus",
// "dépenses réelles", "dépenses prévues".
QByteArray MotsGenre(int opération);
// A date field "mm-dd": a month 1 to 12 before a "-" and a day 1 to 31 in the
// two characters after it give "mm-dd", a day the month lacks in that year
// lowered until it exists; anything else gives défaut.
QByteArray DateRépétition(const QByteArray &saisie, const QByteArray &défaut, int année);
// The dates from the first to the last of the year, stepping cumulatively;
// none when the first is after the last or a date does not read.
QList<QDate> OccurrencesRépétition(int année, const QByteArray &premier, const QByteArray &dernier, Fréquence f);
// "n fois x = total".
QByteArray TexteCompteRépétition(int nombre, const QByteArray &montant);
// Adds the amount (typed, in the user's notation) to the month of every
// date, in the real fields or the planned ones; each result clamped at 0 and
// rounded as shown. A result that does not fit its field refuses the whole
// repetition, and nothing is changed.
RésultatSaisie AppliquerRépétition(QByteArray &bloc, int début, int s, bool réel, const QList<QDate> &dates,
                                   const QByteArray &montant);

// Calendar: weekday of the 1st (0 Sunday) and days of the month in the year.
int PremierJourCalendrier(int année, int mois);
int JoursCalendrier(int année, int mois);

// ---- Recreate panel ------------------------------------------------------------------

// The question of "Appliquer": choix 0 and 1 copy from autreAnnée, 2 the
// default items, 3 nothing.
QString QuestionRecréation(const QByteArray &année, int choix, const QByteArray &autreAnnée);

// ---- Move and delete panel -----------------------------------------------------------

// The positions in the block of the slots that show as tiles (letters "A" to
// "r"), after the list is sorted; the n-th tile has the code 65 + n.
QList<int> PositionsCarreaux(QByteArray &bloc, int début);
// Place of the i-th tile (from 1) in the panel, design twips: columns of 14.
QPoint PlaceCarreau(int i);
// The chosen tile moves onto the clicked one: before it when it came from
// after it, after it when it came from before.
void DéplacerCarreau(QByteArray &ordre, char choisi, char cible);
// "Désirez-vous supprimer l'item enlevé?" / "... les 2 items enlevés?"
QString QuestionSuppressionCarreaux(int nombre);
// The removed tiles' slots become 270 blanks with "s"; the i-th tile of the
// order gives its slot the letter Chr(64 + i). positions[c - 65] is the
// position of tile c.
void AppliquerCarreaux(QByteArray &bloc, const QByteArray &ordre, const QByteArray &enlevés,
                       const QList<int> &positions);

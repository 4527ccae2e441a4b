#pragma once
// Calculation, date and number helpers shared by every screen. Texts are
// Windows-1252 bytes; amounts are shown with the separators of the settings
// (paramètres().SéparateurDécimal / SéparateurMilliers).
#include <QByteArray>
#include <QDate>
#include <array>

// Days before each month, entries 1 to 13 (entry 13 = 365); entry 0 unused.
inline constexpr std::array<int, 14> JoursCumulés = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Length of each month, entries 1 to 12 (February always 28); entry 0 unused.
inline constexpr std::array<int, 13> JoursMois = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// French month name, 1 to 12 ("Janvier" ... "Décembre"); empty outside.
QByteArray NomMois(int mois);

// --- Today ------------------------------------------------------------------
// Today is the system date unless a test (or a tool) fixes it.
QDate aujourdhui();
// An invalid date goes back to the system date. Recomputes the values below.
void fixerAujourdhui(const QDate &date);
// Takes today again (the start-up calls it); JourDuJour, DateDuJour and
// DateLimite keep their value until the next call.
void calculerDatesDuJour();
// 365 × year + days before the month + day, 29 February counted as 28.
qint32 JourDuJour();
// Today as "yyyy-mm-dd".
QByteArray DateDuJour();
// The date of day number JourDuJour + 25 as "yyyy-mm-dd" (365-day years).
QByteArray DateLimite();
// Day number of a calendar date, 29 February counted as 28.
qint32 NuméroJour(int année, int mois, int jour);

// --- Numbers ----------------------------------------------------------------
// Lenient reading of a stored number: blanks (and tabs, line feeds) are
// ignored wherever they stand; an optional sign, digits, an optional "." with
// digits and an optional exponent (E or D and a signed integer) are read;
// reading stops at the first other character; 0 when there is no number (or
// when it overflows).
double LireNombre(QByteArrayView texte);
// The same reading of Mid(s, position, longueur), in place.
double LireNombreÀ(const QByteArray &s, int position, int longueur);
// Plain number text: a blank in front of values >= 0, "-" otherwise; no "0"
// before the point (" .5", "-.25"); at most 15 significant digits; the
// exponent form ("1E-05", " 1.5E+15") below 0.0001 and from 10^15 in size.
QByteArray TexteNombre(double valeur);
// Rounded to an integer, halves to even.
double Arrondi(double valeur);

// A typed amount: ">" and "%" and the thousands separator are dropped, the
// decimal separator becomes "."; then the lenient reading.
double ValeurSaisie(const QByteArray &saisie);

// A number for display, at most 14 characters. estNombre: the text is a
// number text (its "." becomes the decimal separator; values below 0.1 in
// size are first rounded to 4 decimals); otherwise it is already in the
// user's notation. décimales 2 rounds the first four decimals half to even,
// with carry; any other count cuts (0 leaves the separator alone at the end).
// Zero shows as the empty text; at most two thousands separators.
QByteArray FormatNombre(const QByteArray &texte, int décimales, bool estNombre);
inline QByteArray FormatNombre(double valeur, int décimales) {
  return FormatNombre(TexteNombre(valeur), décimales, true);
}

// --- Interest and yields ---------------------------------------------------------
// Simple interest up to 365 days, compound beyond.
double CalculIntérêts(double jours, double capital, double tauxPourcent);
// Simple interest, unless the mode is "1" (paid at maturity) and the days exceed 370.
double CalculIntérêtsType(const QByteArray &mode, double capital, double tauxPourcent, double jours);
// Yearly yield of a gain on an amount. When the amount is 0 the text is empty
// and rendement keeps its value; days below 1 become 1 (written back).
void RendementAnnuel(double gain, double montant, double &jours, QByteArray &texte, double &rendementPourcent);
// Total and annualised yield of a gain on a cost over a number of days; shares
// and funds (typePlacement below 2) count at least 30 days. Gain and cost come
// back rounded to cents; annuel is a ratio; both texts "0" when nothing shows.
// A cost of 0 or less leaves the texts empty and annuel unchanged.
void CalculRendement(double &gain, double &coût, double jours, int typePlacement, QByteArray &texteTotal,
                     QByteArray &texteAnnuel, double &annuel);

// --- Dates ------------------------------------------------------------------
// Day number of a date yyyymmdd (the text's lenient reading): months 1 to 13
// are taken, day 29 of February counts as 28; any other month leaves jour
// unchanged (so does a "yyyy-mm-dd" text, which reads as the year alone).
void DateEnJours(const QByteArray &texte, qint32 &jour);
// The date of a day number; a multiple of 365 is 31 December of the year before.
void JoursEnDate(qint32 n, int &année, int &mois, int &jour);
// yyyymmdd rewritten as "yyyy-mm-dd".
QByteArray DateAvecTirets(const QByteArray &texte);
// A typed date checked and normalised into "yyyy-mm-dd" (a one-digit month or
// day is accepted; the day is not checked against the month). The lowest year
// is 1900, or 1000 on the souvenir screens (27 and 28). false is the error
// flag -1; normalisée then holds what was built before the failure.
bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée);
// The same with the lowest year given.
bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée, int annéeMinimale);

// The bytes up to the first zero byte; empty while a quote request runs.
QByteArray ChaîneAsciiz(const QByteArray &octets);

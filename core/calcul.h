#pragma once
// Calculation, date and number helpers shared by every screen. Texts are
// Windows-1252 bytes; amounts are shown with the separators of the settings
// (paramètres().SéparateurDécimal / SéparateurMilliers).
#include <QByteArray>
#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
inline qint32 NuméroJour(int année, int mois, int jour) {
  if (mois < 1 || mois > 13) return 0;
  if (mois == 2 && jour == 29) jour = 28;
  return 365 * année + JoursCumulés[mois] + jour;
}

// --- Numbers ----------------------------------------------------------------
// Lenient reading of a stored number: blanks (and tabs, line feeds) are
// ignored wherever they stand; an optional sign, digits, an optional "." with
// digits and an optional exponent (E or D and a signed integer) are read;
// reading stops at the first other character; 0 when there is no number (or
// when it overflows).
double LireNombre(QByteArrayView texte);
// The general reading of LireNombre: blanks wherever they stand, an exponent,
// what follows the number.
double LireNombreGénéral(QByteArrayView texte);
// LireNombre in line, for the passes over many fields: the field as written
// (blanks, a sign, up to 15 digits with or without a point, blanks) is read
// here, any other text by LireNombreGénéral. The digits' whole number and a
// power of ten are exact, so one division rounds as the general conversion.
inline double LireNombreEnLigne(QByteArrayView texte) {
  constexpr double puissancesDix[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char *c = texte.data(), *const bout = c + texte.size();
  while (c < bout && *c == ' ') ++c;
  const bool négatif = c < bout && *c == '-';
  if (c < bout && (*c == '-' || *c == '+')) ++c;
  quint64 v = 0;
  qsizetype chiffres = 0, décimales = 0;
  for (; c < bout && static_cast<unsigned char>(*c - '0') < 10; ++c, ++chiffres) v = v * 10 + static_cast<unsigned>(*c - '0');
  if (c < bout && *c == '.') {
    for (++c; c < bout && static_cast<unsigned char>(*c - '0') < 10; ++c, ++décimales)
      v = v * 10 + static_cast<unsigned>(*c - '0');
    chiffres += décimales;
  }
  // The blanks behind, eight at a time.
  for (quint64 huit; bout - c >= 8; c += 8) {
    std::memcpy(&huit, c, sizeof huit);
    if (huit != 0x2020202020202020ull) break;
  }
  while (c < bout && *c == ' ') ++c;
  if (c != bout || chiffres == 0 || chiffres > 15) return LireNombreGénéral(texte);
  double r = static_cast<double>(v);
  if (décimales > 0) r /= puissancesDix[décimales];
  return négatif ? -r : r;
}
// The same reading of Mid(s, position, longueur), in place.
inline double LireNombreÀ(const QByteArray &s, int position, int longueur) {
  if (position < 1) position = 1;
  if (position > s.size()) return 0;
  const qsizetype reste = s.size() - (position - 1);
  return LireNombreEnLigne(
      QByteArrayView(s.constData() + position - 1, longueur < 0 ? reste : std::min<qsizetype>(longueur, reste)));
}
// Plain number text: a blank in front of values >= 0, "-" otherwise; no "0"
// before the point (" .5", "-.25"); at most 15 significant digits; the
// exponent form ("1E-05", " 1.5E+15") below 0.0001 and from 10^15 in size.
QByteArray TexteNombre(double valeur);
// Rounded to an integer, halves to even.
inline double Arrondi(double valeur) {
  // A whole number is its own rounding, without the library's call.
  if (std::fabs(valeur) < 4503599627370496.0 && static_cast<double>(static_cast<qint64>(valeur)) == valeur)
    return valeur;
  return std::nearbyint(valeur);
}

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
// Shares and common funds (type numbers 0 and 1, portfolio/placement.h) and
// no type (-1) count at least 30 days in a yield.
constexpr bool RendementSurUnMoisAuMoins(int typePlacement) { return typePlacement < 2; }
// Total and annualised yield of a gain on a cost over a number of days; see
// RendementSurUnMoisAuMoins for the shortest duration. Gain and cost come
// back rounded to cents; annuel is a ratio; both texts "0" when nothing shows.
// A cost of 0 or less leaves the texts empty and annuel unchanged.
void CalculRendement(double &gain, double &coût, double jours, int typePlacement, QByteArray &texteTotal,
                     QByteArray &texteAnnuel, double &annuel);

// --- Dates ------------------------------------------------------------------
// Day number of a date yyyymmdd (the text's lenient reading): months 1 to 13
// are taken, day 29 of February counts as 28; any other month leaves jour
// unchanged (so does a "yyyy-mm-dd" text, which reads as the year alone).
void DateEnJours(QByteArrayView texte, qint32 &jour);
// The date of a day number; a multiple of 365 is 31 December of the year before.
void JoursEnDate(qint32 n, int &année, int &mois, int &jour);
// yyyymmdd rewritten as "yyyy-mm-dd".
QByteArray DateAvecTirets(const QByteArray &texte);
// A typed date checked and normalised into "yyyy-mm-dd" (a one-digit month or
// day is accepted; the day is not checked against the month). The lowest year
// is 1900 (the souvenir screens give 1000). false is the error flag -1;
// normalisée then holds what was built before the failure.
bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée);
// The same with the lowest year given.
bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée, int annéeMinimale);

// The bytes up to the first zero byte; empty while a quote request runs.
QByteArray ChaîneAsciiz(const QByteArray &octets);

#pragma once
// The quote-source configuration internet.txt (read once at start into
// AdressesInternet(), core/conventions.h), the forms of its fields, and the
// market line of a data file (market chosen, date of the last quote update).
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>

inline constexpr int ChampsParMarché = 26;
inline constexpr int MarchésMaximum = 20;
inline constexpr int LongueurChampMaximum = 1000;

// Fills AdressesInternet(): line k (from 0) is field k mod 26 of market
// k / 26 + 1, from its third character, at most 1000 characters, trailing
// blanks removed; lines after the 520th are ignored. Fields after a read
// failure stay empty. Returns the number of lines kept.
int LireAdressesInternet(QIODevice &source);
int LireAdressesInternet(const QString &chemin);
// Plugs the reader into the start-up, and the quote runs' busy state into
// the core (quotes/connexioncotes.h).
void brancherCotes();

// Field 0-25 of market 0-20 ("" outside).
QByteArray ChampMarché(int champ, int marché);

// x/y: x before the first "/", y the next 30 characters after it.
struct ChampXY {
  QByteArray x, y;
  bool barre = false;  // the field holds a "/"
};
ChampXY Scinder(const QByteArray &champ);

// Value marker "marker/end": the end is the character whose code is the
// number after "/" when above 0, else the text after "/"; without "/" it is "<".
struct MarqueurValeur {
  QByteArray marqueur, fin;
};
MarqueurValeur LireMarqueurValeur(const QByteArray &champ);

// Pauses "p1/p2" in seconds; an empty part or no "/" gives 5.
struct Pauses {
  int p1 = 5, p2 = 5;
};
Pauses LirePauses(const QByteArray &champ);

// History markers A (field 20) and D (field 21) are stored with the code of
// each character raised by this offset (see shipped/internet.txt).
inline constexpr int DécalageMarqueurs = 3;
QByteArray RetirerDécalage(const QByteArray &texte);

// The host of the quote service whose pass-2 symbols lose their first three
// characters (see shipped/internet.txt).
QByteArray HôteCoupeSymboles();
namespace configcotes_essai {
// Another host for the cut (tests: the fixture server); "" puts it back.
void fixerHôteCoupe(const QByteArray &hôte);
}  // namespace configcotes_essai

// Text of market 0's information: no market chosen yet.
QByteArray TexteMarchéNonChoisi();

// ---- Market line (line 2 of the portfolio file, 50 characters) --------------
// "janvier" .. "décembre" (Windows-1252).
const std::array<QByteArray, 12> &NomsMois();
// Market 1-20 of position 2; 0 when none or outside 1 to 20.
int MarchéDeLigne(const QByteArray &ligne);
// Position 2 = the character of code 48 + marché.
void ÉcrireMarché(QByteArray &ligne, int marché);
// A line whose length is not 50 becomes fifty "0".
QByteArray LigneMarchéValide(const QByteArray &ligne);
// The 18-character date "d month yyyy" of a "yyyy-mm-dd" date (a day outside
// 1-31 or a month outside 1-12 gives 1).
QByteArray DateMiseÀJour(const QByteArray &dateDuJour);
// Writes that date into positions 3-20; returns the line shown under the grid.
QByteArray DaterMiseÀJour(QByteArray &ligne, const QByteArray &dateDuJour);
// "La dernière mise à jour a eu lieu le " + date + ".", or "" when never updated.
QByteArray TexteDernièreMiseÀJour(const QByteArray &ligne);

/*
 * Fills the table of quote-source fields from a text file, one field a line and 26 lines a market,
 * and hands a field back by its number and market. Fields made of two parts are cut by Scinder, on
 * which the marker and pause readers build. The rest keeps the 50-character market line, where
 * position 2 codes the market and positions 3 to 20 hold the last update's date.
 */
#include "quotes/configcotes.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "platform/texte.h"
#include "quotes/connexioncotes.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {
QByteArray g_hôteCoupe;

// A lenient number of a configuration part, as a whole count of seconds or a code.
int entier(const QByteArray &texte) {
  const double v = LireNombre(texte);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}
}  // namespace

int LireAdressesInternet(QIODevice &source) {
  auto &t = AdressesInternet();
  int n = 0;
  while (n < ChampsParMarché * MarchésMaximum && !source.atEnd()) {
    // Two skipped characters, 1000 kept ones and a CR LF make 1004.
    QByteArray ligne = source.readLine(LongueurChampMaximum + 4);
    // An empty line still brings its line feed, so nothing read before the end means a failure;
    // going on would count fields never read.
    if (ligne.isEmpty() && !source.atEnd()) break;
    // The rest of a longer line is dropped.
    if (!ligne.endsWith('\n')) {
      char c = 0;
      while (source.getChar(&c) && c != '\n') {}
    }
    while (ligne.endsWith('\n') || ligne.endsWith('\r')) ligne.chop(1);
    // n = 27, the 28th line, is field 1 of market 2. Market 0 is not written here.
    t[n % ChampsParMarché][n / ChampsParMarché + 1] = RTrim(Mid(ligne, 3, LongueurChampMaximum));
    ++n;
  }
  return n;
}

int LireAdressesInternet(const QString &chemin) {
  QFile f(chemin);
  if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly)) return 0;
  return LireAdressesInternet(f);
}

void brancherCotes() {
  LecteurAdressesInternet() = [](const QString &chemin) { LireAdressesInternet(chemin); };
  brancherConnexionCotes();
}

QByteArray ChampMarché(int champ, int marché) {
  if (champ < 0 || champ >= ChampsParMarché || marché < 0 || marché > MarchésMaximum) return {};
  return AdressesInternet()[champ][marché];
}

ChampXY Scinder(const QByteArray &champ) {
  ChampXY r;
  // Positions count from 1: "12/34" has p = 3, x = "12" and y = "34". A second slash stays in y.
  const int p = InStr(champ, "/");
  if (p == 0) {
    r.x = champ;
    return r;
  }
  r.barre = true;
  r.x = Left(champ, p - 1);
  r.y = Mid(champ, p + 1, 30);
  return r;
}

MarqueurValeur LireMarqueurValeur(const QByteArray &champ) {
  const ChampXY xy = Scinder(champ);
  if (!xy.barre) return {champ, "<"};
  const int code = entier(xy.y);
  // "PRIX/60" ends at "<", the character of code 60.
  if (code > 0 && code < 256) return {xy.x, Chr(code)};
  return {xy.x, xy.y};
}

Pauses LirePauses(const QByteArray &champ) {
  Pauses p;
  const ChampXY xy = Scinder(champ);
  if (!xy.barre) return p;
  // "3/" gives 3 and 5, since an empty part keeps its default; a negative number becomes 0.
  if (!xy.x.isEmpty()) p.p1 = std::max(0, entier(xy.x));
  if (!xy.y.isEmpty()) p.p2 = std::max(0, entier(xy.y));
  return p;
}

QByteArray RetirerDécalage(const QByteArray &texte) {
  QByteArray r = texte;
  for (char &c : r) c = static_cast<char>(static_cast<unsigned char>(c) - DécalageMarqueurs);
  return r;
}

QByteArray HôteCoupeSymboles() {
  return g_hôteCoupe.isEmpty() ? QByteArrayLiteral("cotes-abregees.foyalis.example") : g_hôteCoupe;
}

namespace configcotes_essai {
void fixerHôteCoupe(const QByteArray &hôte) { g_hôteCoupe = hôte; }
}  // namespace configcotes_essai

QByteArray TexteMarchéNonChoisi() {
  return "Le pays o\xF9 les transactions ont lieu n'a pas \xE9t\xE9 choisi.//Pour le choisir, cliquer sur le bouton "
         "\xABModifier le pays du march\xE9\xBB.";
}

const std::array<QByteArray, 12> &NomsMois() {
  // The last name is split because a hexadecimal escape would take the following "c" as one more
  // digit.
  static const std::array<QByteArray, 12> n = {"janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
                                               "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\xE9" "cembre"};
  return n;
}

int MarchéDeLigne(const QByteArray &ligne) {
  // "1" is code 49, market 1; "D" is code 68, market 20.
  const int n = CodeÀ(ligne, 2) - 48;
  return n >= 1 && n <= MarchésMaximum ? n : 0;
}

void ÉcrireMarché(QByteArray &ligne, int marché) {
  if (ligne.size() < 2) ligne = LigneMarchéValide(ligne);
  ligne[1] = static_cast<char>(48 + std::clamp(marché, 0, MarchésMaximum));
}

QByteArray LigneMarchéValide(const QByteArray &ligne) {
  return ligne.size() == 50 ? ligne : QByteArray(50, '0');
}

QByteArray DateMiseÀJour(const QByteArray &dateDuJour) {
  int jour = entier(Mid(dateDuJour, 9, 2)), mois = entier(Mid(dateDuJour, 6, 2));
  if (jour < 1 || jour > 31) jour = 1;
  if (mois < 1 || mois > 12) mois = 1;
  // The longest text, such as "30 septembre 2024", has 17 characters and fits the 18 reserved.
  return LSet(QByteArray::number(jour) + ' ' + NomsMois()[mois - 1] + ' ' + Mid(dateDuJour, 1, 4), 18);
}

QByteArray DaterMiseÀJour(QByteArray &ligne, const QByteArray &dateDuJour) {
  // The length is put right first, so that positions 3 to 20 exist; a line of another length loses
  // its market here.
  ligne = LigneMarchéValide(ligne);
  MidSet(ligne, 3, 18, DateMiseÀJour(dateDuJour));
  return TexteDernièreMiseÀJour(ligne);
}

QByteArray TexteDernièreMiseÀJour(const QByteArray &ligne) {
  const QByteArray date = Mid(ligne, 3, 18);
  // Eighteen "0" are what LigneMarchéValide leaves in a new line: no update yet.
  if (date.size() < 18 || date == QByteArray(18, '0')) return {};
  return "La derni\xE8re mise \xE0 jour a eu lieu le " + Trim(date) + ".";
}

/*
 * Turns a line of packed weekly prices into a chart made of lines and texts. TracerGraphique first
 * has CollecterPoints decode the points, cut off what lies before a long gap and choose the width
 * of a week. CalculerÉchellePrix then fits the price axis to the lowest and highest price, and the
 * grid, year bands, months and curve are placed from these two scales. The caller's line is
 * shortened in the process, even when no drawing comes out.
 */
#include "quotes/graphiquecours.h"

#include "core/calcul.h"
#include "core/parametres.h"

#include <algorithm>
#include <cmath>

namespace {

// Six bytes make a point: year, week, two for the whole price and two for its ten-thousandths,
// each raised by 33; 6633 is 33 * 200 + 33. Codes 62, 43, 33, 45, 58, 33 give 2024, week 10 and 12
// + 5000 / 10000 = 12.5. The bytes are read unsigned because codes can pass 127.
PointGraphique LirePoint(const QByteArray &ligne, int i) {
  const auto c = [&](int k) { return static_cast<unsigned char>(ligne[i * 6 + k]); };
  const int année = c(0) - 33 + 1995;
  const int semaine = c(1) - 33;
  PointGraphique p;
  p.semaine = (année - 1) * 52 + semaine;
  p.prix = (c(2) * 200 + c(3) - 6633) + (c(4) * 200 + c(5) - 6633) / 10000.0;
  return p;
}

// Integer division of two rounded operands, truncated towards zero.
long long DivEntière(double a, double b) {
  const long long d = static_cast<long long>(Arrondi(b));
  if (d == 0) return 0;
  return static_cast<long long>(Arrondi(a)) / d;
}

// Two decimals; zero, which the number format leaves empty, shows "0,00".
QByteArray ÉtiquettePrix(double valeur) {
  if (valeur == 0) return "0" + QByteArray(1, paramètres().SéparateurDécimal) + "00";
  return FormatNombre(valeur, 2);
}

constexpr int AxeX = 770, AxeDroit = 9220, AxeHaut = 50, AxeBas = 2900;
// The divisions stop 300 below the box's top, so that the top line's label
// (its top 100 above it) stands under the axis title "Cours".
constexpr int HauteurPrix = 2600;
// A lone point stands this many weeks right of the price axis, in the
// middle of the time axis.
constexpr int SemainesAvantPointSeul = 26;
constexpr int BandeHaut = 3080, BandeBas = 3280;
// Weeks of each month; they add up to 52, the year length used by the week index.
constexpr int SemainesMois[12] = {4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5};

}  // namespace

CollecteGraphique CollecterPoints(QByteArray &ligne) {
  for (;;) {
    CollecteGraphique r;
    const int n = static_cast<int>(ligne.size()) / 6;
    bool coupé = false;
    // The newest point is at the end of the line; bytes after the last whole group of six are
    // ignored.
    for (int i = n - 1; i >= 0; --i) {
      const PointGraphique p = LirePoint(ligne, i);
      if (p.prix == 0) continue;
      r.min = std::min(r.min, p.prix);
      r.max = std::max(r.max, p.prix);
      r.points.append(p);
      if (r.points.size() < 2) continue;
      // The gap is measured between priced points, so a run of zero prices longer than 28 weeks
      // counts as a gap too.
      if (r.points[r.points.size() - 2].semaine - p.semaine > 28) {
        // Cutting the oldest point one at a time until this gap is gone
        // comes to cutting every point up to this one.
        ligne.remove(0, (i + 1) * 6);
        coupé = true;
        break;
      }
      if (r.points.first().semaine - p.semaine > 155) break;
    }
    // The limits and points gathered so far are dropped and the shorter line is read again; it has
    // lost at least one point, so the loop ends.
    if (coupé) continue;
    if (r.points.isEmpty()) return r;
    r.étendue = r.points.first().semaine - r.points.last().semaine;
    // The width follows the span so that the curve fills the axis, 8450 twips long: 51 weeks at
    // 160 take 8160, 103 at 80 take 8240 and 155 at 53 take 8215.
    r.échelleH = r.étendue > 103 ? 53 : r.étendue >= 52 ? 80 : 160;
    r.dessinable = static_cast<long long>(r.échelleH) * r.étendue <= 32000;
    return r;
  }
}

// Prices from 10 to 12 give haut = 12.6, a step of 1 and base = 5: eight divisions of 325 twips
// reach 13.
ÉchellePrix CalculerÉchellePrix(double min, double max) {
  ÉchellePrix é;
  const double haut = max * 1.05;
  const double bas = std::max(min * 0.95, 0.0);
  double pas = 2, autre = 4;
  // Each test overrides the one before, so the order from large to small matters. The second value
  // is the wider step, taken when seven of the first do not cover the range.
  if (haut <= 16) pas = 1, autre = 2;
  if (haut <= 8) pas = 0.5, autre = 1;
  if (haut <= 3) pas = 0.2, autre = 0.5;
  if (haut <= 1) pas = 0.1, autre = 0.2;
  if (pas < (haut - bas) / 7) pas = autre;
  const long long sixième = DivEntière(haut - bas, 6);
  if (pas < sixième) pas = static_cast<double>(sixième);
  double base = std::max(Arrondi(haut - 8 * pas), 0.0);
  long long divisions = 8;
  if (pas > 5) {
    // Large steps are rounded up to a multiple of f, and the base down to one. Prices from 80 to
    // 120 have a step of 8, so f = 5, base = 75, the step becomes 10 and five divisions reach 125.
    const int f = pas > 500 ? 500 : pas > 200 ? 200 : pas > 100 ? 100 : pas > 50 ? 50 : pas > 20 ? 20 : pas > 10 ? 10 : 5;
    base = static_cast<double>(f * DivEntière(min - (f - 1), f));
    while (base > min) base -= f;
    base = std::max(base, 0.0);
    pas = static_cast<double>(f * DivEntière(pas + f - 1, f));
    divisions = DivEntière(std::floor(haut - base), pas);
  }
  while (max > base + pas * static_cast<double>(divisions) && divisions < 8) ++divisions;
  while (max > base + pas * static_cast<double>(divisions) && min > base + pas) base += pas;
  while (base > min) base -= pas;
  // The loops above add divisions up to eight, then raise the base while the highest price is
  // outside and the lowest leaves room, and last bring the base down to the lowest price. That
  // descent can pass below 0.
  base = std::max(base, 0.0);
  é.base = base;
  é.pas = pas;
  // At least one division, as the height is divided by it.
  é.divisions = static_cast<int>(std::max(divisions, 1LL));
  é.hauteur = static_cast<int>(Arrondi(static_cast<double>(HauteurPrix) / é.divisions));
  return é;
}

int OrdonnéePrix(const ÉchellePrix &é, double prix) {
  // y grows downwards: on the scale for 10 to 12, a price of 12 is 7 * 325 = 2275 above the axis,
  // at 625.
  return AxeBas - static_cast<int>(Arrondi((prix - é.base) * é.hauteur / é.pas));
}

DessinGraphique TracerGraphique(QByteArray &ligne) {
  DessinGraphique d;
  if (ligne.size() < 6) return d;
  const CollecteGraphique c = CollecterPoints(ligne);
  if (c.points.isEmpty() || !c.dessinable) return d;
  d.vide = false;
  d.variation = "Le cours a vari\xE9" " entre " + FormatNombre(c.min, 4) + " et " + FormatNombre(c.max, 4) + ".";
  const ÉchellePrix é = CalculerÉchellePrix(c.min, c.max);
  const int b = c.échelleH;

  d.traits.append({AxeX, AxeHaut, AxeX, AxeBas, CouleurAxes, 2});
  d.traits.append({AxeX, AxeBas, AxeDroit, AxeBas, CouleurAxes, 2});
  d.textes.append({140, 0, "Cours", 0x000000, true, 0});
  d.textes.append({4400, 3300, "Ann\xE9" "es et mois", 0x000000, true, 0});

  for (int j = 0; j <= é.divisions; ++j) {
    const int y = AxeBas - j * é.hauteur;
    if (j >= 1) d.traits.append({AxeX, y, AxeDroit, y, CouleurGrille, 1});
    d.textes.append({760, y - (j == 0 ? 130 : 100), ÉtiquettePrix(é.base + é.pas * j), 0x000000, false, 1});
  }

  // The week at the price axis: the oldest point's, or some weeks before a
  // lone point, which the axis would hide. Its year and week (1 to 52).
  const int origine = c.points.last().semaine - (c.points.size() == 1 ? SemainesAvantPointSeul : 0);
  // Taking 1 off before dividing keeps week 52 in its own year.
  const int semaine0 = (origine - 1) % 52 + 1;
  int année = (origine - 1) / 52 + 1;
  // First week of the next year: an origin in week 10 at 160 a week gives 770 + 43 * 160 = 7650.
  const int u = AxeX + (53 - semaine0) * b;
  int gauche = AxeX, droite = std::min(u, AxeDroit), finAnnée = u;
  while (gauche < AxeDroit) {
    d.traits.append({gauche, BandeHaut, droite, BandeBas, CouleurBandes, 1, true});
    if (droite - gauche > 700)
      d.textes.append({gauche + (droite - gauche) / 2 - 150, 3090, QByteArray::number(année), CouleurAxes, false, 0});
    int restantes = 52;
    for (int m = 0; m < 12; ++m) {
      // restantes is the number of weeks from the month's start to the year's end, so months are
      // placed backwards from finAnnée. With 7650 above, April has 39 weeks left and starts at
      // 1410, while March falls at 610 and is skipped.
      const int x = finAnnée - b * restantes;
      restantes -= SemainesMois[m];
      if (x < 650 || x > 9200) continue;
      if (x > AxeX) d.traits.append({x, AxeHaut, x, m == 0 ? 3300 : AxeBas, CouleurGrille, 1});
      if (x < 9050)
        d.textes.append({x + SemainesMois[m] * b / 2 + 20, 2890, QByteArray(1, "JFMAMJJASOND"[m]), 0x000000, false, 2});
    }
    ++année;
    gauche = droite;
    finAnnée += 52 * b;
    droite = std::min(finAnnée, AxeDroit);
  }

  for (int i = static_cast<int>(c.points.size()) - 1; i >= 0; --i) {
    const PointGraphique &p = c.points[i];
    // Zero prices were passed over during collection; a negative one, from bytes below 33, ends
    // the curve.
    if (!(p.prix > 0)) break;
    const int x = AxeX + b * (p.semaine - origine), y = OrdonnéePrix(é, p.prix);
    // A lone point is drawn as a dot.
    if (c.points.size() == 1) d.traits.append({x, y, x, y, CouleurCourbe, 2});
    if (i == 0 || !(c.points[i - 1].prix > 0)) break;
    // Points are newest first, so i - 1 is the next one to the right.
    const PointGraphique &q = c.points[i - 1];
    d.traits.append({x, y, AxeX + b * (q.semaine - origine), OrdonnéePrix(é, q.prix), CouleurCourbe, 2});
  }
  return d;
}

/*
 * Picks type size, line height and spreading factor for a landscape table from the room its
 * columns leave, and turns a line count into a page-count text. The page counts set the
 * orientation before reading the printer's height, then leave the division to texteDesPages.
 * Overloads without a printer argument use imprimante().
 */
#include "core/miseenpage.h"

#include "core/etat.h"
#include "platform/imprimante.h"

#include <cmath>

namespace {

// Pages from the usable height u and the printout's height in twips; a page
// that is exactly full counts one more, as the print loops start a new page
// on reaching the bottom.
QByteArray texteDesPages(double u, int hauteurTotale) {
  if (u <= 0) return {};
  const int pages = static_cast<int>(hauteurTotale / static_cast<long long>(std::lround(u))) + 1;
  QByteArray t = " (" + QByteArray::number(pages) + '\xA0' + "page";
  if (pages > 1) t += 's';
  return t + ')';
}

}  // namespace

void MiseEnPage(Imprimante &p, int n, int &largeurTable, int &taillePolice, int &hauteurLigne, float &facteur) {
  p.setOrientation(vbPRORLandscape);
  // n is a last index, not a count. Out of range, the outputs stay untouched, and NombrePages then
  // returns an empty text because its h is still 0.
  if (n < 0 || n >= static_cast<int>(LargeursColonnes.size())) return;
  int w = 700 - 95;
  for (int i = 0; i <= n; ++i) w += LargeursColonnes[i];
  taillePolice = 8;
  hauteurLigne = 210;
  facteur = 1.05f;
  const double largeurPage = p.Width();
  // Each test is stricter than the last and overwrites its settings: on a page 16000 wide, w =
  // 10000 passes two, giving size 9, height 230, factor 1.3 and a table of 13000.
  if (w < largeurPage - 2840) {
    taillePolice = 9;
    facteur = 1.15f;
  }
  if (w < largeurPage - 4840) {
    hauteurLigne = 230;
    facteur = 1.3f;
  }
  if (w < largeurPage - 6840) {
    taillePolice = 10;
    hauteurLigne = 260;
    facteur = 1.5f;
  }
  if (w < largeurPage - 8140) facteur = 1.7f;
  // Single-precision product, rounded halves to even (the default rounding mode).
  const float étalée = static_cast<float>(w) * facteur;
  largeurTable = static_cast<int>(std::nearbyint(étalée));
}

void MiseEnPage(int n, int &largeurTable, int &taillePolice, int &hauteurLigne, float &facteur) {
  MiseEnPage(imprimante(), n, largeurTable, taillePolice, hauteurLigne, facteur);
}

QByteArray NombrePages(Imprimante &p, int n, int &lignes, int lignesEntête) {
  int largeur = 0, taille = 0, h = 0;
  float facteur = 0;
  MiseEnPage(p, n, largeur, taille, h, facteur);
  if (h <= 0) return {};
  const double u = p.Height() - 2.0 * h - 3000;
  lignes += lignesEntête;
  // From here lignes is a height: 30 lines plus 4 of heading at 230 make 7820, which with u = 7540
  // gives 2 pages.
  lignes *= h;
  return texteDesPages(u, lignes);
}

QByteArray NombrePages(int n, int &lignes, int lignesEntête) {
  return NombrePages(imprimante(), n, lignes, lignesEntête);
}

QByteArray NombrePagesPortrait(Imprimante &p, int hauteurLigne, int &lignes) {
  p.setOrientation(vbPRORPortrait);
  const double u = p.Height() - 2.0 * hauteurLigne - 3000;
  lignes *= hauteurLigne;
  return texteDesPages(u, lignes);
}

QByteArray NombrePagesPortrait(int hauteurLigne, int &lignes) {
  return NombrePagesPortrait(imprimante(), hauteurLigne, lignes);
}

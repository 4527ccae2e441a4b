#pragma once
// Layout of the table printouts: font size, line height and column spread of
// a landscape table, and the page count shown before printing. Units are
// twips of the printer.
#include <QByteArray>

#include <array>

class Imprimante;

// Column widths (twips, before scaling) of the grid on show, set by each
// grid screen's column layout.
inline std::array<int, 15> LargeursColonnes{};

// Sets the printer to landscape and lays out columns 0 to n of
// LargeursColonnes: table width (spread, rounded halves to even), font size
// in points, line height in twips and spreading factor.
void MiseEnPage(int n, int &largeurTable, int &taillePolice, int &hauteurLigne, float &facteur);
void MiseEnPage(Imprimante &p, int n, int &largeurTable, int &taillePolice, int &hauteurLigne, float &facteur);

// Page count of a landscape table of columns 0 to n: lines becomes its
// height in twips, with its lignesEntête heading lines (none on the purchase
// journal); returns " (k pages)" with a no-break space. Leaves the printer in
// landscape.
QByteArray NombrePages(int n, int &lignes, int lignesEntête = 4);
QByteArray NombrePages(Imprimante &p, int n, int &lignes, int lignesEntête = 4);
// The same for a portrait printout of line height h; leaves the printer in
// portrait.
QByteArray NombrePagesPortrait(int hauteurLigne, int &lignes);
QByteArray NombrePagesPortrait(Imprimante &p, int hauteurLigne, int &lignes);

#pragma once
// The weekly price chart of a quote line: the points kept, the trimming of
// old points, the scales, and the drawing as a list of lines and texts in
// twips (y downwards) that a painter widget scales by the screen factor.
#include <QByteArray>
#include <QList>

struct PointGraphique {
  double prix = 0;
  int semaine = 0;  // week index: (year - 1) * 52 + week
};

struct CollecteGraphique {
  QList<PointGraphique> points;  // newest first
  double min = 9999999, max = 0;
  int étendue = 0;     // week index of the newest point - of the oldest
  int échelleH = 0;    // twips per week
  bool dessinable = false;  // at least one point and a width the box holds
};

// Collects the points from the newest back. A point of price 0 is passed
// over. At a gap of more than 28 weeks the oldest point is cut off the line
// and the collection starts again, so that every point older than the newest
// such gap is gone; a point more than 155 weeks older than the newest is the
// last one kept.
CollecteGraphique CollecterPoints(QByteArray &ligneCours);

struct ÉchellePrix {
  double base = 0, pas = 0;
  int divisions = 8;
  int hauteur = 0;  // twips per division
};
ÉchellePrix CalculerÉchellePrix(double min, double max);
// Height of a price in the box (twips).
int OrdonnéePrix(const ÉchellePrix &é, double prix);

// What the chart draws, in twips before the screen factor.
struct TraitGraphique {
  int x1, y1, x2, y2;
  unsigned couleur;  // 0xRRGGBB
  int épaisseur;
  bool rectangle = false;  // outlined rectangle from (x1, y1) to (x2, y2)
};
struct TexteGraphique {
  int x, y;  // left and top; right end for alignement 1, centre for 2
  QByteArray texte;
  unsigned couleur;
  bool gras = false;
  int alignement = 0;  // 0 left, 1 right, 2 centred
};
struct DessinGraphique {
  QList<TraitGraphique> traits;
  QList<TexteGraphique> textes;
  QByteArray variation;  // "Le cours a varié entre ... et ...."; "" when nothing drawn
  bool vide = true;
};
inline constexpr unsigned CouleurAxes = 0x0000FF;
inline constexpr unsigned CouleurGrille = 0xC0C0C0;
inline constexpr unsigned CouleurBandes = 0x808080;
inline constexpr unsigned CouleurCourbe = 0x000000;

// The whole chart of a quote line (trimmed in place as CollecterPoints does):
// each line of the price scale with its label; a lone point in the middle
// of the time axis.
DessinGraphique TracerGraphique(QByteArray &ligneCours);

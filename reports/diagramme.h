#pragma once
// The chart of the asset and revenue chart screens without its window: from
// the groups taking part (index, name, pie value, yield text) it lays out, in
// design twips, the pie's slices or the yield bars with their break marks,
// the scale lines and their labels, the legend with its colours and red
// entries, the title and the total line. The painter widget only draws it.
#include <QByteArray>
#include <QColor>

#include <optional>
#include <vector>

inline constexpr int NbGroupesDiagramme = 25;   // indexes 0 to 24 are drawn
inline constexpr int LargeurFenêtreDiagramme = 9480;
inline constexpr int HauteurFenêtreDiagramme = 6150;

struct GroupeDiagramme {
  int index = 0;          // 0 to 24: colour and legend labels
  QByteArray nom;
  double valeur = 0;      // what the pie shares out
  QByteArray rendement;   // one decimal, ">999", "<-999"; "" none
};

struct DonnéesDiagramme {
  bool barres = false;
  // The groups that take part, in index order.
  std::vector<GroupeDiagramme> groupes;
  // Lowest and highest group yields in percent (the bar scale).
  double bas = 0, haut = 0;
  QByteArray titre;         // the chart's title (legend label 25)
  QByteArray total;         // the total line
  QByteArray légendeAxe;    // under the bars: "Comptes" / "Types de placements"
  // Without a positive value, the pie shows nothing at all (no legend, no
  // title, no total); otherwise its shares show as the zero text.
  bool rienSansPositif = false;
};

// The bar scale: step a, base b, span v, the lines' top value.
struct ÉchelleBarres {
  double bas = 0, haut = 0;  // after the bounds and the shrinking
  int étendue = 1, w = 0;
  int pas = 2, base = 2;
  int crans = 0;             // steps above zero
  int valeurHaute = 0;       // value of the top line
};
ÉchelleBarres CalculerÉchelle(double bas, double haut);

struct Secteur {
  int index = 0;
  double début = 0, fin = 0;  // radians counter-clockwise from three o'clock
  bool cercle = false;        // a full filled circle
  QColor couleur;
};

enum class Alignement { Gauche, Droite, Centré };

struct TexteDiagramme {
  QByteArray texte;
  double x = 0, y = 0;        // left, right end or centre by the alignment; top
  double largeur = 0, hauteur = 0;  // 0: sized to the text
  Alignement alignement = Alignement::Gauche;
  bool gras = false;
  double points = 0;          // 0: the screen's font size
  QColor couleur = Qt::black;
};

struct EntréeLégende {
  int index = 0;
  TexteDiagramme valeur, nom;   // Label3 and Label4 of the group
  double carréX = 0, carréY = 0, carréL = 340, carréH = 180;
  QColor couleur;
  bool rouge = false;
};

struct BarreDiagramme {
  int index = 0;
  double x = 0, haut = 0, largeur = 0, hauteur = 0;
  bool cassée = false;
  // The break mark: from (x, bord) to (x + 0.4 p, pointe) to (x + 0.8 p, bord).
  double bord = 0, pointe = 0;
  QColor couleur;
};

struct LigneÉchelle {
  double y = 0;
  int valeur = 0;
  bool zéro = false;          // blue, 2 wide; the others light grey, 1 wide
  TexteDiagramme étiquette;
};

struct Diagramme {
  bool barres = false;
  int pas = 260;              // legend pitch (pie) or bar slot (bars)
  double hauteurTexte = 200;  // legend label height, twips
  // Pie.
  double centreX = 6500, centreY = 3250, rayon = 2250;
  double somme = 0;           // of the positive values
  std::vector<Secteur> secteurs;
  // Bars.
  ÉchelleBarres échelle;
  double zéro = 0;            // y of the zero line
  std::vector<LigneÉchelle> lignes;
  std::vector<BarreDiagramme> barresDessinées;
  // Both.
  std::vector<EntréeLégende> légende;
  std::vector<TexteDiagramme> textes;  // title, total, "Taux", axis caption
};

// The legend pitch for n groups.
int PasLégende(int n, bool barres);
// The share of a value in the pie legend ("12,3 %", zero text when S is 0).
QByteArray TextePart(double valeur, double somme);
// "0" + decimal separator + "0".
QByteArray TexteZéroRendement();
// A group's yield in percent as the legend shows it, one decimal: y nudged by
// 0.05 away from zero and cut, ">999" / "<-999" beyond.
QByteArray TexteRendementGroupe(double pourcent);
// The value a bar height is read from.
double RendementDuTexte(const QByteArray &texte);

Diagramme CalculerDiagramme(const DonnéesDiagramme &d);

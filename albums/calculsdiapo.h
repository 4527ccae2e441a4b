#pragma once
// The computations of the slideshow viewer, apart from its window: fitting a
// photo, building and wrapping its text, the display time and the scrolling
// step, the thirds of a long text, the zoom, the moves and the colour cycle.
// Sizes and places are in twips; every rounding goes half to even.
#include <QByteArray>
#include <functional>

// Round half to even.
double ArrondiPair(double v);

// ---- Layout ----------------------------------------------------------------------

// Width of the text column: 3400 twips (photo at the left) or 4800 (the text
// over the photo), times the screen factor, rounded.
int LargeurTexteDiapo(int mode, double facteurÉcran);
// Points of the text: 11, 14 or 17 for TaillePolice 0, 1, 2, times the factor.
int PointsTexteDiapo(int taillePolice, double facteurÉcran);
// The title of a source photo (folder modes): the name less its last four
// characters, "" for a name of four characters or fewer.
QByteArray TitreDeFichier(const QByteArray &nom);

// A place and size.
struct Cadre {
  double x = 0, y = 0, l = 0, h = 0;
  bool operator==(const Cadre &) const = default;
};

// The photo fitted into an area (left and top 0): enlarged by 1 % steps while
// both sides stay inside (a tiny picture grows by at least one twip a step),
// or reduced by 1 % steps until both fit, cut to the area, centred.
struct Ajustement {
  Cadre cadre;
  double rapport = 1;  // width / height
};
Ajustement AjusterPhoto(double largeur, double hauteur, double largeurZone, double hauteurZone);

// ---- Text ------------------------------------------------------------------------

// Width of one line of text in the window's font (twips).
using MesureTexte = std::function<double(const QByteArray &)>;

// The assembled text: the title centred by blanks, the description, the
// reference, as InfosAffichées chooses, then CR LF and ten blanks. Its length
// counts for the display time.
QByteArray AssemblerTexteDiapo(const QByteArray &titre, const QByteArray &description, const QByteArray &référence,
                               const QByteArray &infos, double largeurTexte, double facteurÉcran,
                               const MesureTexte &mesure);
// Word wrap to the column width, a word wider than the column cut inside it;
// trailing blanks and line breaks removed. A segment holding line breaks is as
// wide as its widest line.
QByteArray CouperTexteDiapo(const QByteArray &texte, double largeur, const MesureTexte &mesure);

// ---- Times -----------------------------------------------------------------------

// v = 2 × the reading speed + 5.
double VitesseDiapo(const QByteArray &vitesseLecture);
// Seconds an entry stays: the minimum delay, or the reading time 1800 × L /
// (1550 × v) rounded when that is longer.
int DuréeAffichage(const QByteArray &délaiMinimum, const QByteArray &vitesseLecture, qsizetype longueurTexte);
// The automatic scrolling's step in milliseconds for a text of longueur
// characters whose label is hauteurTexte high in a window hauteurFenêtre high;
// at most 65535 (the longest timer interval).
int PasDéfilement(qsizetype longueurTexte, double hauteurTexte, double hauteurFenêtre,
                  const QByteArray &vitesseLecture);
// A key while the automatic change runs leaves at least five seconds.
double ÉchéanceAprèsTouche(double échéance, double maintenant);

// ---- Thirds of a long text -----------------------------------------------------------

// The label's top after one third down: the end of the text stops at the
// window's bottom (fin set).
double TiersSuivant(double haut, double hauteurTexte, double hauteurFenêtre, bool &fin);
// One third up, never below the top.
double TiersPrécédent(double haut, double hauteurFenêtre);

// ---- Zoom and moves -----------------------------------------------------------------

struct Vue {
  double largeurZone = 0, hauteurZone = 0;  // the area the photo was fitted in
  double largeurVue = 0, hauteurVue = 0;    // the window (or the left panel)
  double facteurÉcran = 1;
};
// 10 % larger around the view's centre, while narrower than 20 areas; back to
// the fitted size when within 5 % of it. false when nothing changes.
bool ZoomAvant(Cadre &photo, const Ajustement &a, const Vue &v);
// 10 % smaller, while wider than fitted; back to the fitted size within 10 %;
// then kept against the area's edges and centred when smaller.
bool ZoomArrière(Cadre &photo, const Ajustement &a, const Vue &v);
// One axis of a move by delta: the photo's far edge stops at the area's far
// edge, its near edge at 0.
double DéplacerAxe(double position, double taille, double zone, double delta);
// The arrow step: 5 % of the area's side, rounded.
double PasFlèche(double zone);

// ---- Colour ---------------------------------------------------------------------------

// The text colour: white, black, yellow, cyan, magenta, green, hidden; a
// hidden text is shown again in its last colour first.
struct CouleurTexte {
  int index = 0;  // into TableCouleurs, -1 after the cycle hid the text
  bool visible = true;
  int affichée = 0;  // the colour the text carries
};
void ChangerCouleur(CouleurTexte &c);

// The key list of the help panel.
QByteArray TexteAideDiapo();

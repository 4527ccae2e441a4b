#pragma once
// Fitting captions into their controls.
#include <QString>

class QLineEdit;
class QRect;
class QWidget;

// The largest size, from taille down to 1, at which texte in Formes::police()
// plus a 20-twip margin fits in largeur twips.
int TaillePoliceQuiTient(const QString &texte, int taille, double largeur);

// The room a line edit leaves to its text, in its own pixels.
QRect placeDansLigne(const QLineEdit *t);

// From now on every label, push button, check box and option button of the
// application, and the box of every editable list, shows its caption whole: before it paints, when the caption
// does not fit its box in the font the screen gave it, the font steps down
// until it does (the screen's own font comes back when the text fits again).
void installerAjustementTextes();
// The same fitting of one control at once (a screen that measures itself).
void ajusterTexte(QWidget *w);

#pragma once
// Fitting a caption into a control of fixed width.
#include <QString>

// The largest size, from taille down to 1, at which texte in Formes::police()
// plus a 20-twip margin fits in largeur twips.
int TaillePoliceQuiTient(const QString &texte, int taille, double largeur);

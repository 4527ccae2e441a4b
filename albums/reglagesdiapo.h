#pragma once
// The slideshow settings as the option panel edits them (kept in defaut3 by
// core/parametres.h).
#include <QByteArray>

struct Paramètres;

// When no settings were read (VitesseLecture empty): photo at the left,
// automatic change, medium text, by section, automatic scrolling, speed "4",
// delay "8"; InfosAffichées shorter than 3 characters becomes "111"; a text
// size outside 0 to 2 becomes the nearest of them.
void DéfautsDiaporama(Paramètres &p);
// The reading speed of a typed text: "0" when empty.
QByteArray VitesseSaisie(const QByteArray &texte);
// The minimum delay of a typed text: "2" when its value is below 2.
QByteArray DélaiSaisi(const QByteArray &texte);
// Character i + 1 of InfosAffichées (0 title, 1 description, 2 reference).
void ChoisirInfo(Paramètres &p, int i, bool coché);
bool InfoChoisie(const Paramètres &p, int i);

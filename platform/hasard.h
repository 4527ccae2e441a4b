#pragma once
// The program's one random generator, for every draw that the user sees as
// chance (the random order of a slideshow). Seeded from the clock when a data
// file opens; tests seed it with a fixed value to replay a draw.
#include <QtGlobal>

// The seed the generator starts from.
inline constexpr quint64 GraineHasardDépart = 0x466f79616c6973ULL;

// A number in [0, 1).
double Rnd();
// Seeds the generator from the clock.
void Randomize();
// Seeds it with a fixed value (tests).
void fixerGraineHasard(quint64 graine);

#pragma once
// The stores of the main program: each subsystem fills its entries of the
// core's list (core/magasins.h). The portfolio's comes with
// brancherPortefeuille().
void inscrireMagasins();

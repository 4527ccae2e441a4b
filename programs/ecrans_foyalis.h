#pragma once
// Registers every screen of foyalis: the program, its benchmarks and its
// every-screen test open the same screens.
void enregistrerÉcransFoyalis();

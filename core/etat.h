#pragma once
// Shared values of the main program's core: one struct, reached through
// état(). Each field's owner sets it; every screen may read it.
#include <QByteArray>
#include <QString>

struct ÉtatProgramme {
  // Number of the open screen (0 none, 1 purchase, 3 asset report, ... 31 albums).
  int NuméroÉcran = 0;
  // Screen scale against 640 x 480, between 1 and 3.2.
  double FacteurÉcran = 1.0;
  // Start-up step; 0 once the start-up has finished.
  int ÉtapeDépart = 1;
  // False when the user said the computer's date is wrong at start-up.
  bool DateConfirmée = true;
  // A quote update or history download runs / its request runs.
  bool MiseÀJourEnCours = false;
  bool RequêteEnCours = false;
  // Base name of the current data file ("" when none).
  QByteArray NomFichier;
  // Hand-over values between screens: account code, type code and title; a
  // good's name; or a record position and a category.
  QByteArray TransfertCompte;
  QByteArray TransfertType;
  QByteArray TransfertTitre;
  // The investment open on the purchase screen awaits its final check.
  bool PlacementÀVérifier = false;
  // The purchase screen is saving after deleting an investment.
  bool SuppressionEnCours = false;
  // Passwords as typed and accepted in this run (never stored).
  QByteArray MotPasseDépart;
  QByteArray MotPasseTapé;
};

ÉtatProgramme &état();

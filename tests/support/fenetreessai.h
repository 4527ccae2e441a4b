#pragma once
// The main window of the tests that drive screens through it, built as the
// program builds it, on a folder of its own and with today fixed.
#include <QDate>
#include <QSize>
#include <QString>

#include <memory>

#include "support/support.h"

class FenetrePrincipale;

// In initTestCase, once the test's screens are registered: installer().
// In init, after réinitialiserPourTests(): préparer(). The window is built
// by montrer() and goes with fermer(), once a program (initTestCase,
// cleanupTestCase) or once a test (init, cleanup).
struct FenetreEssai {
  FenetrePrincipale *f = nullptr;
  // The program's quits: counted, the process stays.
  int quitter = 0;
  // The test's folder: the program folder prog/ and the data folder donnees/.
  std::unique_ptr<DossierTest> dossier;

  FenetreEssai();
  ~FenetreEssai();

  // Every way out runs the end of the program, as the program plugs it in;
  // its quit counts in quitter.
  void installer();
  // A fresh folder, the program and data folders in it, today fixed at
  // aujourdhui, the start-up over, the screen factor 1, no quit yet.
  void préparer(const QDate &aujourdhui);
  // The main window at that size, shown and active (the test fails otherwise).
  void montrer(const QSize &taille);
  // Its screens closed and unloaded, then the window.
  void fermer();

  // Fichiers › "Créer un nouveau fichier" (créer) or "Ouvrir un fichier",
  // the name typed or chosen in the window's list, its first button
  // clicked, as the user does it (the data-file window registered). false
  // when a step could not be taken.
  bool autreFichier(bool créer, const QString &nom);

  // Paths in the test's folder, in the data folder and in the program folder.
  QString chemin(const QString &nom = QString()) const;
  QString données(const QString &nom = QString()) const;
  QString programme(const QString &nom = QString()) const;
};

#pragma once
// The ways out of a screen that belong to the main window, for the household
// screens' leave tables: a menu item, the background (back to the home
// panel), the File menu's quit item and the window's close. Everything is
// clicked as a user does it.
#include <QMdiArea>
#include <QtTest>

#include "core/etat.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "platform/formes.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace sorties {

// Ways out common to every screen of the main window.
enum Voie { Menu, Accueil, Quitter, FermerFenetre };

// A click on the main window's background beside the screen on show.
inline bool cliquerFond(FenetrePrincipale *f) {
  QWidget *fond = f->zone()->viewport();
  const QPoint p(3, fond->height() - 3);
  if (QWidget *sous = fond->childAt(p); sous && sous != fond) return false;
  QTest::mouseClick(fond, Qt::LeftButton, Qt::NoModifier, p);
  return true;
}

// Leaves the screen on show by a way of the main window. menuCible is the
// item of the "Opérations" menu of another screen.
inline bool sortir(FenetreEssai &w, Voie v, int menuCible) {
  switch (v) {
    case Menu: return choisirMenu(w.f->Opération, menuCible);
    case Accueil: return cliquerFond(w.f);
    case Quitter: return choisirMenu(w.f->fichier, 25);
    case FermerFenetre: w.f->close(); return true;
  }
  return false;
}

}  // namespace sorties

#pragma once
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "support/attente.h"

#include <QtTest>

// The window manager's part that the offscreen platform lacks, installed in
// every test program with widgets at the application's start
// (reinitialisationecrans.cpp). A window that held the activation and hides
// (a dialog, a separate screen or tool window, or a popup: a menu, a combo
// box's list, a completer, which on a display never takes it) gives the
// activation back, before its hide returns, to the window that had it when it
// showed (or to the one before, when that one is gone). A press on a window
// that is not active activates it, as a click-to-focus window manager does.
void installerGestionnaireFenetres();

// The main window as the user has it, its area with room beside a screen
// (1000 x 760), shown; the screens loaded into it are unloaded before it
// goes. A test checks active() before acting.
struct FenetrePrincipaleMontree {
  FenetrePrincipale fenêtre;
  FenetrePrincipaleMontree() {
    fenêtre.resize(1000, 760);
    fenêtre.show();
  }
  ~FenetrePrincipaleMontree() {
    for (const QString &n : écransChargés()) déchargerÉcran(n);
  }
  bool active() { return QTest::qWaitForWindowActive(&fenêtre, attente::Borne); }
};

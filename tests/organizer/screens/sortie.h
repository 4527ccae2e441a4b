#pragma once
// What the leaving tests of the agenda and contacts screens share: the main
// window as the user has it, its background reached by the mouse (its menus
// through choisirMenu, support/gestes.h).
#include <QMdiArea>
#include <QWindow>
#include <QtTest>

#include "core/screens/fenetreprincipale.h"
#include "support/gestes.h"

namespace sortie {

// A click on the main window's background, below and right of the screen
// shown at the top of its area: the home panel's return.
inline bool cliquerFond(FenetrePrincipale *f) {
  QWidget *v = f->zone()->viewport();
  const QPoint p(v->width() - 4, v->height() - 4);
  if (v->childAt(p)) return false;
  QTest::mouseClick(v, Qt::LeftButton, {}, p);
  return true;
}

// The close box of the main window: the window system asks it to close.
inline void fermerFenêtre(QWidget *w) {
  if (QWindow *h = w->windowHandle()) h->close();
}

}  // namespace sortie

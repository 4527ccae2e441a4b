#pragma once
// What the leaving tests of the agenda and contacts screens share: the main
// window as the user has it, its menus and its background reached by the
// mouse.
#include <QMdiArea>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

#include "core/screens/fenetreprincipale.h"

namespace sortie {

// Opens menu m by a click on the menu bar, then clicks its item i.
inline bool cliquerMenu(FenetrePrincipale *f, MenuIndexe *m, int i) {
  QMenuBar *barre = f->menuBar();
  const QRect titre = barre->actionGeometry(m->menu()->menuAction());
  if (titre.isEmpty()) return false;
  QTest::mouseClick(barre, Qt::LeftButton, {}, titre.center());
  if (!QTest::qWaitFor([m] { return m->menu()->isVisible(); })) return false;
  QAction *a = m->item(i);
  if (!a || !a->isEnabled()) return false;
  const QRect r = m->menu()->actionGeometry(a);
  QTest::mouseMove(m->menu(), r.center());
  QTest::mouseClick(m->menu(), Qt::LeftButton, {}, r.center());
  return true;
}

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

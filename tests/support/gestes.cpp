/*
 * Plays a user's mouse on shown widgets through QTest and tells whether each gesture could be
 * made. The helpers returning bool leave the verdict to their caller, while the cliquer family
 * goes through cliquable, which records a test failure and withholds the click. A menu choice
 * waits for the popup to show and then to hide, each time up to attente::Borne, so both need a
 * running event loop.
 */
#include "support/gestes.h"

#include "platform/formes.h"
#include "support/attente.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

bool choisirMenu(QMenuBar *barre, QMenu *menu, QAction *item) {
  if (!barre || !menu || !item || !menu->menuAction()->isEnabled() || !item->isEnabled() || !item->isVisible())
    return false;
  const QRect titre = barre->actionGeometry(menu->menuAction());
  if (!titre.isValid()) return false;
  QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, titre.center());
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, attente::Borne)) return false;
  const QRect place = menu->actionGeometry(item);
  if (!place.isValid()) return false;
  // The item is taken on the release; its command may run modal boxes.
  QTest::mouseMove(menu, place.center());
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
  // The wait starts once the click has returned, so the time a modal box held it does not count
  // against the limit.
  return QTest::qWaitFor([menu] { return !menu->isVisible(); }, attente::Borne);
}

bool choisirMenu(MenuIndexe *menu, int i) {
  if (!menu) return false;
  // A menu whose parent is not a menu bar gives a null bar here, which the other overload answers
  // with false.
  return choisirMenu(qobject_cast<QMenuBar *>(menu->menu()->parentWidget()), menu->menu(), menu->item(i));
}

bool cliquerLigne(QListWidget *liste, int rang, bool double_) {
  QListWidgetItem *it = liste ? liste->item(rang) : nullptr;
  if (!it) return false;
  liste->scrollToItem(it);
  // The rectangle is in viewport coordinates and changes with scrolling: it is taken after
  // scrollToItem, and the click goes to the viewport.
  const QPoint p = liste->visualItemRect(it).center();
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  if (double_) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  return true;
}

bool cliquerFondZone(QMdiArea *zone) {
  QWidget *v = zone->viewport();
  // Probes a grid from the bottom row up, left to right, for a point with no child widget. In a
  // viewport 100 pixels high the rows tried are 96, 80, 64, 48, 32 and 16.
  for (int y = v->height() - 4; y > 0; y -= 16)
    for (int x = 4; x < v->width(); x += 16) {
      const QPoint p(x, y);
      if (v->childAt(p)) continue;
      QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p);
      return true;
    }
  return false;
}

bool cliquerBouton(QWidget *bouton) {
  if (!bouton || !bouton->isVisible() || !bouton->isEnabled()) return false;
  QTest::mouseClick(bouton, Qt::LeftButton);
  return true;
}

namespace {

// Whether w can take a click; a failure of the test otherwise, naming it.
bool cliquable(QWidget *w) {
  // qVerify is called directly because the QVERIFY macro's bare return does not fit a function
  // returning bool.
  if (!QTest::qVerify(w != nullptr, "w", "no control", __FILE__, __LINE__)) return false;
  // The suffix matters only on failure: a visible control that fails the check below can only be
  // disabled.
  const QString nom = w->objectName() + (w->isVisible() ? QStringLiteral(" dimmed") : QStringLiteral(" hidden"));
  return QTest::qVerify(w->isVisible() && w->isEnabled(), "w->isVisible() && w->isEnabled()", qPrintable(nom),
                        __FILE__, __LINE__);
}

}  // namespace

void cliquer(QWidget *w) {
  if (cliquable(w)) QTest::mouseClick(w, Qt::LeftButton);
}

void cliquerÀGauche(QWidget *w, int x) {
  if (cliquable(w)) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, w->height() / 2));
}

// Counts x back from the width: 4 in a control 100 pixels wide clicks at 96.
void cliquerÀDroite(QWidget *w, int x) {
  if (cliquable(w)) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() - x, w->height() / 2));
}

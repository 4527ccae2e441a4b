#pragma once
// A user's gestures on the main window: menus, list rows, the area's
// background. Each acts by mouse clicks on the shown widgets only.
class QAction;
class QListWidget;
class QMdiArea;
class QMenu;
class QMenuBar;
class MenuIndexe;

// Chooses an item of a menu of the bar: a click on the menu's title opens
// it, a click on the item takes it (the closed menu gives the activation
// back to its window, tests/support/fenetres.h). False when the menu or the
// item is dimmed or hidden, or the menu did not open or close.
bool choisirMenu(QMenuBar *barre, QMenu *menu, QAction *item);
// The same for item i of a menu of the bar that holds it.
bool choisirMenu(MenuIndexe *menu, int i);

// Clicks row rang of a list (brought into view first), twice for a double
// click. False when there is no such row.
bool cliquerLigne(QListWidget *liste, int rang, bool double_ = false);

// Clicks the area of the main window where no screen lies. False when every
// spot is covered.
bool cliquerFondZone(QMdiArea *zone);

class QWidget;
// Clicks a button as the mouse does. False when it is hidden or dimmed.
bool cliquerBouton(QWidget *bouton);

// A click on a control as the mouse makes it, at its centre: the test fails,
// naming the control, when it is missing, hidden or dimmed (no click then).
void cliquer(QWidget *w);
// The same on its middle line x pixels from its left edge (on a check box's
// or option button's indicator, at the start of a text box), or from its
// right edge (at the end of a text box).
void cliquerÀGauche(QWidget *w, int x = 4);
void cliquerÀDroite(QWidget *w, int x = 4);

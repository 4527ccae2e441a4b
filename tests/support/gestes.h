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

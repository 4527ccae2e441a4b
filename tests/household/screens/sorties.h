#pragma once
// The ways out of a screen that belong to the main window, for the household
// screens' leave tables: a menu item, the background (back to the home
// panel), the File menu's quit item and the window's close. Everything is
// clicked as a user does it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "core/etat.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "platform/formes.h"
#include "support/support.h"

namespace sorties {

// Ways out common to every screen of the main window.
enum Voie { Menu, Accueil, Quitter, FermerFenetre };

// The main window, shown and active, for one test.
struct Fenetre {
  FenetrePrincipale *f = nullptr;
  int fins = 0;

  void ouvrir() {
    fins = 0;
    // The start-up is over: the background goes back to the home panel.
    état().ÉtapeDépart = 0;
    installerFinProgramme(nullptr);
    servicesÉcrans().Quitter = [this] { ++fins; };
    f = new FenetrePrincipale;
    f->resize(1100, 860);
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
  }
  void fermer() {
    FermerÉcrans(0);
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QCoreApplication::processEvents();
    delete f;
    f = nullptr;
    QCoreApplication::processEvents();
  }
};

// The window that held the focus before a popup closed gets the activation
// back: a popup (a menu, a combo box's list) never takes it from its window
// on a display, while the offscreen platform leaves the closed popup active.
inline bool rendreActivation(QWidget *fenêtre) {
  if (!fenêtre || !fenêtre->isVisible() || QApplication::activeWindow() == fenêtre) return true;
  fenêtre->activateWindow();
  return QTest::qWaitForWindowActive(fenêtre);
}

// Chooses texte in a combo box as choisirDansListe does (a click opens the
// list, the arrow keys, Enter), the entry found once the list is open (its
// focus may fill it again); the activation then where a display leaves it.
inline bool choisir(QComboBox *c, const QString &texte) {
  QWidget *fenêtre = c->window();
  if (!c->isVisible() || !c->isEnabled()) return false;
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 4, c->height() / 2));
  QAbstractItemView *liste = c->view();
  if (!QTest::qWaitFor([liste] { return liste->isVisible(); }, 2000)) return false;
  const int cible = c->findText(texte, Qt::MatchFixedString);
  if (cible < 0) return false;
  int rang = liste->currentIndex().isValid() ? liste->currentIndex().row() : -1;
  for (; rang < cible; ++rang) QTest::keyClick(liste, Qt::Key_Down);
  for (; rang > cible; --rang) QTest::keyClick(liste, Qt::Key_Up);
  QTest::keyClick(liste, Qt::Key_Return);
  const bool fait = !liste->isVisible() && c->currentIndex() == cible;
  return rendreActivation(fenêtre) && fait;
}

// Item i of a menu, by two clicks: its title in the menu bar, then the item.
inline bool cliquerMenu(FenetrePrincipale *f, MenuIndexe *m, int i) {
  QMenuBar *barre = f->menuBar();
  QMenu *menu = m->menu();
  QAction *item = m->item(i);
  if (!item || !item->isVisible() || !item->isEnabled()) return false;
  const QRect titre = barre->actionGeometry(menu->menuAction());
  if (titre.isEmpty()) return false;
  QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, titre.center());
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
  const QRect r = menu->actionGeometry(item);
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
  if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000)) return false;
  return rendreActivation(f);
}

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
inline bool sortir(Fenetre &w, Voie v, int menuCible) {
  switch (v) {
    case Menu: return cliquerMenu(w.f, w.f->Opération, menuCible);
    case Accueil: return cliquerFond(w.f);
    case Quitter: return cliquerMenu(w.f, w.f->fichier, 25);
    case FermerFenetre: w.f->close(); return true;
  }
  return false;
}

}  // namespace sorties

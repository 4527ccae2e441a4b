#pragma once
// The one table of the main program's screens.
//
// Every screen has one row here: its form name, its number, the section it
// works on, when FermerÉcrans closes it, its menu items and its home
// buttons. The screen numbers, the close order, the sections, the menu
// targets and the home-button targets all read this table; a new screen
// adds one row (and its factory, registered by its
// subsystem with enregistrerÉcran).
#include <QList>
#include <QString>

// What a target needs before it opens: the section of the data file it
// loads (the values are those of état().SectionChargée).
enum class SectionCible { aucune, portefeuille, inventaire, budget, emprunts };

// The main window's menus, in the menu bar's order.
enum class MenuPrincipal { Fichiers, Opérations, Bilans, Historiques, Recherche, Informations };

// Items premier..dernier of a menu open the screen.
struct ItemsMenu {
  MenuPrincipal menu;
  int premier, dernier;
};

struct FicheÉcran {
  const char *nom;         // form name
  int numéro;              // 0: start screen and dialogs
  SectionCible section;
  int passeFermeture;      // pass of FermerÉcrans that closes it (1, 2), 0 never; table order within a pass
  QList<ItemsMenu> menus;
  QList<int> boutons;      // home-panel buttons
};

const QList<FicheÉcran> &tableÉcrans();
// The row of a form name, nullptr when none.
const FicheÉcran *ficheÉcran(const QString &nom);
// Screen number of a form (0 for the start screen and the dialogs, -1 unknown).
int numéroÉcranDe(const QString &nom);
// Form name of a screen number ("" when none).
QString nomÉcranDe(int numéro);
// The screen of a menu item, "" when none.
QString écranDuMenu(MenuPrincipal menu, int item);
// The screen of a home-panel button, "" when none (the quit button).
QString écranDuBouton(int bouton);
// Form names closed by pass 1 or 2 of FermerÉcrans, in order.
QStringList ordreFermeture(int passe);

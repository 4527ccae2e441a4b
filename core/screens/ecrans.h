#pragma once
// Screen registry of the main program: form name -> factory.
//
// How a screen or a separate window registers itself
// ---------------------------------------------------
// Each subsystem writes one registration function, called at start by
// programs/main_foyalis.cpp (add your one line there), for instance
//     void enregistrerÉcransAccueil() {
//       enregistrerÉcran(QStringLiteral("fond"), [] { return new EcranFond; });
//       enregistrerÉcran(QStringLiteral("gfichier"), [](const Ouverture &o) { return new EcranGfichier(o); });
//     }
// The name is the form name of the design ("fond", "rapport1", "motpasse",
// ...); its number, section, close pass, menu items and home buttons come
// from its row of the screen table (core/tableecrans.cpp)
// (numéroÉcranDe). A later registration under the same name replaces the
// earlier one (the core's stand-ins are registered first). A menu item or
// home button whose screen is not registered stays disabled.
//
// Loading (chargerÉcran) runs the load protocol:
//   1. the factory builds the screen (Ecran, platform/formes.h) from the
//      opening's arguments (Ouverture: what the opener hands it, nothing
//      else). The constructor lays the screen out in design twips and keeps
//      the arguments it takes;
//   2. numbered screens (numéroÉcranDe > 0): it becomes the open screen (the
//      stores are told, annoncerÉcranOuvert) and VérifierAccès runs; screens
//      of number 0 (start screen, dialogs) do these themselves when they must;
//   3. the screen is shown: a child of the main window, centred at the top
//      of its area, or a separate window when fenêtreSéparée();
//   4. aprèsChargement() runs (the rest of the screen's load).
// Unloading (déchargerÉcran) calls avantDéchargement(), marks the screen
// unloaded (waits of the screen stop), hides it and deletes it later.
#include "core/tableecrans.h"
#include "platform/formes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

// The arguments of a screen's opening: what the screen that opens it (a
// menu, a home button, a command bar) hands it. Each screen takes the
// fields it uses; an opening that names none gives the defaults.
struct Ouverture {
  // Mode of a window: the data-file window's command (0 create, 1 open,
  // 2 rename, 3 delete), the password dialog's (0 file, 1 set, 2 program,
  // 3 a file to rename or delete), the backup window's (1 backup,
  // 0 restore), the documentation's page.
  int mode = 0;
  // The documentation's investment type; none: the one it showed last.
  std::optional<int> typePlacement;
  // The catalogue screens' collection (1 to 6).
  int typeCollection = 0;
  // The revenue report totals by title.
  bool parTitre = false;
  // What the screen opens on: an investment's account code, type code and
  // title; a good's name (the inventory's titre); a record's position
  // (titre) and category (compte) in a catalogue.
  QByteArray compte, type, titre;
  // The slideshow's play list, as the album screen builds it.
  QByteArray listeDiapo;

  // An opening in a mode.
  static Ouverture enMode(int mode) {
    Ouverture o;
    o.mode = mode;
    return o;
  }
  // An opening on an investment, a good or a record.
  static Ouverture sur(const QByteArray &compte, const QByteArray &type, const QByteArray &titre) {
    Ouverture o;
    o.compte = compte;
    o.type = type;
    o.titre = titre;
    return o;
  }
};

using FabriqueÉcran = std::function<Ecran *(const Ouverture &)>;

void enregistrerÉcran(const QString &nom, FabriqueÉcran fabrique);
// A screen that takes no argument.
void enregistrerÉcran(const QString &nom, std::function<Ecran *()> fabrique);
bool écranEnregistré(const QString &nom);

// The loaded instance, or nullptr.
Ecran *écranChargé(const QString &nom);
// Loads the form with the opening's arguments unless it is loaded (then it
// is returned as it is); nullptr when the form is not registered.
Ecran *chargerÉcran(const QString &nom, const Ouverture &ouverture = {});
// No numbered screen is open any more (the start screen, the options
// window, a close to the home panel).
void aucunÉcranOuvert();

// The open screen is the last numbered screen chargerÉcran loaded, until
// aucunÉcranOuvert: only these two change it. Screens ask for it by form
// name; two forms of one screen (the albums and their viewer) share it.
// Engines never ask: each change is told to the stores (core/magasins.h).
bool écranOuvert(const QString &nom);
// Any of these screens is the open one.
bool écranOuvert(std::initializer_list<const char *> noms);
// A numbered screen is open (not the start screen, not only dialogs).
bool unÉcranOuvert();
// The section of the open screen (aucune when none).
SectionCible sectionÉcranOuvert();
// Form name of the open screen ("" none; the first form of its row's number).
QString nomÉcranOuvert();
// Before anything is saved (a screen change, a menu command that saves,
// another data file, the end), its caller asks the open screen, once, to
// commit what is typed into its store; the stores then write what they hold.
// The reason decides, never the screen: a record is committed for every
// reason; a transaction is asked about when the screen goes and left as
// typed for a window over it. false: the screen refused (a field's error, or
// the user chose to stay): the caller goes no further. True when no open
// screen is loaded.
bool engagerÉcranOuvert(Engagement pourquoi);
// A way out of the open screen: the commit above, then, unless the screen
// stays (Enregistrement), the leave of the loaded section when it gives way
// (autreSection, another data file, or a portfolio awaiting its save) and of
// the album being edited; edits that cannot be written are asked about by
// their file's name. false: stay, nothing of the next screen or file read.
bool quitterÉcranOuvert(Engagement pourquoi, bool autreSection = false);
// Unloads then loads.
Ecran *rechargerÉcran(const QString &nom, const Ouverture &ouverture = {});
void déchargerÉcran(const QString &nom);
// Names of the loaded forms, in load order.
QStringList écransChargés();

// Where screens are shown: the main window sets these; without them a
// screen is a top-level window (tests).
void définirHôteÉcrans(std::function<void(Ecran *)> montrer, std::function<void(Ecran *)> retirer);
// Called after each registration (the main window refreshes its menus).
void surEnregistrementÉcran(std::function<void()> f);

namespace ecrans_essai {
// Forgets a registration (its menu item and home button go dimmed again).
void oublier(const QString &nom);
// Makes the screen the open one ("" none) as its load would, without
// building it: for a screen that a test does not show.
void ouvrir(const QString &nom);
}  // namespace ecrans_essai

// The core's stand-ins for the home panel ("fond"), the options window
// ("parametre") and the password dialog ("motpasse") until the real ones
// register; called first by main and by tests.
void enregistrerÉcransRemplaçants();

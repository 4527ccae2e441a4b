#pragma once
// Start-up of the main program: the main window's load, the shared
// initialisation, the start screen "depart" and its timer (quote sources,
// settings, logon entry of the reminder, first run, date check, program
// password), and the home panel's entry into the program.
//
// A test drives it step by step: fixerMesureÉcran and fixerAujourdhui
// (core/calcul.h) first, then ChargementFenêtrePrincipale, chargerÉcran
// ("depart"), and EcranDepart::Minuterie1Timer() for the timer's tick.
#include "platform/formes.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <optional>

class FenetrePrincipale;

struct MesureÉcran {
  int largeurPixels = 640;
  int hauteurPixels = 480;
  double twipsParPixel = 15;
};
// The screen measured for the scale (the primary screen unless a test fixed it).
MesureÉcran mesureÉcran();
void fixerMesureÉcran(std::optional<MesureÉcran> m);

// Test seam: forgets that the program password was given at the first start.
namespace depart_essai {
void réinitialiser();
}

// True when the program folder lies where the program must not run (a
// Windows desktop folder, matched exactly as "windows\bureau" or
// "windows\desk" on the path written with "\").
bool emplacementInterdit(const QString &dossier);
// Shared values; false (after the message and the end of the program) when
// the program folder is refused.
bool Initialiser();
// Main window load: Initialiser, pixel and screen factors, today's values,
// the date caption.
void ChargementFenêtrePrincipale(FenetrePrincipale *f);
// The default printer's page size, in portrait, kept for the printouts;
// read when the start screen loads, after the main window is shown.
void LirePageImprimante();
// The screen factor from the area the screens live in (the main window's
// client area): the same rule as for the whole screen, made small enough
// for the home panel, the largest screen, to fit inside without scroll bars.
double FacteurÉcranDeLaZone(const QSize &zone, double twipsParPixel);
// Once the shown main window got its size from the window manager: the
// screen factor from its client area, and the screens' font for the
// message and input boxes and the menus.
void ÉchelleDeLaZone(FenetrePrincipale *f);

// The logon entry of the reminder: an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart) named
// "Mémento Foyalis.desktop", running the installed Tivane of the program
// folder with that folder as working folder.
QString cheminEntréeSession();
// Nothing when the folder's name holds a character an entry cannot carry.
std::optional<QByteArray> contenuEntréeSession(const QString &dossierProgramme);
// Renews the entry when the label differs from the stored one; the label is
// stored (and the settings written) only once the entry was written. False
// when the write failed (silent; tried again at the next start) or when the
// folder's name cannot be carried (told, the label stored).
bool CreateShortcut(const QByteArray &légendeVersion);

// The home panel timer's first tick: last data file, menus, file password,
// last report. The home panel (stand-in or real) calls it.
void EntrerDansLeLogiciel();
// The password dialog calls it once the right program password was typed
// in its start-up mode: the home panel loads, or the first-run notice shows
// when the first run is pending.
void AprèsMotPasseDépart();
// The options window calls it after saving the first-run options
// (ÉtapeDépart -99): menus "&Fichiers" and "&Opérations" on, the start
// screen again.
void AprèsOptionsPremierDépart();

// The version label of the start screen.
QByteArray LégendeVersion();

class EcranDepart : public Ecran {
  Q_OBJECT
 public:
  EcranDepart();
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  // The work of the timer's first tick.
  void Minuterie1Timer();
  // "&Continuer" of the first-run notice.
  void Continuer();
  // Clicks on the labels and the picture.
  void clicÉtiquette();

  QTimer Minuterie1;
  // Reached from the albums: the run's data file and backup date stay.
  bool m_depuisAlbums = false;
  QLabel *Image1Départ = nullptr;
  Tableau<QLabel> Etiquette1;
  Tableau<QLabel> EtiquetteTitre;  // the two large title labels
  QLabel *Etiquette3 = nullptr;
  QLabel *Etiquette4 = nullptr;
  QFrame *Forme1 = nullptr;
  Tableau<QPushButton> Commande1;

 private:
  void montrerAvis();
  void contrôleDate();
};

// Registers "depart" and the core's stand-ins.
void enregistrerÉcransDémarrage();

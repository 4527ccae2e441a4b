#pragma once
// The player's start window: the albums beside the player, the sections of
// the chosen one, the slideshow button and the whole option panel; the
// menus "&Quitter", "&Aide" and "&Informations". Each slideshow loads a new
// viewer, the album screen's, over the player's own play list.
#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <array>

#include "albums/vuealbum.h"
#include "platform/formes.h"

class PanneauOptions;

class Diapo0 : public Ecran {
  Q_OBJECT
 public:
  static constexpr int Largeur = 9480;
  static constexpr int Hauteur = 8250;
  explicit Diapo0(const QString &dossierDiapo);

  // The player's state.
  QString DossierDiapo, DossierAlbums;
  QByteArray NomAlbum, TexteAlbum, ListeDiapo;
  bool ParamètresAbsents = false;

  QListWidget *List3 = nullptr;
  Tableau<QListWidget> List1;
  Tableau<QLabel> Label2;
  QPushButton *Commande3 = nullptr;
  QTimer Timer2;
  PanneauOptions *Options = nullptr;

  // Lists the albums and opens the last one (steps after the window shows).
  void listerAlbums();
  void clicList3();
  void visionner();

 private:
  void clicList1();
  void Timer2Timer();
  ComptesSections m_comptes;
  bool m_toutesChoisies = false;
  bool m_calculEnCours = false;
};

// The window around it: caption, fixed border without close button, menus.
class FenetreDiapo : public QMainWindow {
  Q_OBJECT
 public:
  explicit FenetreDiapo(Diapo0 *diapo);
  Diapo0 *diapo() const { return m_diapo; }
  QAction *menuQuitter = nullptr, *menuAide = nullptr, *menuInformations = nullptr;
  // "&Quitter": the settings written, then the player ends. Closing the
  // window otherwise (a window manager's close button) does the same.
  void quitter();

 protected:
  void closeEvent(QCloseEvent *e) override;

 private:
  Diapo0 *m_diapo;
  bool m_fini = false;
};

// The start window's factor: the screen's (écran, in pixels), lowered so that
// the whole window, its menu bar (menu pixels) included, fits the available
// height: the window is taller than the 480 pixels the screen's factor allows
// for (below 1 on a screen too short for it at 1).
double FacteurFenêtreLecteur(QSize écran, int hauteurDisponible, int menu);

// The start: the settings read, the marker checked (nullptr: it was there,
// the player ends at once), the window made, shown and filled.
FenetreDiapo *démarrerLecteur(const QString &dossierDiapo);

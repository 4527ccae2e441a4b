#pragma once
// Main window MDI1: menus, caption, background click, closing; and the
// screen-change protocol every menu, home button and command bar follows.
#include "core/magasins.h"
#include "core/screens/ecrans.h"
#include "core/tableecrans.h"
#include "platform/formes.h"

#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include <functional>


// The work of other parts of the program that the protocol calls. Each
// defaults to the real routine; a test may replace one to watch it.
struct ServicesÉcrans {
  std::function<void()> EnregistrerTout;
  std::function<void()> EnregistrerToutSansFermer;  // a window opens over the screen
  // Tout: with LireHistorique, the portfolio section; Entête: only the head
  // of the portfolio file.
  std::function<void(Lecture)> OuvrirFichier;
  std::function<void()> LireInventaire;
  std::function<void()> LireBudget;
  std::function<void()> VérifierMotPasse;
  std::function<void()> FinProgramme;
  std::function<void()> ClickFond;           // the home panel's return
  std::function<void()> EffaceTables;
  std::function<void()> FermerDocument;      // closes the documentation viewer
  std::function<void()> ViderCollection;     // TexteCollection(2) emptied
  std::function<void()> RestaurerImprimante; // printer height and width back
  std::function<bool()> ÉchecOuverture;
  std::function<bool()> InventaireVide;
  std::function<void()> AffFichiersRécents;  // recent data files into the menu
  std::function<void()> ViderBlocMotPasse;   // BlocMotPasse emptied
  std::function<bool()> MotPasseSortieAlbum; // option: ask again on leaving the albums
  std::function<void()> Quitter;             // ends the program
};
ServicesÉcrans &servicesÉcrans();

// The busy message (quote update running).
void MessageOccupé();
// Busy check: true (and the running quote screen in front, the message
// shown) while a quote update runs.
bool RefuserSiOccupé();
// The core's part of CacherBulle: the collection text is released outside
// the collection screens (29, 30).
void CacherBulleNoyau(Ecran *écran);
// Closes every screen and dialog (the argument is not used).
void FermerÉcrans(int argument = 0);
// The open screen's own close command: no screen is open any more, then
// every screen closes.
void FermerÉcranOuvert();
// Password state check of the screens' loads, home buttons and background.
void VérifierAccès();

// The whole protocol (menus): busy check, save, forget the investment,
// section, close every screen, mode, load with the opening's arguments.
// False when refused or the target is not registered.
bool ChangerÉcran(const QString &cible, const Ouverture &ouverture = {});
// Steps 2 to 7 (command bars of the screens).
bool OuvrirÉcran(const QString &cible, const Ouverture &ouverture = {});
// Section the target works on.
SectionCible sectionDe(const QString &cible);

class FenetrePrincipale : public QMainWindow {
  Q_OBJECT
 public:
  FenetrePrincipale();
  ~FenetrePrincipale() override;

  QMdiArea *zone() const { return m_zone; }
  // The six menus, by their handler names.
  MenuIndexe *fichier = nullptr;
  MenuIndexe *Opération = nullptr;
  MenuIndexe *rapport = nullptr;
  MenuIndexe *hist = nullptr;
  MenuIndexe *recher = nullptr;
  MenuIndexe *Aide = nullptr;
  QMenu *affdate = nullptr;
  QTimer Timer1;

  // "   Date : yyyy-mm-dd"; the caption timer shows the new day's date once
  // the day changes.
  void afficherDate(const QByteArray &dateDuJour);
  // The six menus on or off ("&Opérations", "&Fichiers", "&Bilans",
  // "&Historiques", "&Recherche", "&Informations").
  void activerMenus(bool actifs);
  // Items whose screen is not registered are disabled.
  void actualiserMenus();
  // Recent data files: items 10 to 18 ("&1. Maison", ...), hidden when empty.
  void afficherFichiersRécents(const QList<QByteArray> &noms);
  // The caption the timer would set now.
  static QString légendeCalculée();
  // One caption-timer tick (the title, the date of a new day).
  void ticLégende();
  // Background click.
  void clicFond();
  // Closing asked by the user (QueryUnload): false when refused.
  bool demanderFermeture();

  void montrer(Ecran *e);
  void retirer(Ecran *e);
  // Arranges the screens of the area: each keeps its own size and goes back
  // to its place (screens have a fixed size; stretching one shows bands).
  void arrangerÉcrans();
  // The home panel hidden while another screen is on show, shown again after.
  void accueilSeulMontré();

 protected:
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void menuFichier(int i);
  void menuOpérations(int i);
  void menuBilans(int i);
  void menuHistoriques(int i);
  void menuRecherche(int i);
  void menuInformations(int i);
  void ouvrirFichierRécent(int i);
  void ouvrirFenêtre(const QString &nom, int mode);

  QMdiArea *m_zone;
  QString m_dernièreLégende;
  QDate m_jourAffiché;  // today when the date was shown
  bool m_fin = false;
};

// The main window (nullptr before it is built).
FenetrePrincipale *fenêtrePrincipale();

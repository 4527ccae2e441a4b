#pragma once
// The purchase screen Feuille1 (screen 1): the four selection steps (data
// file, account, investment type, title), the creation of data files,
// accounts and investments on the way, the layout per investment type and
// the help balloons.
//
//   feuille1.cpp             controls, loading, command bar, registration
//   feuille1etapes.cpp       the step machine and the selection boxes
//   feuille1disposition.cpp  the layout per type and the balloons
//   feuille1champs.cpp       the fields per type, the valuation lines and
//                            the final check
//   feuille1grille.cpp       the grid's cell editor, keys, mouse and scroll
//   feuille1listes.cpp       the list commands rename and delete
//   feuille1panneaux.cpp     the revenue and split panels
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/screens/choixselection.h"
#include "platform/formes.h"
#include "core/magasins.h"
#include "platform/listestriees.h"
#include "portfolio/champsachat.h"
#include "portfolio/grilleachat.h"
#include "portfolio/selectionachat.h"

class Grille;
class WheelCtl;

// The red frame drawn inside a field balloon.
class CadreRouge : public QWidget {
  Q_OBJECT

 public:
  explicit CadreRouge(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  int épaisseur = 2;

 protected:
  void paintEvent(QPaintEvent *) override;
};

class Feuille1 : public Ecran {
  Q_OBJECT
 public:
  explicit Feuille1(const Ouverture &ouverture = {});
  ~Feuille1() override;
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;
  // The investment on show awaits its final check (its payments to book
  // again): the end of the program runs it.
  bool PlacementÀVérifier = false;

  // Controls (names and indexes of the design).
  Tableau<ComboTrie> ListeModifiable1;  // 0 data file, 1 account, 2 title
  QListWidget *Liste1 = nullptr;        // investment types
  ListeTriee *Liste2 = nullptr;         // known stock titles
  Tableau<QLineEdit> Texte1;            // fields 0..10
  Grille *grille2 = nullptr;
  QLineEdit *Texte2 = nullptr;     // the grid's cell editor
  WheelCtl *WheelCtl1 = nullptr;  // the wheel scrolls the grid
  Tableau<QPushButton> Commande1;  // 0..32
  Tableau<QLabel> Etiquette1;      // 0..32
  Tableau<QFrame> Shape1;          // the two frames
  Tableau<QRadioButton> Option1;   // interest modes
  QFrame *Forme1 = nullptr;        // panel behind the selection controls
  QLabel *Label3 = nullptr;        // title band
  QFrame *Image1b = nullptr;       // the second balloon, Image1(1)
  QLabel *Etiquette2b = nullptr;   // its text, Etiquette2(1)
  QFrame *Frame2 = nullptr;        // revenue panel
  QFrame *Frame3 = nullptr;        // split panel

  // The selection.
  char CompteCourant = 0;
  char TypeCourant = 0;
  // Font size of the screen's controls.
  int taillePolice() const { return m_taillePolice; }
  // The investment type of the layout on show (-1 none).
  int typeDisposé() const { return m_typeDisposé; }
  bool tapeEnCours() const { return m_tapé; }

  // The revenue panel's date and amount boxes, the split panel's new
  // quantity and price boxes, their captions and buttons.
  Tableau<QLineEdit> Text2;
  Tableau<QLineEdit> Text1;
  Tableau<QLabel> Label2;  // revenue panel
  Tableau<QLabel> Label1;  // split panel
  Tableau<QPushButton> Command2;  // 0 "Entrer ce revenu", 1 "Annuler"
  Tableau<QPushButton> Command1;  // 0 "Effectuer la modification", 1 "Annuler"
  // The grid's cells and the editor's cell, without widgets.
  GrilleAchat &modèleGrille() { return m_grille; }

  // The procedures of the screen.
  void DisposerType();
  // The grid's editor (feuille1grille.cpp).
  bool EntrerRangéeGrille();  // true on an error (the editor stays)
  void PlacerÉditeurCellule();
  void AfficherBulle(int code) override;
  // gardeBoîteTitre: the title box (with the focus in it) stays shown.
  void CacherÉtapes(int niveau, bool gardeBoîteTitre = false);
  void AfficherBoutonsListe(int boîte);
  void AfficherListeTitres(int mode);
  PlacementTrouvé ChercherPlacement();
  void StopTabulations();
  // The final check of the open investment; true when the user must stay.
  // question: ask before leaving an existing investment the save would
  // remove (the end sequence lets the save ask).
  // An existing investment that the save would remove: asks; true when it
  // may go. On No, garderLaMain gives the missing value the focus.
  bool questionRetrait(bool garderLaMain);
  // The screen's own commands: what is typed goes into the record.
  void engagerPlacement();
  bool placementÉcrit() const;
  bool vérifie_final(bool question = true);
  void AfficherÉvaluation();
  // The texts of the fields 2 to 8, the type-5 rate slots (9) and the
  // interest mode (10) as the investment opened.
  std::array<QByteArray, 11> ChampsInitiaux;

 protected:
  QString texteBulle(int code) const override;
  void entrée(int code) override;
  bool focusNextPrevChild(bool next) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  // Loading.
  void créerContrôles();
  void calculerPolice();
  void chargerAvecFichier();
  // The portfolio's seams into this screen: its share boxes for the save,
  // the question before an incomplete investment is removed.
  void brancherPortefeuilleÉcran();
  void débrancherPortefeuilleÉcran();
  // Command bar and step buttons.
  void commande(int index);
  void placerCommandesÉtape();
  void basculerAide();
  void actualiserCommandes();
  // Shows the captions, fields, frames and grid of the layout on show.
  void montrerChampsDuType();
  // Fills the fields from the record (the field entry's part).
  void remplirChamps(int index);
  // Field entry.
  TextesChamps textesChamps() const;
  void montrerTextes(const TextesChamps &t);
  void montrerMessages(const IssueChamp &r);
  bool àÉchéance() const;
  void focusChamp(int i);
  bool toucheChamp(int i, QKeyEvent *e);
  void validerChamp(int i);
  void validerChampTitre(int i);
  void choisirModeIntérêts(int i);
  void recalculerIntérêts();
  bool demanderRetrait(int champ);
  // The grid's part of the final check: the editor's cell committed; false
  // on a refused text.
  bool stockerRangéeGrille();
  // The anniversaries of the rates grid; false when the maturity year comes
  // before the settlement year.
  bool RemplirAnniversaires();
  // The grid and its cell editor (feuille1grille.cpp).
  void brancherGrille();
  void préparerGrille(int type);
  void lireGrilleÉcran();
  void montrerGrille();
  void synchroniserGrille();
  int hautÀLOuverture(int dernière);
  bool toucheÉditeur(QKeyEvent *e);
  void changementÉditeur();
  void focusÉditeur();
  void clicGrille();
  void défilementGrille();
  void entrerEtAvancer(bool bas);
  void supprimerRangée();
  // The list commands (feuille1listes.cpp).
  void renommer();
  void supprimer();
  void renommerFichier();
  void supprimerFichier();
  void renommerCompte();
  void supprimerCompte();
  void renommerTitre();
  void supprimerTitre();
  // The revenue and split panels (feuille1panneaux.cpp).
  void créerPanneaux();
  void ouvrirRevenu();
  void entrerRevenu();
  void ouvrirFractionnement();
  void fractionner();
  bool toucheRevenu(int i, QKeyEvent *e);
  bool toucheFractionnement(int i, QKeyEvent *e);
  void fermerPanneau(bool revenu);
  // Selection boxes.
  void focusBoîte(int boîte);
  void validerBoîte(int boîte);
  bool toucheBoîte(int boîte, QKeyEvent *e);
  void étapeFichier();
  void étapeCompte();
  void étapeTitre(bool parListe);
  void préparerÉtapeTitre();
  void ouvrirPlacement(const PlacementTrouvé &t);
  void inscrireSymbole(const QByteArray &titre);
  void remplirListeTitresConnus();
  void chercherDansTitresConnus();
  void choisirTitreConnu();
  void nouveau();
  // Type list.
  void focusTypes(Qt::FocusReason raison);
  void choisirType();
  void sélectionnerType(int numéro);
  void doubleClicTypes(const QPoint &position);
  // Leaving the open investment before another step; false when it stays.
  bool quitterPlacement();
  // Places the balloon of a code (pixels in the screen).
  QPoint placeBulleAchat(int code, const QSize &taille) const;
  QFont police(bool gras = false) const;
  QString texteBoîte(int boîte) const;
  QByteArray octetsBoîte(int boîte) const;
  void attendre();

  int m_taillePolice = 8;
  int m_typeDisposé = -1;
  bool m_tapé = false;
  bool m_nouveau = false;
  bool m_listeTitresÀRefaire = true;
  bool m_erreurChamp = false;
  bool m_prêt = false;     // every control is made
  int m_boîteEntrée = -1;  // the box whose focus entry ran last, while it keeps the focus
  int m_premierTypeVisible = 0;
  // Rows the focus entry scrolled the type list back when a click gave it
  // the focus, and the presses on the list since.
  int m_décalageTypes = 0;
  int m_pressionsTypes = 0;
  int m_listeActive = 0;
  SélectionTransmise m_transmis;
  QList<QByteArray> m_titresConnus;
  QWidget *m_cadreRouge = nullptr;
  // Field entry.
  QByteArray m_texteAuFocus;
  bool m_placementExistant = false;
  bool m_retraitAccepté = false;
  GrilleAchat m_grille;
  // The program moved the grid: its scroll events are not the user's.
  bool m_grilleProgrammée = false;
  double m_quantitéAvantFractionnement = 0;
};

void enregistrerÉcransAchat();

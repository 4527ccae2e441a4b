#pragma once
// The budget editor "budget" (screen 19): one year of the open data file's
// budget in one of six operations (real, planned for the year, planned by
// month; revenues or expenses), the items with the month's amounts and the
// year-to-date columns in Grille2, the totals in grille3, the month buttons,
// the data-file chooser (household/screens/choixfichier.h), and three
// panels: the repeat of an amount with its month calendar
// (budget_repetition.cpp), the recreation of a year and the move and delete
// tiles (budget_items.cpp).
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "core/magasins.h"
#include "household/budget.h"
#include "platform/clavier.h"
#include "platform/formes.h"

class ChoixFichier;
class Grille;
class WheelCtl;

// The repeat panel's month calendar Picture1: its title, the weekday
// letters and their rule are painted; the day cells and the four month
// buttons are its children.
class CalendrierMois : public QWidget {
 public:
  using QWidget::QWidget;
  void définirTitre(const QString &t) {
    m_titre = t;
    update();
  }
  QString titre() const { return m_titre; }

 protected:
  void paintEvent(QPaintEvent *e) override;

 private:
  QString m_titre;
};

class EcranBudget : public Ecran {
  Q_OBJECT
 public:
  EcranBudget();
  ~EcranBudget() override;

  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Controls of the design.
  Tableau<QPushButton> Commande1;
  Tableau<QGroupBox> Frame1;       // 0 "Années", 1 "Opérations"
  Tableau<QRadioButton> Option1;   // 0 to 2 the years, 3 to 8 the operations
  Tableau<QLabel> Etiquette1;      // 0 "Noms des fichiers", 1 the move panel's instructions,
                                   // 2 the standing help beside the grid
  Grille *Grille2 = nullptr;
  Grille *grille3 = nullptr;
  QFrame *Image1Mois = nullptr;    // the month balloon Image1(1)
  QLabel *Etiquette2Mois = nullptr;
  WheelCtl *WheelCtl1 = nullptr;
  ChoixFichier *choix() const { return m_choix; }

  // Screen state.
  int BlocAffiché = -1;
  int Opération = 4;
  int DébutItems = DébutRevenusBudget;
  int MoisAffiché = 1;
  int MoisCumul = 12;
  int NbLignes = 0;
  std::array<int, 52> CaseLigne{};
  std::array<char, 52> LettreLigne{};
  int MoisCible = 0;
  // The cell editor Texte2 and the cell it stands over.
  QLineEdit *Texte2 = nullptr;
  int LigneÉditée = 1, ColonneÉditée = 2;
  int LigneChoisie = 1, ColonneChoisie = 1;
  QByteArray TexteAvant;
  int LigneSurlignée = 0;
  QColor CouleurLigne;
  void PlacerÉditeurCellule();
  void AjusterCellule();
  int TailleCaractères = 8;
  const TableValeursBudget &TableValeurs() const { return m_calcul.valeurs; }

  void RemplirGrilleBudget();
  void TotauxBudget();
  void ChoisirOption(int index);
  // The editor's final check: commits the cell being edited into its block.
  void vérifiechang19();
  void MasquerÉcran();

  // The repeat panel Frame3.
  QGroupBox *Frame3 = nullptr;
  Tableau<QLabel> Label2;          // 0 to 7; 7 the count
  QComboBox *Combo1 = nullptr;     // the items
  Tableau<QLineEdit> Text1;        // 0 the amount, 1 and 2 the dates "mm-dd"
  Tableau<QRadioButton> Option3;   // every week, every two weeks, every month
  Tableau<QPushButton> Command3;   // "Appliquer", "Annuler"
  CalendrierMois *Picture1 = nullptr;
  Tableau<QLabel> Label3;          // the 42 day cells
  Tableau<QPushButton> Command4;   // "<<", "<", ">", ">>"
  int AnnéeRépétition = 0;
  int MoisCalendrier = 1, JourCalendrier = 1;
  int CaseJour = -1;
  // Counts the dates and shows the count, or adds the amount on each.
  void CalculMontant(bool appliquer);
  // Draws the month of date field 1 or 2.
  void DessinerCalendrierMois(int champ);
  void StopFrame3();

  // The recreate panel Frame2.
  QGroupBox *Frame2 = nullptr;
  QLabel *Label1 = nullptr;
  Tableau<QRadioButton> Option2;   // 0 and 1 the other years, 2 the default items, 3 none
  Tableau<QPushButton> Command2;   // "Appliquer", "Annuler"
  std::array<int, 2> AutresAnnées{};

  // The move and delete panel Cadre.
  QGroupBox *Cadre = nullptr;
  Tableau<QLabel> Label4;          // the tiles, by code 65 to 114
  Tableau<QPushButton> Command1;   // "Appliquer", "Supprimer", "Annuler"
  QByteArray OrdreCarreaux;        // the codes of the tiles shown, in the order chosen
  QByteArray CarreauxEnlevés;
  int CarreauChoisi = 0;
  int NbCarreaux = 0;
  QList<int> PositionCarreau;      // position in the block of the slot of tile 65 + i
  void PlacerCarreaux();

 protected:
  QString texteBulle(int index) const override;
 public:
  // Nothing while a panel is open; the field help (40) follows the cell
  // being edited, stands at the lower right, framed in red.
  void AfficherBulle(int index) override;

 protected:
  bool bulleEncadrée(int index) const override { return index == 40; }
  QPoint placeBulle(int index) const override;
  void entrée(int code) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void construire();
  void commande(int i);
  void survolMois(int i);
  void cacherBulleMois();
  void cliquerFond();
  void placerBoutonsMois(int colonne);
  QByteArray annéeChoisie() const;
  QByteArray &bloc();

  ChoixFichier *m_choix = nullptr;
  CalculBudget m_calcul;
  bool m_policeMois = true;  // "Ms Sans Serif" could be set on the month buttons
  bool m_éditeurPosé = false;  // Texte2 holds a cell's text awaiting its commit
  void cacherÉditeur();
  void surligner(int rangée);
  void rafraîchirMontants();
  void cliquerGrille();
  bool toucheÉditeur(QKeyEvent *k);
  // Enter in the cell editor: commit and go down a row.
  void entréeÉditeur();
  // The amount key rule on a line box: true when the key is refused (or
  // replaced by the one inserted).
  static bool toucheMontant(QLineEdit *t, QKeyEvent *k);
  // The length limit of a field, on what the user types.
  static bool saisiePleine(const QLineEdit *champ, const QKeyEvent *k, int limite);
  // Ctrl or Alt held: a shortcut of the box (select all, copy, paste), not a character.
  static bool raccourci(const QKeyEvent *k) { return Clavier::raccourciÉdition(k); }

  // Panels.
  void construireRépétition(const QFont &police);
  void construireItems(const QFont &police);
  void cacherPanneaux();
  bool panneauBloquant() const;  // the recreate or the move panel is open
  bool filtrePanneaux(QObject *o, QEvent *e);
  void ouvrirRépétition();
  void appliquerRépétition(bool appliquer);
  void règleMontant();
  void règleDate(int k);
  void boutonCalendrier(int i);
  void cliquerJour(int j);
  void ouvrirRecréation();
  void finirRecréation(bool appliquer);
  void ouvrirCarreaux();
  void cliquerCarreau(int code);
  void supprimerCarreau();
  void finirCarreaux(bool appliquer);
  void colorerCarreau(int code, bool choisi);
  // Back to the cell being edited once a panel closes.
  void reprendreÉdition(int rangée, int colonne);
};

// Registers "budget", the budget report "bilanbud" (and the asset report's
// stand-in while it has none).
void enregistrerÉcransBudget();

#pragma once
// The budget editor "budget" (screen 19): one year of the open data file's
// budget in one of six operations (real, planned for the year, planned by
// month; revenues or expenses), the items with the month's amounts and the
// year-to-date columns in Grille2, the totals in grille3, the month buttons,
// and the data-file chooser (household/screens/choixfichier.h).
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "core/magasins.h"
#include "household/budget.h"
#include "platform/formes.h"

class ChoixFichier;
class Grille;
class WheelCtl;

class EcranBudget : public Ecran {
  Q_OBJECT
 public:
  EcranBudget();
  ~EcranBudget() override;

  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;

  // Controls of the design.
  Tableau<QPushButton> Commande1;
  Tableau<QGroupBox> Frame1;       // 0 "Années", 1 "Opérations"
  Tableau<QRadioButton> Option1;   // 0 to 2 the years, 3 to 8 the operations
  Tableau<QLabel> Etiquette1;      // 0 "Noms des fichiers"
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

 protected:
  QString texteBulle(int index) const override;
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
  InscriptionVérification m_vérif{19, [this] { vérifiechang19(); }};
  bool m_policeMois = true;
  bool m_éditeurPosé = false;  // Texte2 holds a cell's text awaiting its commit
  void cacherÉditeur();
  void surligner(int rangée);
  void rafraîchirMontants();
  void cliquerGrille();
  bool toucheÉditeur(QKeyEvent *k);  // "Ms Sans Serif" could be set on the month buttons
};

// Registers "budget" (and the asset report's stand-in while it has none).
void enregistrerÉcransBudget();

#pragma once
// The budget report "bilanbud" (screen 20): one year and one kind of the
// budget of the open data file (household/bilanbudget.h) in Grille2, with
// the column panel Cadre and the print and delete panel Frame1; its
// printout is in bilanbud_impression.cpp.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "household/bilanbudget.h"
#include "platform/formes.h"

class Grille;
class WheelCtl;

class EcranBilanBudget : public Ecran {
  Q_OBJECT
 public:
  EcranBilanBudget();
  ~EcranBilanBudget() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // "Fermer", "Imprimer", "Bilan de l'actif", "Gérer le budget",
                                   // "Gérer les colonnes", "Supprimer"
  Tableau<QGroupBox> Frame2;       // 0 "Années", 1 "Opérations"
  Tableau<QRadioButton> Option2;   // 0 to 2 the years, 3 to 6 the kinds
  Grille *Grille2 = nullptr;
  // The column panel.
  QGroupBox *Cadre = nullptr;
  QLabel *Etiquette1 = nullptr;
  Tableau<QCheckBox> Check1;       // columns 1 to 14
  // The print and delete panel and the buttons of both panels.
  QGroupBox *Frame1 = nullptr;
  Tableau<QLabel> Label3;
  Tableau<QPushButton> Command1;   // 0 "Imprimer" or "Supprimer", 1 "Annuler" (Frame1); 2 "Appliquer" (Cadre)
  WheelCtl *WheelCtl1 = nullptr;

  int BlocAffiché = -1;
  int LigneSurlignée = 0;
  QColor CouleurLigne;
  int LigneChoisie = 0;
  int TailleCaractères = 8;
  const BilanBudget &bilan() const { return m_bilan; }

  void RemplirBilanBudget();
  void LargeursBilan();
  void ChoisirOption(int index);

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  void commande(int i);
  void ouvrirColonnes();
  void appliquerColonnes();
  void ouvrirSuppression();
  void supprimer();
  void ouvrirImpression();
  void Imprimer();
  void remettreCellule();
  void fermerPanneau();
  void surligner(int r);
  BilanBudget m_bilan;
  int m_rangéeCourante = 1, m_colonneCourante = 1;
};

// Registers "bilanbud".
void enregistrerÉcranBilanBudget();

#pragma once
// The revenue report "bilanven" (screen 5): the report of reports/bilanrevenus.h
// in Grille2, the year box Combo1, the total labels and the note, the command
// bar, the print and deletion frame Frame1, the column frame Cadre, the period
// frame Frame2 and the hover box Picture1 of long titles.
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/formes.h"
#include "reports/bilanrevenus.h"

class ComboTrie;
class Grille;
class WheelCtl;

class EcranBilanven : public Ecran {
  Q_OBJECT
 public:
  EcranBilanven();
  ~EcranBilanven() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // the command bar, 0 to 10
  Grille *Grille2 = nullptr;
  ComboTrie *Combo1 = nullptr;     // the year box
  Tableau<QLabel> Label1;          // 0 to 5 the totals, 6 "Année du bilan :", 7 the note
  QGroupBox *Frame1 = nullptr;     // printing or deleting
  Tableau<QRadioButton> Option1;   // 0 everything, 1 the group or row of the current row
  // 0 "Imprimer"/"Supprimer", 1 "Annuler" (Frame1), 2 "Appliquer" (Cadre),
  // 3 "Annuler" and 4 "Appliquer" (Frame2).
  Tableau<QPushButton> Command1;
  QGroupBox *Cadre = nullptr;      // "Les informations présentées"
  QLabel *Etiquette1 = nullptr;
  Tableau<QCheckBox> Check1;       // columns 1 to 10
  QGroupBox *Frame2 = nullptr;     // the period
  Tableau<QLineEdit> Text2;        // 0 first day, 1 last day
  Tableau<QLabel> Label3;          // the period captions
  QLabel *Picture1 = nullptr;      // the hover box
  QTimer Timer2;                   // the first build, once shown
  WheelCtl *WheelCtl1 = nullptr;

  const BilanRevenus &bilan() const { return m_bilan; }
  int LigneMarquée = 0;
  // The grid rows the open frame covers (print or delete).
  int ArgFormulaire = 0, ArgFormulaire2 = 0;

  // Builds the report of that year into the grid and the labels.
  void ConstruireBilanRevenus(const QByteArray &année);
  // Fills the year box; the year to show ("" none).
  QByteArray ListeAnnéesRevenus();
  void LargeursBilanRevenus();
  // The printout of rows début to fin.
  void Imprimer(int début, int fin);

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  void construire();
  void construireCadres();
  void premierBilan();
  void remplirGrille();
  void viderGrille();
  void commande(int i);
  void ouvrirImpression();
  void ouvrirSuppression();
  void ouvrirColonnes();
  void ouvrirPériode();
  void boutonCadre(int i);
  bool supprimer(bool rangées);
  void cacherCadres();
  void cliquerGrille();
  void survolerGrille(int x, int y);
  bool touchePériode(int i, QKeyEvent *e);
  QByteArray bornePériode(int i) const;
  bool parTitre() const;
  BilanRevenus m_bilan;
  QColor m_couleurMarquée;
  QByteArray m_questionAnnée, m_questionRangées;
  int m_ligneSurvolée = -1;
  int m_rangéeGardée = 0, m_colonneGardée = 0;
};

// Registers "bilanven".
void enregistrerÉcranBilanRevenus();

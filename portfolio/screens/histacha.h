#pragma once
// The purchase journal "histacha" (screen 8): the purchases of one year of
// the open data file, ordered by purchase date or by title, their
// correction and deletion (written at once to the journal file), the
// printout of a range and the way to the asset report. The rows and rules
// are portfolio/journalachats.h.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/formes.h"
#include "portfolio/journalachats.h"

#include <memory>

class Grille;
class WheelCtl;

class EcranHistacha : public Ecran {
  Q_OBJECT
public:
  EcranHistacha();
  ~EcranHistacha() override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  Tableau<QPushButton> Commande1; // the command bar, 0 to 6
  Tableau<QPushButton> Command1;  // Frame1: 0 Imprimer/Supprimer, 1 Annuler
  Tableau<QPushButton> Command2;  // Frame2: 0 Modifier, 1 Annuler
  Tableau<QLabel> Label1;
  Tableau<QLabel> Label2;   // the correction's captions
  Tableau<QLabel> Label3;   // the print bounds' captions
  Tableau<QLineEdit> Text1; // the correction's boxes, 0 to 6
  Tableau<QLineEdit> Text2; // the print bounds
  Tableau<QRadioButton> Option1;
  QGroupBox *Frame1 = nullptr;
  QGroupBox *Frame2 = nullptr;
  QComboBox *Combo1 = nullptr;
  QFrame *Picture1 = nullptr; // the type's name under the pointer
  QLabel *Etiquette1 = nullptr;
  Grille *Grille2 = nullptr;
  WheelCtl *WheelCtl1 = nullptr;
  QTimer Timer2; // opens the correction frame

  bool ParTitre = false;

  // Fills the grid with the purchases of the year.
  void RemplirHistoriqueAchats(const QByteArray &année);
  // Lists the years and shows the one proposed (none: header row only).
  void montrerAnnéeProposée(bool chargement = false);

protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  void entrée(int code) override;
  void mousePressEvent(QMouseEvent *e) override;

private:
  void construire();
  void construireGrille();
  void construireCadres();
  void commande(int i);
  // Hides both frames after keeping a correction being typed; false (the
  // frames stay) when that correction is refused.
  bool cacherCadres();
  bool rangéeDonnée(int r) const;
  int positionDe(int r) const;
  int blocAffiché() const;
  void clicGrille();
  void pressionGrille(int boutons, int shift);
  void survolGrille(int x);
  void ticCorrection();
  void préparerCorrection(int r);
  void vérifierCase(int i);
  bool toucheCase(int i, QKeyEvent *k);
  void modifier();
  SaisieAchat saisieDesCases() const;
  // A correction whose boxes were changed goes into the journal as
  // "Modifier" puts it; false when refused (its message shown).
  bool garderCorrection();
  bool enregistrerCorrection(int r, const SaisieAchat &s);
  void montrerSuppression();
  void supprimer();
  void montrerImpression();
  void vérifierBorne(int i);
  bool toucheBorne(int i, QKeyEvent *k);
  void imprimer();
  void cadreBouton(int i);
  void restaurerCellule(int r, int c);

  int m_rangéeCorrigée = 0, m_colonneCorrigée = 1;
  int m_rangéeNotée = 0;
  int m_surlignée = 0;
  QColor m_couleurSurlignée;
  int m_rangéeType = -1;
  bool m_suppression = false;
  QByteArray m_bornes[2];
  SaisieAchat m_origine; // the boxes as filled from the row
};

// Registers "histacha".
void enregistrerÉcranHistoriqueAchats();

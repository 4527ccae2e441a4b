#pragma once
// The agenda history "histmemo" (screen 22): the occurrences of the agenda's
// events in a period, their deletion and their printout.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "organizer/historique.h"
#include "platform/formes.h"

#include <memory>

class Grille;
class WheelCtl;

class EcranHistmemo : public Ecran {
  Q_OBJECT
 public:
  EcranHistmemo();
  ~EcranHistmemo() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // 0 Fermer ... 6 Afficher cette semaine
  Tableau<QPushButton> Command1;   // period panel: 0 Appliquer, 1 Annuler
  Tableau<QPushButton> Command2;   // print and delete panel: 0 Imprimer/Supprimer, 1 Annuler
  Tableau<QRadioButton> Option1;   // the periods
  Tableau<QRadioButton> Option2;   // 0 every row, 1 this event
  Tableau<QLabel> Label1;          // 0 "à partir du ", 1 the hint
  QLabel *Label2 = nullptr;        // title band
  QLabel *Label3 = nullptr;        // page count of the printout
  QLineEdit *Text1 = nullptr;      // the period's first day
  QGroupBox *Frame1 = nullptr;     // period
  QGroupBox *Frame2 = nullptr;     // print and delete
  Grille *Grille2 = nullptr;
  WheelCtl *WheelCtl1 = nullptr;
  QTimer Timer2;

  QByteArray début() const { return m_début; }
  QByteArray fin() const { return m_fin; }

  // Fills the grid for the period.
  void ConstruireHistorique();

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;

 private:
  void construire();
  void construireGrille();
  template <class W>
  W *dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur);
  void commande(int n);
  void appliquerPériode();
  void boutonPanneau(int i);
  void supprimer();
  void imprimer();
  void montrerGrille();
  void retrouverCellule();

  QByteArray m_début, m_fin;
  QByteArray m_dernière = "0000";
  QByteArray m_titre;
  QByteArray m_légendeUn;  // the caption of Option2(1), as the store writes it
  bool m_suppression = false;
  int m_rangée = -1, m_colonne = -1;
  // Every event's occurrences, listed once for the text and the day they
  // come from: the copy of the text held is left behind by any change.
  QByteArray m_texteDesOccurrences;
  QDate m_jourDesOccurrences;
  std::shared_ptr<const std::vector<OccurrenceHistorique>> m_occurrences;
};

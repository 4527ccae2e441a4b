#pragma once
// The revenue charts "grevenu" (screen 14): for the year chosen in the year
// box, the revenue of each group as a pie or the groups' annual yields as
// bars (reports/grevenu.h), drawn by ToileDiagramme; shown on screen only.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/formes.h"
#include "reports/grevenu.h"

class ToileDiagramme;

class EcranGrevenu : public Ecran {
  Q_OBJECT
 public:
  EcranGrevenu();
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // 0 to 5 (5 outside the window holds the focus)
  QLabel *Label6 = nullptr;        // "Année du bilan :"
  QComboBox *Combo1 = nullptr;     // the year box
  ToileDiagramme *Toile = nullptr;

  void CalculerRevenusAnnée(const QByteArray &année);
  void DessinerDiagrammeRevenus();
  const DiagrammeRevenus &figures() const { return m_figures; }

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void commande(int i);
  void légendes();
  DiagrammeRevenus m_figures;
  bool m_calculé = false;
  double m_gauches[6] = {3070, 3750, 5170, 7040, 0, -1000};
};

// Registers "grevenu".
void enregistrerÉcranDiagrammesRevenus();

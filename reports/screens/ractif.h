#pragma once
// The asset charts "ractif" (screen 9): the portfolio's value shared out by
// investment type or by account as a pie, or the groups' annual yields as
// bars (reports/ractif.h), drawn by ToileDiagramme; shown on screen only.
#include <QPushButton>

#include "platform/formes.h"
#include "reports/ractif.h"

class ToileDiagramme;

class EcranRactif : public Ecran {
  Q_OBJECT
 public:
  EcranRactif();
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // 0 to 6 (6 outside the window holds the focus)
  ToileDiagramme *Toile = nullptr;

  // Draws the chart of the current mode from the group sums.
  void DessinerDiagramme();
  const DiagrammeActif &figures() const { return m_figures; }

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;

 private:
  void commande(int i);
  void légendes();
  DiagrammeActif m_figures;
};

// Registers "ractif".
void enregistrerÉcranDiagrammesActif();

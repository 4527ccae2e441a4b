#pragma once
// The asset charts' figures: every investment valued by the asset report's
// rules in their chart variant, added by group (investment type, or the
// account's creation slot), with the group and portfolio yields, and the
// chart data of the pie or the bars.
#include <QByteArray>

#include <array>

#include "portfolio/placement.h"
#include "reports/bilanactif.h"
#include "reports/diagramme.h"

struct GroupeDiagrammeActif {
  QByteArray nom;          // "" no group
  SommesActif sommes;
  QByteArray rendement;    // one decimal; "" when the group has no yearly capital
};

struct DiagrammeActif {
  bool parType = true;
  std::array<GroupeDiagrammeActif, NbGroupesActif> groupes;
  SommesActif totaux;
  double bas = 99999, haut = 0;      // lowest and highest group yields, percent
  QByteArray rendementPortefeuille;  // the zero text when there is no yearly capital
};

// The group of a record's key: the type number, or the account code's
// character code minus 161; -1 when the group is not drawn.
int GroupeActifDeClé(const QByteArray &clé, bool parType);
DiagrammeActif ConstruireDiagrammeActif(const Portefeuille &p, bool parType, JourBilan j);
// The chart's groups (index 0 to 24, value set and not 0), texts and scale.
DonnéesDiagramme DonnéesDiagrammeActif(const DiagrammeActif &a, bool barres);

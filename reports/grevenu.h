#pragma once
// The revenue charts' figures: the revenue report of one whole year (its
// period left aside), summed by group (the type's place in the type table or
// the account's rank), with the group and year yields, and the chart data of
// the pie or the bars.
#include <QByteArray>

#include <array>
#include <optional>
#include <span>

#include "reports/bilanrevenus.h"
#include "reports/diagramme.h"

inline constexpr int NbGroupesRevenus = 33;

struct GroupeDiagrammeRevenus {
  QByteArray nom;          // "" no group
  std::optional<double> Gain, Dividendes, Intérêts, Coût, CapitalAnnuel;
  double Autres = 0, RendementPondéré = 0;
  int dernierType = TypeMarchéMonétaire;  // the type the yield's minimum duration follows
  QByteArray rendement;    // one decimal; "" when the group has no yearly capital
  double revenu() const { return Dividendes.value_or(0) + Intérêts.value_or(0) + Gain.value_or(0) + Autres; }
};

struct DiagrammeRevenus {
  QByteArray année;
  bool parType = true;
  std::array<GroupeDiagrammeRevenus, NbGroupesRevenus> groupes;
  double gain = 0, intérêts = 0, dividendes = 0, autres = 0;
  double coût = 0, capitalAnnuel = 0, rendementPondéré = 0;
  QByteArray rendementTotal;   // the zero text when there is no yearly capital
  // Lowest and highest group yields, percent; the bars replace the highest
  // by their top value.
  double bas = 0, haut = 0;
};

// The year box: as the revenue report's year list.
AnnéesRevenus ListeAnnéesDiagrammes(std::span<const QByteArray> lignes, const QByteArray &annéeChoisie,
                                    int annéeCourante);
DiagrammeRevenus CalculerRevenusAnnée(std::span<const QByteArray> lignes, const QByteArray &année, bool parType,
                                      const QByteArray &dateDuJour);
// The chart data of the computation; drawing the bars replaces the highest
// yield by the scale's top value.
DonnéesDiagramme DonnéesDiagrammeRevenus(DiagrammeRevenus &r, bool barres);

/*
 * Computes one year's revenue figures per group and turns them into chart input.
 * CalculerRevenusAnnée runs the revenue report over the whole year, folds its groups into a fixed
 * array by index, then makes a second pass for yields, totals and the yield range.
 * DonnéesDiagrammeRevenus must come after it, as it only reads those results, apart from the
 * highest yield, which it overwrites for bars.
 */
#include "reports/grevenu.h"

#include "core/calcul.h"
#include "platform/texte.h"
#include "portfolio/placement.h"

namespace {

QByteArray c(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// An amount stays unset until a first value arrives, which keeps "nothing recorded" apart from a
// sum of 0.
void ajouter(std::optional<double> &s, const std::optional<double> &v) {
  if (v) s = s.value_or(0) + *v;
}

// CalculRendement of the weighted yield on the cost less dividends; the text
// with one decimal, the percent nudged by 0.05 away from zero.
QByteArray rendement(double pondéré, double coût, double dividendes, double capitalAnnuel, int type,
                     double *pourcent) {
  double g = pondéré, k = coût - dividendes, a = 0;
  QByteArray total, annuel;
  CalculRendement(g, k, coût != 0 ? capitalAnnuel / coût : 0, type, total, annuel, a);
  const double Y = a * 100 + (a < 0 ? -0.05 : 0.05);
  // The percent is handed back even when the text below falls back to zero; with a = 0 it is 0.05.
  if (pourcent) *pourcent = Y;
  if (annuel.isEmpty() || Trim(annuel) == "0") return TexteZéroRendement();
  return TexteRendementGroupe(Y);
}

}  // namespace

AnnéesRevenus ListeAnnéesDiagrammes(std::span<const QByteArray> lignes, const QByteArray &annéeChoisie,
                                    int annéeCourante) {
  return ListeAnnéesRevenus(lignes, annéeChoisie, annéeCourante);
}

DiagrammeRevenus CalculerRevenusAnnée(std::span<const QByteArray> lignes, const QByteArray &année, bool parType,
                                      const QByteArray &dateDuJour) {
  DiagrammeRevenus d;
  d.année = année;
  d.parType = parType;
  OptionsBilanRevenus o;
  o.année = année;
  o.parType = parType;
  o.annéeEntière = true;
  o.dateDuJour = dateDuJour;
  const BilanRevenus b = ConstruireBilanRevenus(lignes, o);
  const QByteArray codes = CodesTypes();
  for (const SommesRevenus &s : b.groupes) {
    // By type, tri is turned into a digit character and looked up in the type table, so the group
    // index is the place found there; by account, tri is the index itself. A code not in the table
    // gives -1 and is dropped by the next test.
    const int k = parType ? static_cast<int>(codes.indexOf(static_cast<char>(48 + s.tri))) : s.tri;
    if (k < 0 || k >= NbGroupesRevenus) continue;
    GroupeDiagrammeRevenus &g = d.groupes[static_cast<size_t>(k)];
    if (g.nom.isEmpty()) g.nom = s.nom;
    ajouter(g.Gain, s.Gain);
    ajouter(g.Dividendes, s.Dividendes);
    ajouter(g.Intérêts, s.Intérêts);
    ajouter(g.Coût, s.Coût);
    ajouter(g.CapitalAnnuel, s.CapitalAnnuel);
    g.Autres += s.Autres;
    g.RendementPondéré += s.RendementPondéré;
    // The first name is kept but the last type wins when several report groups share an index.
    g.dernierType = s.dernierType;
  }
  for (size_t k = 0; k < d.groupes.size(); ++k) {
    GroupeDiagrammeRevenus &g = d.groupes[k];
    if (g.nom.isEmpty()) continue;
    d.gain += g.Gain.value_or(0);
    d.intérêts += g.Intérêts.value_or(0);
    d.dividendes += g.Dividendes.value_or(0);
    d.autres += g.Autres;
    d.coût += g.Coût.value_or(0);
    d.capitalAnnuel += g.CapitalAnnuel.value_or(0);
    d.rendementPondéré += g.RendementPondéré;
    // Tests whether yearly capital was recorded, not whether it differs from 0. Groups without it
    // keep an empty yield and leave the range alone. As bas and haut start at 0, the range
    // includes 0.
    if (g.CapitalAnnuel) {
      double Y = 0;
      g.rendement = rendement(g.RendementPondéré, g.Coût.value_or(0), g.Dividendes.value_or(0), *g.CapitalAnnuel,
                              g.dernierType, &Y);
      d.haut = std::max(d.haut, Y);
      d.bas = std::min(d.bas, Y);
    }
  }
  d.rendementTotal = TexteZéroRendement();
  if (d.capitalAnnuel != 0)
    d.rendementTotal = rendement(d.rendementPondéré, d.coût, d.dividendes, d.capitalAnnuel, 2, nullptr);
  return d;
}

DonnéesDiagramme DonnéesDiagrammeRevenus(DiagrammeRevenus &r, bool barres) {
  DonnéesDiagramme d;
  d.barres = barres;
  d.rienSansPositif = true;
  // Groups 25 to 32 are not passed to the chart, though their amounts are in the totals.
  for (int k = 0; k < NbGroupesDiagramme; ++k) {
    const GroupeDiagrammeRevenus &g = r.groupes[static_cast<size_t>(k)];
    if (g.nom.isEmpty()) continue;
    d.groupes.push_back({k, g.nom, g.revenu(), g.rendement});
  }
  if (!barres) {
    const QByteArray t = FormatNombre(r.gain + r.intérêts + r.dividendes + r.autres, 2);
    d.total = "Revenu total : " + (t.isEmpty() ? QByteArray("0") : t);
    d.titre = c("Revenus de l'année ") + r.année + (r.parType ? " par types de placements" : " par comptes");
  } else {
    d.total = "Rendement annuel : " + r.rendementTotal + " %";
    d.titre = (r.parType ? c("Rendement annuel des types de placements pour l'année ")
                         : c("Rendement annuel des comptes pour l'année ")) +
              r.année;
    d.légendeAxe = r.parType ? QByteArray("Types de placements") : QByteArray("Comptes");
    d.bas = r.bas;
    d.haut = r.haut;
    // d.haut was copied first, so the chart scales from the measured yield while r keeps the top
    // line's value.
    r.haut = CalculerÉchelle(r.bas, r.haut).valeurHaute;
  }
  return d;
}

/*
 * Values the portfolio's records by group for the asset charts. ConstruireDiagrammeActif walks the
 * record keys, keeps those whose type and account are known to the asset report, and lets
 * ÉvaluerLigne add each one to its group's sums. Yields and totals come in a second pass, once the
 * sums are complete. DonnéesDiagrammeActif then picks the groups worth drawing and words the
 * captions, without changing the figures.
 */
#include "reports/ractif.h"

#include "core/calcul.h"
#include "platform/texte.h"

namespace {

QByteArray c(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The yield of sums: CalculRendement of the weighted yield on the cost less
// dividends over the days held on average; nudged by 0.05 away from zero.
QByteArray rendementSommes(const SommesActif &s, double *pourcent) {
  const double coût = valeur(s.Coût);
  // Yearly capital over cost is an average weighted by cost: 1000 held 100 days and 3000 held 200
  // days give 700000 / 4000 = 175 days. Without cost it is 0, which avoids the division.
  const double jours = coût == 0 ? 0 : valeur(s.CapitalAnnuel) / coût;
  double g = s.RendementPondéré, k = coût - valeur(s.Dividendes), a = 0;
  QByteArray simple, annuel;
  CalculRendement(g, k, jours, TypeMarchéMonétaire, simple, annuel, a);
  const double Y = a * 100 + (a < 0 ? -0.05 : 0.05);
  if (pourcent) *pourcent = Y;
  if (annuel.isEmpty() || Trim(annuel) == "0") return TexteZéroRendement();
  return TexteRendementGroupe(Y);
}

}  // namespace

int GroupeActifDeClé(const QByteArray &clé, bool parType) {
  if (clé.size() < 2) return -1;
  // The cast to unsigned matters because char may be signed: code 161 must give slot 0, not a
  // negative number.
  const int k = parType ? NuméroType(clé[1]) : static_cast<unsigned char>(clé[0]) - 161;
  return k >= 0 && k <= 30 ? k : -1;
}

DiagrammeActif ConstruireDiagrammeActif(const Portefeuille &p, bool parType, JourBilan j) {
  DiagrammeActif d;
  d.parType = parType;
  // j is a copy, so the caller's settings keep their own value of this flag.
  j.diagramme = true;
  // The records of the asset report only: an account left out of it is left out here.
  const QList<CompteBilan> comptes = ComptesBilanActif(p.ListeComptes);
  auto compte = [&](char code) -> const CompteBilan * {
    for (const CompteBilan &c : comptes)
      if (c.code == code) return &c;
    return nullptr;
  };
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray &f = p.Placements[static_cast<size_t>(i)];
    const QByteArray clé = f.left(32);
    // Skips unused records, and keys too short to hold both the account code and the type code.
    if (Trim(clé).isEmpty() || clé.size() < 2) continue;
    const int type = NuméroType(clé[1]);
    if (!TypeConnu(type)) continue;
    const CompteBilan *cb = compte(clé[0]);
    if (!cb) continue;
    const int k = GroupeActifDeClé(clé, parType);
    if (k < 0) continue;
    GroupeDiagrammeActif &g = d.groupes[static_cast<size_t>(k)];
    if (g.nom.isEmpty()) g.nom = parType ? NomType(type) : Trim(cb->nom);
    LigneActif l;
    l.type = type;
    // The days are filled in before ÉvaluerLigne receives the line.
    l.cellules[11] = JoursDétenus(f, j);
    ÉvaluerLigne(f, type, j, l, g.sommes);
  }
  for (GroupeDiagrammeActif &g : d.groupes) {
    const SommesActif &s = g.sommes;
    if (s.CapitalAnnuel) {
      double Y = 0;
      g.rendement = rendementSommes(s, &Y);
      // bas starts at 99999 and stays there when no group has a yield; CalculerÉchelle brings any
      // positive low end down to 0.
      d.bas = std::min(d.bas, Y);
      d.haut = std::max(d.haut, Y);
    }
    auto &t = d.totaux;
    // Pairs each group amount with its total. Unset amounts are skipped, so a total stays unset
    // when no group has it.
    for (auto [de, vers] : {std::pair{&s.Coût, &t.Coût}, {&s.Valeur, &t.Valeur}, {&s.Dividendes, &t.Dividendes},
                            {&s.Intérêts, &t.Intérêts}, {&s.Gain, &t.Gain}, {&s.CapitalAnnuel, &t.CapitalAnnuel}})
      if (*de) ajouter(*vers, **de);
    t.RendementPondéré += s.RendementPondéré;
  }
  d.rendementPortefeuille = TexteZéroRendement();
  if (valeur(d.totaux.CapitalAnnuel) != 0) d.rendementPortefeuille = rendementSommes(d.totaux, nullptr);
  return d;
}

DonnéesDiagramme DonnéesDiagrammeActif(const DiagrammeActif &a, bool barres) {
  DonnéesDiagramme d;
  d.barres = barres;
  d.bas = a.bas;
  d.haut = a.haut;
  for (int k = 0; k < NbGroupesDiagramme; ++k) {
    const GroupeDiagrammeActif &g = a.groupes[static_cast<size_t>(k)];
    // A negative value passes: the pie gives it a red legend entry and no slice. Groups above 24
    // are left out here but remain in the portfolio totals.
    if (!g.sommes.Valeur || *g.sommes.Valeur == 0) continue;
    d.groupes.push_back({k, g.nom, *g.sommes.Valeur, g.rendement});
  }
  if (!barres) {
    const QByteArray v = FormatNombre(valeur(a.totaux.Valeur), 2);
    d.total = "Valeur du portefeuille : " + (v.isEmpty() ? QByteArray("0") : v);
    d.titre = a.parType ? c("Répartition de l'actif selon les types de placements")
                        : c("Répartition de l'actif selon les comptes");
  } else {
    d.total = "Rendement annuel : " + a.rendementPortefeuille + " %";
    d.titre = a.parType ? QByteArray("Rendement annuel des types de placements")
                        : QByteArray("Rendement annuel des comptes");
    d.légendeAxe = a.parType ? QByteArray("Types de placements") : QByteArray("Comptes");
  }
  return d;
}

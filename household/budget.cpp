/*
 * Reads and edits the text of budget year blocks, where fixed-width fields are found by 1-based
 * positions computed from list, slot and month. CalculerBudget sums a block into a table that
 * CellulesLigneBudget and TotauxBudget turn into cell texts, so it runs first and with the same
 * operation. LireBudget fills the shared BlocsRevenus() from the file and completes the window of
 * last, this and next year. EnregistrerBudget writes those blocks back when BudgetModifié is set
 * and section 3 is loaded; inscrireMagasinBudget hands these steps to the core as callbacks.
 */
#include "household/budget.h"

#include <algorithm>
#include <cmath>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/parametres.h"
#include "platform/texte.h"

namespace {

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

const QByteArray FinLigneBudget = CRLF;

// A block long enough for every slot (the editor keeps them so; a short one
// read here is padded on a copy).
QByteArray &assez(QByteArray &bloc) {
  // The test keeps LSet from cutting: a full block of 27009 characters set to 27005 would lose its
  // last four.
  if (bloc.size() < LongueurMinBlocBudget) bloc = LSet(bloc, LongueurMinBlocBudget);
  return bloc;
}

bool dansFenêtre(const QByteArray &année, int annéeCourante) {
  // With four digits on both sides, byte order is numeric order. An empty or short year lies
  // outside the window, so its block may be reused.
  if (année.size() != 4) return false;
  return année >= TexteAnnée(annéeCourante - 1) && année <= TexteAnnée(annéeCourante + 1);
}

}  // namespace

// ---------------------------------------------------------------------------

QByteArray TexteAnnée(int année) { return QByteArray::number(année).rightJustified(4, '0'); }

// 4 + 27005 gives the full block length of 27009.
QByteArray NouveauBlocBudget(int année) { return TexteAnnée(année) + Space(LongueurMinBlocBudget); }

// The padding guarantees 270 characters even past the end of a short block; TrierItemsBudget
// relies on it when it reads the first one.
QByteArray FicheItem(const QByteArray &bloc, int début, int s) {
  return LSet(Mid(bloc, DébutItem(début, s), LongueurItemBudget), LongueurItemBudget);
}

char LettreItem(const QByteArray &bloc, int début, int s) {
  // Positions count from 1 and at() from 0: revenue slot 2 starts at 6 + 270 = 276, index 275.
  // Past the end, the blank returned is no valid order letter.
  const int p = DébutItem(début, s);
  return p <= bloc.size() ? bloc.at(p - 1) : ' ';
}

QByteArray NomItem(const QByteArray &bloc, int début, int s) { return Trim(Mid(bloc, DébutItem(début, s) + 1, 29)); }

// For March in revenue slot 2 the field starts at 276 + 30 + 20 = 326.
double MontantRéel(const QByteArray &bloc, int début, int s, int mois) {
  return LireMontant(Mid(bloc, PositionRéel(début, s, mois), LargeurMontantBudget));
}

double MontantPrévu(const QByteArray &bloc, int début, int s, int mois) {
  return LireMontant(Mid(bloc, PositionPrévu(début, s, mois), LargeurMontantBudget));
}

void PoserMontantRéel(QByteArray &bloc, int début, int s, int mois, double valeur) {
  MidSet(assez(bloc), PositionRéel(début, s, mois), LargeurMontantBudget, ChampMontant(valeur));
}

void PoserMontantPrévu(QByteArray &bloc, int début, int s, int mois, double valeur) {
  MidSet(assez(bloc), PositionPrévu(début, s, mois), LargeurMontantBudget, ChampMontant(valeur));
}

bool SansMontants(const QByteArray &bloc, int début, int s) {
  // Characters 31 to 270 of the slot, 24 fields of 10. A stored "0" is not blank, so a slot of
  // zeros still counts as having amounts.
  const QByteArray montants = Mid(bloc, DébutItem(début, s) + 30, 240);
  return std::all_of(montants.begin(), montants.end(), [](char c) { return c == ' '; });
}

// ---------------------------------------------------------------------------

QByteArray TexteMontant(double valeur) {
  // NaN, infinite and negative values become 0 before the rounding.
  if (!std::isfinite(valeur) || valeur < 0) valeur = 0;
  // The two decimals ensure a point that stops the removal of zeros: 100 goes "100.00", "100.",
  // "100", and 0.5 goes "0.50", "0.5", ".5".
  QByteArray t = QByteArray::number(Arrondi(valeur * 100) / 100, 'f', 2);
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  if (t.startsWith("0.")) t.remove(0, 1);
  if (t.isEmpty()) t = "0";
  return t;
}

// Measured on the uncut text, so it has to be asked before ChampMontant cuts: 12345678.9 takes 10
// characters and fits, 12345678.95 takes 11 and does not.
bool MontantTientDansChamp(double valeur) { return TexteMontant(valeur).size() <= LargeurMontantBudget; }

QByteArray ChampMontant(double valeur) { return LSet(TexteMontant(valeur), LargeurMontantBudget); }

double LireMontant(const QByteArray &champ) { return LireNombre(champ); }

QByteArray FormatMontant(const QByteArray &texteNombre) {
  QByteArray t = FormatNombre(texteNombre, 2, true);
  if (t.size() > 10) {
    const int p = t.indexOf(paramètres().SéparateurDécimal);
    if (p >= 0) t.truncate(p);
  }
  return t;
}

// Goes through TexteNombre because TexteMontant would turn the negative differences of the grids
// into 0.
QByteArray FormatMontant(double valeur) { return FormatMontant(TexteNombre(valeur)); }

// ---------------------------------------------------------------------------

int BlocDeLAnnée(std::span<const QByteArray> blocs, const QByteArray &année) {
  int trouvé = -1;
  const int n = std::min<int>(3, static_cast<int>(blocs.size()));
  // The loop runs on after a match, which makes the last one win. An empty year matches nothing,
  // not even an empty block.
  for (int i = 0; i < n; ++i)
    if (!année.isEmpty() && AnnéeBloc(blocs[i]) == année) trouvé = i;
  return trouvé;
}

int AssurerAnnéesBudget(std::span<QByteArray> blocs, int annéeCourante) {
  const int n = std::min<int>(3, static_cast<int>(blocs.size()));
  int faits = 0;
  for (int k = -1; k <= 1; ++k) {
    const QByteArray année = TexteAnnée(annéeCourante + k);
    // Looked up afresh at each turn, since the turn before may have replaced a block.
    if (BlocDeLAnnée({blocs.data(), static_cast<size_t>(n)}, année) >= 0) continue;
    // Only a block that holds no year of the window may give way.
    int libre = -1;
    for (int i = 0; i < n && libre < 0; ++i)
      if (!dansFenêtre(AnnéeBloc(blocs[i]), annéeCourante)) libre = i;
    // Reached when all blocks lie in the window: with three blocks and a year missing, another
    // year is held twice. For 2023, 2023, 2025 around 2024, the lookup of 2023 gives 1, so block 0
    // becomes 2024.
    for (int i = 0; i < n && libre < 0; ++i)
      if (BlocDeLAnnée({blocs.data(), static_cast<size_t>(n)}, AnnéeBloc(blocs[i])) != i) libre = i;
    // With fewer than three blocks there may be none to give up; the year then stays missing and
    // is not counted.
    if (libre < 0) continue;
    blocs[libre] = NouveauBlocBudget(annéeCourante + k);
    ++faits;
  }
  return faits;
}

// ---------------------------------------------------------------------------

void TrierItemsBudget(QByteArray &bloc, int début) {
  assez(bloc);
  std::array<QByteArray, NbItemsBudget> fiches;
  for (int s = 1; s <= NbItemsBudget; ++s) {
    QByteArray f = FicheItem(bloc, début, s);
    // A slot cleared by EffacerItemBudget starts with a blank, which would sort before "A"; the
    // "s" sends it behind the items.
    if (f.at(0) < 'A' || f.at(0) > LettreVide) f[0] = LettreVide;
    fiches[s - 1] = f;
  }
  // Character codes, as unsigned bytes.
  std::stable_sort(fiches.begin(), fiches.end(), [](const QByteArray &a, const QByteArray &b) {
    // Plain char may be signed, which would put accented letters before the blank. The order
    // letter decides first; name and amounts only part slots with the same letter.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  for (int s = 1; s <= NbItemsBudget; ++s) MidSet(bloc, DébutItem(début, s), LongueurItemBudget, fiches[s - 1]);
}

int NouvelItemBudget(QByteArray &bloc, int début, const QByteArray &nom) {
  assez(bloc);
  QByteArray prises;
  int libre = 0;
  for (int s = 1; s <= NbItemsBudget; ++s) {
    // A slot is free when its name is blank, whatever its letter or amounts; the letter of such a
    // slot is not reserved either.
    if (NomItem(bloc, début, s).isEmpty()) {
      if (!libre) libre = s;
    } else {
      prises += LettreItem(bloc, début, s);
    }
  }
  if (!libre) return 0;
  char lettre = 0;
  // The lowest unused letter is taken, so gaps are filled: with "A", "B" and "D" borne, the new
  // item gets "C".
  for (int k = 0; k < NbItemsBudget && !lettre; ++k)
    if (!prises.contains(LettreDePlace(k))) lettre = LettreDePlace(k);
  if (!lettre) return 0;
  MidSet(bloc, DébutItem(début, libre), 30, QByteArray(1, lettre) + LSet(nom, 29));
  return libre;
}

void RenommerItemBudget(QByteArray &bloc, int début, int s, const QByteArray &nom) {
  MidSet(assez(bloc), DébutItem(début, s) + 1, 29, LSet(nom, 29));
}

void EffacerItemBudget(QByteArray &bloc, int début, int s) {
  MidSet(assez(bloc), DébutItem(début, s), LongueurItemBudget, Space(LongueurItemBudget));
}

void RetirerItemBudget(QByteArray &bloc, int début, int s) {
  // Clearing comes first, since it would wipe the "s"; it also pads a short block before the next
  // write.
  EffacerItemBudget(bloc, début, s);
  MidSet(bloc, DébutItem(début, s), 1, QByteArray(1, LettreVide));
}

// Only letters change; the slots keep their places until TrierItemsBudget runs. The letter follows
// the place in the list even when an invalid slot is skipped: 3, 0, 5 gives "A" to slot 3 and "C"
// to slot 5.
void RenuméroterItemsBudget(QByteArray &bloc, int début, const QList<int> &cases) {
  assez(bloc);
  for (int k = 0; k < cases.size() && k < NbItemsBudget; ++k)
    if (cases[k] >= 1 && cases[k] <= NbItemsBudget)
      MidSet(bloc, DébutItem(début, cases[k]), 1, QByteArray(1, LettreDePlace(k)));
}

void RecréerAnnéeBudget(QByteArray &bloc, ItemsRecréés items, const QByteArray &source) {
  // The year is kept before the block is overwritten. For Copiés, source must be a different
  // block, because bloc is already blank when the names are copied.
  const QByteArray année = AnnéeBloc(bloc);
  bloc = LSet(année, 4) + Space(LongueurMinBlocBudget);
  switch (items) {
    case ItemsRecréés::Copiés:
      for (int début : {DébutRevenusBudget, DébutDépensesBudget})
        for (int s = 1; s <= NbItemsBudget; ++s)
          MidSet(bloc, DébutItem(début, s), 30, LSet(Mid(source, DébutItem(début, s), 30), 30));
      break;
    case ItemsRecréés::ParDéfaut: CatégoriesBudget(bloc); break;
    case ItemsRecréés::Aucun: break;
  }
}

// ---------------------------------------------------------------------------

CalculBudget CalculerBudget(const QByteArray &bloc, int opération, int moisCumul) {
  CalculBudget c;
  const GenreBudget affiché = GenreOpération(opération);
  for (GenreBudget g : {GenreBudget::Revenus, GenreBudget::Dépenses}) {
    const int début = DébutListe(g);
    const bool montré = g == affiché;
    // Table row of the real amounts; the planned row follows it, and the pair for months up to
    // moisCumul stands 4 further. Expenses thus use rows 3, 4, 7 and 8.
    const int réel = g == GenreBudget::Revenus ? 1 : 3;
    for (int s = 1; s <= NbItemsBudget; ++s) {
      if (montré) {
        const QByteArray nom = NomItem(bloc, début, s);
        if (!nom.isEmpty()) c.lignes.append({s, LettreItem(bloc, début, s), nom});
      }
      // Blank amounts read as 0, so skipping them changes no sum. The row was added above, so a
      // named item without amounts is still listed.
      if (SansMontants(bloc, début, s)) continue;
      // The kind not shown is gathered in index 0, so TotauxBudget can add up whole rows without
      // knowing which kind is shown.
      const int i = montré ? s : 0;
      for (int m = 1; m <= 12; ++m) {
        const double r = MontantRéel(bloc, début, s, m), p = MontantPrévu(bloc, début, s, m);
        c.valeurs[réel][i] += r;
        c.valeurs[réel + 1][i] += p;
        // With 100 planned each month for a revenue and moisCumul 3, row 2 gets 1200 and row 6
        // gets 300.
        if (m <= moisCumul) {
          c.valeurs[réel + 4][i] += r;
          c.valeurs[réel + 5][i] += p;
        }
      }
    }
  }
  return c;
}

QByteArray AbrégéMois(int mois) {
  static const char *const noms[] = {"Janv.", "Févr.", "Mars", "Avril", "Mai", "Juin",
                                     "Juil.", "Août", "Sept.", "Oct.", "Nov.", "Déc."};
  // Month 0, as passed in the yearly operations, gives an empty text.
  return mois >= 1 && mois <= 12 ? cp(noms[mois - 1]) : QByteArray();
}

PrésentationBudget PrésenterBudget(int opération, int mois, const QByteArray &année) {
  PrésentationBudget p;
  p.largeurs = {0, 2450, 1250, 1150, 1450, 1450, 1120};
  const bool revenus = GenreOpération(opération) == GenreBudget::Revenus;
  const QByteArray m = AbrégéMois(mois);
  // P1 names the single month, P2 January up to it and P3 the whole year. Each starts with a line
  // break, so it stands below the column's title.
  const QByteArray P1 = FinLigneBudget + "(" + m + " " + année + ")";
  const QByteArray P2 = FinLigneBudget + "(Janv. " + cp("à") + " " + m + ")";
  const QByteArray P3 = FinLigneBudget + "(Janv. " + cp("à") + cp(" Déc.)");
  p.entêtes[1] = (revenus ? cp("Items des revenus") : cp("Items des dépenses")) + FinLigneBudget +
                 cp("pour l'année ") + année;
  const QByteArray prévus = revenus ? cp("Revenus prévus") : cp("Dépenses prévues");
  switch (opération) {
    case 3:
    case 6:
      p.entêtes[2] = "Ajout" + P1;
      p.entêtes[3] = (revenus ? cp("Revenus") : cp("Dépenses")) + P1;
      p.entêtes[4] = (revenus ? cp("Revenus réels") : cp("Dépenses réelles")) + P2;
      p.entêtes[5] = prévus + P2;
      p.entêtes[6] = cp("Différence");
      // The totals period has to agree with the rows TotauxBudget adds: cumulative ones here,
      // whole-year ones in operations 4 and 7.
      p.périodeTotaux = P2;
      p.colonneBoutonsMois = 3;
      break;
    case 4:
    case 7:
      p.entêtes[2] = prévus + FinLigneBudget + "en " + année;
      p.périodeTotaux = P3;
      p.largeurs[2] = revenus ? 1300 : 1500;
      // A width of 0 hides the column.
      for (int c = 3; c <= 6; ++c) p.largeurs[c] = 0;
      break;
    default:  // 5 and 8
      p.entêtes[2] = prévus + P1;
      p.entêtes[3] = prévus + P3;
      p.périodeTotaux = P2;
      p.largeurs[1] = 2700;
      p.largeurs[2] = p.largeurs[3] = revenus ? 1300 : 1500;
      for (int c = 4; c <= 6; ++c) p.largeurs[c] = 0;
      // The buttons stand under the column holding the chosen month's own amount, which is 2 here
      // and 3 for the real amounts.
      p.colonneBoutonsMois = 2;
      break;
  }
  return p;
}

// The month's own amount is read from the block, the sums from v. A table computed for the other
// kind would hold 0 at index s.
std::array<QByteArray, 7> CellulesLigneBudget(const QByteArray &bloc, int opération, int mois,
                                              const TableValeursBudget &v, int s) {
  std::array<QByteArray, 7> c;
  const GenreBudget g = GenreOpération(opération);
  const int début = DébutListe(g);
  const int réel = g == GenreBudget::Revenus ? 1 : 3;
  switch (opération) {
    case 3:
    case 6:
      c[3] = FormatMontant(MontantRéel(bloc, début, s, mois));
      c[4] = FormatMontant(v[réel + 4][s]);
      c[5] = FormatMontant(v[réel + 5][s]);
      // Real minus planned, so an item below its plan shows a negative amount.
      c[6] = FormatMontant(v[réel + 4][s] - v[réel + 5][s]);
      break;
    case 5:
    case 8:
      c[2] = FormatMontant(MontantPrévu(bloc, début, s, mois));
      c[3] = FormatMontant(v[réel + 1][s]);
      break;
    default: c[2] = FormatMontant(v[réel + 1][s]); break;
  }
  return c;
}

std::array<std::array<QByteArray, 5>, 4> TotauxBudget(const TableValeursBudget &v, int opération) {
  std::array<std::array<QByteArray, 5>, 4> t;
  // Offset 0 adds rows 1 to 4, the whole year; offset 4 adds rows 5 to 8, the months up to
  // moisCumul.
  const int décalage = OpérationAnnuelle(opération) ? 0 : 4;
  auto somme = [&](int i) {
    double total = 0;
    for (double x : v[i + décalage]) total += x;
    return total;
  };
  // With revenues of 3000 real and 3200 planned and expenses of 2500 and 2600, the differences are
  // -200 and -100, and the last row shows 500 and 600.
  const double rr = somme(1), rp = somme(2), dr = somme(3), dp = somme(4);
  t[1][2] = FormatMontant(rr);
  t[1][3] = FormatMontant(rp);
  t[1][4] = FormatMontant(rr - rp);
  t[2][2] = FormatMontant(dr);
  t[2][3] = FormatMontant(dp);
  t[2][4] = FormatMontant(dr - dp);
  t[3][2] = FormatMontant(rr - dr);
  t[3][3] = FormatMontant(rp - dp);
  return t;
}

// ---- The store ---------------------------------------------------------------

ÉtatBudget &magasinBudget() {
  // Created at the first call, so use at startup does not depend on the initialisation order of
  // other files.
  static ÉtatBudget b;
  return b;
}

namespace {

const char *const RevenusParDéfaut[] = {"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                        "Revenus de placements", "Salaires"};
const char *const DépensesParDéfaut[] = {
    "Ameublements",      "Articles ménagers",    "Assurance-vie",     "Assurance-maladie", "Auto -paiements",
    "Auto -essence",     "Auto -assurance",      "Auto -entretien",   "Auto -immatriculation",
    "Cadeaux donnés",    "Divers",               "Dons",              "Électricité",       "Épicerie",
    "Frais bancaires",   "Frais médicaux",       "Huile et gaz",      "Hypothèque",        "Impôts sur le revenu",
    "Internet et câble", "Livres et revues",     "Loyer",             "Loisirs",           "Maison -assurance",
    "Maison -entretien", "Régime de retraite",   "Restaurant",        "Taxes municipales", "Téléphone",
    "Vêtements",         "Vacances",             "Voyages"};

void poserItems(QByteArray &bloc, int début, const char *const *noms, int nombre) {
  for (int k = 0; k < nombre; ++k) {
    // Letter and name fill exactly 30 characters, so the amounts behind them stay. The letters
    // match LettreDePlace: the 27th item gets "[".
    const QByteArray item = Chr(65 + k) + LSet(depuisÉcran(QString::fromUtf8(noms[k])), 29);
    MidSet(bloc, début + LongueurItemBudget * k, 30, item);
  }
}

}  // namespace

void CatégoriesBudget(QByteArray &bloc) {
  // The last default expense, number 32, ends at position 21905, within any block let through
  // here.
  if (bloc.size() <= 26999) return;
  poserItems(bloc, DébutRevenusBudget, RevenusParDéfaut, std::size(RevenusParDéfaut));
  poserItems(bloc, DébutDépensesBudget, DépensesParDéfaut, std::size(DépensesParDéfaut));
}

void CatégoriesBudget(int index) {
  if (index < 0 || index > 2) return;
  CatégoriesBudget(BlocsRevenus()[static_cast<size_t>(index)]);
}

void LireBudget() {
  auto &m = magasinBudget();
  ouvrirEntêteFichierDonnées();
  marquerMagasin(NomMagasin::Portefeuille, false);
  m.BudgetModifié = false;
  // After a failed opening the code below neither clears the blocks nor marks the section as
  // loaded.
  if (magasins().ÉchecOuverture) return;
  auto &blocs = BlocsRevenus();
  for (int i = 0; i <= 4; ++i) blocs[static_cast<size_t>(i)].clear();
  état().SectionChargée = 3;

  // At most three lines, each ended by CR LF.
  const QByteArray texte = lireMagasin(cheminFichierDonnées(QStringLiteral(".BUD")));
  int lus = 0;
  for (qsizetype début = 0; lus < 3;) {
    const qsizetype fin = FinDeLigne(texte, début);
    // Text after the last line end is not taken as a block.
    if (fin < 0) break;
    blocs[static_cast<size_t>(lus++)] = texte.mid(début, fin - début);
    début = fin + 2;
  }

  // Last, this and next year: the last block of that year, else a new one
  // behind the others. Every block created here gets the default items.
  const int année = aujourdhui().year();
  int suivant = lus;
  bool créé = false;
  int indices[3];
  for (int k = 0; k < 3; ++k) {
    const QByteArray a = QByteArray::number(année - 1 + k).rightJustified(4, '0');
    int trouvé = -1;
    for (int i = 0; i < suivant; ++i)
      if (blocs[static_cast<size_t>(i)].left(4) == a) trouvé = i;
    // New blocks go behind the lines read. If three lines hold other years, the new ones take
    // indices 3, 4 and 5, hence the six places cleared at the end.
    if (trouvé < 0) trouvé = suivant++;
    QByteArray &bloc = blocs[static_cast<size_t>(trouvé)];
    // A block of the right year but too short is replaced as well, with the default items instead
    // of its own.
    if (bloc.left(4) != a || bloc.size() < 27005) {
      bloc = a + Space(27005);
      CatégoriesBudget(bloc);
      créé = true;
    }
    indices[k] = trouvé;
  }
  // Without a new block the file's order stays, so an index alone does not tell the year. Blocks
  // created here do not set BudgetModifié.
  if (!créé) return;
  // Only the three years stay, in year order.
  QByteArray gardés[3];
  // Copied out first, because the clearing that follows empties the sources.
  for (int k = 0; k < 3; ++k) gardés[k] = blocs[static_cast<size_t>(indices[k])];
  for (int i = 0; i <= 5; ++i) blocs[static_cast<size_t>(i)].clear();
  for (int k = 0; k < 3; ++k) blocs[static_cast<size_t>(k)] = gardés[k];
}

namespace {

// The budget file's text: the three year blocks, each that is not blank on a line.
QByteArray texteBudget() {
  QByteArray texte;
  const auto &blocs = BlocsRevenus();
  for (int i = 0; i < 3; ++i) {
    const QByteArray &b = blocs[static_cast<size_t>(i)];
    // Skipping a blank block moves up the lines after it; LireBudget is not affected, as it finds
    // blocks by year.
    if (!queDesBlancs(b)) texte += b + CRLF;
  }
  return texte;
}

}  // namespace

void EnregistrerBudget() {
  auto &m = magasinBudget();
  if (!m.BudgetModifié) return;
  // The flag falls before the checks, so it is cleared even when no file is named or another
  // section is loaded.
  m.BudgetModifié = false;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 3) return;
  écrireSectionDonnées(m.BudgetModifié, texteBudget(), QStringLiteral(".BUD"));
}

void inscrireMagasinBudget() {
  EntréeMagasin &m = magasin(NomMagasin::Budget);
  // Resets the entry, so the callbacks not set below have their default value.
  m = {};
  m.lire = [] { LireBudget(); };
  m.modifié = [] { return magasinBudget().BudgetModifié; };
  m.marquer = [](bool oui) { magasinBudget().BudgetModifié = oui; };
  m.fichier = [] { return cheminFichierDonnées(QStringLiteral(".BUD")); };
  // Only one section of the data file is loaded at a time: a loaded budget
  // is the only section to save. The flag of a budget no longer loaded (its
  // write failed before another section came in) stops nothing.
  m.enregistrer = [] {
    if (!magasinBudget().BudgetModifié) return true;
    const bool chargé = état().SectionChargée == 3;
    EnregistrerBudget();
    return !chargé;
  };
  m.écrireAvantDeLaisser = [] {
    // The result tells whether a save was started, not whether it succeeded.
    if (!magasinBudget().BudgetModifié) return false;
    EnregistrerBudget();
    return true;
  };
  m.textes = [] {
    QList<TexteÀÉcrire> t;
    // Gives the current text whether or not it was modified, and leaves the flag alone.
    if (!état().NomFichier.isEmpty() && état().SectionChargée == 3)
      t.append({cheminFichierDonnées(QStringLiteral(".BUD")), texteBudget()});
    return t;
  };
}

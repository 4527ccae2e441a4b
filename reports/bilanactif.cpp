/*
 * Values each holding for one day and lays the results out as the rows of the asset report.
 * ConstruireBilanActif creates the rows, has ÉvaluerLigne fill the cells and feed the group's
 * sums, then totals the groups and sorts the rows on their keys. Cost, value, income and gain
 * enter the sums as read back from the cell text, so the totals agree with what is displayed.
 * ValiderCoursActuel values one row again and shifts the sums by the differences. The key of a row
 * encodes its group, subgroup and title, and the remaining functions decode it.
 */
#include "reports/bilanactif.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/nombrerapide.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"

// The first amount turns an empty sum into a figure. A sum that never received one stays empty,
// and PlacerTotauxGroupe then leaves its cell blank instead of showing zero.
void ajouter(std::optional<double> &s, double v) { s = s.value_or(0) + v; }

JourBilan jourBilan() {
  // The calendar date of the program's day number, so that a report built
  // after midnight does not mix two days.
  JourBilan j;
  int année = 0, mois = 0, jour = 0;
  JoursEnDate(JourDuJour(), année, mois, jour);
  j.jour = {JourDuJour(), année, mois, jour};
  j.joursAvis = paramètres().JoursAvisÉchéance;
  return j;
}

// A text longer than limite loses its decimals, and the figure returned is the shortened one:
// "1234.56" with a limit of 6 becomes "1234" and 1234 goes into the sums. The whole part is never
// cut, even when it is still too long.
double PlacerMontant(QByteArray &cellule, double figure, int décimales, int limite) {
  QByteArray t = FormatNombreRapide(figure, décimales);
  if (t.size() > limite) {
    const qsizetype p = t.indexOf(paramètres().SéparateurDécimal);
    if (p >= 0) t.truncate(p);
  }
  cellule = t;
  return ValeurSaisie(t);
}

// Reads a yield back from its cell. The capped texts written by PlacerRendements hold no plain
// number, so they are matched first; the trim removes the blanks they are padded with.
double RendementLu(const QByteArray &cellule) {
  const QByteArray t = Trim(cellule);
  if (t.startsWith(">999")) return 999;
  if (t.startsWith("<-999")) return -999;
  return ValeurSaisie(t);
}

namespace {

// The limit is in the caller's unit: 9.99 for a yield held as a fraction, 999 for one held as a
// percentage. Both stop at 999 %.
double borné(double v, double limite) { return std::clamp(v, -limite, limite); }
// The charts weigh every yield as computed.
double borné(double v, double limite, const JourBilan &j) { return j.diagramme ? v : borné(v, limite); }
// Rounds by way of the displayed text, so that the figure used further on is the one a cell would
// show.
double arrondi2(double v) { return ValeurSaisie(FormatNombreRapide(v, 2)); }

const QByteArray TexteÉchu = "      \xC9" "CHU";
const QByteArray TexteBientôt = "Bient\xF4t \xE9" "chu";

// Writes the figure into column c and returns what a sum adds.
struct Cellules {
  LigneActif &l;
  bool sansCoupe = false;  // the charts keep every decimal of the text
  double operator()(int c, double v, int décimales, int limite) {
    return PlacerMontant(l.cellules[static_cast<size_t>(c)], v, décimales, sansCoupe ? INT_MAX : limite);
  }
};

double num(const QByteArray &f, ChampFiche c) { return ChampNombre(f, c); }
bool vide(const QByteArray &f, ChampFiche c) { return ChampVide(f, c); }
int jourDe(const QByteArray &f, ChampFiche c) {
  // Starts at 0, so a date that DateEnJours leaves unset counts as day 0.
  qint32 j = 0;
  DateEnJours(Champ(f, c), j);
  return j;
}

// Column 1, the mark and its colours; true when a mark was set.
bool marquer(const QByteArray &f, ChampFiche champÉchéance, const JourBilan &j, LigneActif &l, ValeurLigne &v,
             bool exigePositive) {
  // Charts get no mark, and the false result makes the callers write their amount into column 4 as
  // usual.
  if (j.diagramme) return false;
  const QByteArray date = Trim(Champ(f, champÉchéance));
  l.cellules[1] = DateAvecTirets(date);
  const int M = jourDe(f, champÉchéance);
  // Without this test a date that counts as day 0 would lie before today and be marked as matured.
  if (exigePositive && M <= 0) return false;
  const int auj = j.jour.jour;
  MarqueÉchéance m = MarqueÉchéance::Aucune;
  if (M <= auj) m = MarqueÉchéance::Échu;
  else if (auj > M - j.joursAvis) m = MarqueÉchéance::BientôtÉchu;
  if (m == MarqueÉchéance::Aucune) return false;
  l.marque = m;
  const int couleur = m == MarqueÉchéance::Échu ? CouleurÉchu : CouleurBientôtÉchu;
  // ConstruireBilanActif later looks at column 1 of this colour to add the removal notice and to
  // leave marked rows out of the alternating background.
  for (int c = 1; c <= 11; ++c) l.fond[static_cast<size_t>(c)] = couleur;
  l.cellules[4] = m == MarqueÉchéance::Échu ? TexteÉchu : TexteBientôt;
  if (m == MarqueÉchéance::BientôtÉchu) v.bannière = true;
  return true;
}

// A count of days from a difference of stored numbers: 0 below 1, held in an int.
int jours(double n) { return n < 1 || !std::isfinite(n) ? 0 : static_cast<int>(std::min(n, 1e9)); }
// The clamp comes before the conversion, because converting a double outside the range of int is
// undefined.
int entier(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0; }

void rendement(double gain, double coût, double durée, int type, ValeurLigne &v, double &a) {
  // CalculRendement works on copies, so the caller's gain and cost stay as they were.
  double g = gain, k = coût;
  CalculRendement(g, k, durée, type, v.texteSimple, v.texteAnnuel, a);
}

// Values shares, funds and money-market holdings. The yield sets gain plus reinvested income
// against the cost less that income: a cost of 1000 of which 100 was reinvested, with 50 units at
// 24, is worth 1200, gains 200 and yields 300 on a capital of 900. With réév set, the sums a new
// price cannot alter are left alone.
void actions(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s, ValeurLigne &v,
             bool réév) {
  Cellules cel{l, j.diagramme};
  const double d = num(f, Champs::Réinvesti), C = num(f, Champs::Coût), Q = num(f, Champs::Quantité),
               P = num(f, Champs::Cours);
  // The days held come from the row's own cell, so the caller must fill column 11 before the
  // valuation.
  const double h = LireNombre(l.cellules[11]);
  const double dl = cel(8, d, 2, 11);
  if (!réév) ajouter(type == TypeMarchéMonétaire ? s.Intérêts : s.Dividendes, dl);
  // A money-market holding shows its cost already net of the reinvested income, which goes to the
  // interest sum. For the other types the cost is whole and the income goes to Dividendes. Either
  // way, cost less dividends in a group gives the capital C - d.
  const double cl = cel(2, type == TypeMarchéMonétaire ? C - d : C, 2, 13);
  if (!réév) ajouter(s.Coût, cl);
  cel(4, Q, 4, 11);
  // No units means no average cost; the cell is emptied rather than divided by zero.
  if (Q != 0) cel(5, C / Q, 4, 10);
  else l.cellules[5].clear();
  if (EstActionOuFondsCommun(type)) cel(6, P, 4, 10);
  const double V = Q * P;
  ajouter(s.Valeur, cel(3, V, 2, 13));
  const double gain = V - C;
  ajouter(s.Gain, cel(7, gain, 2, 11));
  const double K = C - d;
  // Each evaluator adds 365 times its capital here. Divided by the group's capital, the sum gives
  // back the 365 days over which texteRendementGroupe expresses the yield.
  if (!réév) ajouter(s.CapitalAnnuel, 365 * K);
  double a = 0;
  rendement(gain + d, K, h, type, v, a);
  // Taken before the cap, so that PlacerRendements still sees how far the yield went, while the
  // sums below use the capped one.
  v.annuelPourcent = a * 100;
  a = borné(a, 9.99, j);
  v.capital = K;
  v.rendement = a;
  // Capital times yearly yield is a year's gain in money, which can be added across holdings where
  // percentages cannot.
  s.RendementPondéré += K * a;
  v.avecRendement = true;
}

// Values a certificate at its cost plus the interest accrued since the last payment, or since the
// settlement when the interest compounds. A matured one is worth its cost alone.
void certificat(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s, ValeurLigne &v) {
  Cellules cel{l, j.diagramme};
  if (vide(f, Champs::Coût) || vide(f, Champs::Échéance) || vide(f, Champs::Règlement) || vide(f, Champs::Taux)) {
    v.évaluée = false;
    return;
  }
  const double K = num(f, Champs::Coût);
  ajouter(s.Coût, cel(2, K, 2, 13));
  if (!marquer(f, Champs::Échéance, j, l, v, false)) cel(4, K, 2, 11);
  const QByteArray mode = Champ(f, Champs::ModeIntérêts);
  int F = entier(num(f, Champs::Fréquence));
  // A value past 12 skips the search for a last payment below, so in mode "1" the days run from
  // the settlement.
  if (mode == "1") F = 13;
  if (F < 1) return;
  const auto &a = j.jour;
  const int DS = jourDe(f, Champs::Règlement), DM = jourDe(f, Champs::Échéance);
  int St_a = 0, St_m = 0, St_j = 0;
  DécomposerDate8(num(f, Champs::Règlement), St_a, St_m, St_j);
  int L = DS;
  if (F <= 12) {
    L = DernierPaiement(St_m, St_j, F, a);
    // A payment date before the purchase earns this holder nothing, so the interest starts at the
    // settlement.
    if (L < DS) L = DS;
  }
  const bool échu = DM <= a.jour;
  int n = échu ? 0 : jours(double(a.jour) - L);
  l.cellules[11] = QByteArray::number(n);
  double r = num(f, Champs::Taux);
  double I = 0;
  if (type == TypeTauxFixe) {
    I = CalculIntérêtsType(mode, K, r, n);
  } else {
    // Complete years from the settlement to today, or to the maturity when it comes first.
    int Mt_a = 0, Mt_m = 0, Mt_j = 0;
    DécomposerDate8(num(f, Champs::Échéance), Mt_a, Mt_m, Mt_j);
    int fa = a.année, fm = a.mois, fj = a.jourDuMois;
    // The tuples compare year, then month, then day, so the earlier of maturity and today is kept.
    if (std::tie(Mt_a, Mt_m, Mt_j) < std::tie(fa, fm, fj)) {
      fa = Mt_a;
      fm = Mt_m;
      fj = Mt_j;
    }
    int y = fa - St_a;
    // An anniversary not yet reached takes a year off: settled on 2020-06-15 and seen on
    // 2024-03-10, 4 becomes 3 complete years.
    if (fm < St_m || (fm == St_m && fj < St_j)) --y;
    if (y < 0) {
      v.évaluée = false;
      return;
    }
    if (mode != "1") {
      // Interest paid out does not compound: only the rate of the current year counts, on the days
      // since the last payment.
      r = TauxAnnée(f, y);
      I = CalculIntérêtsType(mode, K, r, n);
    } else {
      double capital = K;
      for (int k = 0; k <= y; ++k) {
        // Complete years count 365 days and the last step takes the rest: 800 days with y = 2 give
        // 365, 365 and 70. Each step's interest joins the capital of the next, at that year's own
        // rate.
        const double durée = k < y ? 365 : n - 365.0 * y;
        r = TauxAnnée(f, k);
        const double i = CalculIntérêtsType(" ", capital, r, durée);
        if (std::isfinite(i)) {
          I += i;
          capital += i;
        }
      }
      if (n > 365) {
        QByteArray t1, t2;
        double g = I, c = K, an = 0;
        CalculRendement(g, c, n, type, t1, t2, an);
        // Past one year, the rate of the last step no longer describes the holding; the yearly
        // yield of the whole compounded gain, in percent, replaces it.
        r = an * 100;
      }
    }
  }
  // Also discards whatever the compounding loop gave for a matured certificate, whose n is 0.
  if (échu) I = 0;
  I = arrondi2(I);
  const double V = arrondi2(K + I);
  ajouter(s.Valeur, cel(3, V, 2, 13));
  ajouter(s.Intérêts, cel(8, I, 2, 11));
  ajouter(s.CapitalAnnuel, 365 * K);
  // r is a percentage here, hence the limit of 999 and the divisions by 100 that follow.
  r = borné(r, 999, j);
  s.RendementPondéré += K * r / 100;
  v.capital = K;
  v.rendement = r / 100;
  double an = 0;
  // A gain of K x r / 100 over 365 days makes the annual text state the rate r itself.
  rendement(K * r / 100, K, 365, type, v, an);
  v.texteSimple.clear();
  v.annuelPourcent = an * 100;
  v.avecRendement = true;
}

// Values a certificate whose gain follows a market figure: the rise from the purchase level to the
// current one, times the participation p.
void boursier(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s, ValeurLigne &v,
              bool réév) {
  Cellules cel{l, j.diagramme};
  if (vide(f, Champs::Coût) || vide(f, Champs::Échéance) || vide(f, Champs::Règlement) ||
      vide(f, Champs::PrixAchat) || vide(f, Champs::Taux) || (!j.diagramme && vide(f, Champs::ÉchéanceIndexée))) {
    v.évaluée = false;
    return;
  }
  const double K = num(f, Champs::Coût), X0 = num(f, Champs::PrixAchat), p = num(f, Champs::Taux);
  double X = num(f, Champs::Cours);
  // The charts count the days to today or to the index date, whichever comes first.
  const int fin = j.diagramme ? std::min(j.jour.jour, jourDe(f, Champs::Échéance))
                              : std::min(jourDe(f, Champs::Échéance), jourDe(f, Champs::ÉchéanceIndexée));
  // ValiderCoursActuel rewrites the Échéance field of this type with the day a price is entered.
  // In the report the count therefore runs to that day, or to ÉchéanceIndexée when it comes first.
  const int n = jours(double(fin) - jourDe(f, Champs::Règlement));
  l.cellules[11] = QByteArray::number(n);
  const double kl = cel(2, K, 2, 13);
  if (!réév) ajouter(s.Coût, kl);
  if (!marquer(f, Champs::ÉchéanceIndexée, j, l, v, false)) cel(4, K, 2, 11);
  cel(5, X0, 4, 10);
  // The cell shows the stored level; the floor applied below serves the gain only.
  cel(6, X, 4, 10);
  double G = 0;
  if (X > 0 && X0 > 0) {
    // A level below the purchase level counts as equal to it, so the gain is never negative for a
    // positive p. From 200 to 250 with a cost of 1000 and p = 60, the gain is 0.25 x 1000 x 60 /
    // 100 = 150.
    X = std::max(X, X0);
    G = (X - X0) / X0 * K * p / 100;
  }
  double a = 0;
  {
    // This first pass is wanted only for the yearly yield a; its texts are thrown away. The texts
    // shown come from the second call, which restates the capped yield as a gain over 365 days.
    ValeurLigne provisoire;
    rendement(G, K, n, type, provisoire, a);
  }
  G = arrondi2(G);
  ajouter(s.Valeur, cel(3, K + G, 2, 13));
  ajouter(s.Intérêts, cel(8, G, 2, 11));
  if (!réév) ajouter(s.CapitalAnnuel, 365 * K);
  a = borné(a, 9.99, j);
  double an = 0;
  rendement(K * a, K, 365, type, v, an);
  v.annuelPourcent = an * 100;
  v.capital = K;
  v.rendement = a;
  s.RendementPondéré += K * a;
  v.avecRendement = true;
}

// Day number of the last coupon of a mortgage security: the 15th of the
// months f, 2f, ... and December.
int dernierCoupon15(int f, const JourÉvaluation &a) {
  // f must be at least 1, which obligation() checks before calling, or the remainder would divide
  // by zero. With f = 5 the months are 5, 10 and 12.
  auto estMoisDeCoupon = [f](int m) { return m == 12 || m % f == 0; };
  int mois = a.mois, année = a.année;
  // The coupon of the 15th counts from the 16th on. With f = 6, 16 June 2024 gives 15 June 2024,
  // but 15 June itself goes back to 15 December 2023. The loop always ends, as December qualifies
  // for every f.
  if (!(estMoisDeCoupon(mois) && a.jourDuMois > 15)) {
    do {
      if (--mois < 1) {
        mois = 12;
        --année;
      }
    } while (!estMoisDeCoupon(mois));
  }
  return NuméroJour(année, mois, 15);
}

// Values a bond or a mortgage security at face amount times price, plus the interest accrued since
// the last coupon. Here C is the cost and F the face amount, taken from the Quantité field.
void obligation(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s, ValeurLigne &v,
                bool réév) {
  Cellules cel{l, j.diagramme};
  if (vide(f, Champs::Coût) || vide(f, Champs::Échéance) || vide(f, Champs::Règlement) ||
      vide(f, Champs::Quantité) || vide(f, Champs::PrixAchat) || vide(f, Champs::Taux)) {
    v.évaluée = false;
    return;
  }
  const auto &a = j.jour;
  const double C = num(f, Champs::Coût), F = num(f, Champs::Quantité), P0 = num(f, Champs::PrixAchat),
               r = num(f, Champs::Taux);
  const double cl = cel(2, C, 2, 13);
  if (!réév) ajouter(s.Coût, cl);
  if (!marquer(f, Champs::Échéance, j, l, v, false)) cel(4, F, 2, 11);
  cel(5, P0, 4, 10);
  const int DM = jourDe(f, Champs::Échéance);
  const bool échu = DM <= a.jour;
  // A matured title is valued at par, 100 per 100 of face amount, and its price cell is not
  // filled.
  double P = 100;
  if (!échu) {
    P = num(f, Champs::Cours);
    cel(6, P, 4, 10);
  }
  const int fr = entier(num(f, Champs::Fréquence));
  // Without a usable payment frequency there is no last coupon to count from, so the row ends with
  // its cost and no yield.
  if (fr < 1 || fr > 12) return;
  int dernier;
  if (type == TypeObligation) {
    int Mt_a = 0, Mt_m = 0, Mt_j = 0;
    DécomposerDate8(num(f, Champs::Échéance), Mt_a, Mt_m, Mt_j);
    // The coupon dates of a bond follow the month and day of its maturity; the other type pays on
    // the 15th.
    dernier = DernierPaiement(Mt_m, Mt_j, fr, a);
  } else {
    dernier = dernierCoupon15(fr, a);
  }
  int n = a.jour - dernier;
  // On the coupon day itself, and after maturity, no interest has accrued.
  if (échu || n < 1) n = 0;
  l.cellules[11] = QByteArray::number(n);
  const double I = échu ? 0 : CalculIntérêts(n, F, r);
  // With no current price, the purchase price stands in, so the title does not drop to a value of
  // zero.
  const double prix = P > 0 ? P : P0;
  const double V = arrondi2(F * prix / 100 + I);
  ajouter(s.Valeur, cel(3, V, 2, 13));
  ajouter(s.Intérêts, cel(8, I, 2, 11));
  // Accrued interest is taken out, as it has a column of its own: a face amount of 10000 at 98
  // with 50 of interest is worth 9850, and against a cost of 9500 the gain is 300.
  const double gain = V - C - I;
  ajouter(s.Gain, cel(7, gain, 2, 11));
  if (!réév) ajouter(s.CapitalAnnuel, 365 * C);
  double h = a.jour - jourDe(f, Champs::Règlement);
  // The yield counts the coupons of the whole holding period, not just the accrued part: 10000 at
  // 5 % over 730 days adds 1000 to the gain.
  const double R = gain + F * r / 100 * h / 365;
  double y = 0;
  RendementAnnuel(R, C, h, v.texteAnnuel, y);
  v.annuelPourcent = y;
  y = borné(y, 999, j);
  s.RendementPondéré += C * y / 100;
  v.capital = C;
  v.rendement = y / 100;
  v.avecRendement = true;
}

// Values a title bought below its final amount. It grows from cost by accrued interest, or follows
// its market price when there is one; once matured it is worth the final amount A.
void escompte(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s, ValeurLigne &v) {
  Cellules cel{l, j.diagramme};
  const auto &a = j.jour;
  if (vide(f, Champs::Coût) || vide(f, Champs::Échéance) || vide(f, Champs::Règlement) ||
      vide(f, Champs::Quantité) || vide(f, Champs::PrixAchat) || vide(f, Champs::Taux)) {
    v.évaluée = false;
    return;
  }
  const double C = num(f, Champs::Coût), A = num(f, Champs::Quantité), P0 = num(f, Champs::PrixAchat),
               r = num(f, Champs::Taux);
  const int DS = jourDe(f, Champs::Règlement), M = jourDe(f, Champs::Échéance);
  const bool échu = M <= a.jour;
  int h = jours(double(a.jour) - DS);
  // The days stop at the maturity, so the yield of a matured title no longer falls as time passes.
  if (échu) h = entier(double(M) - DS);
  l.cellules[11] = QByteArray::number(h);
  ajouter(s.Coût, cel(2, C, 2, 13));
  if (!marquer(f, Champs::Échéance, j, l, v, true)) cel(4, A, 2, 11);
  cel(5, P0, 4, 10);
  // Stays 0 when the title has matured or cost equals the final amount; a 0 then switches off both
  // the price ratio and the capital gain.
  double P = 0;
  if (!échu && C != A) {
    P = num(f, Champs::Cours);
    cel(6, P, 4, 10);
  }
  double I = CalculIntérêts(h, C, r);
  double V;
  if (!échu || C == A) {
    V = C + I;
  } else {
    // At maturity the whole discount counts as interest, which leaves no capital gain.
    I = A - C;
    V = A;
  }
  // A stored purchase price of 0 gives no price ratio: the bill stays at cost and interest.
  if (P > 0 && P0 > 0) V = C / P0 * P;
  V = arrondi2(V);
  ajouter(s.Valeur, cel(3, V, 2, 13));
  const double il = cel(8, I, 2, 11);
  ajouter(s.Intérêts, il);
  // Interest and price gain share the rise in value: bought for 9500 at 95 and now at 97, the
  // value is 9700, and with 120 of accrued interest the gain is 80.
  ajouter(s.Gain, cel(7, P > 0 && P0 > 0 ? V - C - I : 0, 2, 11));
  ajouter(s.CapitalAnnuel, 365 * C);
  double an = 0;
  rendement(V - C, C, h, type, v, an);
  v.annuelPourcent = an * 100;
  an = borné(an, 9.99, j);
  s.RendementPondéré += C * an;
  v.capital = C;
  v.rendement = an;
  v.avecRendement = true;
}

void titresDivers(const QByteArray &f, int type, const JourBilan &j, LigneActif &l, SommesActif &s,
                  ValeurLigne &v) {
  Cellules cel{l, j.diagramme};
  if (vide(f, Champs::Coût) || vide(f, Champs::Règlement) || vide(f, Champs::Échéance) ||
      vide(f, Champs::Quantité)) {
    v.évaluée = false;
    return;
  }
  // The Quantité field holds the value itself for these types, not a number of units.
  const double C = num(f, Champs::Coût), V = num(f, Champs::Quantité);
  ajouter(s.Coût, cel(2, C, 2, 13));
  const int h = jours(double(jourDe(f, Champs::Échéance)) - jourDe(f, Champs::Règlement));
  // The result is not needed: no amount competes with the mark for column 4 here.
  if (type == TypeFondsProtégé) marquer(f, Champs::ÉchéanceIndexée, j, l, v, true);
  l.cellules[11] = QByteArray::number(h);
  ajouter(s.Valeur, cel(3, V, 2, 13));
  const double g = V - C;
  // A rise is entered as interest and a fall as capital loss, so only one of the two columns is
  // filled.
  if (g >= 0) ajouter(s.Intérêts, cel(8, g, 2, 11));
  else ajouter(s.Gain, cel(7, g, 2, 11));
  double a = 0;
  rendement(g, C, h, type, v, a);
  v.annuelPourcent = a * 100;
  ajouter(s.CapitalAnnuel, 365 * C);
  a = borné(a, 9.99, j);
  s.RendementPondéré += C * a;
  v.capital = C;
  v.rendement = a;
  v.avecRendement = true;
}

}  // namespace

// Sends a record to the evaluator of its type. The réévaluation flag reaches only the evaluators
// that take it; the others add all their amounts, so a caller that values a row again must pass
// scratch sums, as ValiderCoursActuel does.
ValeurLigne ÉvaluerLigne(const QByteArray &fiche, int type, const JourBilan &j, LigneActif &ligne,
                         SommesActif &sommes, bool réévaluation) {
  ValeurLigne v;
  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire: actions(fiche, type, j, ligne, sommes, v, réévaluation); break;
    case TypeTauxFixe:
    case TypeTauxVariable: certificat(fiche, type, j, ligne, sommes, v); break;
    case TypeBoursier: boursier(fiche, type, j, ligne, sommes, v, réévaluation); break;
    case TypeObligation:
    case TypeHypothécaire: obligation(fiche, type, j, ligne, sommes, v, réévaluation); break;
    case TypeCoupons:
    case TypeBonsTrésor: escompte(fiche, type, j, ligne, sommes, v); break;
    case TypeFondsProtégé:
    case TypeDivers: titresDivers(fiche, type, j, ligne, sommes, v); break;
    case TypeEncaisse:
      if (!vide(fiche, Champs::Coût))
        ajouter(sommes.Valeur,
                PlacerMontant(ligne.cellules[3], num(fiche, Champs::Coût), 2, j.diagramme ? INT_MAX : 13));
      // Cash has no holding period and no yield; it only adds to the value.
      ligne.cellules[11].clear();
      break;
    default: v.évaluée = false; break;
  }
  // An evaluator may give up part way, so the yield flag is forced off for such a row.
  if (!v.évaluée) v.avecRendement = false;
  return v;
}

void PlacerRendements(LigneActif &l, const ValeurLigne &v) {
  l.cellules[9].clear();
  l.cellules[10].clear();
  if (!v.avecRendement) return;
  QByteArray annuel = v.texteAnnuel, simple = v.texteSimple;
  // Tests the yearly figure, not its text. The padded text set here is what RendementLu recognises
  // later.
  if (v.annuelPourcent >= 999) annuel = "      >999";
  else if (v.annuelPourcent <= -999) annuel = "      <-999";
  if (!simple.isEmpty()) {
    const double s = ValeurSaisie(simple);
    if (s >= 999) simple = "     >999";
    else if (s <= -999) simple = "     <-999";
  }
  // Without a yearly yield both columns stay blank, the simple yield included.
  if (annuel.isEmpty()) return;
  if (simple.isEmpty()) simple = "       \xB1" "0";
  // The simple yield appears only for shares and funds, though other evaluators may compute one.
  if (EstActionOuFondsCommun(l.type)) l.cellules[9] = simple + " %";
  l.cellules[10] = annuel + " %";
}

namespace {

QByteArray texteRendementGroupe(const SommesActif &s, int blancs, bool &montré) {
  montré = false;
  // The yield of a group is its summed yearly gains over its capital: 1000 at 10 % and 3000 at 2 %
  // give 160 on 4000, or 4 %.
  const double K = valeur(s.Coût) - valeur(s.Dividendes);
  // A capital of zero would divide by zero; 0 days are passed on instead.
  const double jours = K == 0 ? 0 : valeur(s.CapitalAnnuel) / K;
  QByteArray simple, annuel;
  double a = 0, g = s.RendementPondéré, k = K;
  CalculRendement(g, k, jours, TypeMarchéMonétaire, simple, annuel, a);
  if (annuel.isEmpty()) return {};
  montré = true;
  if (a * 100 >= 999) return Space(blancs) + ">999";
  if (a * 100 <= -999) return Space(blancs) + "<-999";
  return annuel;
}

}  // namespace

void PlacerTotauxGroupe(LigneActif &e, const SommesActif &s) {
  auto placer = [&](int c, const std::optional<double> &v, int limite) {
    // Cleared first, because the same row is filled again after a price change and an old total
    // must not remain.
    e.cellules[static_cast<size_t>(c)].clear();
    if (!v) return;
    PlacerMontant(e.cellules[static_cast<size_t>(c)], *v, 2, limite);
    e.gras[static_cast<size_t>(c)] = true;
    e.encre[static_cast<size_t>(c)] = CouleurTotaux;
  };
  placer(2, s.Coût, 11);
  placer(3, s.Valeur, 11);
  std::optional<double> revenus;
  // The column joins dividends and interest, and stays blank only when neither sum ever received
  // an amount.
  if (s.Dividendes || s.Intérêts) revenus = valeur(s.Dividendes) + valeur(s.Intérêts);
  placer(8, revenus, 9);
  placer(7, s.Gain, 9);
  e.cellules[10].clear();
  if (s.CapitalAnnuel) {
    bool montré = false;
    const QByteArray t = texteRendementGroupe(s, 3, montré);
    if (montré) {
      e.cellules[10] = t + " %";
      e.gras[10] = true;
      e.encre[10] = CouleurTotaux;
    }
  }
}

std::array<QByteArray, 6> TextesTotaux(const SommesActif &t) {
  auto montant = [](double v) {
    QByteArray s = FormatNombreRapide(v, 2);
    // A figure that formats to an empty text is still shown as a zero amount in the totals.
    if (s.isEmpty()) s = QByteArray("0") + paramètres().SéparateurDécimal + "00";
    return s;
  };
  std::array<QByteArray, 6> l;
  l[0] = "Valeur \xE0 jour : " + montant(valeur(t.Valeur));
  l[1] = "Int\xE9r\xEAts : " + montant(valeur(t.Intérêts));
  l[2] = "Gain en capital : " + montant(valeur(t.Gain));
  l[3] = "Revenu total : " + montant(valeur(t.Intérêts) + valeur(t.Dividendes) + valeur(t.Gain));
  l[4] = "Dividendes r\xE9investis : " + montant(valeur(t.Dividendes));
  if (valeur(t.CapitalAnnuel) != 0) {
    bool montré = false;
    const QByteArray r = texteRendementGroupe(t, 0, montré);
    if (montré && !r.isEmpty()) l[5] = "Rendement annuel : " + r + " %";
  }
  return l;
}

QByteArray BilanActif::LignesClés(int rangée) const {
  // Row numbers start at 1, as in the grid; a row outside the report gives an empty key, which
  // callers test for.
  if (rangée < 1 || rangée > rangées()) return {};
  return lignes[rangée - 1].clé;
}

namespace {

// The grid's generic order of texts: cp1252 upper case byte by byte, then the bytes.
bool avant(const QByteArray &a, const QByteArray &b) {
  const QByteArray A = majuscules(a), B = majuscules(b);
  if (A != B) return A < B;
  // Keys that differ only in case are ordered by their bytes, so two different keys never count as
  // equal.
  return a < b;
}

const QByteArray AvisRetrait =
    " **Retirer ce titre en cliquant sur le bouton \xABVendre ou retirer\xBB.**";

}  // namespace

QByteArray JoursDétenus(const QByteArray &fiche, const JourBilan &j) {
  return QByteArray::number(jours(j.jour.jour - ChampNombre(fiche, Champs::Règlement)));
}

// Cuts the list into entries of 31 bytes, a code and a name of 30, skipping blank ones and a
// shorter trailing piece. The sort is stable, so accounts of the same name keep their stored
// order.
QList<CompteBilan> ComptesBilanActif(const QByteArray &liste) {
  QList<CompteBilan> comptes;
  for (qsizetype i = 0; i + 31 <= liste.size(); i += 31) {
    const QByteArray e = liste.mid(i, 31);
    if (Trim(e).isEmpty()) continue;
    comptes.append({e[0], e.mid(1, 30)});
  }
  std::stable_sort(comptes.begin(), comptes.end(), [](const CompteBilan &x, const CompteBilan &y) {
    return majuscules(x.nom) < majuscules(y.nom);
  });
  // 25 accounts take the letters A to Y; "Z" must remain free, as it marks the end rows.
  if (comptes.size() > 25) comptes.resize(25);
  return comptes;
}

BilanActif ConstruireBilanActif(const Portefeuille &p, bool parType, bool abrégé, const JourBilan &j) {
  BilanActif b;
  b.parType = parType;
  b.abrégé = abrégé;
  b.jour = j;

  const QList<CompteBilan> comptes = ComptesBilanActif(p.ListeComptes);
  for (int k = 0; k < comptes.size(); ++k) {
    // The two strings run in parallel: the letter at a position stands for the account code at the
    // same position, and CodesDeLaClé uses them to go back.
    b.ComptesTriés += comptes[k].code;
    b.LettresComptes += static_cast<char>(65 + k);
  }

  QList<LigneActif> lignes;
  std::array<bool, NbGroupesActif> groupeVu{};
  QList<QByteArray> sousGroupesVus;
  const QByteArray codes = CodesTypes();
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray &f = p.Placements[static_cast<size_t>(i)];
    const QByteArray clé = Trim(f.left(32));
    // The first character is the account code, the second the type code and the next 30 the title.
    if (clé.isEmpty() || clé.size() < 2) continue;
    const int type = NuméroType(clé[1]);
    // A holding of an account not listed, or beyond the 25 kept, has no letter and does not enter
    // the report or its totals.
    const int pos = static_cast<int>(b.ComptesTriés.indexOf(clé[0]));
    if (pos < 0) continue;
    // A type code that names no investment type is left out in both groupings.
    if (!TypeConnu(type)) continue;
    const char lettreCompte = b.LettresComptes[pos];
    // Moves the digits into letters: "0" becomes "A" and "1" becomes "B". CodesDeLaClé subtracts
    // the same 17.
    const char lettreType = static_cast<char>(clé[1] + 17);
    const QByteArray nomType = NomType(type);
    const QByteArray nomCompte = comptes[pos].nom;
    const int groupe = parType ? type : pos;
    const char G = parType ? lettreType : lettreCompte;
    const char S = parType ? lettreCompte : lettreType;
    // The first holding met creates both the header and the end row of its group, so an empty
    // group shows neither. Their place in the list does not matter before the sort.
    if (!groupeVu[static_cast<size_t>(groupe)]) {
      groupeVu[static_cast<size_t>(groupe)] = true;
      LigneActif e;
      e.genre = GenreLigne::Entête;
      e.clé = QByteArray(1, G) + "  " + (parType ? nomType : Trim(nomCompte));
      e.groupe = groupe;
      e.gras[0] = true;
      b.groupes[static_cast<size_t>(groupe)].TexteEntête = e.clé;
      lignes.append(e);
      LigneActif fin;
      fin.genre = GenreLigne::Fin;
      // The keys are built to sort into place: header "A  ", then subgroup "AB ", its holdings
      // "AB1...", and last the end row "AZ ", since a blank precedes "1" and the letters.
      fin.clé = QByteArray(1, G) + "Z ";
      fin.groupe = groupe;
      lignes.append(fin);
    }
    const QByteArray gs = QByteArray(1, G) + S;
    if (!sousGroupesVus.contains(gs)) {
      sousGroupesVus.append(gs);
      LigneActif sg;
      sg.genre = GenreLigne::SousGroupe;
      sg.clé = gs + " " + (parType ? nomCompte : nomType);
      sg.groupe = groupe;
      sg.encre.fill(CouleurSousGroupe);
      lignes.append(sg);
    }
    LigneActif l;
    l.genre = GenreLigne::Placement;
    l.clé = gs + "1" + clé.mid(2, 30);
    l.groupe = groupe;
    l.fiche = i;
    l.type = type;
    // Must precede the valuation, which reads this cell for shares and funds; other evaluators
    // overwrite it with their own count.
    l.cellules[11] = JoursDétenus(f, j);
    const ValeurLigne v = ÉvaluerLigne(f, type, j, l, b.groupes[static_cast<size_t>(groupe)]);
    PlacerRendements(l, v);
    if (v.bannière) b.bannière = true;
    lignes.append(l);
  }

  // Group totals in the header rows.
  for (auto &l : lignes) {
    // One header exists per group, so passing through the headers adds each group to the grand
    // totals exactly once.
    if (l.genre != GenreLigne::Entête) continue;
    SommesActif &s = b.groupes[static_cast<size_t>(l.groupe)];
    PlacerTotauxGroupe(l, s);
    auto &t = b.totaux;
    for (auto [de, vers] : {std::pair{&s.Coût, &t.Coût}, {&s.Valeur, &t.Valeur}, {&s.Dividendes, &t.Dividendes},
                            {&s.Intérêts, &t.Intérêts}, {&s.Gain, &t.Gain}, {&s.CapitalAnnuel, &t.CapitalAnnuel}})
      ajouter(*vers, valeur(*de));
    t.RendementPondéré += s.RendementPondéré;
  }
  b.libellés = TextesTotaux(b.totaux);

  std::stable_sort(lignes.begin(), lignes.end(), [](const LigneActif &x, const LigneActif &y) {
    return avant(x.clé, y.clé);
  });
  // A blank second character occurs in header keys alone, so the short form keeps just those. The
  // totals are already made and still count every holding.
  if (abrégé) lignes.removeIf([](const LigneActif &l) { return l.clé.size() < 2 || l.clé[1] != ' '; });

  for (int r = 0; r < lignes.size(); ++r) {
    LigneActif &l = lignes[r];
    // Known only after the sort and the removal; ValiderCoursActuel uses this number, counted from
    // 1, to refresh the header.
    if (l.genre == GenreLigne::Entête) b.groupes[static_cast<size_t>(l.groupe)].LigneEntête = r + 1;
    // Drops the three sorting characters and leaves the group name, the subgroup name or the
    // title.
    l.cellules[0] = l.clé.mid(3, 30);
    if (l.fond[1] == CouleurÉchu) l.cellules[0] += AvisRetrait;
    if ((r + 1) % 2 == 1 && l.fond[1] == SansCouleur)
      for (int c = 1; c <= 11; ++c) l.fond[static_cast<size_t>(c)] = CouleurAlternée;
  }
  b.lignes = std::move(lignes);
  return b;
}

void CodesDeLaClé(const BilanActif &b, const QByteArray &clé, char &compte, char &type) {
  compte = 0;
  type = 0;
  if (clé.size() < 2) return;
  auto codeCompte = [&](char lettre) -> char {
    const qsizetype k = b.LettresComptes.indexOf(lettre);
    return k < 0 ? char(0) : b.ComptesTriés[k];
  };
  auto codeType = [](char lettre) -> char {
    const int c = static_cast<unsigned char>(lettre) - 17;
    // Undoes the shift of 17. A blank gives 15, below the digit "0", and so no type.
    return c > 47 ? static_cast<char>(c) : char(0);
  };
  if (!b.parType) {
    compte = codeCompte(clé[0]);
    type = codeType(clé[1]);
  } else {
    type = codeType(clé[0]);
    // Excludes the blank of a header and the "Z" of an end row, neither of which names an account.
    if (clé[1] >= 'A' && clé[1] <= 'Y') compte = codeCompte(clé[1]);
  }
}

TransfertBilan TransfertLigne(const BilanActif &b, int rangée) {
  TransfertBilan t;
  const QByteArray clé = b.LignesClés(rangée);
  if (clé.isEmpty()) return t;
  char compte = 0, type = 0;
  // An end row ("Z") names its group only.
  QByteArray c = clé;
  // Grouped by account, "Z" less 17 would pass for a type code; a blank gives none.
  if (c.size() >= 2 && c[1] == 'Z') c[1] = ' ';
  CodesDeLaClé(b, c, compte, type);
  if (compte) t.compte = QByteArray(1, compte);
  if (type && static_cast<unsigned char>(type) > 47) t.type = QByteArray(1, type);
  // Only a holding's key has a third character other than a blank, so header and subgroup rows
  // transfer no title.
  if (clé.size() >= 3 && clé[2] != ' ') t.titre = clé.mid(3, 30);
  return t;
}

// Finds the rows of a group between two end rows: with end rows at 5 and 9, row 7 gives 6 to 8.
// The short form has no end rows, so the range is the whole list.
void PlageGroupe(const BilanActif &b, int rangée, int &début, int &fin) {
  auto estFin = [&](int r) { return b.lignes[r - 1].genre == GenreLigne::Fin; };
  const int n = b.rangées();
  début = 1;
  if (rangée >= 1 && rangée <= n && estFin(rangée)) {
    // An end row gives an empty range, as fin below becomes the row before it.
    début = rangée;
  } else {
    for (int r = std::min(rangée, n); r >= 1; --r)
      if (estFin(r)) {
        début = r + 1;
        break;
      }
  }
  fin = DernièreRangéePleine(b);
  for (int r = std::max(rangée, 1); r <= n; ++r)
    if (estFin(r)) {
      fin = r - 1;
      break;
    }
}

// Returns 0 when the report has no row apart from end rows, so a loop from 1 to the result does
// nothing.
int DernièreRangéePleine(const BilanActif &b) {
  for (int r = b.rangées(); r >= 1; --r)
    if (b.lignes[r - 1].genre != GenreLigne::Fin) return r;
  return 0;
}

RésultatCours ValiderCoursActuel(BilanActif &b, Portefeuille &p, int rangée, const QByteArray &cellule,
                                 const QByteArray &tapé) {
  RésultatCours res;
  if (rangée < 1 || rangée > b.rangées() || cellule.isEmpty()) return res;
  const QByteArray t = Trim(tapé);
  LigneActif &l = b.lignes[rangée - 1];
  // Retyping the same price changes nothing: no history entry, no modified flag.
  if (t == Trim(cellule)) return res;
  if (l.genre != GenreLigne::Placement) return res;
  const char sd = paramètres().SéparateurDécimal, sm = paramètres().SéparateurMilliers;
  // The typed text in the local notation with 4 decimals, stored with "." and a blank.
  const QByteArray affiché = FormatNombre(t, 4, false);
  // The price field holds 9 characters, and the cut precedes the reading, so v is the figure
  // actually stored. With a comma as separator, "12,5000" is stored as "12.5000".
  QByteArray stocké = affiché.left(9);
  for (char &c : stocké) {
    if (c == sd) c = '.';
    else if (c == sm) c = ' ';
  }
  double v = LireNombre(stocké);

  char compte = 0, type = 0;
  CodesDeLaClé(b, l.clé, compte, type);
  // The record is looked up by the key rebuilt from the row's letters, not by the index kept in
  // the row. When none matches, only the cell takes the typed text.
  const int index = TrouverPlacement(p, FaireClé(compte, type, LSet(l.clé.mid(3, 30), 30)));
  if (index < 0) {
    l.cellules[6] = t;
    return res;
  }
  QByteArray &fiche = p.Placements[static_cast<size_t>(index)];
  const int numéro = TypeFiche(fiche);
  if (EstTitreÀEscompte(numéro)) {
    // Refused before anything is written; relancer tells the caller so.
    if (v > 100) {
      res.relancer = true;
      return res;
    }
  }
  if (v == 0 || t.isEmpty()) {
    // Shares and funds refuse a zero or blank price, while for the other types it erases the
    // stored one.
    if (EstActionOuFondsCommun(numéro)) return res;
    stocké.clear();
    v = 0;
  }
  // Before the change: the amounts the row's cells showed.
  const double ancienValeur = ValeurSaisie(l.cellules[3]), ancienGain = ValeurSaisie(l.cellules[7]),
               ancienIntérêts = ValeurSaisie(l.cellules[8]);
  const double ancienRendement = RendementLu(l.cellules[10]);

  if (EstActionOuFondsCommun(numéro)) {
    // The history gets its own copy, so the text written to the record below stays as prepared.
    QByteArray prix = stocké;
    AjouterCours(p.HistoriqueCours[static_cast<size_t>(index)], DateDuJour(), prix,
                 paramètres().SéparateurDécimal);
  }
  ÉcrireChamp(fiche, Champs::Cours, LSet(stocké, 9));
  if (numéro == TypeBoursier) {
    QByteArray date = DateDuJour();
    date.replace('-', QByteArray());
    // For this type the field marks the day of the price, without hyphens; the valuation that
    // follows counts the days up to it, so it must be written first.
    ÉcrireChamp(fiche, Champs::Échéance, date);
  }
  magasinPortefeuille().PortefeuilleModifié = true;

  // The row valued again; the sums change by the new amounts minus the old.
  SommesActif changements;
  LigneActif nouvelle = l;
  nouvelle.cellules[11] = JoursDétenus(fiche, b.jour);
  // Valued on a copy of the row with scratch sums: the real sums move by the difference between
  // old and new cells, which keeps them in step with the display.
  const ValeurLigne val = ÉvaluerLigne(fiche, numéro, b.jour, nouvelle, changements, true);
  const double nouveauValeur = ValeurSaisie(nouvelle.cellules[3]), nouveauGain = ValeurSaisie(nouvelle.cellules[7]),
               nouveauIntérêts = ValeurSaisie(nouvelle.cellules[8]);
  PlacerRendements(nouvelle, val);
  // Column 0 is left out because it holds the title, and any notice added to it, rather than a
  // figure.
  for (int c = 1; c <= 11; ++c) l.cellules[static_cast<size_t>(c)] = nouvelle.cellules[static_cast<size_t>(c)];
  l.cellules[6] = v == 0 && !EstActionOuFondsCommun(numéro) ? QByteArray() : t;

  SommesActif &g = b.groupes[static_cast<size_t>(l.groupe)];
  auto changer = [&](std::optional<double> SommesActif::*champ, double delta) {
    // Adding 0 would turn an empty sum into a figure and make a blank total show a zero.
    if (delta == 0) return;
    ajouter(g.*champ, delta);
    ajouter(b.totaux.*champ, delta);
  };
  changer(&SommesActif::Valeur, nouveauValeur - ancienValeur);
  changer(&SommesActif::Gain, nouveauGain - ancienGain);
  if (!EstObligationÀTaux(numéro) && !EstTitreÀTranches(numéro))
    changer(&SommesActif::Intérêts, nouveauIntérêts - ancienIntérêts);
  // A price leaves the capital unchanged, so the sum moves by capital times the change in yield:
  // from 10 % to 12 % on 1000, it grows by 20. The old yield was read as a percentage, the new one
  // is a fraction.
  const double dRendement = val.capital * val.rendement - val.capital * ancienRendement / 100;
  g.RendementPondéré += dRendement;
  b.totaux.RendementPondéré += dRendement;

  if (g.LigneEntête >= 1 && g.LigneEntête <= b.rangées()) {
    // The header shows the group's sums, so it is refilled only after all of them have moved.
    PlacerTotauxGroupe(b.lignes[g.LigneEntête - 1], g);
    res.rangéeEntête = g.LigneEntête;
  }
  b.libellés = TextesTotaux(b.totaux);
  res.changé = true;
  return res;
}

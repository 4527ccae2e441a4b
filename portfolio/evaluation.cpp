/*
 * Values one placement on a given day: ÉvaluerPlacement picks a function by type, which reads the
 * record's fields, computes interest, gain and yield, and stores them as numbered detail lines.
 * Ligne writes a line on the stack and Détail stores it and counts it. An amount that is not
 * finite, or a full list, throws Arrêt, which ÉvaluerPlacement catches to keep the lines already
 * stored. The record is not read-only: shares get their totals written back, and certificates and
 * bonds their next interest day. The overload without arguments works on the shared portfolio and
 * keeps its result in évaluation().
 */
#include "portfolio/evaluation.h"

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/etat.h"
#include "core/nombrerapide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---------------------------------------------------------------------------
// Texts of the valuation. Every text is made on the stack; a detail line
// becomes a QByteArray once, when it is stored.

// A label in Windows-1252, converted from the source's UTF-8 when the
// program is compiled. Labels hold ASCII and Latin-1 letters, whose byte is
// their code; any other character does not compile.
struct Libellé {
  // A label longer than 48 bytes does not compile either, as writing past the array is not allowed
  // in a constant expression.
  char t[48]{};  // whole blocks of 16 are copied
  int n = 0;
  consteval Libellé(const char *utf8) {
    for (const char *p = utf8; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c < 0x80) {
        t[n++] = *p;
        continue;
      }
      const unsigned char suite = static_cast<unsigned char>(p[1]);
      // C2 80 to C2 9F are refused because those codes are where Windows-1252 departs from
      // Latin-1.
      if (!((c == 0xC2 && suite >= 0xA0 && suite <= 0xBF) || (c == 0xC3 && suite >= 0x80 && suite <= 0xBF)))
        throw "a label holds a character outside Latin-1";
      // For é, the bytes C3 A9 give C0 from the first and 29 from the second, hence E9.
      t[n++] = static_cast<char>(((c & 0x03) << 6) | (suite & 0x3F));
      ++p;
    }
  }
};

// A valuation stops at once on a value it cannot show (an overflow from a
// damaged record); the lines written so far stay.
struct Arrêt {};

// Wrapped around amounts before they are turned into text, so that an infinity or a NaN ends the
// valuation instead of being shown.
double fini(double v) {
  if (!std::isfinite(v)) throw Arrêt{};
  return v;
}

// Amounts as shown, with the user's separators, read once a valuation.
struct Affichage {
  // Ligne keeps a reference to this member, so the Affichage must outlive the lines made with it.
  Séparateurs s = SéparateursAffichage();

  TexteCourt montant(double v) const { return FormatNombreCourt(fini(v), 2, s); }
  // The formatter can give an empty text; this form shows 0 in that case, for lines where a nil
  // amount must still be seen.
  TexteCourt montantOuZéro(double v) const {
    TexteCourt t = montant(v);
    if (t.vide()) {
      t.t[0] = '0';
      t.n = 1;
    }
    return t;
  }
  TexteCourt quatre(double v) const { return FormatNombreCourt(fini(v), 4, s); }
  // An amount read back from its displayed text.
  double relu(const TexteCourt &affiché) const { return ValeurSaisieAvec(affiché.vue(), s); }
};

// One detail line being written, on the stack: numbers are written in
// place, labels copied by whole blocks of 16 bytes (their buffers hold them).
// A line stays far below the buffer's size (at most five pieces of at most
// 40 bytes).
class Ligne {
 public:
  Ligne(const Affichage &x, const Libellé &l) : s(x.s) { texte(l); }
  Ligne &texte(const Libellé &l) {
    // Copies whole blocks but moves n by the real length: a label of 17 bytes copies 32, and the
    // next piece overwrites the 15 in excess.
    for (int b = 0; b < l.n; b += 16) std::memcpy(t + n + b, l.t + b, 16);
    n += l.n;
    return *this;
  }
  Ligne &texte(const TexteCourt &x) {
    for (int k = 0; k < x.n; ++k) t[n + k] = x.t[k];
    n += x.n;
    return *this;
  }
  Ligne &montant(double v) {
    n += FormatNombreDans(fini(v), 2, s, t + n);
    return *this;
  }
  Ligne &montantOuZéro(double v) {
    const int k = FormatNombreDans(fini(v), 2, s, t + n);
    // An empty number has moved nothing, so the 0 is written and counted here and the addition
    // below adds 0.
    if (k == 0) t[n++] = '0';
    n += k;
    return *this;
  }
  Ligne &quatre(double v) {
    n += FormatNombreDans(fini(v), 4, s, t + n);
    return *this;
  }
  // A count of days: the number's text, then " jours".
  Ligne &jours(double j) {
    n += TexteNombreDans(j, t + n);
    return texte(Libellé(" jours"));
  }
  Ligne &pourcent(const TexteCourt &x) { return texte(x).texte(Libellé(" %")); }
  // Makes a copy that owns its bytes, since the buffer disappears with the line.
  QByteArray octets() const { return QByteArray(t, n); }

 private:
  const Séparateurs &s;
  // Left uninitialised: just the first n bytes mean anything.
  char t[320];
  int n = 0;
};

class Détail {
 public:
  explicit Détail(RésultatÉvaluation &r) : r(r) {}
  // Returns the index of the stored line, which callers use to mark it in red.
  int ligne(const Ligne &l) {
    compter();
    r.Libellés[r.NbLignesDétail] = l.octets();
    return r.NbLignesDétail;
  }
  // Counts a line, with or without text. The count goes up before the text is stored, so from a
  // count of 0 the first line goes to index 1, and the check keeps the new index within the array.
  void compter() {
    if (r.NbLignesDétail >= static_cast<int>(r.Libellés.size()) - 1) throw Arrêt{};
    ++r.NbLignesDétail;
  }

 private:
  RésultatÉvaluation &r;
};

double intérêts(double jours, double capital, double taux) { return CalculIntérêts(jours, capital, taux); }
double intérêtsType(const QByteArray &mode, double capital, double taux, double jours) {
  return CalculIntérêtsType(mode, capital, taux, jours);
}
struct Rendement {
  TexteCourt total, annuel;
};
// Gain and cost come back rounded as the yield helper rounds them.
Rendement rendement(const Affichage &x, int type, double &gain, double &coût, double jours) {
  Rendement r;
  double a = 0;
  CalculRendementCourt(gain, coût, jours, type, x.s, r.total, r.annuel, a);
  return r;
}
TexteCourt rendementAnnuel(const Affichage &x, double gain, double montant, double jours) {
  TexteCourt texte;
  double taux = 0;
  RendementAnnuelCourt(gain, montant, jours, x.s, texte, taux);
  return texte;
}

struct Date {
  int année = 0, mois = 0, jour = 0;
  // Callers may compute this before testing lisible, but must not use the number until the date
  // has passed that test.
  int numéro() const { return NuméroJour(année, mois, jour); }
  // A date the valuation can use: a year, a month of 1 to 12 and a day of 1 to 31.
  bool lisible() const { return année > 0 && mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31; }
};

Date dateDe(const QByteArray &fiche, ChampFiche c) {
  Date d;
  DécomposerDate8(ChampNombre(fiche, c), d.année, d.mois, d.jour);
  return d;
}

// The field's day number, 0 when the field holds no date with a valid month.
int jourDe(const QByteArray &fiche, ChampFiche c) { return JourDuChamp(fiche, c); }

// The divisors of 12, so that payments fall in the same months every year; 5 is refused.
bool fréquenceAdmise(int f) { return f == 1 || f == 2 || f == 3 || f == 4 || f == 6 || f == 12; }

// Next interest day still to be set: 294-300 trimmed sorts before "700000".
bool prochainÀFixer(const QByteArray &fiche) {
  const ChampFiche c = Champs::ProchainIntérêt;
  // Positions count from 1. A record too short to reach the field counts as still to be set.
  if (c.position > fiche.size()) return true;
  const char *d = fiche.constData() + c.position - 1;
  qsizetype début = 0, fin = std::min<qsizetype>(c.largeur, fiche.size() - c.position + 1);
  while (fin > 0 && d[fin - 1] == ' ') --fin;
  while (début < fin && d[début] == ' ') ++début;
  // A comparison of bytes and not of numbers: a blank field sorts first and is to be set, whereas
  // "730000" is taken as already set.
  return QByteArrayView(d + début, fin - début) < QByteArrayView("700000");
}

void écrireProchain(QByteArray &fiche, int jour) { ÉcrireNombreSansBlanc(fiche, Champs::ProchainIntérêt, jour); }

// ---------------------------------------------------------------------------
// Shares and funds

void évaluerTitres(QByteArray &fiche, int type, const TableValeursTranches &t, const JourÉvaluation &a,
                   double cours, const Affichage &x, RésultatÉvaluation &r, Détail &détail) {
  // Leaves before anything is written to the record.
  if (type == TypeMarchéMonétaire && cours == 0) return;

  // C and Q are the total cost and quantity, W the cost weighted by days held, R and RQ the cost
  // and quantity of reinvested dividends.
  double C = 0, Q = 0, W = 0, R = 0, RQ = 0;
  int n = 0;
  // The first row with a zero amount ends the table, so tranches must follow one another without a
  // gap.
  for (int rangée = 1; rangée <= MaxTranches && t[rangée][2] != 0; ++rangée) {
    int an, mois, jour;
    DécomposerDate8(t[rangée][1], an, mois, jour);
    const double détenu = a.jour - NuméroJour(an, mois, jour);
    C += t[rangée][2];
    Q += t[rangée][3];
    W += t[rangée][2] * détenu;
    if (t[rangée][5] == 1) {
      R += t[rangée][2];
      RQ += t[rangée][3];
    }
    ++n;
  }
  // The mean holding time, weighted by cost: 1000 held 100 days and 3000 held 20 days give 160000
  // / 4000 = 40 days.
  double N = C > 0 ? W / C : 0;
  if (N < 32000) N = std::nearbyint(N);

  double jourMoyen = a.jour - N;
  if (a.mois == 2 && a.jourDuMois == 29) jourMoyen += 1;
  // The record's settlement becomes this mean day, even when the quantity turns out to be zero
  // below.
  ÉcrireNombre(fiche, Champs::Règlement, std::floor(fini(jourMoyen)));

  // Without a quantity there is no unit cost to divide, so the field is blanked and no line is
  // written.
  if (Q == 0) {
    ViderChamp(fiche, Champs::Quantité);
    return;
  }
  ÉcrireNombre(fiche, Champs::Quantité, fini(Q));
  ÉcrireNombre(fiche, Champs::Coût, fini(C));
  ÉcrireNombre(fiche, Champs::Réinvesti, fini(R));

  // The mean cost must show before any line is written.
  fini(C / Q);
  const Libellé unité = type == TypeActions ? Libellé(" actions") : Libellé(" parts");

  if (n > 1) {
    if (type == TypeMarchéMonétaire) détail.ligne(Ligne(x, "Total des parts : ").quatre(Q));
    else détail.ligne(Ligne(x, "Coût moyen des ").quatre(Q).texte(unité).texte(" : ").quatre(C / Q));
  }
  if (type == TypeMarchéMonétaire && R > 0) {
    détail.ligne(Ligne(x, "Nombre de parts réinvesties : ").quatre(RQ));
  } else {
    Ligne l(x, "Coût d'achat : ");
    l.montant(C);
    // Splits the cost into money paid and dividends: 1000 of which 200 reinvested shows 800 + 200.
    if (R > 0) l.texte("  (").montant(C - R).texte(" + ").montant(R).texte(" en dividendes)");
    détail.ligne(l);
  }

  const double V = Q * cours;
  double G = V - C;
  détail.ligne(Ligne(x, "Valeur à jour : ").montant(V));
  if (type == TypeMarchéMonétaire) {
    if (G != 0) détail.ligne(Ligne(x, "Gain en capital : ").montant(G));
    détail.ligne(Ligne(x, "Intérêts : ").montantOuZéro(R));
  } else {
    détail.ligne(Ligne(x, "Gain en capital : ").montantOuZéro(G));
    if (R > 0) détail.ligne(Ligne(x, "Dividendes réinvestis: ").montant(R));
  }

  // Reinvested dividends count as gain and not as money paid. With a cost of 1000, of which 200
  // reinvested, and a value of 1100, the yield is that of 100 + 200 = 300 on 800.
  double Y = G + R, payé = C - R;
  const Rendement y = rendement(x, type, Y, payé, N);
  // The same limit of 30 days is explained to the user by the BulleDurée balloon.
  if (type != TypeMarchéMonétaire && N < 30) r.ArgFormulaire2 = -1;
  if (N > 1) détail.ligne(Ligne(x, "Durée du placement :").jours(N));
  if (!y.annuel.vide()) {
    r.DétailÉtendu = -1;
    if (type != TypeMarchéMonétaire) détail.ligne(Ligne(x, "Rendement simple : ").pourcent(y.total));
    if (Y < 0) r.LigneEnRouge = r.NbLignesDétail;
    détail.ligne(Ligne(x, "Rendement annuel : ").pourcent(y.annuel));
  }
}

// ---------------------------------------------------------------------------
// Certificates with a fixed or a variable rate

void évaluerCertificat(QByteArray &fiche, int type, const JourÉvaluation &a, const Affichage &x, Détail &détail) {
  const double K = ChampNombre(fiche, Champs::Coût);
  const Date Mt = dateDe(fiche, Champs::Échéance), St = dateDe(fiche, Champs::Règlement);
  const int DM = Mt.numéro(), DS = St.numéro();
  const double D = DM - DS;
  const QByteArray mode = Champ(fiche, Champs::ModeIntérêts);
  const bool àÉchéance = mode == "1";
  int f = EntierLu<int>(std::nearbyint(ChampNombre(fiche, Champs::Fréquence))).value_or(0);
  // 13 means interest paid at maturity. Being above 12, it fails each test for periodic payments
  // below, yet passes the check on a missing frequency.
  if (àÉchéance) f = 13;

  // A frequency that does not divide the year, or a date that does not read,
  // leaves the record incomplete like a missing one.
  if (K == 0 || !Mt.lisible() || !St.lisible() || ChampVide(fiche, Champs::Taux) || f < 1) return;
  if (f <= 12 && !fréquenceAdmise(f)) return;
  const double taux = ChampNombre(fiche, Champs::Taux);

  // Set once, then kept. The first payment comes f months after the settlement: from 15 November
  // with f = 3, month 14 becomes February of the next year. At most 24 is reached, so one
  // subtraction is enough. A first payment past the maturity, or interest paid at maturity, gives
  // the maturity itself.
  if (prochainÀFixer(fiche)) {
    int prochain = DM;
    if (f <= 12) {
      int mois = St.mois + f, année = St.année;
      if (mois > 12) {
        mois -= 12;
        ++année;
      }
      const int premier = NuméroJour(année, mois, JourPlafonné(St.jour, mois));
      if (premier <= DM) prochain = premier;
    }
    écrireProchain(fiche, prochain);
  }

  int L = DS;
  // Before the first payment DernierPaiement can give a day earlier than the settlement; interest
  // must not start before the purchase.
  if (f <= 12) L = std::max(DernierPaiement(St.mois, St.jour, f, a), DS);
  const bool échu = DM <= a.jour;
  double d = a.jour - L;
  if (échu || d < 1) d = 0;

  // Rate year of a day: complete years since the settlement.
  auto annéeDeTaux = [&](int an, int mois, int jour) {
    // For a settlement on 2000-09-25, the day 2002-09-24 gives 2 and then 1, as the second year is
    // not complete.
    int k = an - St.année;
    if (k > 0 && (mois < St.mois || (mois == St.mois && jour < St.jour))) --k;
    return k;
  };

  double I = 0;
  if (type == TypeTauxFixe) {
    I = intérêtsType(mode, K, taux, d);
  } else {
    // The next interest day may already have been written; no detail line is.
    if (a.année < St.année) return;
    const int k = annéeDeTaux(a.année, a.mois, a.jourDuMois);
    if (k < 0) {
      I = 0;
    } else if (!àÉchéance) {
      I = intérêtsType(mode, K, TauxAnnée(fiche, k), d);
    } else {
      // Interest kept until maturity compounds by rate year. Complete years count 365 days and the
      // last takes the rest: 800 days with k = 2 are cut into 365, 365 and 70.
      double capital = K;
      for (int j = 0; j <= k; ++j) {
        const double durée = j < k ? 365 : d - 365.0 * k;
        const double i = fini(intérêtsType(" ", capital, TauxAnnée(fiche, j), durée));
        I += i;
        capital += i;
      }
    }
  }
  // d is 0 once matured, but the yearly loop above still counts its complete years, so the sum has
  // to be cleared.
  if (échu) I = 0;

  // Read back from its text, so that an interest of 12.344 goes on as the 12.34 the user sees.
  I = x.relu(x.montantOuZéro(I));
  détail.ligne(Ligne(x, "Intérêts cumulés : ").montantOuZéro(I));

  // A duration of a day or less shows no text but still takes its line number, so the lines after
  // it keep their places.
  if (D > 1) détail.ligne(Ligne(x, "Durée totale du placement :").jours(D));
  else détail.compter();

  double J = 0;
  if (type == TypeTauxFixe) {
    J = intérêtsType(mode, K, taux, D);
  } else {
    // The last slice absorbs leap days: 2001-09-25 to 2004-09-25 has 1096 days and Ky = 3, so the
    // fourth rate applies to 1 day.
    const int Ky = annéeDeTaux(Mt.année, Mt.mois, Mt.jour);
    double capital = K;
    for (int j = 0; j <= Ky; ++j) {
      const double durée = j < Ky ? 365 : D - 365.0 * Ky;
      const double i = fini(intérêtsType(" ", capital, TauxAnnée(fiche, j), durée));
      J += i;
      // Interest paid out along the way does not join the capital.
      if (àÉchéance) capital += i;
    }
  }
  J = x.relu(x.montantOuZéro(J));
  détail.ligne(Ligne(x, "Intérêts pour toute"));
  détail.ligne(Ligne(x, "la durée du placement : ").montantOuZéro(J));
}

// ---------------------------------------------------------------------------
// Index-linked certificates

void évaluerBoursier(QByteArray &fiche, double X, const Affichage &x, Détail &détail) {
  double K = ChampNombre(fiche, Champs::Coût);
  const int règlement = jourDe(fiche, Champs::Règlement);
  // The holding ends at the earlier of the two dates. A missing date counts as day 0, which makes
  // the difference negative and the duration 0.
  double d = std::min(jourDe(fiche, Champs::Échéance), jourDe(fiche, Champs::ÉchéanceIndexée)) - règlement;
  if (d < 1) d = 0;
  if (K == 0 || ChampVide(fiche, Champs::Taux)) return;
  // For this type the rate field holds the participation rate and the purchase price the index at
  // purchase.
  const double P = ChampNombre(fiche, Champs::Taux);
  const double X0 = ChampNombre(fiche, Champs::PrixAchat);

  double I = 0;
  if (X > 0 && X0 > 0) {
    // An index below its starting value gives no interest rather than a loss. From 1000 to 1200 on
    // a capital of 5000 with 60 % participation, it is 0.2 x 5000 x 0.6 = 600.
    X = std::max(X, X0);
    I = (X - X0) / X0 * K * P / 100;
  }
  const Rendement y = rendement(x, TypeBoursier, I, K, d);
  détail.ligne(Ligne(x, "Intérêts : ").montantOuZéro(I));
  détail.ligne(Ligne(x, "Valeur actuelle : ").montant(K + I));
  if (!y.annuel.vide()) détail.ligne(Ligne(x, "Rendement annuel : ").pourcent(y.annuel));
}

// ---------------------------------------------------------------------------
// Negotiable bonds and mortgage securities

void évaluerObligation(QByteArray &fiche, int type, double p, const JourÉvaluation &a, const Affichage &x,
                       RésultatÉvaluation &r, Détail &détail) {
  const double C = ChampNombre(fiche, Champs::Coût);
  const double F = ChampNombre(fiche, Champs::Quantité);
  const Date Mt = dateDe(fiche, Champs::Échéance), St = dateDe(fiche, Champs::Règlement);
  const int DM = Mt.numéro(), DS = St.numéro();
  const int f = EntierLu<int>(std::nearbyint(ChampNombre(fiche, Champs::Fréquence))).value_or(0);
  const double taux = ChampNombre(fiche, Champs::Taux);
  const double P0 = ChampNombre(fiche, Champs::PrixAchat);

  // Years from purchase to maturity, counted at 366 days; used for the yield to maturity below and
  // nowhere else.
  const float n = static_cast<float>((DM - DS) / 366.0);
  // A matured bond stops counting at its maturity, however late the valuation.
  const int E = std::min(a.jour, DM);
  const double T = E - DS;

  if (C == 0 || !Mt.lisible() || !St.lisible() || ChampVide(fiche, Champs::Taux) || !fréquenceAdmise(f)) return;
  const int k = 12 / f;

  if (prochainÀFixer(fiche)) {
    int mois, année = St.année, jour;
    if (type == TypeHypothécaire) {
      // e is the last month of the f-month period that holds the settlement, and payments fall on
      // the 15th. With f = 3, a purchase on 10 March is first paid on 15 March, and one on 20
      // March on 15 June.
      const int e = ((St.mois - 1) / f) * f + f;
      mois = (St.jour < 15 && St.mois == e) ? e : e + f;
      jour = 15;
      if (mois > 12) {
        mois -= 12;
        ++année;
      }
    } else {
      // Payment months are counted back from the maturity month. With f = 6, a maturity in October
      // pays in April and October: a settlement in June first gives April, which is past, then
      // October.
      mois = ((St.mois - 1) / f) * f + ((Mt.mois - 1) % f) + 1;
      if (mois < St.mois) mois += f;
      if (mois > 12) {
        mois -= 12;
        ++année;
      }
      jour = Mt.jour;
      auto dépassé = [&] { return St.mois == mois && St.année == année && St.jour >= jour; };
      // Capping the day can bring it back onto the settlement, hence the second test. For a
      // settlement on 30 June and a maturity on the 31st, June is first accepted with day 31,
      // capped to 30, then passed over.
      do {
        if (dépassé()) {
          mois += f;
          if (mois > 12) {
            mois -= 12;
            ++année;
          }
        }
        jour = JourPlafonné(jour, mois);
      } while (dépassé());
    }
    écrireProchain(fiche, NuméroJour(année, mois, jour));
  }

  int L;
  if (type == TypeHypothécaire) {
    const int e = ((a.mois - 1) / f) * f + f;
    // The 15th itself still belongs to the period before. With f = 3, 20 March gives 15 March, but
    // 15 March gives month 0, that is 15 December of the previous year.
    int mois = (a.jourDuMois > 15 && a.mois == e) ? e : e - f, année = a.année;
    if (mois < 1) {
      mois += 12;
      --année;
    }
    L = NuméroJour(année, mois, 15);
  } else {
    L = DernierPaiement(Mt.mois, Mt.jour, f, a);
  }
  double d = E - L;
  const bool échu = DM <= a.jour;
  if (échu || d < 1) d = 0;

  double I = échu ? 0 : intérêts(d, F, taux);
  // A matured bond is worth its face value; before that the current price serves, or the purchase
  // price when none is entered. A face value of 10000 at 98.5 with 120 of interest is worth 9970.
  const double q = échu ? 100 : (p > 0 ? p : P0);
  double V = F * q / 100 + I;

  V = x.relu(x.montant(V));
  détail.ligne(Ligne(x, "Valeur à jour : ").montant(V));
  I = x.relu(x.montantOuZéro(I));
  détail.ligne(Ligne(x, "Intérêts à recevoir : ").montantOuZéro(I));

  // Computed from the rounded value and interest, so that it agrees with the lines shown above it.
  const double G = V - I - C;
  détail.ligne(Ligne(x, "Gain en capital : ").montantOuZéro(G));

  TexteCourt U;
  bool échéanceCalculée = false;
  // Restricted to payments every six months. The yearly share of the discount is added to the rate
  // and divided by the mean price: a rate of 6, bought at 95 with n = 5, gives 7 / 97.5, about
  // 0.0718. It is passed as a gain of about 718 on 10000 over 365 days to get its text.
  if (type == TypeObligation && n > 0 && P0 > 0 && k == 2) {
    double Y = (taux + (100 - P0) / n) / ((100 + P0) / 2);
    double gain = 10000 * fini(Y), base = 10000;
    U = rendement(x, type, gain, base, 365).annuel;
    échéanceCalculée = true;
  }
  if (T > 1) détail.ligne(Ligne(x, "Temps écoulé :").jours(T));
  if (échéanceCalculée && !U.vide()) détail.ligne(Ligne(x, "Rendement à l'échéance : ").pourcent(U));

  // Adds to the gain the interest for the whole time held, paid or not, and not just I: 10000 at 6
  // % over 730 days adds 1200.
  const double Z = G + F * taux / 100 * T / 365;
  const TexteCourt texte = rendementAnnuel(x, fini(Z), C, T);
  if (!texte.vide()) {
    r.DétailÉtendu = -1;
    const int l = détail.ligne(Ligne(x, "Rendement depuis l'achat : ").pourcent(texte));
    if (Z < 0) r.LigneEnRouge = l;
  }
}

// ---------------------------------------------------------------------------
// Coupon bonds and treasury bills

void évaluerEscompte(QByteArray &fiche, int type, double p, const JourÉvaluation &a, const Affichage &x,
                     RésultatÉvaluation &r, Détail &détail) {
  double C = ChampNombre(fiche, Champs::Coût);
  const double M = ChampNombre(fiche, Champs::Quantité);
  const Date Mt = dateDe(fiche, Champs::Échéance), St = dateDe(fiche, Champs::Règlement);
  // Without its dates the bill has no duration to value.
  if (!Mt.lisible() || !St.lisible()) return;
  const int DM = Mt.numéro(), DS = St.numéro();
  const double taux = ChampNombre(fiche, Champs::Taux);
  const double P0 = ChampNombre(fiche, Champs::PrixAchat);

  double d = a.jour - DS;
  if (d < 1) d = 0;
  const bool échu = DM <= a.jour;
  double V = 0;
  // Once matured, time stops at the maturity and the value is the amount repaid.
  if (échu) {
    d = DM - DS;
    V = M;
  }
  double I = intérêts(d, C, taux);
  // When cost and maturity value are equal, the interest comes on top even after maturity.
  // Otherwise a matured security earns exactly the difference between the two.
  if (!échu || C == M) V = C + I;
  else I = M - C;
  const bool suitLeCours = p > 0 && !échu && C != M;
  // The cost follows the price: 9500 paid at 95 is worth 9700 at 97. Without a purchase price, the
  // value stays at cost plus interest.
  if (suitLeCours && P0 != 0) V = C / P0 * p;

  V = x.relu(x.montant(V));
  détail.ligne(Ligne(x, "Valeur à jour : ").montant(V));
  I = x.relu(x.montantOuZéro(I));
  détail.ligne(Ligne(x, "Intérêts : ").montantOuZéro(I));
  // What the price brings beyond the interest: 9700 - 9500 - 150 = 50.
  if (suitLeCours) détail.ligne(Ligne(x, "Gain en capital : ").montantOuZéro(V - C - I));

  // Goes straight to slot 15, outside the count of lines. Cost plus interest is given per 100 of
  // maturity value, 9650 on 10000 being 96.5, and is held at 100.
  if (M != 0) r.Libellés[15] = Ligne(x, "Cours indicé : ").quatre(std::min((C + I) * 100 / M, 100.0)).octets();

  double Z = V - C;
  const Rendement y = rendement(x, type, Z, C, d);
  if (d > 1) détail.ligne(Ligne(x, "Temps écoulé :").jours(d));
  if (!y.annuel.vide()) {
    r.DétailÉtendu = -1;
    const int l = détail.ligne(Ligne(x, "Rendement annuel : ").pourcent(y.annuel));
    if (Z < 0) r.LigneEnRouge = l;
  }
}

// ---------------------------------------------------------------------------
// Protected funds and miscellaneous securities

void évaluerValeur(QByteArray &fiche, int type, const Affichage &x, RésultatÉvaluation &r, Détail &détail) {
  const int règlement = jourDe(fiche, Champs::Règlement);
  int fin = jourDe(fiche, Champs::Échéance);
  // A protected fund without a maturity is valued to the date of its value.
  if (type == TypeFondsProtégé && !ChampVide(fiche, Champs::ÉchéanceIndexée))
    fin = std::min(fin, jourDe(fiche, Champs::ÉchéanceIndexée));
  double d = fin - règlement;
  if (d < 1) d = 0;

  double C = ChampNombre(fiche, Champs::Coût);
  // For these types the quantity field holds the value to date.
  double G = ChampNombre(fiche, Champs::Quantité) - C;
  // A loss is announced as a negative capital gain, anything else as interest.
  détail.ligne(Ligne(x, G < 0 ? Libellé("Gain en capital : ") : Libellé("Intérêts : ")).montantOuZéro(G));
  const Rendement y = rendement(x, type, G, C, d);
  if (d > 1) détail.ligne(Ligne(x, "Durée du placement :").jours(d));
  if (!y.annuel.vide()) {
    const int l = détail.ligne(Ligne(x, "Rendement annuel : ").pourcent(y.annuel));
    if (G < 0) r.LigneEnRouge = l;
  }
}

}  // namespace

// Finds the latest payment day on or before a, stepping back f months at a time from the anchor.
// For an anchor of 31 August, f = 6 and 10 February 2003, it reaches February, whose payment is
// still to come, then 31 August 2002.
int DernierPaiement(int moisAncre, int jourAncre, int f, const JourÉvaluation &a) {
  // A step of 0 would keep the loop below from ending. The 0 returned means no payment day.
  if (f < 1 || f > 12 || moisAncre < 1 || moisAncre > 12) return 0;
  // Starting a year ahead puts the anchor after any month of the year, so the first step back that
  // is not after a.mois is the latest candidate.
  int mois = moisAncre + 12;
  int année = a.année;
  while (a.mois < mois) mois -= f;
  for (;;) {
    if (mois < 1) {
      mois += 12;
      --année;
    }
    const int jour = JourPlafonné(jourAncre, mois);
    // At most one more step is needed, as it leads to another month or to the year before.
    if (!(mois == a.mois && année == a.année && a.jourDuMois < jour)) return NuméroJour(année, mois, jour);
    mois -= f;
  }
}

JourÉvaluation jourÉvaluation(int année, int mois, int jourDuMois) {
  return {NuméroJour(année, mois, jourDuMois), année, mois, jourDuMois};
}

namespace {
// The program's today: its day number as the start-up computed it, the
// calendar date from the clock.
JourÉvaluation jourDuJour() {
  const QDate d = aujourdhui();
  return {JourDuJour(), d.year(), d.month(), d.day()};
}
}  // namespace

// The caller's record may be modified. The tranche table matters to shares, funds and the money
// market alone.
RésultatÉvaluation ÉvaluerPlacement(QByteArray &fiche, int type, const TableValeursTranches &table,
                                    const JourÉvaluation &aujourdhui) {
  RésultatÉvaluation r;
  // A short record would not hold its fields, so the result stays empty.
  if (fiche.size() < LongueurFiche) return r;
  Détail détail(r);
  const Affichage x;
  const double p = ChampNombre(fiche, Champs::Cours);
  try {
    switch (type) {
      case TypeActions:
      case TypeFondsCommuns:
      case TypeMarchéMonétaire:
        évaluerTitres(fiche, type, table, aujourdhui, p, x, r, détail);
        break;
      case TypeTauxFixe:
      case TypeTauxVariable:
        évaluerCertificat(fiche, type, aujourdhui, x, détail);
        break;
      case TypeBoursier:
        évaluerBoursier(fiche, p, x, détail);
        break;
      case TypeObligation:
      case TypeHypothécaire:
        évaluerObligation(fiche, type, p, aujourdhui, x, r, détail);
        break;
      case TypeCoupons:
      case TypeBonsTrésor:
        évaluerEscompte(fiche, type, p, aujourdhui, x, r, détail);
        break;
      case TypeFondsProtégé:
      case TypeDivers:
        évaluerValeur(fiche, type, x, r, détail);
        break;
      // Cash has no case above and gets no detail line.
      default:
        break;
    }
  } catch (const Arrêt &) {
  }
  return r;
}

// One result shared by the whole program, replaced at each call of the overload without arguments.
RésultatÉvaluation &évaluation() {
  static RésultatÉvaluation r;
  return r;
}

void ÉvaluerPlacement() {
  Portefeuille &p = portefeuille();
  // Cleared first, so that the lines of an earlier placement do not remain when none is current.
  évaluation() = RésultatÉvaluation{};
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return;
  // The type and the tranche table must already be those of the current record, as they are taken
  // from the portfolio and not from the record.
  évaluation() = ÉvaluerPlacement(p.Placements[p.PlacementCourant], p.TypePlacement, p.TableValeurs, jourDuJour());
}

#include "portfolio/evaluation.h"

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/etat.h"
#include "core/nombrerapide.h"
#include "platform/texte.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---------------------------------------------------------------------------
// The core's number helpers, as the valuation uses them.

QByteArray nombre(double v) { return TexteNombre(v); }
double lire(const QByteArray &t) { return LireNombre(t); }
QByteArray formaté(double v, int décimales) { return FormatNombreRapide(v, décimales); }
double relu(const QByteArray &affiché) { return ValeurSaisie(affiché); }
double intérêts(double jours, double capital, double taux) { return CalculIntérêts(jours, capital, taux); }
double intérêtsType(const QByteArray &mode, double capital, double taux, double jours) {
  return CalculIntérêtsType(mode, capital, taux, jours);
}
struct Rendement {
  QByteArray total, annuel;
};
// Gain and cost come back rounded as the yield helper rounds them.
Rendement rendement(int type, double &gain, double &coût, double jours) {
  Rendement r;
  double a = 0;
  CalculRendement(gain, coût, jours, type, r.total, r.annuel, a);
  return r;
}
QByteArray rendementAnnuel(double gain, double montant, double jours) {
  QByteArray texte;
  double taux = 0;
  RendementAnnuel(gain, montant, jours, texte, taux);
  return texte;
}

// The labels' text in Windows-1252. Labels hold ASCII and Latin-1 letters,
// whose byte is their code: those are copied without going through a QString.
QByteArray cp1252(const char *utf8) {
  char tampon[160];
  int n = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8); *p; ++p) {
    if (n == static_cast<int>(sizeof tampon)) return depuisÉcran(QString::fromUtf8(utf8));
    if (*p < 0x80) {
      tampon[n++] = static_cast<char>(*p);
    } else if ((*p == 0xC2 || *p == 0xC3) && (p[1] & 0xC0) == 0x80 && (*p == 0xC3 || p[1] >= 0xA0)) {
      tampon[n++] = static_cast<char>(((*p & 0x03) << 6) | (p[1] & 0x3F));
      ++p;
    } else {
      return depuisÉcran(QString::fromUtf8(utf8));
    }
  }
  return QByteArray(tampon, n);
}

// A valuation stops at once on a value it cannot show (an overflow from a
// damaged record); the lines written so far stay.
struct Arrêt {};

class Détail {
 public:
  explicit Détail(RésultatÉvaluation &r) : r(r) {}
  int ligne(const QByteArray &texte) {
    compter();
    r.Libellés[r.NbLignesDétail] = texte;
    return r.NbLignesDétail;
  }
  int ligne(const char *utf8) { return ligne(cp1252(utf8)); }
  int ligne(const char *utf8, const QByteArray &suite) { return ligne(cp1252(utf8) + suite); }
  void compter() {
    if (r.NbLignesDétail >= static_cast<int>(r.Libellés.size()) - 1) throw Arrêt{};
    ++r.NbLignesDétail;
  }

 private:
  RésultatÉvaluation &r;
};

double fini(double v) {
  if (!std::isfinite(v)) throw Arrêt{};
  return v;
}

// An amount as shown, with the user's separators.
QByteArray montant(double v) { return formaté(fini(v), 2); }
QByteArray montantOuZéro(double v) {
  const QByteArray t = montant(v);
  return t.isEmpty() ? QByteArray("0") : t;
}
QByteArray quatre(double v) { return formaté(fini(v), 4); }
QByteArray jours(double n) { return nombre(n) + " jours"; }
QByteArray pourcent(const QByteArray &t) { return t + " %"; }

struct Date {
  int année = 0, mois = 0, jour = 0;
  int numéro() const { return NuméroJour(année, mois, jour); }
  // A date the valuation can use: a year, a month of 1 to 12 and a day of 1 to 31.
  bool lisible() const { return année > 0 && mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31; }
};

Date dateDe(const QByteArray &fiche, ChampFiche c) {
  Date d;
  DécomposerDate8(lire(Champ(fiche, c)), d.année, d.mois, d.jour);
  return d;
}

// The field's day number, 0 when the field holds no date with a valid month.
int jourDe(const QByteArray &fiche, ChampFiche c) { return JourDuChamp(fiche, c); }

bool fréquenceAdmise(int f) { return f == 1 || f == 2 || f == 3 || f == 4 || f == 6 || f == 12; }

// Next interest day still to be set: 294-300 trimmed sorts before "700000".
bool prochainÀFixer(const QByteArray &fiche) { return Trim(Champ(fiche, Champs::ProchainIntérêt)) < QByteArray("700000"); }

void écrireProchain(QByteArray &fiche, int jour) {
  ÉcrireChamp(fiche, Champs::ProchainIntérêt, Trim(nombre(jour)));
}

// ---------------------------------------------------------------------------
// Shares and funds

void évaluerTitres(QByteArray &fiche, int type, const TableValeursTranches &t, const JourÉvaluation &a,
                   double cours, RésultatÉvaluation &r, Détail &détail) {
  if (type == TypeMarchéMonétaire && cours == 0) return;

  double C = 0, Q = 0, W = 0, R = 0, RQ = 0;
  int n = 0;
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
  double N = C > 0 ? W / C : 0;
  if (N < 32000) N = std::nearbyint(N);

  double jourMoyen = a.jour - N;
  if (a.mois == 2 && a.jourDuMois == 29) jourMoyen += 1;
  ÉcrireChamp(fiche, Champs::Règlement, nombre(std::floor(fini(jourMoyen))));

  if (Q == 0) {
    ViderChamp(fiche, Champs::Quantité);
    return;
  }
  ÉcrireNombre(fiche, Champs::Quantité, fini(Q));
  ÉcrireNombre(fiche, Champs::Coût, fini(C));
  ÉcrireNombre(fiche, Champs::Réinvesti, fini(R));

  const QByteArray moyen = quatre(C / Q);
  const QByteArray quantité = quatre(Q);
  const QByteArray unité = type == TypeActions ? " actions" : " parts";

  if (n > 1) {
    if (type == TypeMarchéMonétaire) détail.ligne("Total des parts : ", quantité);
    else détail.ligne(cp1252("Coût moyen des ") + quantité + unité + " : " + moyen);
  }
  if (type == TypeMarchéMonétaire && R > 0) {
    détail.ligne("Nombre de parts réinvesties : ", quatre(RQ));
  } else {
    QByteArray l = cp1252("Coût d'achat : ") + montant(C);
    if (R > 0) l += "  (" + montant(C - R) + " + " + montant(R) + " en dividendes)";
    détail.ligne(l);
  }

  const double V = Q * cours;
  double G = V - C;
  détail.ligne("Valeur à jour : ", montant(V));
  if (type == TypeMarchéMonétaire) {
    if (G != 0) détail.ligne("Gain en capital : ", montant(G));
    détail.ligne("Intérêts : ", montantOuZéro(R));
  } else {
    détail.ligne("Gain en capital : ", montantOuZéro(G));
    if (R > 0) détail.ligne("Dividendes réinvestis: ", montant(R));
  }

  double Y = G + R, payé = C - R;
  const Rendement y = rendement(type, Y, payé, N);
  if (type != TypeMarchéMonétaire && N < 30) r.ArgFormulaire2 = -1;
  if (N > 1) détail.ligne("Durée du placement :", jours(N));
  if (!y.annuel.isEmpty()) {
    r.DétailÉtendu = -1;
    if (type != TypeMarchéMonétaire) détail.ligne("Rendement simple : ", pourcent(y.total));
    if (Y < 0) r.LigneEnRouge = r.NbLignesDétail;
    détail.ligne("Rendement annuel : ", pourcent(y.annuel));
  }
}

// ---------------------------------------------------------------------------
// Certificates with a fixed or a variable rate

void évaluerCertificat(QByteArray &fiche, int type, const JourÉvaluation &a, Détail &détail) {
  const double K = ChampNombre(fiche, Champs::Coût);
  const Date Mt = dateDe(fiche, Champs::Échéance), St = dateDe(fiche, Champs::Règlement);
  const int DM = Mt.numéro(), DS = St.numéro();
  const double D = DM - DS;
  const QByteArray mode = Champ(fiche, Champs::ModeIntérêts);
  const bool àÉchéance = mode == "1";
  int f = EntierLu<int>(std::nearbyint(ChampNombre(fiche, Champs::Fréquence))).value_or(0);
  if (àÉchéance) f = 13;

  // A frequency that does not divide the year, or a date that does not read,
  // leaves the record incomplete like a missing one.
  if (K == 0 || !Mt.lisible() || !St.lisible() || ChampVide(fiche, Champs::Taux) || f < 1) return;
  if (f <= 12 && !fréquenceAdmise(f)) return;
  const double taux = ChampNombre(fiche, Champs::Taux);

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
  if (f <= 12) L = std::max(DernierPaiement(St.mois, St.jour, f, a), DS);
  const bool échu = DM <= a.jour;
  double d = a.jour - L;
  if (échu || d < 1) d = 0;

  // Rate year of a day: complete years since the settlement.
  auto annéeDeTaux = [&](int an, int mois, int jour) {
    int k = an - St.année;
    if (k > 0 && (mois < St.mois || (mois == St.mois && jour < St.jour))) --k;
    return k;
  };

  double I = 0;
  if (type == TypeTauxFixe) {
    I = intérêtsType(mode, K, taux, d);
  } else {
    if (a.année < St.année) return;
    const int k = annéeDeTaux(a.année, a.mois, a.jourDuMois);
    if (k < 0) {
      I = 0;
    } else if (!àÉchéance) {
      I = intérêtsType(mode, K, TauxAnnée(fiche, k), d);
    } else {
      double capital = K;
      for (int j = 0; j <= k; ++j) {
        const double durée = j < k ? 365 : d - 365.0 * k;
        const double i = fini(intérêtsType(" ", capital, TauxAnnée(fiche, j), durée));
        I += i;
        capital += i;
      }
    }
  }
  if (échu) I = 0;

  I = relu(montantOuZéro(I));
  détail.ligne("Intérêts cumulés : ", montantOuZéro(I));

  if (D > 1) détail.ligne("Durée totale du placement :", jours(D));
  else détail.compter();

  double J = 0;
  if (type == TypeTauxFixe) {
    J = intérêtsType(mode, K, taux, D);
  } else {
    const int Ky = annéeDeTaux(Mt.année, Mt.mois, Mt.jour);
    double capital = K;
    for (int j = 0; j <= Ky; ++j) {
      const double durée = j < Ky ? 365 : D - 365.0 * Ky;
      const double i = fini(intérêtsType(" ", capital, TauxAnnée(fiche, j), durée));
      J += i;
      if (àÉchéance) capital += i;
    }
  }
  J = relu(montantOuZéro(J));
  détail.ligne("Intérêts pour toute");
  détail.ligne("la durée du placement : ", montantOuZéro(J));
}

// ---------------------------------------------------------------------------
// Index-linked certificates

void évaluerBoursier(QByteArray &fiche, double X, Détail &détail) {
  double K = ChampNombre(fiche, Champs::Coût);
  const int règlement = jourDe(fiche, Champs::Règlement);
  double d = std::min(jourDe(fiche, Champs::Échéance), jourDe(fiche, Champs::ÉchéanceIndexée)) - règlement;
  if (d < 1) d = 0;
  if (K == 0 || ChampVide(fiche, Champs::Taux)) return;
  const double P = ChampNombre(fiche, Champs::Taux);
  const double X0 = ChampNombre(fiche, Champs::PrixAchat);

  double I = 0;
  if (X > 0 && X0 > 0) {
    X = std::max(X, X0);
    I = (X - X0) / X0 * K * P / 100;
  }
  const Rendement y = rendement(TypeBoursier, I, K, d);
  détail.ligne("Intérêts : ", montantOuZéro(I));
  détail.ligne("Valeur actuelle : ", montant(K + I));
  if (!y.annuel.isEmpty()) détail.ligne("Rendement annuel : ", pourcent(y.annuel));
}

// ---------------------------------------------------------------------------
// Negotiable bonds and mortgage securities

void évaluerObligation(QByteArray &fiche, int type, double p, const JourÉvaluation &a, RésultatÉvaluation &r,
                       Détail &détail) {
  const double C = ChampNombre(fiche, Champs::Coût);
  const double F = ChampNombre(fiche, Champs::Quantité);
  const Date Mt = dateDe(fiche, Champs::Échéance), St = dateDe(fiche, Champs::Règlement);
  const int DM = Mt.numéro(), DS = St.numéro();
  const int f = EntierLu<int>(std::nearbyint(ChampNombre(fiche, Champs::Fréquence))).value_or(0);
  const double taux = ChampNombre(fiche, Champs::Taux);
  const double P0 = ChampNombre(fiche, Champs::PrixAchat);

  const float n = static_cast<float>((DM - DS) / 366.0);
  const int E = std::min(a.jour, DM);
  const double T = E - DS;

  if (C == 0 || !Mt.lisible() || !St.lisible() || ChampVide(fiche, Champs::Taux) || !fréquenceAdmise(f)) return;
  const int k = 12 / f;

  if (prochainÀFixer(fiche)) {
    int mois, année = St.année, jour;
    if (type == TypeHypothécaire) {
      const int e = ((St.mois - 1) / f) * f + f;
      mois = (St.jour < 15 && St.mois == e) ? e : e + f;
      jour = 15;
      if (mois > 12) {
        mois -= 12;
        ++année;
      }
    } else {
      mois = ((St.mois - 1) / f) * f + ((Mt.mois - 1) % f) + 1;
      if (mois < St.mois) mois += f;
      if (mois > 12) {
        mois -= 12;
        ++année;
      }
      jour = Mt.jour;
      auto dépassé = [&] { return St.mois == mois && St.année == année && St.jour >= jour; };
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
  const double q = échu ? 100 : (p > 0 ? p : P0);
  double V = F * q / 100 + I;

  V = relu(montant(V));
  détail.ligne("Valeur à jour : ", montant(V));
  I = relu(montantOuZéro(I));
  détail.ligne("Intérêts à recevoir : ", montantOuZéro(I));

  const double G = V - I - C;
  détail.ligne("Gain en capital : ", montantOuZéro(G));

  QByteArray U;
  bool échéanceCalculée = false;
  if (type == TypeObligation && n > 0 && P0 > 0 && k == 2) {
    double Y = (taux + (100 - P0) / n) / ((100 + P0) / 2);
    double gain = 10000 * fini(Y), base = 10000;
    U = rendement(type, gain, base, 365).annuel;
    échéanceCalculée = true;
  }
  if (T > 1) détail.ligne("Temps écoulé :", jours(T));
  if (échéanceCalculée && !U.isEmpty()) détail.ligne("Rendement à l'échéance : ", pourcent(U));

  const double Z = G + F * taux / 100 * T / 365;
  const QByteArray texte = rendementAnnuel(fini(Z), C, T);
  if (!texte.isEmpty()) {
    r.DétailÉtendu = -1;
    const int l = détail.ligne("Rendement depuis l'achat : ", pourcent(texte));
    if (Z < 0) r.LigneEnRouge = l;
  }
}

// ---------------------------------------------------------------------------
// Coupon bonds and treasury bills

void évaluerEscompte(QByteArray &fiche, int type, double p, const JourÉvaluation &a, RésultatÉvaluation &r,
                     Détail &détail) {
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
  if (échu) {
    d = DM - DS;
    V = M;
  }
  double I = intérêts(d, C, taux);
  if (!échu || C == M) V = C + I;
  else I = M - C;
  const bool suitLeCours = p > 0 && !échu && C != M;
  if (suitLeCours && P0 != 0) V = C / P0 * p;

  V = relu(montant(V));
  détail.ligne("Valeur à jour : ", montant(V));
  I = relu(montantOuZéro(I));
  détail.ligne("Intérêts : ", montantOuZéro(I));
  if (suitLeCours) détail.ligne("Gain en capital : ", montantOuZéro(V - C - I));

  if (M != 0) r.Libellés[15] = cp1252("Cours indicé : ") + quatre(std::min((C + I) * 100 / M, 100.0));

  double Z = V - C;
  const Rendement y = rendement(type, Z, C, d);
  if (d > 1) détail.ligne("Temps écoulé :", jours(d));
  if (!y.annuel.isEmpty()) {
    r.DétailÉtendu = -1;
    const int l = détail.ligne("Rendement annuel : ", pourcent(y.annuel));
    if (Z < 0) r.LigneEnRouge = l;
  }
}

// ---------------------------------------------------------------------------
// Protected funds and miscellaneous securities

void évaluerValeur(QByteArray &fiche, int type, RésultatÉvaluation &r, Détail &détail) {
  const int règlement = jourDe(fiche, Champs::Règlement);
  int fin = jourDe(fiche, Champs::Échéance);
  // A protected fund without a maturity is valued to the date of its value.
  if (type == TypeFondsProtégé && !ChampVide(fiche, Champs::ÉchéanceIndexée))
    fin = std::min(fin, jourDe(fiche, Champs::ÉchéanceIndexée));
  double d = fin - règlement;
  if (d < 1) d = 0;

  double C = ChampNombre(fiche, Champs::Coût);
  double G = ChampNombre(fiche, Champs::Quantité) - C;
  détail.ligne(G < 0 ? "Gain en capital : " : "Intérêts : ", montantOuZéro(G));
  const Rendement y = rendement(type, G, C, d);
  if (d > 1) détail.ligne("Durée du placement :", jours(d));
  if (!y.annuel.isEmpty()) {
    const int l = détail.ligne("Rendement annuel : ", pourcent(y.annuel));
    if (G < 0) r.LigneEnRouge = l;
  }
}

}  // namespace

int DernierPaiement(int moisAncre, int jourAncre, int f, const JourÉvaluation &a) {
  if (f < 1 || f > 12 || moisAncre < 1 || moisAncre > 12) return 0;
  int mois = moisAncre + 12;
  int année = a.année;
  while (a.mois < mois) mois -= f;
  for (;;) {
    if (mois < 1) {
      mois += 12;
      --année;
    }
    const int jour = JourPlafonné(jourAncre, mois);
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

RésultatÉvaluation ÉvaluerPlacement(QByteArray &fiche, int type, const TableValeursTranches &table,
                                    const JourÉvaluation &aujourdhui) {
  RésultatÉvaluation r;
  if (fiche.size() < LongueurFiche) return r;
  Détail détail(r);
  const double p = ChampNombre(fiche, Champs::Cours);
  try {
    switch (type) {
      case TypeActions:
      case TypeFondsCommuns:
      case TypeMarchéMonétaire:
        évaluerTitres(fiche, type, table, aujourdhui, p, r, détail);
        break;
      case TypeTauxFixe:
      case TypeTauxVariable:
        évaluerCertificat(fiche, type, aujourdhui, détail);
        break;
      case TypeBoursier:
        évaluerBoursier(fiche, p, détail);
        break;
      case TypeObligation:
      case TypeHypothécaire:
        évaluerObligation(fiche, type, p, aujourdhui, r, détail);
        break;
      case TypeCoupons:
      case TypeBonsTrésor:
        évaluerEscompte(fiche, type, p, aujourdhui, r, détail);
        break;
      case TypeFondsProtégé:
      case TypeDivers:
        évaluerValeur(fiche, type, r, détail);
        break;
      default:
        break;
    }
  } catch (const Arrêt &) {
  }
  return r;
}

RésultatÉvaluation &évaluation() {
  static RésultatÉvaluation r;
  return r;
}

void ÉvaluerPlacement() {
  Portefeuille &p = portefeuille();
  évaluation() = RésultatÉvaluation{};
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return;
  évaluation() = ÉvaluerPlacement(p.Placements[p.PlacementCourant], p.TypePlacement, p.TableValeurs, jourDuJour());
}

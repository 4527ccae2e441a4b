/*
 * Works out the sale or withdrawal of an investment, then commits it to the record and to the
 * yearly revenue lines. CalculVente changes nothing it is given: titles held in tranches go
 * through VendreTitres, the others through a routine for their family, and the RésultatVente
 * carries display lines, a revenue record and what remains. AppliquerVenteTitres or AppliquerVente
 * then takes that result, works on copies and writes them back only once the revenue records have
 * found a line. The field checks correct the typed texts and say which step follows and whether to
 * calculate again.
 */
#include "portfolio/vente.h"

#include <cmath>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"

namespace {


// The record's numbers: the shortest text of the value, "." as the point.
QByteArray nombre(double v) { return Trim(TexteNombre(v)); }

QString montant(double v) { return versÉcran(FormatNombre(v, 2)); }
QString quantité4(double v) { return versÉcran(FormatNombre(v, 4)); }

// Turns an 8-digit date into a day number that can be subtracted. A month outside 1 to 12 gives 0,
// which callers treat as no date by testing for a maturity above 0.
qint32 jourDate8(double date8) {
  int a = 0, m = 0, j = 0;
  DécomposerDate8(date8, a, m, j);
  if (m < 1 || m > 12) return 0;
  return NuméroJour(a, m, j);
}

// Units of the tranches taken in one pass, oldest or cheapest first
// (descendre: from the last row up). Only the tranches `prise` accepts are
// walked; `compter` receives each amount taken with its tranche.
template <class Prise, class Compter>
void prendre(QList<TrancheAchat> &tranches, double K, bool descendre, Prise prise, Compter compter) {
  // K is the total wanted and T what earlier tranches have given. With K = 150 over tranches of
  // 100 and 80, the first is emptied and T becomes 100; then 150 <= 180, so 50 units leave the
  // second, which keeps 30. If the tranches hold less than K, they are all emptied and the surplus
  // is dropped.
  if (K <= 0) return;
  double T = 0;
  const int n = static_cast<int>(tranches.size());
  for (int k = 0; k < n; ++k) {
    TrancheAchat &t = tranches[descendre ? n - 1 - k : k];
    if (!prise(t)) continue;
    const double q = t.quantité;
    // The tranche that completes the amount is split, and its remaining cost is recomputed from
    // its unit price. An exact fit also ends here, with a remainder of 0.
    if (K <= q + T) {
      const double unités = K - T;
      t.quantité = q - unités;
      t.montant = t.quantité * t.prix;
      compter(t, unités * t.prix);
      return;
    }
    // compter must see the amount before it is cleared, or the tranche would count for a cost of
    // 0.
    compter(t, t.montant);
    t.montant = 0;
    // A tranche sold whole holds nothing for a pass from the other end.
    t.quantité = 0;
    T += q;
  }
}

}  // namespace

// The name comes from the entry whose first character is the type's code; a type without an entry
// borrows the name of entry 0. The verb then follows the family of the type.
QByteArray TitreVente(int type) {
  QByteArray nom;
  for (int i = 0; i <= 23; ++i) {
    const QByteArray &e = TypesPlacement()[i];
    if (!e.isEmpty() && NuméroType(e.at(0)) == type) {
      nom = e.mid(1);
      break;
    }
  }
  if (nom.isEmpty()) nom = TypesPlacement()[0].mid(1);
  QByteArray début;
  if (EstTitreÀTranches(type))
    début = " Vendre des ";
  else if (EstCertificat(type) || type == TypeFondsProtégé)
    début = " Retirer des ";
  else
    début = " Vendre ou retirer des ";
  return début + majuscules(nom);
}

QList<int> TypesÀVendre() {
  QList<int> types;
  for (int i = 0; i <= 23; ++i) {
    const QByteArray &e = TypesPlacement()[i];
    if (e.size() > 1 && !Trim(Mid(e, 2, 30)).isEmpty()) types << NuméroType(e.at(0));
  }
  return types;
}

// Keeps the lowest and highest unit price beside the tranches, since a choice of tranches only
// matters when the prices differ.
TranchesVente LireTranchesVente(const QByteArray &fiche) {
  TranchesVente t;
  t.tranches = LireTranches(fiche);
  for (const TrancheAchat &a : t.tranches) {
    t.prixMinimum = std::min(t.prixMinimum, a.prix);
    t.prixMaximum = std::max(t.prixMaximum, a.prix);
  }
  if (TypeFiche(fiche) == TypeMarchéMonétaire) t.prixMinimum = t.prixMaximum;
  return t;
}

// At equal unit prices any order of taking the tranches gives the same cost, so the question is
// put only for shares and mutual funds bought at different prices.
bool ChoixTranchesDemandé(int type, const TranchesVente &t) {
  return EstActionOuFondsCommun(type) && !t.prixÉgaux();
}

// Starts from blanks and pads or cuts each part to the width of its field. The account code is
// read as an unsigned byte because the codes start at 161, which a signed char would turn
// negative.
QByteArray DébutFicheVente(const QByteArray &listeComptes, const QByteArray &fiche, const QByteArray &date) {
  QByteArray f(LongueurFicheVente, ' ');
  // The stored spellings, whatever case the steps accepted: the revenue
  // lines of one investment must share one key.
  const int code = fiche.isEmpty() ? 0 : static_cast<unsigned char>(fiche.at(0));
  MidSet(f, ChampsRevenu::Compte.position, LSet(NomCompte(listeComptes, code), 30));
  MidSet(f, ChampsRevenu::Type.position, Mid(LSet(fiche, 2), 2, 1));
  MidSet(f, ChampsRevenu::Titre.position, LSet(Champ(fiche, Champs::Titre), 30));
  MidSet(f, ChampsRevenu::Date.position, LSet(date, ChampsRevenu::Date.largeur));
  return f;
}

// Computes a sale from tranches. The units S are settled first; prendre then empties a local copy
// of the tranches while the cost C, the reinvested part R and the day-weighted cost add up. The
// record and the caller's tranches stay untouched until AppliquerVenteTitres stores the result.
RésultatVente VendreTitres(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &tv,
                           const SaisieVente &s) {
  RésultatVente r;
  FicheRevenu f(DébutFicheVente(listeComptes, fiche, s.date));
  const int type = TypeFiche(fiche);
  const bool monétaire = type == TypeMarchéMonétaire;
  const qint32 jourVente = jourDate8(Date8DeTirets(s.date));
  QList<TrancheAchat> tranches = tv.tranches;

  const double P = s.prix;
  f.poser(ChampsRevenu::PrixVente, nombre(P));
  const double Q = ChampNombre(fiche, Champs::Quantité);
  r.valeurTitre = depuisUtf8("Valeur du titre : ") + montant(Q * P);
  double C = ChampNombre(fiche, Champs::Coût);
  double R = ChampNombre(fiche, Champs::Réinvesti);
  // The cost field of a money market title includes the reinvested interest. Taking it out leaves
  // in C only the money paid in, with the interest in R.
  if (monétaire) C -= R;
  double D = jourVente - ChampNombre(fiche, Champs::Règlement);

  double S = 0;
  switch (s.objet) {
    case ObjetVente::Tout: S = Q; break;
    case ObjetVente::Partie: S = s.quantité; break;
    // The amount asked for is net, so the fees are added before dividing: 1,000 net with fees of
    // 20 at a price of 10 sells 102 units, and N below comes back to 1,000. A zero price sells
    // nothing.
    case ObjetVente::Montant: S = P != 0 ? (s.montant + s.frais) / P : 0; break;
  }

  // A full sale keeps the C, R and D worked out from the record and only empties the tranches; a
  // partial one rebuilds C and R from the tranches taken.
  if (s.objet == ObjetVente::Tout) {
    for (TrancheAchat &t : tranches) {
      t.montant = 0;
      t.quantité = 0;
    }
  } else {
    double pondérés = 0;
    C = 0;
    R = 0;
    const auto jours = [&](const TrancheAchat &t) { return double(jourVente - jourDate8(t.date)); };
    const auto toutes = [](const TrancheAchat &) { return true; };
    if (monétaire) {
      double U = 0;
      for (const TrancheAchat &t : tranches)
        if (t.réinvesti == 1) U += t.quantité;
      // Bought and reinvested units leave in the proportion held: with Q = 1,000 of which U = 200
      // are reinvested, S = 100 takes 80 bought and 20 reinvested. Getting Sr by subtraction keeps
      // the two adding up to S after the rounding.
      const double Sb = Q != 0 ? ValeurSaisie(FormatNombre(S * (Q - U) / Q, 4)) : 0;
      const double Sr = S - Sb;
      prendre(
          tranches, Sb, false, [](const TrancheAchat &t) { return t.réinvesti != 1; },
          [&](const TrancheAchat &t, double m) {
            C += m;
            pondérés += m * jours(t);
          });
      // Reinvested units add to R alone, so they enter neither the cost nor the average holding
      // time.
      prendre(
          tranches, Sr, false, [](const TrancheAchat &t) { return t.réinvesti == 1; },
          [&](const TrancheAchat &, double m) { R += m; });
    } else {
      // Outside the money market a reinvested tranche counts in both C and R, so C - R has to be
      // formed later for the yield.
      const auto compter = [&](const TrancheAchat &t, double m) {
        C += m;
        pondérés += m * jours(t);
        if (t.réinvesti == 1) R += m;
      };
      if (tv.prixÉgaux()) {
        prendre(tranches, S, false, toutes, compter);
      } else {
        // The exchange sort of the unit prices, lowest first.
        const int n = static_cast<int>(tranches.size());
        if (n > 1)
          for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j)
              if (tranches[i].prix > tranches[j].prix) std::swap(tranches[i], tranches[j]);
        // After the sort, taking from the front uses the cheapest tranches and gives the largest
        // gain; taking from the back uses the dearest and gives the smallest.
        switch (s.choix) {
          case ChoixTranches::PlusGrandGain:
            prendre(tranches, S, false, toutes, compter);
            break;
          // Half the units come from the cheap end and half from the dear end. Both passes may
          // reach the same tranche: the first has already reduced its quantity, so the second
          // takes only from what is left.
          case ChoixTranches::GainMoyen: {
            const double moitié = S / 2;
            prendre(tranches, moitié, false, toutes, compter);
            prendre(tranches, S - moitié, true, toutes, compter);
            break;
          }
          case ChoixTranches::PlusPetitGain:
            prendre(tranches, S, true, toutes, compter);
            break;
        }
      }
    }
    // The holding time is an average weighted by cost: 1,000 held 100 days and 3,000 held 200 days
    // give 700,000 / 4,000 = 175 days. With no cost taken, D keeps its earlier value.
    if (C > 0) D = pondérés / C;
    if (D < 32000) D = Arrondi(D);
  }

  f.poser(ChampsRevenu::Jours, nombre(D));
  f.poser(ChampsRevenu::Quantité, nombre(S));
  const bool actions = type == TypeActions;
  r.lignes[0] = (actions ? depuisUtf8("Actions") : depuisUtf8("Parts")) + depuisUtf8(" vendues : ") + quantité4(S);
  const double N = S * P - s.frais;
  f.poser(ChampsRevenu::Nature, nombre(N));
  r.lignes[1] = depuisUtf8("Montant net de la vente : ") + montant(N);
  f.poser(ChampsRevenu::Coût, nombre(C));
  r.lignes[2] = depuisUtf8("Coût d'achat : ") + montant(C);
  // Money market C leaves R out, so both come off the proceeds; for the other types C already
  // contains R.
  const double G = monétaire ? N - C - R : N - C;
  QString g = montant(G);
  if (g.isEmpty()) g = depuisUtf8("0");
  r.lignes[3] = depuisUtf8("Gain en capital : ") + g;
  // The yield treats reinvested income as gain, not as cost. With N = 1,300, C = 1,000 and R =
  // 100, G is 300, the gain passed on is 400 and the cost 900.
  double gain = G + R, coût = monétaire ? C : C - R, annuel = 0;
  QByteArray total, annuelTexte;
  CalculRendement(gain, coût, D, type, total, annuelTexte, annuel);
  r.lignes[4] = monétaire ? depuisUtf8("Intérêts : ") + montant(R) : depuisUtf8("Rendement simple : ") + versÉcran(total) + depuisUtf8(" %");
  r.lignes[5] = depuisUtf8("Rendement annuel : ") + versÉcran(annuelTexte) + depuisUtf8(" %");
  if (R > 0 && !monétaire) r.lignes[6] = depuisUtf8("Montant des dividendes reçus : ") + montant(R);
  f.poser(ChampsRevenu::Montant, nombre(R));

  r.fiche = f.texte();
  r.tranchesRestantes = tranches;
  r.quantité = S;
  r.produitNet = N;
  r.coût = C;
  r.réinvesti = R;
  r.jours = D;
  return r;
}

namespace {

double cents(double v) { return Arrondi(v * 100) / 100; }
// montant can give an empty text, and these lines must show a figure, so "0" takes its place.
QString montantOuZéro(double v) {
  const QString t = montant(v);
  return t.isEmpty() ? depuisUtf8("0") : t;
}
QByteArray date8Texte(const QByteArray &fiche, ChampFiche c) { return LSet(Trim(Champ(fiche, c)), 8); }

// The date field capped at a maturity: the later text of the two is
// replaced by the maturity written with dashes.
QByteArray dateBornée(const QByteArray &date, const QByteArray &fiche, ChampFiche c) {
  if (ChampVide(fiche, c) || ChampNombre(fiche, c) <= 0) return date;
  const QByteArray échéance = DateAvecTirets(Trim(TexteNombre(ChampNombre(fiche, c))));
  // Comparing the texts works because dates written yyyy-mm-dd sort in day order.
  return date > échéance ? échéance : date;
}

// Last payment on or before a day, payments falling on `jour` (capped per
// month) of the months that differ from `mois` by a multiple of f.
qint32 dernierPaiement(int jour, int mois, int f, qint32 jourVente) {
  int a = 0, m = 0, j = 0;
  JoursEnDate(jourVente, a, m, j);
  // Walks back month by month. With mois = 2, f = 6, jour = 15 and a sale on 10 August, the August
  // payment is still to come, so the walk goes on to 15 February. For f from 1 to 12 the month
  // mois itself always qualifies, so 25 months are enough.
  for (int k = 0; k < 25; ++k) {
    int mm = m - k, aa = a;
    while (mm < 1) {
      mm += 12;
      --aa;
    }
    if (((mm - mois) % f + f) % f != 0) continue;
    const qint32 n = NuméroJour(aa, mm, JourPlafonné(jour, mm));
    if (n <= jourVente) return n;
  }
  return 0;
}

// Withdraws from a certificate at a fixed or variable rate. The running interest is worked out on
// the whole capital C since the last payment, then scaled by the share withdrawn, W / C.
void retraitCertificat(const QByteArray &fiche, const SaisieVente &s, qint32 jourVente, RésultatVente &r,
                       FicheRevenu &f) {
  const int type = TypeFiche(fiche);
  const double échéance8 = ChampNombre(fiche, Champs::Échéance);
  r.libellé3 = depuisUtf8("Date d'échéance : ") + versÉcran(DateAvecTirets(Trim(TexteNombre(échéance8))));
  double C = ChampNombre(fiche, Champs::Coût);
  r.libellé2 = depuisUtf8("Capital : ") + montant(C);
  double W = s.prix;
  // An amount below 1 or above the capital stands for the whole capital, and champ1 reports the
  // figure used: 8,000 asked of 5,000 becomes 5,000.
  if (W < 1 || W > C) {
    W = C;
    r.champ1 = FormatNombre(C, 2);
  }
  const QByteArray mode = Champ(fiche, Champs::ModeIntérêts);
  const bool àÉchéance = mode == "1";
  // 13 lies outside the frequencies 1 to 12, so a certificate paid at maturity skips the search
  // for a last payment and accrues from its settlement date.
  const int fr = àÉchéance ? 13 : static_cast<int>(ChampNombre(fiche, Champs::Fréquence));
  const double règlement8 = ChampNombre(fiche, Champs::Règlement);
  const qint32 jourRèglement = jourDate8(règlement8);
  int ar = 0, mr = 0, jr = 0;
  DécomposerDate8(règlement8, ar, mr, jr);
  qint32 L = jourRèglement;
  if (fr >= 1 && fr <= 12) L = dernierPaiement(jr, mr, fr, jourVente);
  // Interest cannot run from before the settlement date. This also covers the 0 returned when no
  // payment is found.
  if (L < jourRèglement) L = jourRèglement;
  const qint32 jourÉchéance = jourDate8(échéance8);
  double A = jourVente - L;
  // No interest is running once the certificate has matured or on a payment day itself.
  if ((jourÉchéance > 0 && jourÉchéance <= jourVente) || A < 1) A = 0;

  const double taux = ChampNombre(fiche, Champs::Taux);
  double I = 0;
  if (type == TypeTauxFixe) {
    I = CalculIntérêtsType(mode, C, taux, A);
  } else {
    int av = 0, mv = 0, jv = 0;
    JoursEnDate(jourVente, av, mv, jv);
    // y counts the full years since settlement, less one while this year's anniversary is still
    // ahead: settled 2020-06-15 and sold 2023-03-01 gives 3, then 2. It selects the rate of the
    // year under way.
    int y = av - ar;
    if (mv < mr || (mv == mr && jv < jr)) --y;
    if (y < 0) y = 0;
    if (!àÉchéance) {
      I = CalculIntérêtsType(mode, C, TauxAnnée(fiche, y), A);
    } else {
      // Each full year accrues 365 days at its own rate and its interest joins the capital of the
      // next; the last turn takes the days left. With A = 800 and y = 2 the turns count 365, 365
      // and 70 days.
      double capital = C;
      for (int j = 0; j <= y; ++j) {
        const double jours = j < y ? 365.0 : A - 365.0 * y;
        const double i = CalculIntérêtsType(QByteArray("0"), capital, TauxAnnée(fiche, j), jours);
        I += i;
        capital += i;
      }
    }
  }
  // The yearly loop counts full years even when A was set to 0, so the interest must be cleared
  // here. A sale before settlement and a certificate without a frequency earn none either.
  if (A == 0 || jourVente < jourRèglement || (fr == 0 && !àÉchéance)) I = 0;

  // Leaves before the division by C. chiffres is not set on this path, and AppliquerVente refuses
  // such a result.
  if (C == 0) return;
  r.chiffres = true;
  // With C = 10,000, W = 2,500 and I = 120 the ratio is 0.25: 30.00 of interest is paid and 7,500
  // of capital remains.
  const double ratio = W / C;
  f.poser(ChampsRevenu::Règlement, date8Texte(fiche, Champs::Règlement));
  f.poser(ChampsRevenu::Jours, nombre(A));
  f.poser(ChampsRevenu::Nature, "i" + nombre(A));
  f.poser(ChampsRevenu::ModeIntérêts, mode);
  f.poser(ChampsRevenu::Quantité, nombre(cents(W)));
  f.poser(ChampsRevenu::Coût, nombre(cents(W)));
  r.coûtRestant = C - W;
  const double retiré = cents(I * ratio);
  f.poser(ChampsRevenu::Montant, nombre(retiré));
  r.lignes[0] = depuisUtf8("Capital vendu : ") + montant(W);
  r.lignes[1] = depuisUtf8("Intérêts : ") + montantOuZéro(retiré);
  r.lignes[2] = depuisUtf8("Montant net de la vente : ") + montant(W + retiré);
  r.quantité = W;
  r.produitNet = W + retiré;
  r.coût = W;
  r.jours = A;
}

// Withdraws the investment whole, so coûtRestant is 0. The price given is the total received,
// capital included.
void retraitBoursier(const QByteArray &fiche, const SaisieVente &s, qint32 jourVente, RésultatVente &r,
                     FicheRevenu &f) {
  r.libellé3 = depuisUtf8("Date d'échéance : ") +
               versÉcran(DateAvecTirets(Trim(TexteNombre(ChampNombre(fiche, Champs::ÉchéanceIndexée)))));
  double D = jourVente - jourDate8(ChampNombre(fiche, Champs::Règlement));
  if (D < 1) D = 0;
  const double C = ChampNombre(fiche, Champs::Coût);
  r.libellé2 = depuisUtf8("Capital : ") + montant(C);
  double X = s.prix;
  // An amount below the capital is replaced by the capital plus p percent of the rise from I0 to
  // I1, a fall counting as 0. With C = 1,000, I0 = 200, I1 = 250 and p = 60, the rise is 0.25 and
  // X = 1,150.
  if (X < C) {
    const double I0 = ChampNombre(fiche, Champs::PrixAchat), I1 = ChampNombre(fiche, Champs::Cours);
    const double p = ChampNombre(fiche, Champs::Taux);
    const double hausse = I0 > 0 && I1 > 0 ? std::max(0.0, I1 - I0) / I0 : 0;
    X = C + hausse * C * p / 100;
  }
  r.champ1 = FormatNombre(X, 2);
  double G = X - C, coût = C, annuel = 0;
  QByteArray total, annuelTexte;
  CalculRendement(G, coût, D, TypeBoursier, total, annuelTexte, annuel);
  if (annuelTexte.isEmpty()) annuelTexte = "0";
  // Formed again from X and C, so the stored interest does not depend on what CalculRendement does
  // with the variable it was handed.
  G = X - C;
  if (C == 0) return;
  r.chiffres = true;
  f.poser(ChampsRevenu::Règlement, date8Texte(fiche, Champs::Règlement));
  f.poser(ChampsRevenu::Jours, nombre(D));
  f.poser(ChampsRevenu::Quantité, nombre(cents(C)));
  f.poser(ChampsRevenu::Coût, nombre(cents(C)));
  r.coûtRestant = 0;
  f.poser(ChampsRevenu::Montant, nombre(cents(G)));
  r.lignes[0] = depuisUtf8("Intérêts reçus : ") + montantOuZéro(G);
  r.lignes[1] = depuisUtf8("Rendement annuel : ") + versÉcran(annuelTexte) + depuisUtf8(" %");
  r.quantité = C;
  r.produitNet = X;
  r.coût = C;
  r.jours = D;
}

// Bonds, mortgage securities, coupon bonds and bills.
void venteObligation(const QByteArray &fiche, const SaisieVente &s, qint32 jourVente, RésultatVente &r,
                     FicheRevenu &f) {
  const int type = TypeFiche(fiche);
  const bool coupons = EstTitreÀEscompte(type);
  // An empty price takes the stored one. If P is still 0, an interest-bearing title falls back on
  // its purchase price and a discount title on the price its accrued value implies.
  double P = s.prixVide ? ChampNombre(fiche, Champs::Cours) : s.prix;
  const double C = ChampNombre(fiche, Champs::Coût), F = ChampNombre(fiche, Champs::Quantité);
  const double taux = ChampNombre(fiche, Champs::Taux), P0 = ChampNombre(fiche, Champs::PrixAchat);
  const qint32 jourRèglement = jourDate8(ChampNombre(fiche, Champs::Règlement));
  const double échéance8 = ChampNombre(fiche, Champs::Échéance);
  const qint32 jourÉchéance = jourDate8(échéance8);
  const bool échue = jourÉchéance > 0 && jourÉchéance <= jourVente;
  double V = 0, I = 0, J = 0, G = 0, D = 0, H = 0;
  if (!coupons) {
    H = jourVente - jourRèglement;
    const int fr = static_cast<int>(ChampNombre(fiche, Champs::Fréquence));
    // The period arithmetic below divides by fr and needs it between 1 and 12. The result then
    // carries only this flag, which MotifRefusVente turns into a message.
    if (fr < 1 || fr > 12) {
      r.fréquenceInvalide = true;
      return;
    }
    int av = 0, mv = 0, jv = 0;
    JoursEnDate(jourVente, av, mv, jv);
    qint32 dernier = 0;
    if (type == TypeObligation) {
      int ae = 0, me = 0, je = 0;
      DécomposerDate8(échéance8, ae, me, je);
      dernier = dernierPaiement(je, me, fr, jourVente);
    } else {
      // A frequency that does not divide 12 closes its last period in December.
      const int E = std::min(12, (mv + fr - 1) / fr * fr);
      // The closing payment's own day counts as the last payment.
      if (mv == E && jv >= 15) {
        dernier = NuméroJour(av, E, 15);
      } else {
        // Steps back one period from the closing month. With fr = 3, a sale on 10 May has E = 6
        // and a last payment on 15 March; on 10 February E = 3, and month 0 becomes December of
        // the year before.
        int m = E - fr, a = av;
        if (m < 1) {
          m += 12;
          --a;
        }
        dernier = NuméroJour(a, m, 15);
      }
    }
    double A = jourVente - dernier;
    if (échue || A < 1) A = 0;
    double K = F;
    // For a mortgage security s.frais is the base the price applies to, not a fee, which is why
    // frais is 0 for this type further down.
    if (type == TypeHypothécaire && s.frais > 0) K = s.frais;
    if (P == 0) P = P0;
    I = CalculIntérêts(A, F, taux);
    J = I;
    r.joursIntérêts = A;
    if (A > H) {
      J = F * taux / 100 * H / 365;
      r.joursIntérêts = H;
    }
    // A matured title is worth its face value whatever price was given, and no interest is running
    // on it.
    if (échue) {
      I = 0;
      P = 100;
    }
    // V includes the accrued interest and G leaves it out: K = 10,000 at 98 with I = 150 gives V =
    // 9,950, and against a cost of 9,600 a gain of 200.
    V = K * P / 100 + I;
    G = V - C - I;
  } else {
    D = jourVente - jourRèglement;
    if (D < 1) D = 0;
    if (échue) D = jourÉchéance - jourRèglement;
    I = CalculIntérêts(D, C, taux);
    // At maturity the whole difference between face value and cost counts as interest; before that
    // the value is the cost plus what has accrued.
    if (échue && F != C) {
      V = F;
      I = F - C;
    } else {
      V = C + I;
    }
    // The price in percent that the accrued value implies: C = 9,000, I = 300 and F = 10,000 give
    // 93.
    double P1 = F > 0 ? ValeurSaisie(FormatNombre((C + I) * 100 / F, 4)) : 0;
    if (échue || F == C) {
      P1 = 100;
      P = 100;
    }
    if (P == 0) P = P1;
    if (P > 100) P = 100;
    if (P != P1 && F != C && P0 != 0) V = C / P0 * P;
  }
  r.prixOuverture = FormatNombre(P, 4);

  // Leaves before the divisions by F, with prixOuverture set but no figures.
  if (F == 0) return;
  r.chiffres = true;
  f.poser(ChampsRevenu::PrixVente, nombre(P));
  r.libellé3 = depuisUtf8("Valeur actuelle : ") + montant(V);
  QString entiers = montant(std::trunc(F));
  const int virgule = static_cast<int>(entiers.lastIndexOf(QChar(paramètres().SéparateurDécimal)));
  if (virgule >= 0) entiers.truncate(virgule);
  if (entiers.isEmpty()) entiers = depuisUtf8("0");
  r.libellé2 = (type == TypeBonsTrésor ? depuisUtf8("Quantité : ") : depuisUtf8("Obligations : ")) + entiers;
  const double frais = type == TypeHypothécaire ? 0 : s.frais;
  double Fs = F, N = V - frais;
  // Only a partial sale with a positive quantity narrows the holding; every other case sells it
  // whole.
  if (s.objet == ObjetVente::Partie && s.quantité > 0) {
    Fs = s.quantité;
    N = V * Fs / F - frais;
  }
  f.poser(ChampsRevenu::Quantité, nombre(Fs));
  f.poser(ChampsRevenu::Nature, nombre(N));
  r.lignes[0] = depuisUtf8("Montant net de la vente : ") + montant(N);
  // Adding the fees back gives the gross proceeds, so that ratio is the fraction sold. With V and
  // F at 10,000, selling 4,000 with fees of 50 gives N = 3,950, G0 = 4,000 and a ratio of 0.4.
  const double G0 = N + frais;
  double ratio = 0, Cs = 0, Is = 0;
  r.coûtRestant = C;
  r.quantitéRestante = F;
  // Without a value no fraction can be formed, and the remainders keep the full cost and quantity
  // set just above.
  if (V > 0) {
    ratio = G0 / V;
    Cs = C * ratio;
    Is = I * ratio;
    r.quantitéRestante = F - F * ratio;
    r.coûtRestant = C - Cs;
  }
  f.poser(ChampsRevenu::Coût, nombre(cents(Cs)));
  r.lignes[1] = depuisUtf8("Coût d'achat : ") + montant(Cs);
  // What an interest-bearing title books as revenue is the earned part J, while the line displayed
  // shows the accrued interest Is.
  r.intérêtsGagnés = J * ratio;
  f.poser(ChampsRevenu::Montant, nombre(cents(coupons ? Is : J * ratio)));
  r.lignes[2] = depuisUtf8("Intérêts : ") + montantOuZéro(Is);
  double Gs = 0;
  if (!coupons) {
    // Net of the selling fees, as every other sale's gain.
    Gs = G * ratio - frais;
    f.poser(ChampsRevenu::Gain, nombre(Gs));
  } else {
    Gs = N - Cs - Is;
  }
  r.lignes[3] = depuisUtf8("Gain en capital : ") + montantOuZéro(Gs);
  if (coupons) {
    double g = Gs + Is, c = Cs, annuel = 0;
    QByteArray total, annuelTexte;
    CalculRendement(g, c, D, type, total, annuelTexte, annuel);
    r.lignes[4] = depuisUtf8("Rendement annuel : ") + versÉcran(annuelTexte) + depuisUtf8(" %");
  } else {
    // The yield of the part sold, from the gain shown: the coupons it earned
    // while held on its face, over its cost.
    QByteArray rendement;
    double rendementPourcent = 0;
    RendementAnnuel(Gs + F * ratio * taux / 100 * H / 365, Cs, H, rendement, rendementPourcent);
    r.lignes[4] = depuisUtf8("Rendement depuis l'achat : ") + versÉcran(rendement) + depuisUtf8(" %");
  }
  // After the yield, which counts a sale on its settlement day as one day.
  f.poser(ChampsRevenu::Jours, nombre(coupons ? D : H));
  r.quantité = Fs;
  r.produitNet = N;
  r.coût = Cs;
  r.jours = coupons ? D : H;
}

// Handles titles valued as a single sum: V is the price given or, failing that, the quantity
// field. For a sale by amount, montant is the net proceeds, and the fees are added back to find
// what leaves V.
void venteValeur(const QByteArray &fiche, const SaisieVente &s, qint32 jourVente, RésultatVente &r,
                 FicheRevenu &f) {
  const double V = s.prixVide ? ChampNombre(fiche, Champs::Quantité) : s.prix;
  const double C = ChampNombre(fiche, Champs::Coût);
  double D = jourVente - jourDate8(ChampNombre(fiche, Champs::Règlement));
  // A sale on the settlement day counts as one day, so the yield is not worked out over zero days.
  if (D < 1) D = 1;
  const double frais = s.frais;
  double N = V - frais;
  if (s.objet == ObjetVente::Montant && V != 0 && s.montant > 0) N = s.montant;
  r.chiffres = true;
  f.poser(ChampsRevenu::Jours, nombre(D));
  f.poser(ChampsRevenu::Nature, nombre(N));
  r.lignes[0] = depuisUtf8("Montant net de la vente : ") + montant(N);
  const double G0 = N + frais;
  // With V = 5,000, C = 4,000, a net 980 and fees of 20, G0 is 1,000 and Cs 800: a cost of 3,200
  // and a value of 4,000 remain. If V is not positive, the whole cost leaves.
  const double Cs = V > 0 ? C * G0 / V : C;
  f.poser(ChampsRevenu::Coût, nombre(cents(Cs)));
  r.coûtRestant = C - Cs;
  r.quantitéRestante = V - G0;
  r.lignes[1] = depuisUtf8("Coût d'achat : ") + montant(Cs);
  const double Gs = N - Cs;
  r.lignes[2] = (Gs >= 0 ? depuisUtf8("Intérêts : ") : depuisUtf8("Gain en capital : ")) + montantOuZéro(Gs);
  double g = Gs, c = Cs, annuel = 0;
  QByteArray total, annuelTexte;
  CalculRendement(g, c, D, TypeFiche(fiche), total, annuelTexte, annuel);
  r.lignes[3] = depuisUtf8("Rendement annuel : ") + versÉcran(annuelTexte) + depuisUtf8(" %");
  r.quantité = G0;
  r.produitNet = N;
  r.coût = Cs;
  r.jours = D;
}

}  // namespace

// Titles without tranches have their sale date capped at the maturity before anything else,
// because the revenue record, the days and the interest all start from it; r.date tells the caller
// which date was used. A type with no case below gets only the opening fields of its record.
RésultatVente CalculVente(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &t,
                          const SaisieVente &s) {
  const int type = TypeFiche(fiche);
  if (EstTitreÀTranches(type)) {
    RésultatVente r = VendreTitres(fiche, listeComptes, t, s);
    r.date = s.date;
    r.chiffres = true;
    return r;
  }
  RésultatVente r;
  QByteArray date = s.date;
  switch (type) {
    case TypeBoursier:
    case TypeFondsProtégé:
      date = dateBornée(date, fiche, Champs::ÉchéanceIndexée);
      break;
    case TypeDivers:
      break;
    default:
      date = dateBornée(date, fiche, Champs::Échéance);
      break;
  }
  r.date = date;
  FicheRevenu f(DébutFicheVente(listeComptes, fiche, date));
  const qint32 jourVente = jourDate8(Date8DeTirets(date));
  switch (type) {
    case TypeTauxFixe:
    case TypeTauxVariable:
      retraitCertificat(fiche, s, jourVente, r, f);
      break;
    case TypeBoursier:
      retraitBoursier(fiche, s, jourVente, r, f);
      break;
    case TypeObligation:
    case TypeCoupons:
    case TypeHypothécaire:
    case TypeBonsTrésor:
      venteObligation(fiche, s, jourVente, r, f);
      break;
    case TypeFondsProtégé:
    case TypeDivers:
      venteValeur(fiche, s, jourVente, r, f);
      break;
    default:
      break;
  }
  r.fiche = f.texte();
  return r;
}

// ---------------------------------------------------------------------------
// The commit

namespace {

// The next interest day after a sale, 0 when the record has no frequency.
qint32 prochainIntérêt(const QByteArray &fiche, qint32 jourVente) {
  const int type = TypeFiche(fiche);
  const int f = static_cast<int>(ChampNombre(fiche, Champs::Fréquence));
  const qint32 échéance = jourDate8(ChampNombre(fiche, Champs::Échéance));
  int av = 0, mv = 0, jv = 0;
  JoursEnDate(jourVente, av, mv, jv);
  qint32 n = 0;
  if (EstCertificatÀTaux(type)) {
    if (Champ(fiche, Champs::ModeIntérêts) == "1") {
      n = échéance;
    } else {
      if (f < 1) return 0;
      int ar = 0, mr = 0, jr = 0;
      DécomposerDate8(ChampNombre(fiche, Champs::Règlement), ar, mr, jr);
      if (mr < 1 || mr > 12) return 0;
      // The first payment strictly after the sale: the sale day's own
      // payment stays booked on the whole capital.
      for (int k = 1; k < 12 * 200; ++k) {
        // m0 counts months from 0, starting in January of the settlement year, so the year carries
        // by plain division. Settled in November with f = 3, k = 1 gives m0 = 13: February of the
        // next year.
        const int m0 = mr - 1 + k * f;
        const int a = ar + m0 / 12, m = m0 % 12 + 1;
        n = NuméroJour(a, m, JourPlafonné(jr, m));
        if (n > jourVente) break;
      }
    }
  } else if (type == TypeObligation) {
    if (f < 1 || f > 12) return 0;
    int ae = 0, me = 0, je = 0;
    DécomposerDate8(ChampNombre(fiche, Champs::Échéance), ae, me, je);
    // Looks forward from the month of the sale. This month's payment may already be past, and the
    // next can be up to 12 months away.
    for (int k = 0; k < 25; ++k) {
      int m = mv + k, a = av;
      while (m > 12) {
        m -= 12;
        ++a;
      }
      if (((m - me) % f + f) % f != 0) continue;
      n = NuméroJour(a, m, JourPlafonné(je, m));
      if (n > jourVente) break;
    }
  } else if (type == TypeHypothécaire) {
    if (f < 1 || f > 12) return 0;
    const int E = std::min(12, (mv + f - 1) / f * f);
    // The closing month's payment counts only before the 15th, since the day must fall after the
    // sale: with f = 3, a sale on 15 June moves on to 15 September.
    if (mv < E || jv < 15) {
      n = NuméroJour(av, E, 15);
    } else {
      int m = E + f, a = av;
      if (m > 12) {
        m -= 12;
        ++a;
      }
      n = NuméroJour(a, m, 15);
    }
  } else {
    return 0;
  }
  // The last period is cut short at the maturity.
  if (échéance > 0 && n > échéance) n = échéance;
  return n;
}

// With blancSiNul a remainder of 0 or less blanks the field; without it the number is written even
// at 0.
void écrireReste(QByteArray &fiche, ChampFiche c, double v, bool blancSiNul) {
  if (blancSiNul && v <= 0)
    ViderChamp(fiche, c);
  else
    ÉcrireChamp(fiche, c, nombre(v));
}

}  // namespace

namespace {

QString messageFréquence() {
  return depuisUtf8("La fréquence des paiements de ce placement doit être entre 1 et 12 mois : "
           "la corriger dans l'écran des achats avant de le vendre.");
}

QString messageAnnée() { return depuisUtf8("La date de la vente doit être en 1981 ou après."); }

// The sale's year, refused before 1981 (no year line takes it).
bool annéeVente(const FicheRevenu &vente, int &année, QString &message) {
  année = vente.année().toInt();
  if (année >= PremièreAnnéeRevenus) return true;
  message = messageAnnée();
  return false;
}

// The records joined to copies of the lines; false with the message when
// no line can take the year.
bool joindre(QList<QByteArray> &nouvelles, const QList<QByteArray> &fiches, int année, QString &message) {
  // Joins into the caller's copies. After a failure some records may already be in them, so the
  // copies must be dropped, not written back.
  for (const QByteArray &f : fiches)
    if (!JoindreRevenu(nouvelles, f)) {
      message = depuisUtf8("Le fichier des revenus n'a plus de place pour l'année ") + QString::number(année) +
                depuisUtf8(" : la vente n'est pas enregistrée.");
      return false;
    }
  return true;
}

}  // namespace

// Tells before the commit why a sale would be refused, with an empty text when neither reason
// applies. The year is read only from a record of full length that is not blank.
QString MotifRefusVente(const RésultatVente &r) {
  if (r.fréquenceInvalide) return messageFréquence();
  if (r.fiche.size() == LongueurFicheVente && !Trim(r.fiche).isEmpty() &&
      FicheRevenu(r.fiche).année().toInt() < PremièreAnnéeRevenus)
    return messageAnnée();
  return {};
}

// Commits a sale from tranches. The revenue record is joined to copies first, then the remaining
// tranches fill a new table and a copy of the record is evaluated on it. The outputs are assigned
// together at the end, so a refusal leaves them as they were; false with an empty message means
// that the record or the result does not fit this kind of sale.
bool AppliquerVenteTitres(QByteArray &fiche, TableValeursTranches &table, std::span<QByteArray> lignes,
                          const RésultatVente &r, const JourÉvaluation &jour, QString &message) {
  const int type = TypeFiche(fiche);
  message.clear();
  if (fiche.size() < LongueurFiche || !EstTitreÀTranches(type)) return false;
  if (r.fiche.size() != LongueurFicheVente || Trim(r.fiche).isEmpty()) return false;
  const FicheRevenu vente(r.fiche);
  int année = 0;
  if (!annéeVente(vente, année, message)) return false;
  QList<QByteArray> nouvelles(lignes.begin(), lignes.end());
  if (!joindre(nouvelles, {vente.texte()}, année, message)) return false;

  QList<TrancheAchat> t = r.tranchesRestantes;
  // VendreTitres may have left the tranches in price order; the table takes them by date.
  for (qsizetype i = 0; i + 1 < t.size(); ++i)
    for (qsizetype j = i + 1; j < t.size(); ++j)
      if (t[i].date > t[j].date) std::swap(t[i], t[j]);
  TableValeursTranches valeurs{};
  for (auto &ligne : valeurs) ligne = {0, 0, 0, 0, 0, -1};
  int rang = 1;
  for (const TrancheAchat &x : t) {
    // Tranches sold whole have an amount of 0 and drop out here, and the rows after them close up
    // from row 1.
    if (x.montant == 0 || rang > MaxTranches) continue;
    valeurs[static_cast<std::size_t>(rang++)] = {0, x.date, x.montant, x.quantité, x.prix, double(x.réinvesti)};
  }
  QByteArray placement = fiche;
  ÉvaluerPlacement(placement, type, valeurs, jour);

  fiche = placement;
  table = valeurs;
  std::copy(nouvelles.begin(), nouvelles.end(), lignes.begin());
  return true;
}

// Commits a sale of a title without tranches: the revenue records are joined, the remaining cost
// and quantity written, and interest booked past the sale removed, all on copies. Only then are
// the record and the lines replaced, so a failure changes neither.
bool AppliquerVente(QByteArray &fiche, std::span<QByteArray> lignes, const RésultatVente &r, QString &message) {
  const int type = TypeFiche(fiche);
  message.clear();
  if (fiche.size() < LongueurFiche || EstTitreÀTranches(type) || type == TypeEncaisse) return false;
  if (r.fréquenceInvalide) {
    message = messageFréquence();
    return false;
  }
  // A calculation that left early has no chiffres and never worked out its remainders, so it must
  // not reach the record.
  if (r.fiche.size() != LongueurFicheVente || Trim(r.fiche).isEmpty() || !r.chiffres) return false;
  FicheRevenu vente(r.fiche);
  int année = 0;
  if (!annéeVente(vente, année, message)) return false;
  const QByteArray dateVente = vente.champ(ChampsRevenu::Date);
  const qint32 jourVente = jourDate8(Date8DeTirets(dateVente));

  QList<QByteArray> fiches;
  if (EstObligationÀTaux(type)) {
    FicheRevenu intérêt(r.fiche);
    // Kept apart because vente gives this field up to the separate interest record, while the test
    // for a zero amount further down still needs it.
    const QByteArray montant = vente.champ(ChampsRevenu::Montant);
    intérêt.poser(ChampsRevenu::Nature, "i" + nombre(r.joursIntérêts));
    intérêt.poser(ChampsRevenu::PrixVente, "");
    intérêt.poser(ChampsRevenu::Jours, nombre(r.joursIntérêts));
    intérêt.poser(ChampsRevenu::Montant, montant);
    intérêt.poser(ChampsRevenu::Gain, "");
    intérêt.poser(ChampsRevenu::Règlement, Champ(fiche, Champs::Règlement));
    vente.poser(ChampsRevenu::Montant, "");
    fiches << vente.texte();
    if (LireNombre(montant) != 0 && r.joursIntérêts != 0) fiches << intérêt.texte();
  } else if (EstCertificatÀTaux(type)) {
    // A withdrawal from these certificates is booked for its interest alone; without any, the
    // capital goes down and no revenue record is added.
    if (LireNombre(vente.champ(ChampsRevenu::Montant)) != 0) fiches << vente.texte();
  } else {
    fiches << vente.texte();
  }

  QList<QByteArray> nouvelles(lignes.begin(), lignes.end());
  if (!joindre(nouvelles, fiches, année, message)) return false;

  QByteArray placement = fiche;
  // The first three types keep what remains in the cost alone; the others also have a quantity,
  // written as 0 when everything is sold.
  switch (type) {
    case TypeTauxFixe:
    case TypeTauxVariable:
    case TypeBoursier:
      écrireReste(placement, Champs::Coût, r.coûtRestant, true);
      break;
    default:
      écrireReste(placement, Champs::Coût, r.coûtRestant, true);
      écrireReste(placement, Champs::Quantité, r.quantitéRestante, false);
      break;
  }

  if (PorteIntérêts(type)) {
    // Interest was already booked past the sale, so the mark is cleared and the next interest day
    // goes back to the first payment after the sale.
    if (!ChampVide(placement, Champs::DernièreInscription) &&
        ChampNombre(placement, Champs::DernièreInscription) > jourVente) {
      ViderChamp(placement, Champs::DernièreInscription);
      const qint32 n = prochainIntérêt(placement, jourVente);
      if (n > 0) ÉcrireChamp(placement, Champs::ProchainIntérêt, QByteArray::number(n));
    }
    // The interest booked after the sale goes: the re-read books it anew
    // on what remains.
    const QByteArray clé = majuscules(vente.clé());
    // The settlement date is part of the match, so interest of another purchase under the same key
    // stays.
    const QByteArray règlement = LSet(Trim(Champ(fiche, Champs::Règlement)), 8);
    for (QByteArray &l : nouvelles) {
      // A line opens with its year in 4 characters. Years before the sale cannot hold later
      // interest and are left as they are.
      if (l.size() < 4 || Trim(l.left(4)).toInt() < année) continue;
      QByteArray reste = l.left(4);
      for (qsizetype i = 4; i + LongueurFicheRevenu <= l.size(); i += LongueurFicheRevenu) {
        const FicheRevenu e(l.mid(i, LongueurFicheRevenu));
        // An interest record dated on the sale day itself stays, in step with prochainIntérêt,
        // which starts strictly after that day.
        const bool plusTard = e.estIntérêt() && majuscules(e.clé()) == clé &&
                              e.champ(ChampsRevenu::Date) > dateVente &&
                              LSet(Trim(e.champ(ChampsRevenu::Règlement)), 8) == règlement;
        if (!plusTard) reste += e.texte();
      }
      l = reste;
    }
  }

  fiche = placement;
  std::copy(nouvelles.begin(), nouvelles.end(), lignes.begin());
  return true;
}

// ---------------------------------------------------------------------------
// Typing

char FiltrerCaractèreVente(int champ, char c, const QByteArray &texte, int curseur) {
  // Returns the character to insert, or 0 to refuse it. Field 0 is the date and takes digits and
  // dashes only.
  const bool chiffre = c >= '0' && c <= '9';
  if (champ == 0) return chiffre || c == '-' ? c : 0;
  if (chiffre || c == ' ') return c;
  if (c != ',' && c != '.') return 0;
  const auto séparateur = [](char x) { return x == ',' || x == '.'; };
  const int n = static_cast<int>(texte.size());
  // A separator is refused when one already stands on either side of the cursor, as in "12,,5".
  if (curseur > 0 && curseur <= n && séparateur(texte[curseur - 1])) return 0;
  if (curseur >= 0 && curseur < n && séparateur(texte[curseur])) return 0;
  const Paramètres &p = paramètres();
  // When a space groups the thousands, a comma or a point can only mean decimals, so either
  // becomes the decimal separator.
  if (p.SéparateurMilliers == ' ') c = p.SéparateurDécimal;
  return c;
}

// Puts right a number typed in the opposite notation. With "," for decimals and "." for thousands,
// "1,234.56" has its last comma before its last point, and swapping the two gives "1.234,56". A
// text with only one of the marks is ambiguous and stays as it is.
bool RedresserSéparateurs(QByteArray &texte) {
  const Paramètres &p = paramètres();
  const char d = p.SéparateurDécimal, m = p.SéparateurMilliers;
  const bool pointVirgule = (d == ',' && m == '.') || (d == '.' && m == ',');
  if (!pointVirgule) return false;
  const int dd = static_cast<int>(texte.lastIndexOf(d)), dm = static_cast<int>(texte.lastIndexOf(m));
  if (dd < 0 || dm < 0 || dd > dm) return false;
  texte[dd] = m;
  texte[dm] = d;
  return true;
}

// ---------------------------------------------------------------------------
// Field checks

namespace {

QByteArray dateTirets(double date8) { return DateAvecTirets(Trim(TexteNombre(date8))); }

// The maturity a sale date may not pass: 145 for protected funds, none for
// miscellaneous titles, 169 for the others (the index date of type 6).
bool échéanceVente(const QByteArray &fiche, int type, double &date8) {
  if (type == TypeDivers) return false;
  const ChampFiche c = type == TypeFondsProtégé ? Champs::ÉchéanceIndexée : Champs::Échéance;
  if (ChampVide(fiche, c)) return false;
  date8 = ChampNombre(fiche, c);
  return date8 > 0;
}

QByteArray zéroDeuxDécimales() { return QByteArray("0") + paramètres().SéparateurDécimal + "00"; }

IssueChampVente vérifierDate(const QByteArray &fiche, int type, const QByteArray &texte,
                             const TranchesVente &tranches) {
  IssueChampVente r;
  r.texte = texte;
  QByteArray normalisée;
  if (!VérifierDate(texte, normalisée)) {
    // The commit checks the date itself.
    r.bulle = 6;
    return r;
  }
  r.texte = normalisée;
  const double jour = Date8DeTirets(normalisée);
  if (EstTitreÀTranches(type)) {
    // Each tranche is a purchase of its own, so the sale is checked against the latest one; the
    // same day is accepted.
    double dernier = 0;
    for (const TrancheAchat &t : tranches.tranches) dernier = std::max(dernier, t.date);
    if (dernier > 0 && jour < dernier) {
      r.échec = true;
      r.message = depuisUtf8("La date de la vente ne doit pas être antérieure à celle du dernier achat (") +
                  versÉcran(dateTirets(dernier)) + depuisUtf8(").");
      return r;
    }
  } else {
    if (!ChampVide(fiche, Champs::Règlement) && jour < ChampNombre(fiche, Champs::Règlement)) {
      r.échec = true;
      r.message = depuisUtf8("La date indiquée est antérieure à celle de l'achat.");
      return r;
    }
    double échéance = 0;
    // A date past the maturity is not refused: the maturity takes its place in the text.
    if (échéanceVente(fiche, type, échéance) && jour > échéance) r.texte = dateTirets(échéance);
  }
  r.calculer = true;
  r.suite = SuiteVente::Prix;
  r.sélectionnerPrix = type <= TypeMarchéMonétaire || type >= TypeObligation;
  return r;
}

// What the price means depends on the type: the capital withdrawn for rate certificates, a value
// with 2 decimals for titles at current value, a price with 4 decimals for the rest.
IssueChampVente vérifierPrix(const QByteArray &fiche, int type, const QByteArray &texte) {
  IssueChampVente r;
  r.texte = texte;
  const double v = ValeurSaisie(texte);
  if (EstCertificatÀTaux(type)) {
    const double capital = ChampNombre(fiche, Champs::Coût);
    // With a capital of 5,000, a typed 0 or 6,000 comes back as 5,000 with a bubble, and the
    // function returns before asking for a calculation.
    if (v == 0 || v > capital) {
      r.texte = FormatNombre(capital, 2);
      r.bulle = 7;
      return r;
    }
    r.texte = FormatNombre(texte, 2, false);
    r.calculer = true;
    r.suite = SuiteVente::Date;
    return r;
  }
  if (type == TypeBoursier) {
    r.calculer = true;
    r.suite = SuiteVente::Date;
    return r;
  }
  if (Trim(texte).isEmpty()) {
    // No price: nothing to sell at, the commit must stop here.
    r.échec = true;
    r.bulle = 7;
    return r;
  }
  const int décimales = EstTitreÀValeurCourante(type) ? 2 : 4;
  // A discount title is priced in percent of its face value, so more than 100 is brought down to
  // 100, the same limit as in venteObligation.
  if (EstTitreÀEscompte(type) && v > 100)
    r.texte = FormatNombre(100.0, décimales);
  else
    r.texte = FormatNombre(texte, décimales, false);
  if (r.texte.isEmpty()) r.texte = zéroDeuxDécimales();
  r.calculer = true;
  r.suite = SuiteVente::Frais;
  return r;
}

// After a quantity or an amount that is not 0.
void aprèsPartie(IssueChampVente &r, int type, const TranchesVente &tranches) {
  // The choice of tranches comes before the calculation because the cost depends on it.
  if (ChoixTranchesDemandé(type, tranches)) {
    r.suite = SuiteVente::Tranches;
    return;
  }
  r.calculer = true;
  r.suite = SuiteVente::Date;
}

}  // namespace

// Checks one box and returns its corrected text with the step that follows. champ is 0 for the
// date, 1 the price, 2 the fees, 3 the quantity and 4 the amount; it indexes textes before the
// switch, so it must be a valid index.
IssueChampVente VérifierChampVente(const QByteArray &fiche, int champ, const TextesVente &textes,
                                   const TranchesVente &tranches) {
  const int type = TypeFiche(fiche);
  const QByteArray &texte = textes[static_cast<std::size_t>(champ)];
  IssueChampVente r;
  r.texte = texte;
  switch (champ) {
    case 0:
      return vérifierDate(fiche, type, texte, tranches);
    case 1:
      return vérifierPrix(fiche, type, texte);
    case 2:
      r.texte = FormatNombre(texte, 2, false);
      if (r.texte.isEmpty()) r.texte = "0";
      r.calculer = true;
      r.suite = SuiteVente::Option;
      return r;
    case 3: {
      const double q = ValeurSaisie(texte);
      // No quantity: a title in tranches can still be sold by amount, while the others go back to
      // a full sale.
      if (q == 0) {
        r.texte.clear();
        if (EstTitreÀTranches(type)) {
          r.suite = SuiteVente::OptionMontant;
        } else {
          r.calculer = true;
          r.suite = SuiteVente::Tout;
        }
        return r;
      }
      if (q > ChampNombre(fiche, Champs::Quantité)) {
        r.échec = true;
        QString unité;
        if (type == TypeActions)
          unité = depuisUtf8(" actions");
        else if (EstTitreÀTranches(type))
          unité = depuisUtf8(" parts");
        r.message = depuisUtf8("Ce titre ne contient pas ") + versÉcran(Trim(texte)) + unité + depuisUtf8(".");
        return r;
      }
      aprèsPartie(r, type, tranches);
      return r;
    }
    case 4: {
      const double m = ValeurSaisie(texte);
      if (m == 0) {
        r.texte.clear();
        r.calculer = true;
        r.suite = SuiteVente::Tout;
        return r;
      }
      const double frais = ValeurSaisie(textes[2]);
      // The ceiling is quantity times typed price for titles in tranches, and the quantity field
      // itself for the others. The amount is net, so the fees count against it: 100 units at 10
      // with fees of 30 allow at most 970.
      const double W = EstTitreÀTranches(type) ? ChampNombre(fiche, Champs::Quantité) * ValeurSaisie(textes[1])
                                           : ChampNombre(fiche, Champs::Quantité);
      if (m + frais > W) {
        r.échec = true;
        r.bulle = 10;
        r.message = depuisUtf8("Le montant indiqué est trop grand.");
        return r;
      }
      if (m < frais) {
        r.échec = true;
        r.bulle = 10;
        r.message = depuisUtf8("Le montant indiqué est trop petit.");
        return r;
      }
      r.texte = FormatNombre(texte, 2, false);
      r.prixTranchesÀZéro = type == TypeMarchéMonétaire || EstTitreÀValeurCourante(type);
      aprèsPartie(r, type, tranches);
      return r;
    }
    default:
      return r;
  }
}

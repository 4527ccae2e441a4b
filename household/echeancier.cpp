/*
 * Turns the texts of a loan sheet into a payment and then into schedule rows. CalculPaiements puts
 * the dates, the rate, the count and the rounded payment in a Paiements value; an Échéancier
 * copies it and works through it with suivant, which asks DatePaiement for each row's date. The
 * running balance and totals live in the Échéancier, so rows come once and in order, and starting
 * again takes a new object. The formatting functions shape the figures for the grid, the totals
 * row and the count label.
 */
#include "household/echeancier.h"

#include <algorithm>
#include <cmath>

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/parametres.h"
#include "household/emprunt.h"
#include "platform/texte.h"

const std::array<FréquenceEmprunt, 9> &FréquencesEmprunt() {
  static const std::array<FréquenceEmprunt, 9> t = {{{"À chaque semaine", 52, true, 1},
                                                     {"À toutes les 2 semaines", 26, true, 2},
                                                     {"Deux fois par mois", 24, false, 1},
                                                     {"À chaque mois", 12, false, 1},
                                                     {"À tous les 2 mois", 6, false, 2},
                                                     {"À tous les 3 mois", 4, false, 3},
                                                     {"À tous les 4 mois", 3, false, 4},
                                                     {"À tous les 6 mois", 2, false, 6},
                                                     {"À chaque année", 1, false, 12}}};
  return t;
}

// Goes through the display text and back, so the schedule computes with the same number the user
// reads.
double ArrondiCent(double valeur) { return ValeurSaisie(FormatNombre(TexteNombre(valeur), 2, true)); }

double NombreSimple(const QByteArray &texte) {
  QByteArray lu;
  for (char c : texte) {
    if (c == ' ') continue;
    if ((c < '0' || c > '9') && c != '.') break;
    lu += c;
  }
  return LireNombre(lu);
}

namespace {

QByteArray avecJour(const QByteArray &date, int jour) {
  QByteArray d = date;
  const QByteArray j = QByteArray::number(jour).rightJustified(2, '0');
  // The day takes characters 9 and 10, counted from 1, so a shorter text is padded first. A day
  // too high for its month is left for DatePaiement to lower.
  if (d.size() < 10) d = LSet(d, 10);
  MidSet(d, 9, 2, j);
  return d;
}

}  // namespace

Paiements CalculPaiements(const FeuilleEmprunt &f, int pays) {
  Paiements p;
  p.premièreDate = f.Text1[3];
  p.fréquence = std::clamp(f.Fréquence, 0, 8);
  const FréquenceEmprunt &fr = FréquencesEmprunt()[static_cast<size_t>(p.fréquence)];
  p.parAn = fr.parAn;
  p.enSemaines = fr.enSemaines;
  p.pas = fr.pas;
  if (p.fréquence == 2) {
    const int d = static_cast<int>(LireNombre(Mid(p.premièreDate, 9, 2)));
    // The two days of the month are 15 apart: a loan dated the 10th gets the 10th and the 25th,
    // one dated the 20th the 5th and the 20th.
    if (d < 16) {
      p.secondeDate = avecJour(p.premièreDate, d + 15);
    } else {
      p.secondeDate = p.premièreDate;
      p.premièreDate = avecJour(p.premièreDate, d - 15);
    }
  }
  p.montant = ValeurSaisie(f.Text1[4]);
  double r = ValeurSaisie(f.Text1[5]);
  if (p.montant < 200 || r < 1) return p;
  // Semi-annual compounding becomes an equivalent yearly rate of twelve monthly periods: 6 % gives
  // 1200 × (1.03^(1/6) − 1), about 5.926 %.
  if (pays <= 0) r = 1200 * (std::pow(1 + r / 200, 1.0 / 6) - 1);
  p.taux = r / (p.parAn * 100.0);
  double a = 0;
  if (!Trim(f.Text2[1]).isEmpty()) {
    p.nombre = PaiementsMaximum;
    a = ValeurSaisie(f.Text2[1]);
  } else {
    // A stored duration may be any number: one whose count fits no int does not read.
    p.nombre = EntierLu<int>(Arrondi(ValeurSaisie(f.Text2[0]) * p.parAn)).value_or(0);
    // Five years of monthly payments give a count of 60. A duration that rounds to 0 payments
    // makes the power 1 and the divisor 0.
    const double diviseur = 1 - 1 / std::pow(1 + p.taux, p.nombre);
    if (diviseur == 0) return p;  // no payment: the formula divides by zero
    a = p.montant * p.taux / diviseur;
    // The payment is the duration's; its schedule stops where a given payment's does.
    p.nombre = std::min(p.nombre, PaiementsMaximum);
  }
  // Without a finite result the payment stays 0, which the Échéancier then reports as
  // insufficient.
  if (!std::isfinite(a)) return p;
  p.paiement = ArrondiCent(a);
  p.textePaiement = FormatNombre(p.paiement, 2);
  return p;
}

bool DatePaiement(const Paiements &p, int k, QByteArray &date) {
  const bool deuxFois = p.fréquence == 2;
  // Twice a month, odd payments use the second date and even ones the first: from the 10th of
  // March, payment 1 falls on March 25 and payment 2 on April 10.
  const QByteArray &base = deuxFois && k % 2 == 1 ? p.secondeDate : p.premièreDate;
  const int année = EntierLu<int>(LireNombre(Mid(base, 1, 4))).value_or(0);  // "9E99" makes no year
  const int mois = static_cast<int>(LireNombre(Mid(base, 6, 2)));
  int jour = static_cast<int>(LireNombre(Mid(base, 9, 2)));
  while (!QDate(année, mois, jour).isValid()) {
    if (--jour < 2) return false;
  }
  const QDate d0(année, mois, jour);
  QDate d;
  // Each date is counted from the base and not from the row before, so a loan of January 31 pays
  // at the end of February and again on March 31.
  if (deuxFois) d = d0.addMonths(k % 2 == 1 ? (k - 1) / 2 : k / 2);
  else if (p.enSemaines) d = d0.addDays(7LL * k * p.pas);
  else d = d0.addMonths(k * p.pas);
  if (!d.isValid()) return false;
  date = d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
  return true;
}

QByteArray MontantTotal(double valeur) {
  QByteArray t = FormatNombre(valeur, 2);
  if (t.size() > 13) {
    const int s = t.indexOf(paramètres().SéparateurDécimal);
    if (s >= 0) t = t.left(s);
  }
  return Trim(t);
}

QByteArray MontantGrille(double valeur) {
  const QByteArray t = MontantTotal(valeur);
  return t.isEmpty() ? "0" + QByteArray(1, paramètres().SéparateurDécimal) + "00" : t;
}

QByteArray ÉtiquetteNombrePaiements(int rangées, int parAn) {
  // Works in tenths of a year; the 0.05 pushes a half upward. Three monthly rows give 2.5 + 0.05,
  // rounded to 3, so 0.3 years.
  const double t = Arrondi(rangées * 10.0 / parAn + 0.05);
  return QByteArray::number(rangées) + "  (" + Trim(TexteNombre(t / 10)) + " ans)";
}

// ---------------------------------------------------------------------------

Échéancier::Échéancier(const Paiements &p) : m_p(p), m_solde(p.montant) {
  m_insuffisant = m_p.paiement < m_p.montant * m_p.taux;
  m_fini = m_insuffisant || m_p.nombre <= 0;
}

bool Échéancier::suivant(RangéeÉchéancier &r) {
  if (m_fini || m_p.nombre < m_k) return false;
  ++m_k;
  double a = m_p.paiement;
  QByteArray texte = m_p.textePaiement;
  double i = m_solde * m_p.taux;
  double c = a - i;
  m_solde = m_solde + i - a;
  if (m_solde <= 0 || m_k == m_p.nombre) {
    // The last payment takes the rest: the balance ends at zero.
    const double d = m_solde;
    m_solde = 0;
    c += d;
    a += d;
    i = a - c;
    a = ArrondiCent(a);
    texte = FormatNombre(a, 2);
    m_fini = true;
  }
  m_totalA += a;
  m_totalC += c;
  m_totalI += i;
  r.numéro = m_k;
  r.paiement = texte;
  r.intérêts = MontantGrille(i);
  r.capital = MontantGrille(c);
  r.solde = MontantGrille(m_solde);
  if (!DatePaiement(m_p, m_k, r.date)) {
    m_échec = m_fini = true;
    return false;
  }
  return true;
}

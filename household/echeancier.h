#pragma once
// The payment of a loan and its amortisation schedule, computed from the
// texts of the loan sheet (household/emprunt.h): the frequencies, the
// Canadian rule of interest (semi-annual compounding), the payment rounded
// to the cent as the display rounds it, the payment dates, and the schedule
// as a model that yields one row at a time, with its totals and the count
// label.
#include <QByteArray>
#include <QDate>

#include <array>

class FeuilleEmprunt;

struct FréquenceEmprunt {
  const char *légende;  // UTF-8
  int parAn;            // payments a year
  bool enSemaines;      // steps of 7 days, else months
  int pas;              // steps a payment
};
// "À chaque semaine" (index 0) to "À chaque année" (index 8).
const std::array<FréquenceEmprunt, 9> &FréquencesEmprunt();

// The longest schedule: a given payment's, and a duration's beyond 40 years.
inline constexpr int PaiementsMaximum = 2100;

struct Paiements {
  int fréquence = 0;
  int parAn = 0;
  bool enSemaines = false;
  int pas = 0;
  QByteArray premièreDate, secondeDate;
  double montant = 0;      // P
  double taux = 0;         // periodic rate i
  int nombre = 0;          // n, at most PaiementsMaximum
  double paiement = 0;     // A, rounded to the cent (0 when none)
  QByteArray textePaiement;  // A in the user's notation, "" when none
};

// The payment of the sheet. The country is Canada when pays is 0 or less.
Paiements CalculPaiements(const FeuilleEmprunt &f, int pays);

// A value to the cent as FormatNombre rounds it, read back.
double ArrondiCent(double valeur);

// A number read as far as digits and points go, blanks skipped ("12 500,00"
// reads 12500, "9,25" reads 9).
double NombreSimple(const QByteArray &texte);

// The date of payment k (1-based) of the loan; false when no date can be
// made (a date whose day cannot be lowered to one its month has).
bool DatePaiement(const Paiements &p, int k, QByteArray &date);

// An amount in the schedule grid: two decimals, cut before the separator
// beyond 13 characters; zero "0,00" in the grid, "" in the totals row.
QByteArray MontantGrille(double valeur);
QByteArray MontantTotal(double valeur);

// "60  (5 ans)": the rows, two blanks, the years to the tenth.
QByteArray ÉtiquetteNombrePaiements(int rangées, int parAn);

struct RangéeÉchéancier {
  int numéro = 0;
  QByteArray date, paiement, capital, intérêts, solde;  // as the grid shows them
};

class Échéancier {
 public:
  explicit Échéancier(const Paiements &p);
  // The payment does not cover one period's interest (or there is none).
  bool paiementInsuffisant() const { return m_insuffisant; }
  // The next row; false when the schedule is complete or failed.
  bool suivant(RangéeÉchéancier &r);
  bool échoué() const { return m_échec; }
  int rangées() const { return m_k; }
  // Totals of the payments (rounded), capital and interest (unrounded).
  double totalPaiements() const { return m_totalA; }
  double totalCapital() const { return m_totalC; }
  double totalIntérêts() const { return m_totalI; }

 private:
  Paiements m_p;
  double m_solde = 0;
  double m_totalA = 0, m_totalC = 0, m_totalI = 0;
  int m_k = 0;
  bool m_fini = false;
  bool m_échec = false;
  bool m_insuffisant = false;
};

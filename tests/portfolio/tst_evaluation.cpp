/*
 * Checks the evaluation of a holding on a given day: accrued interest, gains, durations, yields
 * and the next interest day. The tests build fixed-width records field by field, pass them with a
 * table of purchase tranches and a day to ÉvaluerPlacement, and compare the detail lines as they
 * would be read on screen. The record is also an output, since the evaluation fills in its next
 * interest day or, for shares, its totals. Two further tests feed it damaged records and run the
 * form without arguments, which works on the global portfolio. The expected texts depend on the
 * separators set once at the start.
 */
#include "portfolio/evaluation.h"

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "support/support.h"

#include <QTest>

namespace {

// A field with the text to put in it, so that a record can be written as a braced list.
struct Champs0 {
  ChampFiche champ;
  QByteArray texte;
};

// The type is passed as the character stored in the key, not as a number. Fields left out of the
// list stay as NouvelleFiche made them, which is how the tests leave a value missing.
QByteArray fiche(char type, std::initializer_list<Champs0> champs) {
  QByteArray f = NouvelleFiche(FaireClé(char(161), type, "Titre"));
  for (const auto &c : champs) ÉcrireChamp(f, c.champ, c.texte);
  return f;
}

// A certificate of type 4 or 5: capital, rate, settlement, maturity, months
// between payments, interest mode.
QByteArray certificat(char type, const char *capital, const char *taux, const char *règlement,
                      const char *échéance, const char *fréquence, const char *mode = "") {
  // Amounts start with a blank, the form in which the evaluation writes positive numbers itself ("
  // 350" in the share tests). An empty mode stands for interest paid at each period, "1" for
  // interest kept until maturity.
  QByteArray f = fiche(type, {{Champs::Coût, capital},
                              {Champs::Taux, taux},
                              {Champs::Règlement, règlement},
                              {Champs::Échéance, échéance},
                              {Champs::Fréquence, fréquence},
                              {Champs::ModeIntérêts, mode}});
  // The variable-rate type keeps a list of yearly rates behind the fixed part. The record is
  // padded to its full length so that ÉcrireCaseTaux has room to write them.
  if (type == '5') f += Space(LongueurFicheTaux - f.size());
  return f;
}

QByteArray obligation(char type, const char *coût, const char *nominal, const char *règlement, const char *échéance,
                      const char *fréquence, const char *taux, const char *prixAchat, const char *cours) {
  // Cost and nominal are separate: interest runs on the nominal, the gain is measured against the
  // cost. The payment days follow from the maturity and the frequency, not from the settlement.
  return fiche(type, {{Champs::Coût, coût},
                      {Champs::Quantité, nominal},
                      {Champs::Règlement, règlement},
                      {Champs::Échéance, échéance},
                      {Champs::Fréquence, fréquence},
                      {Champs::Taux, taux},
                      {Champs::PrixAchat, prixAchat},
                      {Champs::Cours, cours}});
}

QByteArray escompte(char type, const char *coût, const char *valeurÉchéance, const char *règlement,
                    const char *échéance, const char *taux, const char *prixAchat, const char *cours) {
  // A title bought below its value at maturity, with no frequency because it pays nothing on the
  // way. Quantité holds the value at maturity.
  return fiche(type, {{Champs::Coût, coût},
                      {Champs::Quantité, valeurÉchéance},
                      {Champs::Règlement, règlement},
                      {Champs::Échéance, échéance},
                      {Champs::Taux, taux},
                      {Champs::PrixAchat, prixAchat},
                      {Champs::Cours, cours}});
}

QStringList lignes(const RésultatÉvaluation &r) {
  QStringList l;
  // The detail lines start at index 8 and NbLignesDétail is the index of the last one, not a
  // count. At 7 there is no detail and the list comes out empty.
  for (int i = 8; i <= r.NbLignesDétail; ++i) l << versÉcran(r.Libellés[i]);
  return l;
}

TableValeursTranches tableVide() {
  TableValeursTranches t{};
  // Column 5 tells bought (0) from reinvested (1), so a zeroed row would look like a purchase. The
  // -1 marks a row as unused.
  for (auto &r : t) r[5] = -1;
  return t;
}

// The expected texts are written with a decimal comma and a blank between thousands. This runs
// once, ahead of the resets before each row.
void préparerSéparateurs() {
  paramètres().SéparateurDécimal = ',';
  paramètres().SéparateurMilliers = ' ';
}

}  // namespace

class TestEvaluation : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }
  void initTestCase() { préparerSéparateurs(); }

  // Certificates, bonds and other titles: the lines, flags and next interest day.
  void titres_data() {
    // attendu holds the lines from index 8 on. rouge is the index of the line shown in red, 0 for
    // none, and étendu is -1 or 0. prochain is the next interest day left in the record, empty
    // when the field must stay blank.
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<int>("rouge");
    QTest::addColumn<int>("étendu");
    QTest::addColumn<QByteArray>("prochain");

    const QByteArray fixe = certificat('4', " 10000", "5.000", "20250315", "20300315", "12");
    // 306 days at 5 % on 10 000 give 419,18. Years count 365 days throughout: from March 2025 to
    // March 2030 the duration is 1825 days, although a 29 February lies in between.
    QTest::newRow("taux fixe, 306 jours courus")
        << fixe << QDate(2026, 1, 15)
        << QStringList{"Intérêts cumulés : 419,18", "Durée totale du placement : 1825 jours", "Intérêts pour toute",
                       "la durée du placement : 2500,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2026, 3, 15));
    // The accrual starts again at the payment of 15 March: 5 days, 6,85. The next interest day is
    // the first payment after the settlement, even when the evaluation day is past it, so that no
    // payment is skipped when interest is booked.
    QTest::newRow("taux fixe, 5 jours après l'anniversaire")
        << fixe << QDate(2026, 3, 20)
        << QStringList{"Intérêts cumulés : 6,85", "Durée totale du placement : 1825 jours", "Intérêts pour toute",
                       "la durée du placement : 2500,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2026, 3, 15));
    // With interest kept until maturity, the total is compounded: 10 000 times 1.05 to the fifth
    // is 12 762,82. The next interest day is then the maturity itself.
    QTest::newRow("taux fixe, intérêts à l'échéance composés")
        << certificat('4', " 10000", "5.000", "20250315", "20300315", "12", "1") << QDate(2026, 1, 15)
        << QStringList{"Intérêts cumulés : 419,18", "Durée totale du placement : 1825 jours", "Intérêts pour toute",
                       "la durée du placement : 2762,82"}
        << 0 << 0 << QByteArray::number(NuméroJour(2030, 3, 15));
    // Payments fall on the last day of a month too short for the 31st. On 15 April the last one
    // was 31 March, so 15 days have accrued; the first one is 28 February.
    QTest::newRow("versement mensuel du 31, plafonné au 30 avril")
        << certificat('4', " 10000", "5", "20250131", "20260131", "1") << QDate(2025, 4, 15)
        << QStringList{"Intérêts cumulés : 20,55", "Durée totale du placement : 365 jours", "Intérêts pour toute",
                       "la durée du placement : 500,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2025, 2, 28));
    // One day after the settlement, 1,37 has accrued. Three months from 31 March is 30 June, as
    // June has no 31st.
    QTest::newRow("trimestriel du 31 mars: 30 juin")
        << certificat('4', " 10000", "5", "20250331", "20260331", "3") << QDate(2025, 4, 1)
        << QStringList{"Intérêts cumulés : 1,37", "Durée totale du placement : 365 jours", "Intérêts pour toute",
                       "la durée du placement : 500,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2025, 6, 30));
    // Nothing accrues once the title has matured. The total follows the 729 days, again without
    // the leap day of 2024: 500 times 729/365 is 998,63.
    QTest::newRow("taux fixe échu")
        << certificat('4', " 10000", "5", "20240101", "20251231", "12") << QDate(2026, 1, 15)
        << QStringList{"Intérêts cumulés : 0", "Durée totale du placement : 729 jours", "Intérêts pour toute",
                       "la durée du placement : 998,63"}
        << 0 << 0 << QByteArray::number(NuméroJour(2025, 1, 1));
    // The first yearly payment would be January 2026, after the maturity, so the next interest day
    // is held at the maturity. The total covers 151 days instead of a full year.
    QTest::newRow("échéance avant le premier versement")
        << certificat('4', " 1000", "4", "20250101", "20250601", "12") << QDate(2025, 3, 1)
        << QStringList{"Intérêts cumulés : 6,47", "Durée totale du placement : 151 jours", "Intérêts pour toute",
                       "la durée du placement : 16,55"}
        << 0 << 0 << QByteArray::number(NuméroJour(2025, 6, 1));

    QByteArray variable = certificat('5', " 10000", "3", "20240101", "20290101", "12");
    ÉcrireCaseTaux(variable, 1, 3);
    ÉcrireCaseTaux(variable, 2, 4);
    // In the third year the last known rate goes on: 151 days at 4 % give 165,48. The total is 300
    // for the first year and four times 400, or 1900. The accrued figure covers the current year
    // alone, as the earlier years have been paid.
    QTest::newRow("taux variable, troisième taux absent")
        << variable << QDate(2026, 6, 1)
        << QStringList{"Intérêts cumulés : 165,48", "Durée totale du placement : 1825 jours", "Intérêts pour toute",
                       "la durée du placement : 1900,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2025, 1, 1));
    QByteArray variableNov = certificat('5', " 10000", "3", "20251101", "20281101", "12");
    ÉcrireCaseTaux(variableNov, 1, 3);
    ÉcrireCaseTaux(variableNov, 2, 4);
    // Rate years run from the settlement, not from January: in March 2026 the first rate still
    // applies, and 120 days at 3 % give 98,63.
    QTest::newRow("taux variable, premier versement l'an prochain")
        << variableNov << QDate(2026, 3, 1)
        << QStringList{"Intérêts cumulés : 98,63", "Durée totale du placement : 1095 jours", "Intérêts pour toute",
                       "la durée du placement : 1100,00"}
        << 0 << 0 << QByteArray::number(NuméroJour(2026, 11, 1));
    QByteArray variableÀÉchéance = certificat('5', " 10000", "3", "20240101", "20270101", "12", "1");
    ÉcrireCaseTaux(variableÀÉchéance, 1, 3);
    ÉcrireCaseTaux(variableÀÉchéance, 2, 4);
    // 300 the first year, then 4 % of 10 300 over 151 days; at maturity 300,
    // 412, then 4 % of 10 712: each year on the grown capital.
    QTest::newRow("taux variable, intérêts à l'échéance")
        << variableÀÉchéance << QDate(2025, 6, 1)
        << QStringList{"Intérêts cumulés : 470,44", "Durée totale du placement : 1095 jours", "Intérêts pour toute",
                       "la durée du placement : 1140,48"}
        << 0 << 0 << QByteArray::number(NuméroJour(2027, 1, 1));
    QByteArray variableFutur = certificat('5', " 10000", "3", "20270101", "20290101", "12");
    ÉcrireCaseTaux(variableFutur, 1, 3);
    // Before the settlement there is nothing to show, yet the next interest day is already set to
    // the first payment.
    QTest::newRow("taux variable pas encore commencé")
        << variableFutur << QDate(2026, 6, 1) << QStringList{} << 0 << 0
        << QByteArray::number(NuméroJour(2028, 1, 1));

    // From here to "sans capital", a value the schedule or the interest needs is missing or
    // unusable. The evaluation then gives no detail and leaves the next interest day blank. A
    // frequency of 5 months is refused because it doesn't divide the year, and a zero must not
    // reach a division.
    QTest::newRow("fréquence hors des diviseurs de 12")
        << certificat('4', " 10000", "5", "20250315", "20300315", "5") << QDate(2026, 1, 15) << QStringList{} << 0
        << 0 << QByteArray();
    QTest::newRow("fréquence nulle") << certificat('4', " 10000", "5", "20250315", "20300315", "0")
                                     << QDate(2026, 1, 15) << QStringList{} << 0 << 0 << QByteArray();
    QTest::newRow("taux absent") << certificat('4', " 10000", "", "20250315", "20300315", "12")
                                 << QDate(2026, 1, 15) << QStringList{} << 0 << 0 << QByteArray();
    QTest::newRow("règlement illisible") << certificat('4', " 10000", "5", "2025-03-1", "20300315", "12")
                                         << QDate(2026, 1, 15) << QStringList{} << 0 << 0 << QByteArray();
    // A month beyond 12 makes the date invalid; it isn't carried over into the next year.
    QTest::newRow("mois 14") << certificat('4', " 10000", "5", "20251415", "20300315", "12") << QDate(2026, 1, 15)
                             << QStringList{} << 0 << 0 << QByteArray();
    QTest::newRow("sans capital") << certificat('4', "", "5", "20250315", "20300315", "12") << QDate(2026, 1, 15)
                                  << QStringList{} << 0 << 0 << QByteArray();

    const QByteArray semestrielle =
        obligation(':', " 9800", " 10000", "20250110", "20300831", "6", "4", "98", "99");
    // With maturity on 31 August, payments fall at the ends of February and August. Ten days since
    // 28 February give 10,96, added to 9900 for the value. The yield since purchase is 4/98, or
    // 4.08 %, plus the gain of 100 on 9800 brought to a year over 424 days, 0.88 %.
    QTest::newRow("obligation semestrielle")
        << semestrielle << QDate(2026, 3, 10)
        << QStringList{"Valeur à jour : 9910,96", "Intérêts à recevoir : 10,96", "Gain en capital : 100,00",
                       "Temps écoulé : 424 jours", "Rendement à l'échéance : 4,40 %",
                       "Rendement depuis l'achat : 4,96 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 2, 28));
    // Interest counts from the last payment day, 28 February, and not from the settlement: 20
    // days, 21,92. The gain over just 10 days is stretched to a year, hence the 41,33 %.
    QTest::newRow("obligation semestrielle réglée en mars: 31 août")
        << obligation(':', " 9800", " 10000", "20250310", "20300831", "6", "4", "98", "99") << QDate(2025, 3, 20)
        << QStringList{"Valeur à jour : 9921,92", "Intérêts à recevoir : 21,92", "Gain en capital : 100,00",
                       "Temps écoulé : 10 jours", "Rendement à l'échéance : 4,41 %",
                       "Rendement depuis l'achat : 41,33 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 8, 31));
    // The last payment was 31 August 2025, 191 days before. This title pays once a year and gets
    // no line for the yield to maturity, unlike the half-yearly bonds around it.
    QTest::newRow("obligation annuelle: pas de rendement à l'échéance")
        << obligation(':', " 9800", " 10000", "20250110", "20300831", "12", "4", "98", "99") << QDate(2026, 3, 10)
        << QStringList{"Valeur à jour : 10 109,32", "Intérêts à recevoir : 209,32", "Gain en capital : 100,00",
                       "Temps écoulé : 424 jours", "Rendement depuis l'achat : 4,96 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 8, 31));
    // The quote of 90 is ignored after maturity and the nominal counts in full, which makes the
    // gain 200. The elapsed time stops at the maturity too, at 720 days.
    QTest::newRow("obligation échue: le nominal à 100")
        << obligation(':', " 9800", " 10000", "20240110", "20251231", "6", "4", "98", "90") << QDate(2026, 3, 10)
        << QStringList{"Valeur à jour : 10 000,00", "Intérêts à recevoir : 0", "Gain en capital : 200,00",
                       "Temps écoulé : 720 jours", "Rendement à l'échéance : 5,07 %",
                       "Rendement depuis l'achat : 5,12 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2024, 6, 30));
    // A loss puts the last line in red: index 13 is the yield since purchase, the sixth line from
    // 8. It is 1 % of interest less a loss of 10 % over 59 days brought to a year, -60,86 %.
    QTest::newRow("obligation en perte")
        << obligation(':', " 10000", " 10000", "20260101", "20300101", "6", "1", "100", "90") << QDate(2026, 3, 1)
        << QStringList{"Valeur à jour : 9016,16", "Intérêts à recevoir : 16,16", "Gain en capital : -1000,00",
                       "Temps écoulé : 59 jours", "Rendement à l'échéance : 1,00 %",
                       "Rendement depuis l'achat : -60,86 %"}
        << 13 << -1 << QByteArray::number(NuméroJour(2026, 7, 1));
    // Payments fall on the 15th, the day of the maturity. On 20 March 5 days have run, 6,58.
    // Without a quote the title is valued at its nominal.
    QTest::newRow("hypothécaire mensuel, le 20")
        << obligation('>', " 10000", " 10000", "20250105", "20300115", "1", "4.8", "100", "") << QDate(2026, 3, 20)
        << QStringList{"Valeur à jour : 10 006,58", "Intérêts à recevoir : 6,58", "Gain en capital : 0",
                       "Temps écoulé : 439 jours", "Rendement depuis l'achat : 4,80 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 1, 15));
    // On 10 March the payment of that month is still to come, so the count starts at 15 February:
    // 23 days, 30,25. Settled on 20 January, it has its first payment in February.
    QTest::newRow("hypothécaire mensuel, le 10")
        << obligation('>', " 10000", " 10000", "20250120", "20300115", "1", "4.8", "100", "") << QDate(2026, 3, 10)
        << QStringList{"Valeur à jour : 10 030,25", "Intérêts à recevoir : 30,25", "Gain en capital : 0",
                       "Temps écoulé : 414 jours", "Rendement depuis l'achat : 4,80 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 2, 15));
    // The quarters end in March, June, September and December for this type, whatever the month of
    // maturity; steps of three months from January would give 15 April. Hence the first payment on
    // 15 March and 87 days of interest, 95,34.
    QTest::newRow("hypothécaire trimestriel")
        << obligation('>', " 10000", " 10000", "20250310", "20300115", "3", "4", "100", "") << QDate(2025, 6, 10)
        << QStringList{"Valeur à jour : 10 095,34", "Intérêts à recevoir : 95,34", "Gain en capital : 0",
                       "Temps écoulé : 92 jours", "Rendement depuis l'achat : 4,00 %"}
        << 0 << -1 << QByteArray::number(NuméroJour(2025, 3, 15));
    QTest::newRow("obligation sans fréquence")
        << obligation(':', " 9800", " 10000", "20250110", "20300831", "", "4", "98", "99") << QDate(2026, 3, 10)
        << QStringList{} << 0 << 0 << QByteArray();

    // At maturity the whole difference of 500 counts as interest and there is no gain line. The
    // yield is 500 on 9500 over 364 days, brought to 365.
    QTest::newRow("bon du Trésor échu")
        << escompte('A', " 9500", " 10000", "20250101", "20251231", "5.2", "95", "") << QDate(2026, 3, 10)
        << QStringList{"Valeur à jour : 10 000,00", "Intérêts : 500,00", "Temps écoulé : 364 jours",
                       "Rendement annuel : 5,28 %"}
        << 0 << -1 << QByteArray();
    // The rise of 300 is split: 214 days at 5 % on the cost are interest, 278,49, and the
    // remaining 21,51 is a capital gain. The yield takes both together.
    QTest::newRow("bon du Trésor au cours de 98")
        << escompte('A', " 9500", " 10000", "20250601", "20260601", "5", "95", "98") << QDate(2026, 1, 1)
        << QStringList{"Valeur à jour : 9800,00", "Intérêts : 278,49", "Gain en capital : 21,51",
                       "Temps écoulé : 214 jours", "Rendement annuel : 5,39 %"}
        << 0 << -1 << QByteArray();
    // Interest is counted even when the price falls, so the loss of 500 shows as 278,49 of
    // interest and -778,49 of capital. The yield rests on the net -500 and is the red line.
    QTest::newRow("obligation à coupons en perte")
        << escompte(';', " 9500", " 10000", "20250601", "20260601", "5", "95", "90") << QDate(2026, 1, 1)
        << QStringList{"Valeur à jour : 9000,00", "Intérêts : 278,49", "Gain en capital : -778,49",
                       "Temps écoulé : 214 jours", "Rendement annuel : -8,98 %"}
        << 12 << -1 << QByteArray();

    // 730 days are two years of 365. The yearly rate of 2,47 is the square root of 1.05 less one,
    // shown with a minus sign because the value is below the cost.
    QTest::newRow("fonds protégé sous son coût")
        << fiche('E', {{Champs::Coût, " 10000"},
                       {Champs::Quantité, " 9500"},
                       {Champs::Règlement, "20240101"},
                       {Champs::Échéance, "20260101"},
                       {Champs::ÉchéanceIndexée, "20300101"}})
        << QDate(2026, 3, 1)
        << QStringList{"Gain en capital : -500,00", "Durée du placement : 730 jours", "Rendement annuel : -2,47 %"}
        << 10 << 0 << QByteArray();
    // The duration runs to the earlier of the two dates: the maturity of January 2025 ends it
    // after 365 days, although the value is dated a year later.
    QTest::newRow("fonds protégé échu avant la date de sa valeur")
        << fiche('E', {{Champs::Coût, " 10000"},
                       {Champs::Quantité, " 10500"},
                       {Champs::Règlement, "20240101"},
                       {Champs::Échéance, "20260101"},
                       {Champs::ÉchéanceIndexée, "20250101"}})
        << QDate(2026, 3, 1)
        << QStringList{"Intérêts : 500,00", "Durée du placement : 365 jours", "Rendement annuel : 5,00 %"} << 0 << 0
        << QByteArray();
    QTest::newRow("fonds protégé sans échéance")
        << fiche('E', {{Champs::Coût, " 10000"},
                       {Champs::Quantité, " 10500"},
                       {Champs::Règlement, "20240101"},
                       {Champs::Échéance, "20250101"}})
        << QDate(2026, 3, 1)
        << QStringList{"Intérêts : 500,00", "Durée du placement : 365 jours", "Rendement annuel : 5,00 %"} << 0 << 0
        << QByteArray();
    // Settlement and value fall on the same day, so there is no duration to divide by. The
    // duration line is left out and the yield is 0.
    QTest::newRow("titre divers sans gain")
        << fiche('G', {{Champs::Coût, " 800"},
                       {Champs::Quantité, " 800"},
                       {Champs::Règlement, "20250101"},
                       {Champs::Échéance, "20250101"}})
        << QDate(2026, 3, 1) << QStringList{"Intérêts : 0", "Rendement annuel : 0 %"} << 0 << 0 << QByteArray();

    // Taux is here the share of the index's rise that is credited, PrixAchat the index at the
    // start and Cours the index now.
    const auto boursier = [](const char *indice) {
      return fiche('6', {{Champs::Coût, " 10000"},
                         {Champs::Taux, "80"},
                         {Champs::Règlement, "20250101"},
                         {Champs::Échéance, "20260101"},
                         {Champs::ÉchéanceIndexée, "20300101"},
                         {Champs::PrixAchat, "1000"},
                         {Champs::Cours, indice}});
    };
    // The index is up 20 %, of which 80 % is credited: 16 % of 10 000, or 1600. The duration is
    // 365 days, so the yearly yield is the same 16 %.
    QTest::newRow("certificat boursier en hausse")
        << boursier("1200") << QDate(2026, 3, 1)
        << QStringList{"Intérêts : 1600,00", "Valeur actuelle : 11 600,00", "Rendement annuel : 16,00 %"} << 0 << 0
        << QByteArray();
    // A falling index gives no interest and takes nothing from the capital.
    QTest::newRow("certificat boursier sans perte")
        << boursier("900") << QDate(2026, 3, 1)
        << QStringList{"Intérêts : 0", "Valeur actuelle : 10 000,00", "Rendement annuel : 0 %"} << 0 << 0
        << QByteArray();

    // A cash balance, negative here, has no detail lines and no interest day.
    QTest::newRow("encaisse") << fiche('H', {{Champs::Coût, "-250"}, {Champs::Échéance, "20250101"}})
                              << QDate(2026, 3, 1) << QStringList{} << 0 << 0 << QByteArray();
  }
  void titres() {
    QFETCH(QByteArray, fiche);
    QFETCH(QDate, jour);
    QFETCH(QStringList, attendu);
    QFETCH(int, rouge);
    QFETCH(int, étendu);
    QFETCH(QByteArray, prochain);
    // A copy is needed because the evaluation writes into the record it is given.
    const QByteArray avant = fiche;
    const RésultatÉvaluation r =
        ÉvaluerPlacement(fiche, TypeFiche(fiche), tableVide(), jourÉvaluation(jour.year(), jour.month(), jour.day()));
    QCOMPARE(lignes(r), attendu);
    QCOMPARE(r.LigneEnRouge, rouge);
    QCOMPARE(r.DétailÉtendu, étendu);
    // This flag is for holdings of shares and funds bought a short time ago, so it stays at 0 for
    // the titles of this test.
    QCOMPARE(r.ArgFormulaire2, 0);
    QCOMPARE(Trim(Champ(fiche, Champs::ProchainIntérêt)), prochain);
    // Only the next interest day may change.
    QCOMPARE(fiche.left(293), avant.left(293));
    // The next interest day starts at position 294, hence the 293 bytes compared above. The size
    // check shows that writing the field didn't lengthen the record.
    QCOMPARE(fiche.size(), avant.size());
  }

  // The indexed price is the cost plus the interest run so far, as a percentage of the value at
  // maturity. It sits at index 15, beyond the detail lines that the other tests read.
  void coursIndiceDesBons() {
    QByteArray f = escompte('A', " 9500", " 10000", "20250101", "20251231", "5.2", "95", "");
    RésultatÉvaluation r = ÉvaluerPlacement(f, TypeBonsTrésor, tableVide(), jourÉvaluation(2026, 3, 10));
    // The title has matured, so the price has reached the full 100.
    QCOMPARE(versÉcran(r.Libellés[15]), QStringLiteral("Cours indicé : 100,0000"));
    f = escompte('A', " 9500", " 10000", "20250601", "20260601", "5", "95", "98");
    r = ÉvaluerPlacement(f, TypeBonsTrésor, tableVide(), jourÉvaluation(2026, 1, 1));
    // 9500 plus 278,49 of interest, over 10 000.
    QCOMPARE(versÉcran(r.Libellés[15]), QStringLiteral("Cours indicé : 97,7849"));
    // Never above 100, whatever the interest.
    f = escompte(';', " 9900", " 10000", "20200101", "20300101", "9", "99", "");
    r = ÉvaluerPlacement(f, TypeCoupons, tableVide(), jourÉvaluation(2026, 1, 1));
    QCOMPARE(versÉcran(r.Libellés[15]), QStringLiteral("Cours indicé : 100,0000"));
  }

  void dernierPaiement_data() {
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("f");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<int>("attendu");
    // On 15 April the payment of the month, held at the 30th, is still to come, so the last one is
    // 31 March.
    QTest::newRow("mensuel du 31, en avril") << 1 << 31 << 1 << QDate(2025, 4, 15) << NuméroJour(2025, 3, 31);
    // The payment day itself counts as paid: on 30 April the answer is that same day.
    QTest::newRow("mensuel du 31, le 30 avril") << 1 << 31 << 1 << QDate(2025, 4, 30) << NuméroJour(2025, 4, 30);
    // The day held back to 30 in April returns to 31 in May, so each month is worked out from the
    // original day and not from the month before.
    QTest::newRow("mensuel du 31, le 31 mai") << 1 << 31 << 1 << QDate(2025, 5, 31) << NuméroJour(2025, 5, 31);
    QTest::newRow("semestriel du 31 août, en mars") << 8 << 31 << 6 << QDate(2026, 3, 10) << NuméroJour(2026, 2, 28);
    QTest::newRow("annuel, avant l'anniversaire") << 3 << 15 << 12 << QDate(2027, 3, 10) << NuméroJour(2026, 3, 15);
    QTest::newRow("annuel, le jour même") << 3 << 15 << 12 << QDate(2027, 3, 15) << NuméroJour(2027, 3, 15);
    // The months are February, May, August and November, so in early January the search has to go
    // back into the year before.
    QTest::newRow("trimestriel en janvier") << 11 << 5 << 3 << QDate(2026, 1, 4) << NuméroJour(2025, 11, 5);
    // A frequency of zero gives 0, which stands for no payment day.
    QTest::newRow("fréquence nulle") << 3 << 15 << 0 << QDate(2027, 3, 10) << 0;
  }
  void dernierPaiement() {
    QFETCH(int, mois);
    QFETCH(int, jour);
    QFETCH(int, f);
    QFETCH(QDate, aujourdhui);
    QFETCH(int, attendu);
    QCOMPARE(DernierPaiement(mois, jour, f, jourÉvaluation(aujourdhui.year(), aujourdhui.month(), aujourdhui.day())),
             attendu);
  }

  void prochainInteretDejaFixeResteIntact() {
    QByteArray f = certificat('4', " 10000", "5", "20250315", "20300315", "12");
    // The evaluation fills this field when it is blank and must leave it alone once set. Otherwise
    // viewing a holding would send it back to the first payment, March 2026 here, and interest
    // already booked would come up again.
    ÉcrireChamp(f, Champs::ProchainIntérêt, "739999");
    ÉvaluerPlacement(f, TypeTauxFixe, tableVide(), jourÉvaluation(2026, 1, 15));
    QCOMPARE(Champ(f, Champs::ProchainIntérêt), QByteArray("739999 "));
    // The marker for interest booked in full is kept as well, though it is no real payment day.
    ÉcrireChamp(f, Champs::ProchainIntérêt, IntérêtsTousInscrits);
    ÉvaluerPlacement(f, TypeTauxFixe, tableVide(), jourÉvaluation(2026, 1, 15));
    QCOMPARE(Trim(Champ(f, Champs::ProchainIntérêt)), QByteArray("700001"));
  }

  // Shares and funds.
  void actions_data() {
    // A tranche is written as date, amount, quantity, price and reinvested flag. court is -1 for a
    // holding too recent for a fair yearly yield. champs is the stretch of 56 characters the
    // evaluation writes; where it is empty the row doesn't check it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<TrancheAchat>>("tranches");
    QTest::addColumn<QByteArray>("cours");
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<int>("rouge");
    QTest::addColumn<int>("étendu");
    QTest::addColumn<int>("court");
    QTest::addColumn<QByteArray>("champs");  // 113, 129, 145 and 161

    // The average age is weighted by amount: 1000 held 100 days and 3000 held 20 days give 40
    // days. The date field gets that average as a day number. 4000/350 is 11.42857, and the four
    // decimals shown are cut off, not rounded.
    QTest::newRow("deux tranches, 40 jours en moyenne")
        << 0 << QList<TrancheAchat>{{20260221, 1000, 100, 10, 0}, {20260512, 3000, 250, 12, 0}} << QByteArray("13")
        << QDate(2026, 6, 1)
        << QStringList{"Coût moyen des 350,0000 actions : 11,4285", "Coût d'achat : 4000,00",
                       "Valeur à jour : 4550,00", "Gain en capital : 550,00", "Durée du placement : 40 jours",
                       "Rendement simple : 13,75 %", "Rendement annuel : 125,47 %"}
        << 0 << -1 << 0
        << QByteArray(" 350" + Space(12) + " 4000" + Space(11) + " 0" + Space(14) + " " +
                      QByteArray::number(NuméroJour(2026, 6, 1) - 40) + " ");
    // A yield over ten days would be blown up 36 times, so at least 30 days are counted: 5 %
    // becomes about 61 % instead of 182. The duration line still says 10 days. With one tranche
    // there is no line for the average cost.
    QTest::newRow("détenue 10 jours: 30 jours comptés")
        << 0 << QList<TrancheAchat>{{20260522, 1000, 100, 10, 0}} << QByteArray("10.5") << QDate(2026, 6, 1)
        << QStringList{"Coût d'achat : 1000,00", "Valeur à jour : 1050,00", "Gain en capital : 50,00",
                       "Durée du placement : 10 jours", "Rendement simple : 5,00 %", "Rendement annuel : 60,84 %"}
        << 0 << -1 << -1 << QByteArray();
    // Held for 0 days, it shows no duration line, and the yields stay at 0.
    QTest::newRow("achetée aujourd'hui")
        << 1 << QList<TrancheAchat>{{20260601, 1000, 100, 10, 0}} << QByteArray("10") << QDate(2026, 6, 1)
        << QStringList{"Coût d'achat : 1000,00", "Valeur à jour : 1000,00", "Gain en capital : 0",
                       "Rendement simple : 0 %", "Rendement annuel : 0 %"}
        << 0 << -1 << -1 << QByteArray();
    // The yield counts the reinvested 40 as income and not as money put in: 52 and 40 on 1000 give
    // 9,20 %. The average age still includes that tranche, 182 days old, which brings 365 down to
    // 358.
    QTest::newRow("dividendes réinvestis")
        << 1 << QList<TrancheAchat>{{20250601, 1000, 100, 10, 0}, {20251201, 40, 4, 10, 1}} << QByteArray("10.5")
        << QDate(2026, 6, 1)
        << QStringList{"Coût moyen des 104,0000 parts : 10,0000",
                       "Coût d'achat : 1040,00  (1000,00 + 40,00 en dividendes)", "Valeur à jour : 1092,00",
                       "Gain en capital : 52,00", "Dividendes réinvestis: 40,00", "Durée du placement : 358 jours",
                       "Rendement simple : 9,20 %", "Rendement annuel : 9,38 %"}
        << 0 << -1 << 0 << QByteArray();
    // The red line is the simple yield at index 12, not the yearly one below it.
    QTest::newRow("en perte")
        << 0 << QList<TrancheAchat>{{20250601, 1000, 100, 10, 0}} << QByteArray("8") << QDate(2026, 6, 1)
        << QStringList{"Coût d'achat : 1000,00", "Valeur à jour : 800,00", "Gain en capital : -200,00",
                       "Durée du placement : 365 jours", "Rendement simple : -20,00 %",
                       "Rendement annuel : -20,00 %"}
        << 12 << -1 << 0 << QByteArray();
    // For this type the reinvested parts are shown as interest. The yield joins the gain of 21 and
    // the 50 of interest on the 1000 put in, over 356 days.
    QTest::newRow("marché monétaire")
        << 2 << QList<TrancheAchat>{{20250601, 1000, 100, 10, 0}, {20251201, 50, 5, 10, 1}} << QByteArray("10.2")
        << QDate(2026, 6, 1)
        << QStringList{"Total des parts : 105,0000", "Nombre de parts réinvesties : 5,0000",
                       "Valeur à jour : 1071,00", "Gain en capital : 21,00", "Intérêts : 50,00",
                       "Durée du placement : 356 jours", "Rendement annuel : 7,28 %"}
        << 0 << -1 << 0 << QByteArray();
    // A zero gain is left out for this type, while the interest line stays even at 0.
    QTest::newRow("marché monétaire sans gain ni intérêts")
        << 2 << QList<TrancheAchat>{{20250601, 1000, 100, 10, 0}} << QByteArray("10") << QDate(2026, 6, 1)
        << QStringList{"Coût d'achat : 1000,00", "Valeur à jour : 1000,00", "Intérêts : 0",
                       "Durée du placement : 365 jours", "Rendement annuel : 0 %"}
        << 0 << -1 << 0 << QByteArray();
    // Without a quote there is no value to work out, and the four fields stay blank.
    QTest::newRow("marché monétaire sans cours") << 2 << QList<TrancheAchat>{{20250601, 1000, 100, 10, 0}}
                                                 << QByteArray() << QDate(2026, 6, 1) << QStringList{} << 0 << 0
                                                 << 0 << QByteArray(Space(48) + "        ");
    // A quantity of 0 gives no details and no totals, but the average purchase day is written all
    // the same.
    QTest::newRow("sans quantité")
        << 0 << QList<TrancheAchat>{{20250601, 1000, 0, 10, 0}} << QByteArray("10") << QDate(2026, 6, 1)
        << QStringList{} << 0 << 0 << 0
        << QByteArray(Space(48) + " " + QByteArray::number(NuméroJour(2025, 6, 1)) + " ");
  }
  void actions() {
    QFETCH(int, type);
    QFETCH(QList<TrancheAchat>, tranches);
    QFETCH(QByteArray, cours);
    QFETCH(QDate, jour);
    QFETCH(QStringList, attendu);
    QFETCH(int, rouge);
    QFETCH(int, étendu);
    QFETCH(int, court);
    QFETCH(QByteArray, champs);
    QByteArray f = fiche(CodeType(type), {{Champs::Cours, cours}});
    TableValeursTranches t = tableVide();
    for (int i = 0; i < tranches.size(); ++i) {
      f += CoderTranche(tranches[i]);
      // The tranches are given twice, coded behind the record and as table rows, and both must
      // agree. The rows start at 1; row 0 and those after the last tranche keep their -1.
      t[i + 1] = {0, tranches[i].date, tranches[i].montant, tranches[i].quantité, tranches[i].prix,
                  double(tranches[i].réinvesti)};
    }
    const RésultatÉvaluation r = ÉvaluerPlacement(f, type, t, jourÉvaluation(jour.year(), jour.month(), jour.day()));
    QCOMPARE(lignes(r), attendu);
    QCOMPARE(r.LigneEnRouge, rouge);
    QCOMPARE(r.DétailÉtendu, étendu);
    QCOMPARE(r.ArgFormulaire2, court);
    // Four fields in a row: quantity, cost and reinvested amount, 16 characters each, and the
    // average day in 8.
    if (!champs.isEmpty()) QCOMPARE(Mid(f, 113, 56), champs);
  }

  void fichesAbimeesNeBouclentNiNePlantent() {
    // Dates, frequencies and quantities as a damaged file may hold them.
    const QList<QByteArray> textes = {"", "abc", "-1", "99999999", "0", "1E300", "-1E300", "20251399", "2025-01-01"};
    int n = 0;
    // The cost, the maturity, the purchase price and the rate stay valid, so that the evaluation
    // gets far enough to use the damaged values. Numbers 3 and 99 have no row in the other tests.
    for (int type : {0, 1, 2, 4, 5, 6, 10, 11, 14, 17, 21, 23, 24, 3, 99}) {
      for (const QByteArray &x : textes) {
        QByteArray f = fiche(CodeType(type), {{Champs::Cours, x},
                                              {Champs::Quantité, x},
                                              {Champs::Coût, " 1000"},
                                              {Champs::Règlement, x},
                                              {Champs::Échéance, "20300101"},
                                              {Champs::ÉchéanceIndexée, x},
                                              {Champs::ModeIntérêts, x},
                                              {Champs::PrixAchat, "98"},
                                              {Champs::Taux, "5"},
                                              {Champs::Fréquence, x}});
        // Blank space behind the fixed part, where some types look for rates or tranches.
        f += Space(200);
        TableValeursTranches t = tableVide();
        // The first tranche takes its date and quantity from the damaged text; the second has a
        // negative amount and a huge negative quantity.
        t[1] = {0, LireNombre(x), 1000, LireNombre(x), 10, 1};
        t[2] = {0, 20250101, -5, -1E300, 10, 0};
        const RésultatÉvaluation r = ÉvaluerPlacement(f, type, t, jourÉvaluation(2026, 1, 15));
        // 7 means no detail, and the index may not pass 20. The content isn't checked, as no
        // sensible result exists for such input.
        QVERIFY(r.NbLignesDétail >= 7 && r.NbLignesDétail <= 20);
        ++n;
      }
    }
    // Nine texts for fifteen types make 135 rounds, which shows that none was skipped.
    QCOMPARE(n, 15 * 9);
    // A record shorter than its fixed part is left as it is.
    QByteArray court = "x4Titre";
    ÉvaluerPlacement(court, TypeTauxFixe, tableVide(), jourÉvaluation(2026, 1, 15));
    QCOMPARE(court, QByteArray("x4Titre"));
  }

  // The form without arguments takes the record, its type and the day from the global state and
  // leaves its result in évaluation(). It is the certificate of the first row on the same day, so
  // the figures must match. Index 4 shows that PlacementCourant is followed and not the first
  // record taken.
  void surLePortefeuilleDuProgramme() {
    Portefeuille &p = portefeuille();
    ViderPortefeuille(p);
    p.Placements[4] = certificat('4', " 10000", "5.000", "20250315", "20300315", "12");
    p.PlacementCourant = 4;
    p.TypePlacement = TypeTauxFixe;
    fixerAujourdhui(QDate(2026, 1, 15));
    ÉvaluerPlacement();
    QCOMPARE(versÉcran(évaluation().Libellés[8]), QStringLiteral("Intérêts cumulés : 419,18"));
    QCOMPARE(Trim(Champ(p.Placements[4], Champs::ProchainIntérêt)), QByteArray::number(NuméroJour(2026, 3, 15)));
    // With no record selected the result is emptied, so the lines of the certificate evaluated
    // just before don't stay on screen.
    p.PlacementCourant = -1;
    ÉvaluerPlacement();
    QCOMPARE(évaluation().NbLignesDétail, 7);
    // The fixed day is global; a null date takes its place so that it doesn't stay in the shared
    // state.
    fixerAujourdhui(QDate());
  }
};

// No application object is created, as the evaluation needs no event loop. The .moc include
// belongs to the Q_OBJECT class declared above.
QTEST_APPLESS_MAIN(TestEvaluation)
#include "tst_evaluation.moc"

/*
 * Checks the loan schedule, from the form's texts to the rows of the grid. CalculPaiements turns a
 * form and a country into a rate per period, a payment and a number of payments; an Échéancier
 * built on that result then hands out one row per call of suivant until it returns false. Row
 * count, totals and the failure flag are read after that loop. The expected figures can be checked
 * by hand, and the smaller tests cover payment dates, number reading and display texts by
 * themselves.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/parametres.h"
#include "household/echeancier.h"
#include "household/emprunt.h"
#include "support/support.h"

namespace {

// Fills the fields of the form by index, as text, just as typed. An empty duration with a payment
// asks for the length of the loan; an empty payment with a duration asks for the amount.
FeuilleEmprunt feuille(int fréquence, const QByteArray &date, const QByteArray &montant, const QByteArray &taux,
                       const QByteArray &durée, const QByteArray &paiement) {
  FeuilleEmprunt f;
  f.Fréquence = fréquence;
  f.Text1[3] = date;
  f.Text1[4] = montant;
  f.Text1[5] = taux;
  f.Text2[0] = durée;
  f.Text2[1] = paiement;
  return f;
}

// Joins a row into one text, so that one comparison covers its six figures and a failure shows
// them together.
QByteArray rangée(const RangéeÉchéancier &r) {
  return QByteArray::number(r.numéro) + "|" + r.date + "|" + r.paiement + "|" + r.capital + "|" + r.intérêts + "|" +
         r.solde;
}

}  // namespace

class TestEcheancier : public QObject {
  Q_OBJECT

 private slots:
  // The expected texts use a decimal comma and a space between thousands, so both are set after
  // the reset. The comma also decides how the form's "5,2" is read.
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
  }

  // The payment and the whole schedule: each row's figures, the totals and
  // the count label.
  void echeancier_data() {
    QTest::addColumn<int>("frequence");
    QTest::addColumn<int>("pays");  // 0 Canada
    QTest::addColumn<QByteArray>("montant");
    QTest::addColumn<QByteArray>("taux");
    QTest::addColumn<QByteArray>("duree");
    QTest::addColumn<QByteArray>("paiementDonne");
    QTest::addColumn<QByteArray>("paiement");   // the payment text
    QTest::addColumn<int>("nombre");            // n
    QTest::addColumn<bool>("insuffisant");
    QTest::addColumn<int>("rangees");
    // An empty first row, last row or totals text means the test skips that check. "||" is
    // different: it demands three empty totals.
    QTest::addColumn<QByteArray>("premiere");
    QTest::addColumn<QByteArray>("derniere");
    QTest::addColumn<QByteArray>("totaux");     // payments|capital|interest
    QTest::addColumn<QByteArray>("etiquette");
    // 6 % over 12 months is 0.5 % of 10 000, so 50,00 of interest and 143,33 of capital. The
    // rounded payment of 193,33 is made 59 times and the last row pays what is left, 193,19, for a
    // total of 11 599,66.
    QTest::newRow("mensuel hors Canada")
        << 3 << 1 << QByteArray("10 000,00") << QByteArray("6,00") << QByteArray("5") << QByteArray()
        << QByteArray("193,33") << 60 << false << 60 << QByteArray("1|2000-10-25|193,33|143,33|50,00|9856,67")
        << QByteArray("60|2005-09-25|193,19|192,23|0,96|0,00") << QByteArray("11 599,66|10 000,00|1599,66")
        << QByteArray("60  (5 ans)");
    QTest::newRow("mensuel au Canada")
        << 3 << 0 << QByteArray("10000") << QByteArray("6") << QByteArray("5") << QByteArray() << QByteArray("192,99")
        << 60 << false << 60 << QByteArray("1|2000-10-25|192,99|143,60|49,39|9856,40")
        << QByteArray("60|2005-09-25|192,69|191,74|0,95|0,00") << QByteArray("11 579,10|10 000,00|1579,10")
        << QByteArray("60  (5 ans)");
    // With no duration the count is set to its ceiling of 2100, and the schedule stops when the
    // balance is paid: 81 x 150 + 44,42 = 12 194,42. In the last row 44,19 + 0,22 isn't 44,42,
    // because the figures are rounded separately for display.
    QTest::newRow("paiement donné")
        << 3 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray() << QByteArray("150,00")
        << QByteArray("150,00") << 2100 << false << 82 << QByteArray("1|2000-10-25|150,00|100,00|50,00|9900,00")
        << QByteArray("82|2007-07-25|44,42|44,19|0,22|0,00") << QByteArray("12 194,42|10 000,00|2194,42")
        << QByteArray("82  (6.8 ans)");
    // A payment of 50 just covers the interest, so the capital never falls and the ceiling ends
    // the loan. The last row repays everything: 2099 x 50 + 10 050 = 115 000.
    QTest::newRow("paiement égal à l'intérêt")
        << 3 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray() << QByteArray("50") << QByteArray("50,00")
        << 2100 << false << 2100 << QByteArray("1|2000-10-25|50,00|0,00|50,00|10 000,00")
        << QByteArray("2100|2175-09-25|10 050,00|10 000,00|50,00|0,00")
        << QByteArray("115 000,00|10 000,00|105 000,00") << QByteArray("2100  (175 ans)");
    // 40 is less than the first interest of 50, so the balance would grow. The payment is still
    // shown, but the schedule is marked insufficient and gives no row.
    QTest::newRow("paiement plus petit que l'intérêt")
        << 3 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray() << QByteArray("40") << QByteArray("40,00")
        << 2100 << true << 0 << QByteArray() << QByteArray() << QByteArray("||") << QByteArray();
    // The first interest is 592,63 and not 609,00: the yearly rate is the monthly-compounded
    // equivalent, 5.9263 %, and isn't compounded again for a yearly payment.
    QTest::newRow("annuel au Canada")
        << 8 << 0 << QByteArray("10000") << QByteArray("6") << QByteArray("5") << QByteArray() << QByteArray("2369,21")
        << 5 << false << 5 << QByteArray("1|2001-09-25|2369,21|1776,58|592,63|8223,42")
        << QByteArray("5|2005-09-25|2369,21|2236,65|132,55|0,00") << QByteArray("11 846,05|10 000,00|1846,05")
        << QByteArray("5  (5 ans)");
    // 5,2 % over 52 weeks is 0.1 %, hence 5,20 on 5200. This also shows that the rate's comma is
    // read as a decimal sign.
    QTest::newRow("hebdomadaire")
        << 0 << 1 << QByteArray("5200") << QByteArray("5,2") << QByteArray("1") << QByteArray() << QByteArray("102,67")
        << 52 << false << 52 << QByteArray("1|2000-10-02|102,67|97,47|5,20|5102,53") << QByteArray()
        << QByteArray() << QByteArray("52  (1 ans)");
    // A quarter of 26 payments is 6.5, which comes down to 6. The label then works back from the 6
    // rows: 6 / 26 = 0.23, shown as .2.
    QTest::newRow("deux semaines, un quart d'an") << 1 << 1 << QByteArray("1000") << QByteArray("10")
                                                   << QByteArray("0,25") << QByteArray() << QByteArray("168,92") << 6
                                                   << false << 6 << QByteArray() << QByteArray() << QByteArray()
                                                   << QByteArray("6  (.2 ans)");
    // 0,25 x 2 payments a year is 0.5, which comes down to 0. With no payment to make, the form is
    // reported as insufficient and no payment text is given.
    QTest::newRow("un quart d'an aux six mois") << 7 << 1 << QByteArray("10000") << QByteArray("6")
                                                << QByteArray("0,25") << QByteArray() << QByteArray() << 0 << true << 0
                                                << QByteArray() << QByteArray() << QByteArray("||") << QByteArray();
    QTest::newRow("une demi-année aux ans") << 8 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray("0,5")
                                            << QByteArray() << QByteArray() << 0 << true << 0 << QByteArray()
                                            << QByteArray() << QByteArray("||") << QByteArray();
    // Below 200 nothing is calculated: count 0 and empty texts, but without the insufficient mark.
    // A rate under 1 is treated in the same way.
    QTest::newRow("montant sous 200") << 3 << 1 << QByteArray("199,50") << QByteArray("6") << QByteArray("5")
                                      << QByteArray() << QByteArray() << 0 << false << 0 << QByteArray() << QByteArray()
                                      << QByteArray("||") << QByteArray();
    QTest::newRow("taux sous 1") << 3 << 1 << QByteArray("10000") << QByteArray("0,9") << QByteArray("5")
                                 << QByteArray() << QByteArray() << 0 << false << 0 << QByteArray() << QByteArray()
                                 << QByteArray("||") << QByteArray();
    // Durations of a hand-edited or silently written record.
    QTest::newRow("durée de 1000 ans")
        << 3 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray("1000") << QByteArray()
        << QByteArray("50,00") << 2100 << false << 2100 << QByteArray("1|2000-10-25|50,00|0,00|50,00|10 000,00")
        << QByteArray("2100|2175-09-25|10 050,00|10 000,00|50,00|0,00")
        << QByteArray("115 000,00|10 000,00|105 000,00") << QByteArray("2100  (175 ans)");
    // A duration too large to count gives 0 payments, unlike 1000 years, whose 12 000 months are
    // brought down to the 2100 ceiling.
    QTest::newRow("durée 9E99") << 0 << 1 << QByteArray("10000") << QByteArray("6") << QByteArray("9E99")
                                << QByteArray() << QByteArray() << 0 << true << 0 << QByteArray() << QByteArray()
                                << QByteArray("||") << QByteArray();
  }
  void echeancier() {
    QFETCH(int, frequence);
    QFETCH(int, pays);
    QFETCH(QByteArray, montant);
    QFETCH(QByteArray, taux);
    QFETCH(QByteArray, duree);
    QFETCH(QByteArray, paiementDonne);
    QFETCH(QByteArray, paiement);
    QFETCH(int, nombre);
    QFETCH(bool, insuffisant);
    QFETCH(int, rangees);
    QFETCH(QByteArray, premiere);
    QFETCH(QByteArray, derniere);
    QFETCH(QByteArray, totaux);
    QFETCH(QByteArray, etiquette);
    const Paiements p = CalculPaiements(feuille(frequence, "2000-09-25", montant, taux, duree, paiementDonne), pays);
    QCOMPARE(p.textePaiement, paiement);
    QCOMPARE(p.nombre, nombre);
    // The schedule keeps its place and its running figures between calls, so a second pass over
    // the rows needs a new object.
    Échéancier é(p);
    QCOMPARE(é.paiementInsuffisant(), insuffisant);
    QList<RangéeÉchéancier> lignes;
    RangéeÉchéancier r;
    while (é.suivant(r)) lignes << r;
    // suivant returns false at the normal end and on failure alike, so the flag has to be asked to
    // tell a finished schedule from a broken one.
    QVERIFY(!é.échoué());
    QCOMPARE(lignes.size(), rangees);
    QCOMPARE(é.rangées(), rangees);
    if (!premiere.isEmpty()) QCOMPARE(rangée(lignes.first()), premiere);
    if (!derniere.isEmpty()) QCOMPARE(rangée(lignes.last()), derniere);
    // Whatever the rounding along the way, a schedule that has rows must end on a zero balance.
    if (rangees) QCOMPARE(lignes.last().solde, QByteArray("0,00"));
    if (!totaux.isEmpty())
      QCOMPARE(MontantTotal(é.totalPaiements()) + "|" + MontantTotal(é.totalCapital()) + "|" +
                   MontantTotal(é.totalIntérêts()),
               totaux);
    // The years come from the rows really produced, not from the planned count: 82 payments give
    // 6.8 years although the count was 2100.
    if (rangees) QCOMPARE(ÉtiquetteNombrePaiements(é.rangées(), p.parAn), etiquette);
  }

  // The Canadian rule: the yearly rate compounded twice a year as its
  // monthly-compounded equivalent, the same for every frequency.
  void tauxCanadien() {
    const Paiements p = CalculPaiements(feuille(3, "2000-09-25", "10000", "6", "5", ""), 0);
    // Half of 6 % is 3 % per half-year, and six equal monthly steps must compound to it: the sixth
    // root of 1.03, less 1, is about 0.0049386. The rate is held as a fraction per period, so
    // times 1200 it reads 5.9263 % a year.
    QVERIFY(qAbs(p.taux - (std::pow(1.03, 1.0 / 6) - 1)) < 1e-12);
    QVERIFY(qAbs(p.taux * 1200 - 5.9263) < 1e-4);
    const Paiements w = CalculPaiements(feuille(0, "2000-09-25", "10000", "6", "5", ""), 0);
    // The weekly rate is the monthly one times 12 / 52, so both come to the same yearly figure.
    QVERIFY(qAbs(w.taux * 52 - p.taux * 12) < 1e-12);
  }

  // Payment dates: k steps after the loan date, month ends kept, the two
  // days of "Deux fois par mois", a day its month lacks.
  void dates_data() {
    QTest::addColumn<int>("frequence");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("attendues");
    // Steps are counted from the loan date and not from the previous payment, so the 31st comes
    // back in March after February's 29th.
    QTest::newRow("fins de mois") << 3 << QByteArray("2000-01-31") << QByteArray("2000-02-29 2000-03-31 2000-04-30");
    // Up to the 15th, the second day is 15 later: a loan of the 10th is paid on the 25th, then on
    // the 10th.
    QTest::newRow("deux fois, jour tôt") << 2 << QByteArray("2000-09-10")
                                        << QByteArray("2000-09-25 2000-10-10 2000-10-25");
    // From the 16th on, the second day is 15 earlier, and the first payment falls on the loan date
    // itself.
    QTest::newRow("deux fois, jour tard") << 2 << QByteArray("2000-09-25")
                                         << QByteArray("2000-09-25 2000-10-10 2000-10-25");
    // 15 + 15 is the 30th, which February lacks, so the 29th is taken. Later dates follow from it,
    // which is why March has the 29th and not the 30th.
    QTest::newRow("deux fois, jour manquant") << 2 << QByteArray("2000-02-15")
                                             << QByteArray("2000-02-29 2000-03-15 2000-03-29");
    QTest::newRow("deux fois, le 16") << 2 << QByteArray("2001-01-16") << QByteArray("2001-01-16 2001-02-01 2001-02-16");
    QTest::newRow("deux semaines") << 1 << QByteArray("2000-12-20") << QByteArray("2001-01-03 2001-01-17 2001-01-31");
    // The day stays that of the loan, the 30th. February's 28th is a one-time shortening and
    // doesn't carry over to May.
    QTest::newRow("trimestres") << 5 << QByteArray("2000-11-30") << QByteArray("2001-02-28 2001-05-30 2001-08-30");
    QTest::newRow("aux quatre mois") << 6 << QByteArray("2000-10-31")
                                    << QByteArray("2001-02-28 2001-06-30 2001-10-31");
    QTest::newRow("annuel du 29 février") << 8 << QByteArray("2000-02-29")
                                          << QByteArray("2001-02-28 2002-02-28 2003-02-28");
  }
  void dates() {
    QFETCH(int, frequence);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, attendues);
    const Paiements p = CalculPaiements(feuille(frequence, date, "10000", "6", "5", ""), 1);
    QByteArrayList l;
    // k starts at 1, the first payment; the date comes back through d and the result tells whether
    // it could be made.
    for (int k = 1; k <= 3; ++k) {
      QByteArray d;
      QVERIFY(DatePaiement(p, k, d));
      l << d;
    }
    QCOMPARE(l.join(' '), attendues);
  }

  // A date that cannot be made ends the schedule as a failure.
  void dateImpossible_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::newRow("mois 13") << QByteArray("2000-13-01");
    QTest::newRow("année 9E99") << QByteArray("9E99-01-01");
  }
  void dateImpossible() {
    QFETCH(QByteArray, date);
    // CalculPaiements takes the date as text without reporting it. The bad month or year shows
    // when the first row is asked for, so callers must check échoué and not take an empty schedule
    // for a finished one.
    const Paiements p = CalculPaiements(feuille(3, date, "10000", "6", "5", ""), 1);
    Échéancier é(p);
    RangéeÉchéancier r;
    QVERIFY(!é.suivant(r));
    QVERIFY(é.échoué());
  }

  // The gate of the command reads plain numbers.
  void nombreSimple_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("valeur");
    QTest::newRow("groupé") << QByteArray("12 500,00") << 12500.0;
    // Here the comma ends the number whatever the decimal setting, so "9,25" counts as 9, while
    // the space between thousands is skipped. The calculation itself reads the comma as a decimal
    // sign.
    QTest::newRow("virgule") << QByteArray("9,25") << 9.0;
    QTest::newRow("point") << QByteArray("0.5") << 0.5;
    QTest::newRow("vide") << QByteArray() << 0.0;
  }
  void nombreSimple() {
    QFETCH(QByteArray, texte);
    QFETCH(double, valeur);
    QCOMPARE(NombreSimple(texte), valeur);
  }

  // The count label's years: shortest text with a point, " ans" always.
  void etiquette_data() {
    QTest::addColumn<int>("rangees");
    QTest::addColumn<int>("parAn");
    QTest::addColumn<QByteArray>("texte");
    // 3 / 12 is 0.25 and shows as .3, so a tie goes up here. The zero before the point is left
    // out, and the point stays even with a decimal comma set.
    QTest::newRow("trois mois") << 3 << 12 << QByteArray("3  (.3 ans)");
    QTest::newRow("un an") << 12 << 12 << QByteArray("12  (1 ans)");
    QTest::newRow("demi") << 1 << 2 << QByteArray("1  (.5 ans)");
    QTest::newRow("3.9") << 47 << 12 << QByteArray("47  (3.9 ans)");
    QTest::newRow("deux fois par mois") << 120 << 24 << QByteArray("120  (5 ans)");
  }
  void etiquette() {
    QFETCH(int, rangees);
    QFETCH(int, parAn);
    QFETCH(QByteArray, texte);
    QCOMPARE(ÉtiquetteNombrePaiements(rangees, parAn), texte);
  }

  // Grid amounts: zero shows "0,00" in the grid and nothing in the totals.
  void montants() {
    // The grid always needs a figure, as in the last row's balance, while a total of zero leaves
    // its box blank.
    QCOMPARE(MontantGrille(0), QByteArray("0,00"));
    QCOMPARE(MontantTotal(0), QByteArray());
    QCOMPARE(MontantGrille(1234567.891), QByteArray("1 234 567,89"));
    // At this size the decimals are dropped, and the half is cut off without rounding up to 902.
    // Digits beyond the second separator stay together as "12345".
    QCOMPARE(MontantGrille(12345678901.5), QByteArray("12345 678 901"));  // two separators at most
  }
};

// Needs no display, as the tests work on texts and numbers alone.
QTEST_GUILESS_MAIN(TestEcheancier)
#include "tst_echeancier.moc"

/*
 * Pins down, by exact texts and values, how numbers are read, written and grouped, how interest
 * and yields are computed, and how dates become day numbers and come back. Tables in the _data
 * slots feed the slot of the same name, one row per run. The tests share global state: the two
 * separators, the pending-request flag and the fixed date. init() sets the separators and the flag
 * before each run, so a test that wants another notation must set it before it formats or reads.
 */
#include <QtTest>
#include <QRandomGenerator>
#include <clocale>
#include <cmath>

#include "core/calcul.h"
#include "core/nombrerapide.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "support/support.h"
#include "quotes/connexioncotes.h"

namespace {

// The separators live in the global parameters, so a change holds until the next call, which
// init() makes before every run.
void notation(char décimal, char milliers) {
  paramètres().SéparateurDécimal = décimal;
  paramètres().SéparateurMilliers = milliers;
}

// The tolerance is relative above 1 and absolute below it: for b = 1000 the gap may reach 1e-6,
// for b = 0.01 it may reach 1e-9. A NaN on either side compares as false.
bool proche(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace

class TestCalcul : public QObject {
  Q_OBJECT

 private slots:
  // The program takes its locale from the environment (QApplication does):
  // the test command runs this under a French locale too.
  void initTestCase() { std::setlocale(LC_ALL, ""); }

  // Qt Test calls this before each data row, not just once per slot. The flag is cleared here
  // because chaineAsciiz() ends with it set, and ChaîneAsciiz then gives an empty text.
  void init() {
    réinitialiserPourTests();
    notation(',', ' ');
    connexioncotes_essai::état().RequêteEnCours = false;
  }

  // The rows describe a lenient reader: blanks, tabs and line ends are skipped even between
  // digits, and the first character that cannot continue the number ends the reading. What was
  // read up to there counts, and nothing readable gives 0.
  void lectureSouple_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("valeur");
    QTest::newRow("vide") << QByteArray() << 0.0;
    QTest::newRow("lettres") << QByteArray("abc") << 0.0;
    QTest::newRow("blancs partout") << QByteArray(" 12 345 .5 ") << 12345.5;
    QTest::newRow("sans zéro") << QByteArray("-.25") << -0.25;
    QTest::newRow("signe séparé") << QByteArray("- 5") << -5.0;
    QTest::newRow("plus") << QByteArray("+7") << 7.0;
    QTest::newRow("exposant E") << QByteArray("1.5E+3") << 1500.0;
    // D marks an exponent just as E does: 2D2 is 2 × 10^2 = 200.
    QTest::newRow("exposant D") << QByteArray("2D2") << 200.0;
    QTest::newRow("exposant sans chiffres") << QByteArray("1e") << 1.0;
    QTest::newRow("s'arrête à la virgule") << QByteArray("1,2") << 1.0;
    QTest::newRow("s'arrête au texte") << QByteArray("12abc") << 12.0;
    QTest::newRow("second point") << QByteArray(".5.5") << 0.5;
    // A dash after digits ends the number, so a dashed date reads as its year and is not taken as
    // a subtraction.
    QTest::newRow("date à tirets") << QByteArray("2008-03-05") << 2008.0;
    // An exponent too large for a double gives 0, not infinity.
    QTest::newRow("dépassement") << QByteArray("1E999") << 0.0;
    QTest::newRow("point seul") << QByteArray(".") << 0.0;
    QTest::newRow("entier entre blancs") << QByteArray("  20080315 ") << 20080315.0;
    QTest::newRow("entier de 15 chiffres") << QByteArray("999999999999999") << 999999999999999.0;
    // Above 2^53 doubles of this size are 2 apart, so the odd ...567 lies halfway between two of
    // them and goes to ...568.
    QTest::newRow("entier de 17 chiffres") << QByteArray("12345678901234567") << 12345678901234568.0;
    QTest::newRow("deux signes") << QByteArray("--5") << 0.0;
    QTest::newRow("signe après les chiffres") << QByteArray("5-") << 5.0;
    QTest::newRow("tabulation et saut de ligne") << QByteArray("\t4\n2") << 42.0;
    QTest::newRow("décimal entre blancs") << QByteArray("  12.5    ") << 12.5;
    QTest::newRow("un dixième") << QByteArray("0.1") << 0.1;
    // This row and the next stand on either side of 15 significant digits, 7 + 8 here and 7 + 9
    // below.
    QTest::newRow("décimal de 15 chiffres") << QByteArray("1234567.12345678") << 1234567.12345678;
    QTest::newRow("décimal de 16 chiffres") << QByteArray("1234567.123456789") << 1234567.123456789;
    QTest::newRow("point à la fin") << QByteArray("5.   ") << 5.0;
    QTest::newRow("moins zéro décimal") << QByteArray("-0.00") << -0.0;
    QTest::newRow("blancs sur huit octets puis texte") << QByteArray("7         x") << 7.0;
  }
  void lectureSouple() {
    QFETCH(QByteArray, texte);
    QFETCH(double, valeur);
    QCOMPARE(LireNombre(texte), valeur);
    // Zero and minus zero compare equal, so only the sign bit can show that "-0.00" keeps its
    // minus.
    QCOMPARE(std::signbit(LireNombre(texte)), std::signbit(valeur));
  }

  // The same rule for a whole number: an integer zero has no sign, so the minus has to be carried
  // separately into the result.
  void lectureSoupleMoinsZero() { QVERIFY(std::signbit(LireNombre(" -0 "))); }

  // The text form starts with a blank or a minus, drops the zero before the point and keeps at
  // most 15 significant digits. From 10^15 up and below 0.0001 it turns to an exponent of at least
  // two digits.
  void texteNombre_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("zéro") << 0.0 << QByteArray(" 0");
    QTest::newRow("demi") << 0.5 << QByteArray(" .5");
    QTest::newRow("moins un quart") << -0.25 << QByteArray("-.25");
    QTest::newRow("entier") << 21.0 << QByteArray(" 21");
    QTest::newRow("décimal") << 1234.567 << QByteArray(" 1234.567");
    QTest::newRow("0.0001 en clair") << 0.0001 << QByteArray(" .0001");
    QTest::newRow("sous 0.0001") << 0.00009 << QByteArray(" 9E-05");
    QTest::newRow("négatif minuscule") << -1.25e-7 << QByteArray("-1.25E-07");
    QTest::newRow("15 chiffres") << 123456789012345.0 << QByteArray(" 123456789012345");
    QTest::newRow("entier négatif") << -7000.0 << QByteArray("-7000");
    QTest::newRow("entier 10^14") << 1e14 << QByteArray(" 100000000000000");
    QTest::newRow("plus grand entier en clair") << 999999999999999.0 << QByteArray(" 999999999999999");
    // The minus of a negative zero is lost in writing, although LireNombre would keep it in
    // reading.
    QTest::newRow("moins zéro") << -0.0 << QByteArray(" 0");
    QTest::newRow("10^15") << 1e15 << QByteArray(" 1E+15");
    QTest::newRow("au-delà") << 1.5e17 << QByteArray(" 1.5E+17");
    // The sum is 0.30000000000000004 as a double; cut to 15 digits it is .3.
    QTest::newRow("15 chiffres significatifs") << 0.1 + 0.2 << QByteArray(" .3");
    QTest::newRow("un tiers") << 1.0 / 3 << QByteArray(" .333333333333333");
    // The rounding comes before the choice of form: 999999999999999.9 becomes 10^15 at 15 digits
    // and so takes the exponent, though the value itself is below the limit.
    QTest::newRow("arrondi vers 10^15") << 999999999999999.9 << QByteArray(" 1E+15");
    // Both halves are exact in binary, so these are true ties: ...344.5 goes down to the even 344
    // and ...345.5 up to the even 346.
    QTest::newRow("moitié au 16e chiffre vers le pair en dessous") << 123456789012344.5 << QByteArray(" 123456789012344");
    QTest::newRow("moitié au 16e chiffre vers le pair au-dessus") << 123456789012345.5 << QByteArray(" 123456789012346");
    QTest::newRow("arrondi vers un dixième") << 0.09999999999999999 << QByteArray(" .1");
    // The double just under 10 is 9.999999999999998; rounding carries through all its digits and
    // moves the point by one place.
    QTest::newRow("arrondi qui gagne un chiffre") << std::nextafter(10.0, 0.0) << QByteArray(" 10");
  }
  void texteNombre() {
    QFETCH(double, valeur);
    QFETCH(QByteArray, texte);
    QCOMPARE(TexteNombre(valeur), texte);
    // The text must also read back to the value. The tolerance absorbs the digits dropped after
    // the fifteenth, about 3e-16 for one third.
    if (std::fabs(valeur) < 1e15) QVERIFY(proche(LireNombre(texte), valeur) || valeur == 0.1 + 0.2);
  }

  // Entered text follows the current notation: thousands separators are dropped, a leading ">" is
  // passed over and "%" ends the number. A second decimal sign ends it too, so "1,2,3" gives 1.2.
  void valeurSaisie_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::addColumn<double>("valeur");
    QTest::newRow("vide") << QByteArray() << ',' << ' ' << 0.0;
    QTest::newRow("supérieur à") << QByteArray("> 1 000") << ',' << ' ' << 1000.0;
    QTest::newRow("groupes") << QByteArray("12 345,50") << ',' << ' ' << 12345.5;
    QTest::newRow("pour cent") << QByteArray("3,5%") << ',' << ' ' << 3.5;
    QTest::newRow("deux virgules") << QByteArray("1,2,3") << ',' << ' ' << 1.2;
    QTest::newRow("notation anglaise") << QByteArray("1,234.5") << '.' << ',' << 1234.5;
    QTest::newRow("milliers en points") << QByteArray("1.234.567,8") << ',' << '.' << 1234567.8;
  }
  void valeurSaisie() {
    QFETCH(QByteArray, saisie);
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    QFETCH(double, valeur);
    // This replaces the comma and blank set by init(), and must come before ValeurSaisie, whose
    // reading depends on it.
    notation(décimal, milliers);
    QCOMPARE(ValeurSaisie(saisie), valeur);
  }

  // estNombre tells which kind of text comes in: true for the form TexteNombre writes, with a
  // point and a place for the sign, false for text entered in the current notation. The result has
  // at most 14 characters, and a value that rounds to zero gives an empty text.
  void formatNombre_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("décimales");
    QTest::addColumn<bool>("estNombre");
    QTest::addColumn<QByteArray>("attendu");
    // Four integer digits stay together; grouping starts at five, as the next row shows.
    QTest::newRow("1234.567") << QByteArray(" 1234.567") << 2 << true << QByteArray("1234,57");
    QTest::newRow("12345.6") << QByteArray(" 12345.6") << 2 << true << QByteArray("12 345,60");
    QTest::newRow("1234567.125") << QByteArray(" 1234567.125") << 2 << true << QByteArray("1 234 567,12");
    // .005 is a tie between .00 and .01; it goes to the even .00, which is then shown as nothing.
    QTest::newRow(".005") << QByteArray(" .005") << 2 << true << QByteArray();
    QTest::newRow("-.5") << QByteArray("-.5") << 2 << true << QByteArray("-0,50");
    QTest::newRow("99.996") << QByteArray(" 99.996") << 2 << true << QByteArray("100,00");
    QTest::newRow("-1.996") << QByteArray("-1.996") << 2 << true << QByteArray("-2,00");
    // The carry has to create an integer digit that the text ".996" does not have, and keep the
    // minus.
    QTest::newRow("-.996 retenue") << QByteArray("-.996") << 2 << true << QByteArray("-1,00");
    QTest::newRow("zéro") << QByteArray(" 0") << 2 << true << QByteArray();
    QTest::newRow("texte saisi") << QByteArray("1234") << 2 << false << QByteArray("1234,00");
    QTest::newRow("saisi groupé") << QByteArray("12 345,5") << 2 << false << QByteArray("12 345,50");
    QTest::newRow("moitié vers pair bas") << QByteArray(" 1.125") << 2 << true << QByteArray("1,12");
    QTest::newRow("moitié vers pair haut") << QByteArray(" 1.135") << 2 << true << QByteArray("1,14");
    // Only four decimals take part in the rounding: 1.12509 is seen as 1.1250, a tie that goes to
    // the even 1.12. With the fifth decimal it would be 1.13.
    QTest::newRow("cinquième décimale ignorée") << QByteArray(" 1.12509") << 2 << true << QByteArray("1,12");
    // Rounding applies to two decimals; with 4 or 1 the extra digits are simply cut, so 12.39
    // gives 12,3.
    QTest::newRow("4 décimales coupées") << QByteArray(" 12.34567") << 4 << true << QByteArray("12,3456");
    QTest::newRow("1 décimale coupée") << QByteArray(" 12.39") << 1 << true << QByteArray("12,3");
    // With no decimals asked for, the decimal sign still remains at the end.
    QTest::newRow("0 décimale") << QByteArray(" 1234.5") << 0 << true << QByteArray("1234,");
    QTest::newRow("petite valeur") << QByteArray(" .0312") << 2 << true << QByteArray("0,03");
    QTest::newRow("exposant minuscule") << QByteArray(" 1E-05") << 2 << true << QByteArray();
    QTest::newRow("négatif sans groupe") << QByteArray("-1234") << 2 << true << QByteArray("-1234,00");
    QTest::newRow("négatif groupé") << QByteArray("-123456") << 2 << true << QByteArray("-123 456,00");
    // At most two thousands separators are placed, counted from the right, so the leading group
    // may be longer than three digits. The text is then cut at 14 characters, which costs the last
    // decimal.
    QTest::newRow("deux séparateurs au plus") << QByteArray(" 1234567890") << 2 << true << QByteArray("1234 567 890,0");
    QTest::newRow("coupé à 14") << QByteArray(" 123456789012.5") << 2 << true << QByteArray("123456 789 012");
    QTest::newRow("décimales saisies en exposant") << QByteArray(",5e294") << 2 << false << QByteArray();
  }
  void formatNombre() {
    QFETCH(QByteArray, texte);
    QFETCH(int, décimales);
    QFETCH(bool, estNombre);
    QFETCH(QByteArray, attendu);
    QCOMPARE(FormatNombre(texte, décimales, estNombre), attendu);
  }

  // Comma-decimal locale: the texts and readings stay those of the files.
  void localeFrancaise() {
    // The name is copied into a string because the next setlocale() call may overwrite the buffer
    // it points to.
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(std::setlocale(LC_ALL, "fr_FR.UTF-8"), "fr_FR.UTF-8 missing: run scripts/deps.sh");
    const QByteArray texte = TexteNombre(1.5), grand = TexteNombre(1.5e17), intérêt = TexteNombre(2.8);
    const double lu = LireNombre(" 4.125"), luExposant = LireNombre("1.5E+3");
    const QByteArray formaté = FormatNombre(1234.5, 2), tiers = TexteNombre(1.0 / 3);
    const QByteArray date = TexteNombre(20080315.25);
    const double luDécimal = LireNombre("1234.5");
    // Every result is taken before this line and compared after it. A failing QCOMPARE returns at
    // once, and would otherwise leave the French locale in force for the tests that follow.
    std::setlocale(LC_ALL, avant.c_str());
    QCOMPARE(texte, QByteArray(" 1.5"));
    QCOMPARE(grand, QByteArray(" 1.5E+17"));
    QCOMPARE(intérêt, QByteArray(" 2.8"));
    QCOMPARE(tiers, QByteArray(" .333333333333333"));
    QCOMPARE(lu, 4.125);
    QCOMPARE(luExposant, 1500.0);
    // This comma comes from the notation set by init(), not from the locale.
    QCOMPARE(formaté, QByteArray("1234,50"));
    QCOMPARE(date, QByteArray(" 20080315.25"));
    QCOMPARE(luDécimal, 1234.5);
  }

  void formatNombreNotation() {
    notation('.', ',');
    QCOMPARE(FormatNombre(1234567.125, 2), QByteArray("1,234,567.12"));
    // Formatting then reading gives the rounded value back: .125 is a tie and goes to the even
    // .12.
    QCOMPARE(ValeurSaisie(FormatNombre(1234567.125, 2)), 1234567.12);
    notation(',', '.');
    QCOMPARE(FormatNombre(12345.5, 2), QByteArray("12.345,50"));
  }

  // The stack form gives what the text form gives from the
  // number's text: every notation, count of decimals and size, the rounding
  // boundaries, the carries and the values the exponent form writes.
  void formatNombreValeurMemeQueTexte_data() {
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::newRow("virgule, blanc") << ',' << ' ';
    QTest::newRow("point, virgule") << '.' << ',';
    QTest::newRow("virgule, point") << ',' << '.';
    QTest::newRow("point, apostrophe") << '.' << '\'';
  }
  // The text form is the reference here, so this test shows agreement between the two and not
  // correctness; formatNombre() checks the reference itself.
  void formatNombreValeurMemeQueTexte() {
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    notation(décimal, milliers);
    QList<double> valeurs = {0.0,     -0.0,    0.1,     -0.1,    0.0999999,  0.09999999999999999, 0.105,
                             0.995,   0.996,   -0.996,  1.125,   1.135,      99.995,              99.996,
                             9999.995, 12345.5, 1234567.125, 999999.995, 1e14, 999999999999999.0, 1e15,
                             -1e15,   1e-5,    -3e-7,   1.0 / 3, 2.0 / 3,    20080315.25,         123456789012.5,
                             std::nan(""), INFINITY, -INFINITY};
    // The fixed seed draws the same numbers in every run, so a failure can be reproduced.
    QRandomGenerator g(51);
    for (int i = 0; i < 4000; ++i) {
      const double mantisse = g.generateDouble() * (g.bounded(2) ? 1 : -1);
      // The upper bound is excluded, so the powers go from 10^-6 to 10^16 and cross both limits of
      // the exponent form.
      valeurs << mantisse * std::pow(10.0, g.bounded(-6, 17));
      // A mantissa of 0.12 gives 120000 / 1000 + 0.005 = 120.005, a half cent. It is one only when
      // the thousandths digit was zero before the addition.
      valeurs << std::nearbyint(mantisse * 1e6) / 1000 + 0.005;  // thousandths with a half cent
    }
    for (const double v : valeurs)
      for (int d = -1; d <= 6; ++d)
        QVERIFY2(FormatNombreRapide(v, d) == FormatNombre(TexteNombre(v), d, true),
                 qPrintable(QStringLiteral("%1, %2 décimales").arg(v, 0, 'g', 17).arg(d)));
  }

  // Interest is simple up to 365 days and compounded beyond: 730 days at 10 % on 1000 give 1000 ×
  // 1.1² - 1000 = 210. With type "1" it stays simple up to 370 days, and with type "0" it is still
  // simple at 730, where 5 % gives 100.
  void interets() {
    QVERIFY(proche(CalculIntérêts(365, 1000, 5), 50));
    QVERIFY(proche(CalculIntérêts(100, 1000, 5), 1000 * 0.05 * 100 / 365));
    QVERIFY(proche(CalculIntérêts(366, 1000, 5), 1000 * std::pow(1.05, 366.0 / 365) - 1000));
    QVERIFY(proche(CalculIntérêts(730, 1000, 10), 210));
    QVERIFY(proche(CalculIntérêtsType("1", 1000, 5, 370), 1000 * 0.05 * 370 / 365));
    QVERIFY(proche(CalculIntérêtsType("1", 1000, 5, 371), 1000 * std::pow(1.05, 371.0 / 365) - 1000));
    QVERIFY(proche(CalculIntérêtsType("0", 1000, 5, 730), 100));
  }

  void rendementAnnuel() {
    QByteArray texte = "x";
    double rendement = 42, jours = 0;
    // Without a cost there is no yield: the text is emptied, while the yield and the days keep
    // what they held.
    RendementAnnuel(10, 0, jours, texte, rendement);
    QVERIFY(texte.isEmpty());
    QCOMPARE(rendement, 42.0);
    QCOMPARE(jours, 0.0);
    RendementAnnuel(10, 100, jours, texte, rendement);
    // The days are passed by reference and 0 is raised to 1, so 10 on 100 in one day gives 10 % ×
    // 365 = 3650 %.
    QCOMPARE(jours, 1.0);
    QCOMPARE(texte, QByteArray("3650,00"));
    // The previous call left 1 in this variable, so it has to be set again.
    jours = 365;
    RendementAnnuel(10, 100, jours, texte, rendement);
    QVERIFY(proche(rendement, 10.0001));
    QCOMPARE(texte, QByteArray("10,00"));
    RendementAnnuel(0.01, 100, jours, texte, rendement);  // 0.01 %: below 0.1 shows 0
    QCOMPARE(rendement, 0.0);
    QCOMPARE(texte, QByteArray("0"));
  }

  void calculRendement() {
    QByteArray total, annuel;
    double a = 7;
    double gain = 10, coût = 0;
    // Gain, cost and results all go by reference. With no cost the texts come back empty and the
    // annual yield keeps its old value, here 7.
    CalculRendement(gain, coût, 100, 0, total, annuel, a);
    QVERIFY(total.isEmpty() && annuel.isEmpty());
    QCOMPARE(a, 7.0);

    // Shares held 10 days count 30.
    gain = 1;
    coût = 100;
    CalculRendement(gain, coût, 10, 0, total, annuel, a);
    QCOMPARE(total, QByteArray("1,00"));
    // The yield is a fraction here, not a percentage as in RendementAnnuel: 0.010001 × 365 / 30 +
    // 0.00001 is about 0.12169, shown as 12,17.
    QVERIFY(proche(a, (0.01 + 0.000001) * 365 / 30 + 0.00001));
    QCOMPARE(annuel, QByteArray("12,17"));
    // A certificate held 10 days counts 10.
    CalculRendement(gain, coût, 10, 4, total, annuel, a);
    QVERIFY(proche(a, (0.01 + 0.000001) * 365 / 10 + 0.00001));

    // Gain and cost come back rounded to cents.
    gain = 10.004;
    coût = 99.996;
    CalculRendement(gain, coût, 365, 4, total, annuel, a);
    QCOMPARE(gain, 10.0);
    QCOMPARE(coût, 100.0);
    QVERIFY(proche(a, (std::pow(110.0 / 100, 1.0) - 1) + 0.00001));

    // A loss over two years is compounded like a gain, sign put back.
    gain = -21;
    coût = 100;
    CalculRendement(gain, coût, 730, 0, total, annuel, a);
    // Two years make the exponent 1/2: √1.21 is 1.1, hence -10 %. The small 0.00001 follows the
    // sign of the result.
    QVERIFY(proche(a, -(std::sqrt(1.21) - 1) - 0.00001));
    QCOMPARE(total, QByteArray("-21,00"));
    QCOMPARE(annuel, QByteArray("-10,00"));

    // Nothing to show gives "0" twice.
    gain = 0.02;
    coût = 100;
    CalculRendement(gain, coût, 100, 0, total, annuel, a);
    // The gain is two whole cents, so rounding to cents does not explain this zero: a total of
    // 0.02 % is too small to show, and the gain itself is reset with it.
    QCOMPARE(gain, 0.0);
    QCOMPARE(total, QByteArray("0"));
    QCOMPARE(annuel, QByteArray("0"));
    QCOMPARE(a, 0.0);

    // A cost that rounds to nothing: no division by zero.
    gain = 5;
    coût = 0.004;
    a = 3;
    CalculRendement(gain, coût, 100, 0, total, annuel, a);
    QVERIFY(total.isEmpty());
    QCOMPARE(a, 3.0);
  }

  // A day number is the year × 365, plus the days before the month in a common year, plus the day.
  // Leap days do not exist in it, so 28 and 29 February share a number. A refused date leaves the
  // result untouched.
  void dateEnJours_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<qint32>("jour");
    const qint32 témoin = -77;
    QTest::newRow("7 octobre 2008") << QByteArray("20081007") << qint32(2008 * 365 + 273 + 7);
    QTest::newRow("29 février") << QByteArray("20080229") << qint32(2008 * 365 + 31 + 28);
    QTest::newRow("28 février") << QByteArray("20080228") << qint32(2008 * 365 + 31 + 28);
    // Month 13 with day 0 is accepted: 2008 × 365 + 365 + 0 is 2009 × 365. Month 14 is refused.
    QTest::newRow("mois 13") << QByteArray("20081300") << qint32(2009 * 365);
    QTest::newRow("avec blancs") << QByteArray(" 20080101 ") << qint32(2008 * 365 + 1);
    QTest::newRow("à tirets inchangé") << QByteArray("2008-03-05") << témoin;
    QTest::newRow("mois 0 inchangé") << QByteArray("20080005") << témoin;
    QTest::newRow("mois 14 inchangé") << QByteArray("20081401") << témoin;
    QTest::newRow("vide inchangé") << QByteArray() << témoin;
  }
  void dateEnJours() {
    QFETCH(QByteArray, date);
    QFETCH(qint32, jour);
    // This start value must be the same as témoin in the table, since the "inchangé" rows expect
    // to find it again.
    qint32 j = -77;
    DateEnJours(date, j);
    QCOMPARE(j, jour);
  }

  void joursEnDate_data() {
    QTest::addColumn<qint32>("n");
    QTest::addColumn<int>("année");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::newRow("7 octobre") << qint32(2008 * 365 + 280) << 2008 << 10 << 7;
    // A multiple of 365 is the last day of the year before; a plain division would give day 0 of
    // 2008.
    QTest::newRow("multiple de 365") << qint32(2008 * 365) << 2007 << 12 << 31;
    QTest::newRow("1er janvier") << qint32(2008 * 365 + 1) << 2008 << 1 << 1;
    QTest::newRow("28 février") << qint32(2008 * 365 + 59) << 2008 << 2 << 28;
    // Day 60 is 1 March even in 2008, as 31 + 28 = 59 ends February.
    QTest::newRow("1er mars") << qint32(2008 * 365 + 60) << 2008 << 3 << 1;
    QTest::newRow("30 décembre") << qint32(2008 * 365 + 364) << 2008 << 12 << 30;
  }
  void joursEnDate() {
    QFETCH(qint32, n);
    QFETCH(int, année);
    QFETCH(int, mois);
    QFETCH(int, jour);
    int a, m, j;
    JoursEnDate(n, a, m, j);
    QCOMPARE(a, année);
    QCOMPARE(m, mois);
    QCOMPARE(j, jour);
  }

  // 2007 is a common year, so each calendar day has a number of its own and must come back
  // unchanged. In a leap year 29 February would come back as the 28th.
  void allerRetourSurUneAnnee() {
    for (QDate d(2007, 1, 1); d.year() == 2007; d = d.addDays(1)) {
      qint32 n = 0;
      DateEnJours(d.toString("yyyyMMdd").toLatin1(), n);
      QCOMPARE(n, NuméroJour(2007, d.month(), d.day()));
      int a, m, j;
      JoursEnDate(n, a, m, j);
      QCOMPARE(QDate(a, m, j), d);
    }
  }

  void dateAvecTirets() {
    QCOMPARE(DateAvecTirets("20080305"), QByteArray("2008-03-05"));
    QCOMPARE(DateAvecTirets(" 20081231 "), QByteArray("2008-12-31"));
  }

  // On a refusal the normalised text keeps the part accepted so far: nothing for a bad year,
  // "2008-" for a bad month, "2008-12" for a bad day.
  void verifierDate_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<int>("annéeMinimale");  // 0: the default floor
    QTest::addColumn<bool>("valide");
    QTest::addColumn<QByteArray>("normalisée");
    QTest::newRow("ordinaire") << QByteArray("2008-03-05") << 0 << true << QByteArray("2008-03-05");
    QTest::newRow("un chiffre") << QByteArray("2008-3-5") << 0 << true << QByteArray("2008-03-05");
    // The day is only held to 1 to 31, whatever the month.
    QTest::newRow("31 février accepté") << QByteArray("2008-02-31") << 0 << true << QByteArray("2008-02-31");
    QTest::newRow("avant 1900") << QByteArray("1899-12-31") << 0 << false << QByteArray();
    QTest::newRow("avant 1900 souvenirs") << QByteArray("1899-12-31") << 1000 << true << QByteArray("1899-12-31");
    QTest::newRow("an 1000 recherche") << QByteArray("1000-01-01") << 1000 << true << QByteArray("1000-01-01");
    QTest::newRow("an 999 souvenirs") << QByteArray("0999-01-01") << 1000 << false << QByteArray();
    QTest::newRow("barres") << QByteArray("2008/03/05") << 0 << false << QByteArray("2008/");
    QTest::newRow("mois 13") << QByteArray("2008-13-01") << 0 << false << QByteArray("2008-");
    QTest::newRow("sans jour") << QByteArray("2008-12") << 0 << false << QByteArray("2008-12");
    QTest::newRow("jour 32") << QByteArray("2008-12-32") << 0 << false << QByteArray("2008-12");
    QTest::newRow("jour 0") << QByteArray("2008-12-00") << 0 << false << QByteArray("2008-12");
    QTest::newRow("année à 5 chiffres") << QByteArray("20081-01-01") << 0 << false << QByteArray();
    QTest::newRow("vide") << QByteArray() << 0 << false << QByteArray();
  }
  void verifierDate() {
    QFETCH(QByteArray, saisie);
    QFETCH(int, annéeMinimale);
    QFETCH(bool, valide);
    QFETCH(QByteArray, normalisée);
    QByteArray n = "reste";
    // A 0 in the table selects the call without a third argument, so that the default floor itself
    // is tested.
    QCOMPARE(annéeMinimale ? VérifierDate(saisie, n, annéeMinimale) : VérifierDate(saisie, n), valide);
    QCOMPARE(n, normalisée);
  }

  void aujourdhuiFixe() {
    fixerAujourdhui(QDate(2008, 2, 29));
    // The day number folds 29 February into the 28th, while DateDuJour keeps the real date.
    QCOMPARE(JourDuJour(), NuméroJour(2008, 2, 28));
    QCOMPARE(DateDuJour(), QByteArray("2008-02-29"));
    // 28 February is day 59; 59 + 25 = 84, and 84 - 59 gives 25 March.
    QCOMPARE(DateLimite(), QByteArray("2008-03-25"));
    // Day numbers, not the calendar: 10 February + 25 is 7 March in 2008.
    fixerAujourdhui(QDate(2008, 2, 10));
    QCOMPARE(DateLimite(), QByteArray("2008-03-07"));
    fixerAujourdhui(QDate(2008, 12, 20));
    QCOMPARE(DateLimite(), QByteArray("2009-01-14"));
    QCOMPARE(aujourdhui(), QDate(2008, 12, 20));
    // An invalid date gives the real clock back; without this the tests that follow would still
    // run in December 2008.
    fixerAujourdhui(QDate());
    QCOMPARE(aujourdhui(), QDate::currentDate());
    QCOMPARE(DateDuJour(), QDate::currentDate().toString("yyyy-MM-dd").toLatin1());
  }

  void chaineAsciiz() {
    // The length is given because the zero byte would otherwise end the literal at "abc" before
    // ChaîneAsciiz could cut it.
    QCOMPARE(ChaîneAsciiz(QByteArray("abc\0def", 7)), QByteArray("abc"));
    QCOMPARE(ChaîneAsciiz("\xe9t\xe9"), QByteArray("\xe9t\xe9"));
    connexioncotes_essai::état().RequêteEnCours = true;
    // While the request flag is set even a plain text comes back empty.
    QCOMPARE(ChaîneAsciiz("abc"), QByteArray());
  }

  void nomsMois() {
    QCOMPARE(NomMois(2), QByteArray("F\xe9vrier"));
    // The literal is split because "c" and "e" are hexadecimal digits and would be read as part of
    // the \xe9 escape.
    QCOMPARE(NomMois(12), QByteArray("D\xe9"
                                     "cembre"));
    QVERIFY(NomMois(13).isEmpty());
  }
};

// No application object is created, which is why initTestCase() has to set the locale itself.
QTEST_APPLESS_MAIN(TestCalcul)
#include "tst_calcul.moc"

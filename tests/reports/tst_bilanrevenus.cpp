/*
 * Feeds income records to the statement builder and compares the rows, totals, labels and notes it
 * returns with expected text. Most tests pass year lines and an options object straight to
 * ConstruireBilanRevenus; others fill BlocsRevenus(), the shared state and the settings, then call
 * the overload that takes a year. A year line is a four-digit year followed by fixed-length
 * records, so a record is known by its 1-based byte position: 5, 185, 365 and so on. The deletion
 * tests follow one chain: build, choose from a row number, turn the rows into positions, delete,
 * then reread the file.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/revenus.h"
#include "reports/bilanrevenus.h"
#include "support/fichesrevenu.h"
#include "support/support.h"

#include <memory>

namespace {

// Expected text with accents has to go through the same conversion as the program's own text,
// since the two are then compared as bytes.
QByteArray c(const char *s) { return depuisÉcran(QString::fromUtf8(s)); }

// The period covers the whole of the given year, so a test narrows it by overwriting début or fin
// afterwards.
OptionsBilanRevenus options(const QByteArray &année = "2026") {
  OptionsBilanRevenus o;
  o.année = année;
  o.début = année + "-01-01";
  o.fin = année + "-12-31";
  // Fixed instead of read from the clock: the tests of received and still-to-receive interest
  // depend on which side of this day a record falls.
  o.dateDuJour = "2026-06-15";
  return o;
}

// A row as "name|date|c2|...|c10", trailing empty cells left out; "*" before
// a bold name, "!" before a red one, "#" before a blue total.
QString rangée(const RangéeRevenus &r) {
  QStringList l;
  for (int i = 0; i <= 10; ++i) {
    QString t = versÉcran(r.cellules[i]);
    if (r.aspects[i] == AspectRevenus::Gras) t = "*" + t;
    if (r.aspects[i] == AspectRevenus::Rouge) t = "!" + t;
    // The mark goes on even when the cell is empty, so an empty blue total gives "#" and survives
    // the trimming below. That is how a total set to nothing is told from one that was not set.
    if (r.aspects[i] == AspectRevenus::TotalBleu) t = "#" + t;
    l << t;
  }
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l.join('|');
}

QStringList rangées(const BilanRevenus &b) {
  QStringList l;
  for (const RangéeRevenus &r : b.rangées) l << rangée(r);
  return l;
}

// The tests rely on this order of the labels: gain, other income, interest, total income,
// reinvested dividends, annual yield.
QStringList étiquettes(const BilanRevenus &b) {
  QStringList l;
  for (const QByteArray &e : b.étiquettes) l << versÉcran(e);
  return l;
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Renaming one of the pair without the other leaves the test without its data.
class TestBilanRevenus : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each data row, so state,
  // settings and records set by one case do not reach the next.
  void init() { réinitialiserPourTests(); }

  void placerValeur_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QString>("montré");
    QTest::addColumn<double>("valeur");
    QTest::newRow("tient") << "1 234,56" << 11 << "1 234,56" << 1234.56;
    // 14 characters do not fit in 11, so the decimals go and 11 remain. They are cut, not rounded:
    // ,99 leaves 789, and the value returned follows the text shown.
    QTest::newRow("trop large: sans décimales") << "123 456 789,99" << 11 << "123 456 789" << 123456789.0;
    // With no decimals to drop, the 12 digits stay whole although they exceed the width of 11.
    QTest::newRow("trop large sans séparateur") << "123456789012" << 11 << "123456789012" << 123456789012.0;
    QTest::newRow("juste à la largeur") << "12 345,67" << 9 << "12 345,67" << 12345.67;
    QTest::newRow("vide") << "" << 11 << "" << 0.0;
  }
  void placerValeur() {
    QFETCH(QString, texte);
    QFETCH(int, largeur);
    QByteArray t = depuisÉcran(texte);
    // Starts at a value no row expects, so the empty text passes only if the call really sets 0.
    double v = -1;
    PlacerValeur(t, largeur, v);
    QTEST(versÉcran(t), "montré");
    QTEST(v, "valeur");
  }

  // One record of each kind of the per-type table, alone in its group.
  void rangeesParType_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QString>("attendue");
    QTest::addColumn<QStringList>("totaux");  // gain, autres, intérêts, revenu total, dividendes
    // The dividend of 20 counts as income and comes off the cost: (100 + 20) / (500 - 20) = 25 %,
    // and over 200 days 25 x 365 / 200 = 45,63 %. In the totals it is part of the total income and
    // is also given apart as a reinvested dividend.
    QTest::newRow("action vendue avec dividende")
        << Rev().t("0").q("10").co("500").n("600").px("60").j("200").m("20").texte()
        << "Alpha|2026-03-10|500,00|600,00|10,0000|60,0000|100,00|20,00|25,00 %|45,63 %|200"
        << QStringList{"100,00", "0,00", "0,00", "120,00", "20,00"};
    // The -20 shows as 0 in its column but still weighs on the gain: 490 - 500 + 20 = 10. The
    // yearly rate is 10 / 500 = 2 % over 100 days, hence 7,30 %.
    QTest::newRow("fonds monétaire, intérêt négatif montré 0")
        << Rev().t("2").q("5").co("500").n("490").j("100").m("-20").texte()
        << "Alpha|2026-03-10|500,00|490,00|5,0000||10,00|0||7,30 %|100"
        << QStringList{"10,00", "0,00", "0,00", "10,00", "0,00"};
    // A net amount of "r" marks income without a sale: no cost, gain or rate is shown, and the 12
    // goes to the other income total, not to the dividends.
    QTest::newRow("autre revenu d'une action")
        << Rev().t("0").q("3").co("500").n("r").m("12").texte()
        << "Alpha|2026-03-10||Autre revenu|3,0000|||12,00"
        << QStringList{"0,00", "12,00", "0,00", "12,00", "0,00"};
    QTest::newRow("certificat boursier")
        << Rev().t("6").co("1000").j("365").m("30").texte()
        << "Alpha|2026-03-10|1000,00|1030,00||||30,00||3,00 %|365"
        << QStringList{"0,00", "0,00", "30,00", "30,00", "0,00"};
    // Without interest its cell stays empty and the rate reads "0 %", without decimals. The total
    // income likewise reads "0" while the other totals read "0,00".
    QTest::newRow("certificat boursier sans intérêt")
        << Rev().t("6").co("1000").j("365").texte()
        << "Alpha|2026-03-10|1000,00|1000,00||||||0 %|365"
        << QStringList{"0,00", "0,00", "0,00", "0", "0,00"};
    // The coupons are taken out of the gain so that they are not counted twice: 1000 - 900 - 40 =
    // 60. The rate uses both parts, (60 + 40) / 900 = 11,11 %.
    QTest::newRow("obligation à coupons")
        << Rev().t(";").q("1000").co("900").n("1000").px("100").j("365").m("40").texte()
        << "Alpha|2026-03-10|900,00|1000,00|1000,00|100,0000|60,00|40,00||11,11 %|365"
        << QStringList{"60,00", "0,00", "40,00", "100,00", "0,00"};
    // The rise of 100 lands in the interest column and total, whereas the type "G" record below
    // puts its change in value under capital gain.
    QTest::newRow("fonds protégé en hausse")
        << Rev().t("E").co("1000").n("1100").j("365").texte()
        << "Alpha|2026-03-10|1000,00|1100,00||||100,00||10,00 %|365"
        << QStringList{"0,00", "0,00", "100,00", "100,00", "0,00"};
    QTest::newRow("titre divers en baisse")
        << Rev().t("G").co("1000").n("900").j("365").texte()
        << "Alpha|2026-03-10|1000,00|900,00|||-100,00|||-10,00 %|365"
        << QStringList{"-100,00", "0,00", "0,00", "-100,00", "0,00"};
    QTest::newRow("autre revenu d'un titre divers")
        << Rev().t("G").co("1000").n("r").m("7").texte()
        << "Alpha|2026-03-10||Autre revenu||||7,00"
        << QStringList{"0,00", "7,00", "0,00", "7,00", "0,00"};
    QTest::newRow("intérêt d'une encaisse")
        << Rev().t("H").n("i").m("5").texte()
        << "Alpha|2026-03-10||Autre revenu||||5,00"
        << QStringList{"0,00", "5,00", "0,00", "5,00", "0,00"};
    QTest::newRow("encaisse sans intérêt") << Rev().t("H").n("100").texte() << "Alpha|2026-03-10"
                                           << QStringList{"0,00", "0,00", "0,00", "0", "0,00"};
  }
  void rangeesParType() {
    QFETCH(QByteArray, fiche);
    // This overload works from the lines and options it is given. The year in front of the record
    // makes it a full year line, with the record at position 5.
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{"2026" + fiche}, options());
    QCOMPARE(b.rangées.size(), size_t(4));  // group, sub-group, record, spacer
    QTEST(rangée(b.rangées[2]), "attendue");
    QFETCH(QStringList, totaux);
    // The expected totals are kept as text because their format is part of the check: a total of
    // nothing may read "0" or "0,00" depending on the label.
    QCOMPARE(étiquettes(b)[0], "Gain en capital : " + totaux[0]);
    QCOMPARE(étiquettes(b)[1], "Autres revenus : " + totaux[1]);
    QCOMPARE(étiquettes(b)[2], QString("Intérêts : ") + totaux[2]);
    QCOMPARE(étiquettes(b)[3], "Revenu total : " + totaux[3]);
    QCOMPARE(étiquettes(b)[4], QString("Dividendes réinvestis : ") + totaux[4]);
  }

  void groupesEtCles() {
    // Accounts in byte order, case included; types by their number; the
    // records of a sub-group by title, then by date.
    const QByteArray l = ligne("2026", {Rev().cpt("banque").ti("Zeta").co("100").n("110"),
                                        Rev().cpt("Caisse").t("1").ti("beta").co("100").n("90"),
                                        Rev().cpt("Caisse").t("0").ti("Gamma").d("2026-05-01").co("100").n("100"),
                                        Rev().cpt("Caisse").t("0").ti("alpha").d("2026-07-01").co("100").n("120"),
                                        Rev().cpt("Caisse").t("0").ti("alpha").d("2026-02-01").co("100").n("130")});
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, options());
    QStringList noms;
    // Name and date are enough to check the order; a spacer has neither and gives "/". Byte order
    // puts "Caisse" before "banque" because capitals sort first, while the titles ignore case:
    // "alpha" comes before "Gamma".
    for (const RangéeRevenus &r : b.rangées) noms << versÉcran(r.cellules[0]) + "/" + versÉcran(r.cellules[1]);
    QCOMPARE(noms, (QStringList{"Caisse/", "Actions/", "alpha/2026-02-01", "alpha/2026-07-01", "Gamma/2026-05-01",
                                "Fonds communs (FCP)/", "beta/2026-03-10", "/", "banque/", "Actions/",
                                "Zeta/2026-03-10", "/"}));
    // The marker cell tells the kinds of row apart: "1" for a group, "2" for a sub-group, and for
    // a record its position in the year line. The first row shown is the fifth record, 5 + 4 x 180
    // = 725, with a leading space.
    QCOMPARE(b.rangées[0].cellules[ColonneMarqueurRevenus], QByteArray("1"));
    QCOMPARE(b.rangées[1].cellules[ColonneMarqueurRevenus], QByteArray("2"));
    QCOMPARE(b.rangées[2].cellules[ColonneMarqueurRevenus], QByteArray(" 725"));
    QVERIFY(b.rangées[0].ombrée && !b.rangées[1].ombrée && b.rangées[2].ombrée);
    // A group keeps its row number counted from 1, while b.rangées is indexed from 0. Mixing the
    // two would point one row off.
    QCOMPARE(b.groupes[b.rangées[0].groupe].rangée, 1);
    // Group totals: the gains 20 + 30 + 0 - 10; the dividends are set (to
    // nothing); shares count at least 30 days.
    QCOMPARE(rangée(b.rangées[0]), "*Caisse||||||#40,00|#||#121,67 %");

    // Grouped by type: groups by type, sub-groups by account.
    OptionsBilanRevenus o = options();
    o.parType = true;
    const BilanRevenus t = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    noms.clear();
    for (const RangéeRevenus &r : t.rangées)
      if (r.genre != GenreRangéeRevenus::Fiche) noms << rangée(r);
    // Actions gather both accounts: 60 of gain on a cost of 400 is 15 %, and 15 x 365 / 30 =
    // 182,50 %. The fund loses 10 on 100, so -10 x 365 / 30 = -121,67 %.
    QCOMPARE(noms, (QStringList{"*Actions||||||#60,00|#||#182,50 %", "!Caisse", "!banque", "", "*Fonds communs (FCP)||||||#-10,00|#||#-121,67 %",
                                "!Caisse", ""}));
    // The sums table numbers the groups in the order the types first appear.
    QCOMPARE(versÉcran(t.groupes[0].nom), QString("Actions"));
    QCOMPARE(versÉcran(t.groupes[1].nom), QString("Fonds communs (FCP)"));
  }

  void periode_data() {
    QTest::addColumn<QByteArray>("début");
    QTest::addColumn<QByteArray>("fin");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("année entière") << QByteArray("2026-01-01") << QByteArray("2026-12-31")
                                   << QStringList{"2026-01-01", "2026-06-30", "2026-12-31"};
    QTest::newRow("bornes incluses") << QByteArray("2026-06-30") << QByteArray("2026-12-31")
                                     << QStringList{"2026-06-30", "2026-12-31"};
    QTest::newRow("début après la fin") << QByteArray("2026-12-31") << QByteArray("2026-01-01") << QStringList{};
    // Only the year of the bounds is replaced, giving 2026-07-01 to 2026-12-31; of the three
    // records just the last one falls inside.
    QTest::newRow("l'année de la période devient celle du bilan")
        << QByteArray("2019-07-01") << QByteArray("2019-12-31") << QStringList{"2026-12-31"};
  }
  void periode() {
    QFETCH(QByteArray, début);
    QFETCH(QByteArray, fin);
    const QByteArray l = ligne("2026", {Rev().d("2026-01-01").co("1").n("2"), Rev().d("2026-06-30").co("1").n("2"),
                                        Rev().d("2026-12-31").co("1").n("2")});
    OptionsBilanRevenus o = options();
    o.début = début;
    o.fin = fin;
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    QStringList dates;
    for (const RangéeRevenus &r : b.rangées)
      if (r.genre == GenreRangéeRevenus::Fiche) dates << versÉcran(r.cellules[1]);
    QTEST(dates, "dates");
    // The bounds returned are the ones really used, with the year corrected, and the title is
    // built from them rather than from the options passed in.
    QCOMPARE(b.début.left(4), QByteArray("2026"));
    QCOMPARE(b.titre, c(" Bilan des revenus encaissés ou prévisibles (du ") + b.début + " au " + b.fin + ")");
    // An empty period still gives a complete statement with its labels, not an error.
    if (dates.isEmpty()) QCOMPARE(b.étiquettes[3], QByteArray("Revenu total : 0"));
  }

  void bornePeriode_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QByteArray>("borne");
    QTest::addColumn<QByteArray>("résultat");
    // A valid date comes back padded to two digits for month and day, the form in which the
    // records' dates are written. An entry that is empty, impossible or of another year than the
    // bound gives the bound itself.
    QTest::newRow("valide") << QByteArray("2026-3-5") << QByteArray("2026-01-01") << QByteArray("2026-03-05");
    QTest::newRow("autre année") << QByteArray("2025-03-05") << QByteArray("2026-01-01") << QByteArray("2026-01-01");
    QTest::newRow("vide") << QByteArray() << QByteArray("2026-12-31") << QByteArray("2026-12-31");
    QTest::newRow("invalide") << QByteArray("2026-13-05") << QByteArray("2026-12-31") << QByteArray("2026-12-31");
    QTest::newRow("des tirets seuls") << QByteArray("--") << QByteArray("2026-12-31") << QByteArray("2026-12-31");
  }
  void bornePeriode() {
    QFETCH(QByteArray, saisie);
    QFETCH(QByteArray, borne);
    QTEST(BornePériodeRevenus(saisie, borne), "résultat");
  }

  void autreAnneeGardeMoisEtJours() {
    // The overload called below takes no date, so the current day has to be pinned for the result
    // to stay the same from year to year.
    fixerAujourdhui(QDate(2026, 6, 15));
    BlocsRevenus()[0] = ligne("2025", {Rev().d("2025-04-02").co("1").n("2"), Rev().d("2025-09-02").co("1").n("2")});
    état().PériodeBilanDébut = "2026-03-01";
    état().PériodeBilanFin = "2026-06-30";
    // Building for 2025 also writes to the shared state: the chosen year changes and the stored
    // period moves to 2025, keeping its months and days. The four rows hold only the April record,
    // as September lies after 2025-06-30.
    const BilanRevenus b = ConstruireBilanRevenus("2025");
    QCOMPARE(état().AnnéeChoisie, QByteArray("2025"));
    QCOMPARE(état().PériodeBilanDébut, QByteArray("2025-03-01"));
    QCOMPARE(état().PériodeBilanFin, QByteArray("2025-06-30"));
    QCOMPARE(b.rangées.size(), size_t(4));
    // Unset bounds are the current year's.
    état().PériodeBilanDébut.clear();
    état().PériodeBilanFin.clear();
    QCOMPARE(ConstruireBilanRevenus("2025").fin, QByteArray("2025-12-31"));
  }

  void serie() {
    // A certificate: two interest payments and a withdrawal of the same
    // investment and amounts gather into one series; one dated after today
    // is still to receive; another investment's record stays apart.
    const Rev base = Rev().t("4").ti("CPG").q("1000").co("1000");
    const QByteArray l =
        ligne("2026", {Rev(base).n("i365").m("40").j("365").d("2026-03-01"),
                       Rev(base).ti("Autre").n("i365").m("10").j("365").d("2026-03-02"),
                       Rev(base).n("i365").m("40").j("365").d("2026-09-01"),
                       Rev(base).n("1000").px("100").j("200").g("5").d("2026-10-01"),
                       Rev(base).n("i365").m("40").j("365").d("2026-06-15")});
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, options());
    // The payment dated 2026-06-15, the statement's own day, already counts as received; only
    // later ones are to receive. The group's 2,96 % equals (4,00 + 0,91 + 1,00) / 2: the CPG
    // series and the other investment weigh the same, each with a capital of 1000.
    QCOMPARE(rangées(b), (QStringList{"*Banque||||||#5,00|#130,00||#2,96 %",
                                      "!Certificats à taux fixe",
                                      "Autre|2026-03-02||Intérêts reçus|1000,00|||10,00||1,00 %|365",
                                      "CPG|2026-03-01||Intérêts reçus|1000,00|||40,00||4,00 %|365",
                                      "CPG|2026-06-15||Intérêts reçus|1000,00|||40,00||4,00 %|365",
                                      "CPG|2026-09-01||Int. à recevoir|1000,00|||40,00||4,00 %|365",
                                      "CPG|2026-10-01|1000,00|1000,00|1000,00|100,0000|5,00|||0,91 %|200",
                                      ""}));
    // Only the records within the period count.
    OptionsBilanRevenus o = options();
    // Leaves the two payments of 40 and the one of 10. The rate is the mean of the two series,
    // (4,00 + 1,00) / 2 = 2,50 %; a mean over the three records would give 3,00 %.
    o.fin = "2026-08-31";
    const BilanRevenus p = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    QCOMPARE(rangée(p.rangées[0]), "*Banque|||||||#90,00||#2,50 %");
  }

  void serieDe62() {
    QList<Rev> fiches;
    // The 62 records are identical, so nothing but the limit on a series can split them.
    for (int i = 0; i < 62; ++i) fiches << Rev().t("5").q("100").co("100").n("i30").m("1").j("30").d("2026-04-01");
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{ligne("2026", fiches)}, options());
    QCOMPARE(b.rangées.size(), size_t(3 + 62));
    QCOMPARE(b.intérêts, 62.0);
    // 61 records make one series, the 62nd another: each adds its capital.
    QCOMPARE(*b.groupes[0].Coût, 200.0);
  }

  void interetsDePlusDe370Jours() {
    // Interest paid at maturity over two years: shown as received, the
    // capital and the capital with interest in columns 2 and 3; its yield is
    // its yearly equivalent.
    const QByteArray l = ligne("2026", {Rev().t("4").ti("CPG").q("1000").co("1000").n("i730").m("210").j("730").mo("1")});
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, options());
    QCOMPARE(rangée(b.rangées[2]), "CPG|2026-03-10|1000,00|1210,00|1000,00|||210,00||10,00 %|730");
    QCOMPARE(b.étiquettes[5], QByteArray("Rendement annuel : 10,00 %"));
  }

  void parTitre() {
    const QByteArray l = ligne("2026", {Rev().cpt("A").ti("Zinc").q("10").co("100").n("150"),
                                        Rev().cpt("B").ti("Zinc").q("5").co("50").n("40"),
                                        Rev().cpt("B").t("1").ti("Fonds").q("2.5").co("10").n("20"),
                                        Rev().cpt("B").t("0").ti("Zinc").n("r").m("9"),
                                        Rev().cpt("B").t("4").ti("CPG").q("1").co("1").n("i1").m("1")});
    OptionsBilanRevenus o = options();
    o.parTitre = true;
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    // Accounts are merged by title: Zinc costs 100 + 50, brings 150 + 40 and counts 10 + 5 units.
    // The "r" income and the certificate add no row, and the 2.5 units of Fonds are shown as 2.
    // Only the gain label is filled, 40 + 10 = 50.
    QCOMPARE(rangées(b), (QStringList{"Fonds||10,00|20,00|2||10,00", "Zinc||150,00|190,00|15||40,00"}));
    QCOMPARE(étiquettes(b), (QStringList{"Gain en capital : 50,00", "", "", "", "", ""}));
    QVERIFY(b.note.isEmpty());
  }

  void note_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("centrée");
    QTest::newRow("dividendes") << Rev().co("100").n("100").m("5").texte()
                                << "Les dividendes réinvestis sont inclus dans le coût d'achat." << true;
    QTest::newRow("intérêts") << Rev().t("6").co("100").m("5").texte()
                              << "Le taux de rendement ne tient pas compte des «Autres revenus»." << true;
    // Two records follow each other in one year line. When both remarks apply they are merged into
    // a shorter wording, and the note is no longer centred.
    QTest::newRow("les deux")
        << Rev().co("100").n("100").m("5").texte() + Rev().t("6").co("100").m("5").texte()
        << "Les dividendes réinvestis sont dans le coût d'achat.  Le taux ne considère pas les «Autres revenus»."
        << false;
    QTest::newRow("ni l'un ni l'autre") << Rev().co("100").n("120").texte() << "" << true;
  }
  void note() {
    QFETCH(QByteArray, fiche);
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{"2026" + fiche}, options());
    QTEST(versÉcran(b.note), "note");
    QTEST(b.noteCentrée, "centrée");
  }

  void abrege() {
    const QByteArray l = ligne("2026", {Rev().cpt("B").co("100").n("120").j("365"), Rev().cpt("A").t("6").co("100").m("5").j("365")});
    OptionsBilanRevenus o = options();
    o.abrégé = true;
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    // Only the group rows remain, without sub-groups, records or spacers.
    QCOMPARE(rangées(b), (QStringList{"*A|||||||#5,00||#5,00 %", "*B||||||#20,00|#||#20,00 %"}));
    // The groups keep the positions of their records even though no record row is shown; deletion
    // from the abridged statement depends on it. B comes second on screen but holds the first
    // record of the line, hence 5.
    QCOMPARE(b.groupes[b.rangées[1].groupe].positions, std::vector<int>{5});
    // Character k of the mask, counted from 1, governs column k; column 0, the name, has no
    // character and stays visible. The abridged form then hides the record columns even where the
    // mask says 1, and the form by title keeps only columns 2, 3, 4 and 6.
    QCOMPARE(LargeursBilanRevenus("1111111111", true, false),
             (std::array<int, 12>{1720, 0, 0, 0, 0, 0, 1030, 1110, 0, 1010, 0, 0}));
    QCOMPARE(LargeursBilanRevenus("1111111111", false, true),
             (std::array<int, 12>{1720, 0, 1150, 1120, 980, 0, 1030, 0, 0, 0, 0, 0}));
    // The first and last characters are 0, so columns 1 and 10 close and the others keep their
    // width.
    QCOMPARE(LargeursBilanRevenus("0111111110", false, false),
             (std::array<int, 12>{1720, 0, 1150, 1120, 980, 900, 1030, 1110, 960, 1010, 0, 0}));
    paramètres().BilanAbrégé = -1;
    // Without arguments the function reads the settings and writes its result to the shared
    // LargeursColonnes.
    LargeursBilanRevenus();
    QCOMPARE(LargeursColonnes[2], 0);
    QCOMPARE(LargeursColonnes[6], 1030);
  }

  void plusDe25Comptes() {
    // Records keep the names of accounts since renamed: 30 names here.
    QList<Rev> fiches;
    // Added in descending order so that the rows below prove the sorting. Names run from 100 to
    // 129, all of three digits, which makes byte order the same as numeric order. A gain of 1 + i
    // on 100 over 365 days gives a rate of 1 + i %.
    for (int i = 29; i >= 0; --i) fiches << Rev().cpt("Compte " + QByteArray::number(100 + i)).co("100").j("365").n(QByteArray::number(101 + i).constData());
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{ligne("2026", fiches)}, options());
    QCOMPARE(b.rangées.size(), size_t(30 * 4));
    for (int i = 0; i < 30; ++i) {
      QCOMPARE(rangée(b.rangées[4 * i]), "*Compte " + QString::number(100 + i) + "||||||#" + QString::number(1 + i) + ",00|#||#" + QString::number(1 + i) + ",00 %");
      QCOMPARE(b.rangées[4 * i + 3].genre, GenreRangéeRevenus::Séparation);
    }
    // The sum of 1 to 30, so no account is dropped from the overall gain.
    QCOMPARE(b.gain, 465.0);
  }

  void anneeEntiereSansRangees() {
    const QByteArray l = ligne("2026", {Rev().co("100").n("120").d("2026-01-05"), Rev().co("100").n("130").d("2026-11-05")});
    OptionsBilanRevenus o = options();
    o.début = "2026-06-01";
    // Overrides the period: the January record lies before début yet still counts, 20 + 30 = 50.
    // Only the group sums are filled, which is why rangées stays empty.
    o.annéeEntière = true;
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, o);
    QVERIFY(b.rangées.empty());
    QCOMPARE(b.groupes.size(), size_t(1));
    QCOMPARE(*b.groupes[0].Gain, 50.0);
  }

  void listeAnnees_data() {
    QTest::addColumn<QByteArrayList>("lignes");
    QTest::addColumn<QByteArray>("choisie");
    QTest::addColumn<QByteArrayList>("années");
    QTest::addColumn<QByteArray>("montrée");
    // Only the first four characters of a line matter here; the "x" takes the place of the
    // records. With no year chosen, the current one is shown if it has a line.
    QTest::newRow("l'année courante") << QByteArrayList{"2024x", "2026x", "2027x"} << QByteArray()
                                      << QByteArrayList{"2024", "2026", "2027"} << QByteArray("2026");
    QTest::newRow("la dernière avant") << QByteArrayList{"2025x", "2024x", "2029x"} << QByteArray()
                                       << QByteArrayList{"2024", "2025", "2029"} << QByteArray("2024");
    QTest::newRow("l'année choisie") << QByteArrayList{"2024x", "2029x"} << QByteArray("2029")
                                     << QByteArrayList{"2024", "2029"} << QByteArray("2029");
    // A chosen year without a line is treated as no choice, falling back to the latest year that
    // is not after the current one.
    QTest::newRow("choisie absente") << QByteArrayList{"2024x", "2029x"} << QByteArray("2020")
                                     << QByteArrayList{"2024", "2029"} << QByteArray("2024");
    // Years later than the current one are listed but not picked by default, so nothing is shown
    // as chosen.
    QTest::newRow("toutes après") << QByteArrayList{"2029x"} << QByteArray() << QByteArrayList{"2029"} << QByteArray();
    // Every year line the file holds (26), not the first 17 only.
    QByteArrayList vingtSix, ans;
    for (int k = 0; k < 26; ++k) {
      vingtSix << QByteArray::number(2001 + k) + "x";
      ans << QByteArray::number(2001 + k);
    }
    QTest::newRow("vingt-six lignes") << vingtSix << QByteArray("2026") << ans << QByteArray("2026");
    QTest::newRow("vingt-six lignes, la courante") << vingtSix << QByteArray() << ans << QByteArray("2026");
    QTest::newRow("1980 et du texte ignorés") << QByteArrayList{"1980x", "abcd", ""} << QByteArray()
                                              << QByteArrayList{} << QByteArray();
  }
  void listeAnnees() {
    QFETCH(QByteArrayList, lignes);
    const std::vector<QByteArray> l(lignes.begin(), lignes.end());
    QFETCH(QByteArray, choisie);
    const AnnéesRevenus a = ListeAnnéesRevenus(l, choisie, 2026);
    QTEST(QByteArrayList(a.années), "années");
    QTEST(a.choisie, "montrée");
  }

  void choixEtQuestions() {
    const QByteArray l = ligne("2026", {Rev().ti("Alpha").co("100").n("120"), Rev().ti("Beta").co("100").n("120"),
                                        Rev().t("1").ti("Fonds").co("100").n("120"), Rev().cpt("Zoo").co("1").n("2")});
    const BilanRevenus b = ConstruireBilanRevenus(std::vector<QByteArray>{l}, options());
    // 1 Banque, 2 Actions, 3 Alpha, 4 Beta, 5 FCP, 6 Fonds, 7 spacer, 8 Zoo ...
    ChoixSuppressionRevenus s = ChoisirSuppressionRevenus(b, 3, false);
    // Row numbers start at 1 here. On a record the choice covers that row alone, and the question
    // quotes its title and date.
    QCOMPARE(versÉcran(QuestionSuppressionRevenus(s.optionRangées)),
             QString("Désirez-vous supprimer le titre\r\n« Alpha »\r\nvendu le 2026-03-10?"));
    QCOMPARE(s.début, 3);
    QCOMPARE(s.fin, 3);
    // Row 5 is a sub-group heading, yet the choice widens to the whole account, rows 1 to 6. The
    // headings in that range have no position of their own, so only the three records come out.
    s = ChoisirSuppressionRevenus(b, 5, false);
    QCOMPARE(versÉcran(s.optionRangées), QString("Supprimer le compte «Banque»."));
    QCOMPARE(s.début, 1);
    QCOMPARE(s.fin, 6);
    QCOMPARE(PositionsÀSupprimer(b, s.début, s.fin), (std::vector<int>{5, 185, 365}));
    QCOMPARE(versÉcran(QuestionSuppressionRevenus(s.optionAnnée)),
             QString("Désirez-vous supprimer TOUT le bilan des revenus de 2026?"));
    // Row 7 is the spacer between accounts and belongs to neither, so only the whole-year option
    // is left. The third argument changes the wording for a group: "les «Zoo»" instead of "le
    // compte «Banque»".
    s = ChoisirSuppressionRevenus(b, 7, true);
    QVERIFY(s.optionRangées.isEmpty());
    s = ChoisirSuppressionRevenus(b, 9, true);
    QCOMPARE(versÉcran(s.optionRangées), QString("Supprimer les «Zoo»."));
    QCOMPARE(s.fin, 10);  // the last row is the spacer
  }

  void suppressions_data() {
    QTest::addColumn<bool>("abrégé");
    QTest::addColumn<int>("rangée");
    QTest::addColumn<QStringList>("restants");
    QTest::newRow("une fiche") << false << 3 << QStringList{"Beta", "Fonds", "Zed", "Hors"};
    // "Hors" is in the same account as Alpha, Beta and Fonds but dated after the period, so it has
    // no row. Deleting the account must spare it: what is not shown is not removed.
    QTest::newRow("un groupe de sa sous-rangée") << false << 5 << QStringList{"Zed", "Hors"};
    // Row 1 is the whole of Banque here, since the abridged statement has no record rows; the
    // positions then come from the group.
    QTest::newRow("un groupe du bilan abrégé") << true << 1 << QStringList{"Zed", "Hors"};
    QTest::newRow("le second groupe du bilan abrégé") << true << 2 << QStringList{"Alpha", "Beta", "Fonds", "Hors"};
    QTest::newRow("le seul titre d'un groupe") << false << 10 << QStringList{"Alpha", "Beta", "Fonds", "Hors"};
  }
  void suppressions() {
    QFETCH(bool, abrégé);
    DossierTest dossier;
    paramètres().DossierDonnées = QFile::encodeName(dossier.chemin() + "/");
    état().NomFichier = "maison";
    fixerAujourdhui(QDate(2026, 6, 15));
    BlocsRevenus()[0] = ligne("2025", {Rev().d("2025-01-01").co("1").n("2")});
    BlocsRevenus()[1] = ligne("2026", {Rev().ti("Alpha").co("100").n("120"), Rev().ti("Beta").co("100").n("120"),
                                       Rev().t("1").ti("Fonds").co("100").n("120"),
                                       Rev().cpt("Zoo").ti("Zed").co("1").n("2"),
                                       Rev().ti("Hors").d("2026-11-01").co("1").n("2")});
    état().PériodeBilanDébut = "2026-01-01";
    état().PériodeBilanFin = "2026-10-31";
    // The setting holds -1 for yes and 0 for no.
    paramètres().BilanAbrégé = abrégé ? -1 : 0;
    const BilanRevenus b = ConstruireBilanRevenus("2026");
    QFETCH(int, rangée);
    const ChoixSuppressionRevenus s = ChoisirSuppressionRevenus(b, rangée, false);
    QVERIFY(!s.optionRangées.isEmpty());
    // The positions refer to the line as it was when b was built. After a deletion the following
    // records move up, so a new statement is needed before deleting again.
    QVERIFY(SupprimerFichesBilanRevenus(b.année, PositionsÀSupprimer(b, s.début, s.fin)));
    QByteArray lu;
    LireFichierCompressé(lu, dossier.chemin("maison.VEN"));
    const QList<QByteArray> lignes = lu.split('\n');
    // Two year lines, each ended by CR LF, plus the empty piece after the last LF. The carriage
    // return stays at the end of each piece and is allowed for in the comparisons.
    QCOMPARE(lignes.size(), 3);
    QCOMPARE(lignes[0], ligne("2025", {Rev().d("2025-01-01").co("1").n("2")}) + "\r");
    QStringList restants;
    // Walks the line record by record from position 5, just after the year; the title is the 30
    // characters found 31 after the start of a record.
    for (int p = 5; p < lignes[1].size(); p += LongueurFicheRevenu) restants << Trim(Mid(lignes[1], p + 31, 30));
    QTEST(restants, "restants");
    // The line in memory has to match the file exactly, since later statements are built from
    // memory.
    QCOMPARE(BlocsRevenus()[1] + "\r", lignes[1]);
    QVERIFY(Boites::vues().isEmpty());
  }

  void suppressionDeLAnneeMontree() {
    DossierTest dossier;
    paramètres().DossierDonnées = QFile::encodeName(dossier.chemin() + "/");
    état().NomFichier = "maison";
    fixerAujourdhui(QDate(2026, 6, 15));
    BlocsRevenus()[0] = ligne("2024", {Rev().d("2024-01-01").co("1").n("2")});
    BlocsRevenus()[1] = ligne("2025", {Rev().d("2025-01-01").co("1").n("2")});
    BlocsRevenus()[2] = ligne("2026", {Rev().co("1").n("2")});
    const BilanRevenus b = ConstruireBilanRevenus("2025");
    // The box may show another year meanwhile: the year shown goes.
    const ChoixSuppressionRevenus s = ChoisirSuppressionRevenus(b, 0, false);
    QCOMPARE(s.optionAnnée, QByteArray("Supprimer TOUT le bilan des revenus de 2025."));
    QVERIFY(s.optionRangées.isEmpty());
    QVERIFY(SupprimerAnnéeBilanRevenus(b.année));
    QByteArray lu;
    LireFichierCompressé(lu, dossier.chemin("maison.VEN"));
    QCOMPARE(lu, ligne("2024", {Rev().d("2024-01-01").co("1").n("2")}) + "\r\n" + ligne("2026", {Rev().co("1").n("2")}) + "\r\n");
    // Building the statement had set the chosen year to 2025. Once cleared, the default choice
    // applies and gives 2026, the pinned current year.
    état().AnnéeChoisie.clear();
    QCOMPARE(ListeAnnéesRevenus().années, (QList<QByteArray>{"2024", "2026"}));
    QCOMPARE(ListeAnnéesRevenus().choisie, QByteArray("2026"));
    // Every record of a year removed: the year leaves the file.
    const BilanRevenus d = ConstruireBilanRevenus("2026");
    // The range runs to the last row, spacer included, which adds no position.
    QVERIFY(SupprimerFichesBilanRevenus("2026", PositionsÀSupprimer(d, 1, int(d.rangées.size()))));
    LireFichierCompressé(lu, dossier.chemin("maison.VEN"));
    QCOMPARE(lu, ligne("2024", {Rev().d("2024-01-01").co("1").n("2")}) + "\r\n");
    // The chosen year is still 2026 but has lost its line, so the latest remaining year before it
    // is shown.
    QCOMPARE(ListeAnnéesRevenus().choisie, QByteArray("2024"));
  }

  void ecritureEchouee() {
    DossierTest dossier;
    paramètres().DossierDonnées = QFile::encodeName(dossier.chemin() + "/");
    état().NomFichier = "maison";
    BlocsRevenus()[0] = ligne("2025", {Rev().d("2025-01-01").co("1").n("2")});
    BlocsRevenus()[1] = ligne("2026", {Rev().co("1").n("2"), Rev().ti("Beta").co("1").n("2")});
    // A good file has to exist first, otherwise there would be nothing to show that a failed write
    // leaves the previous one intact.
    QVERIFY(EnregistrerVentes());
    QByteArray avant;
    LireFichierCompressé(avant, dossier.chemin("maison.VEN"));
    const LignesRevenus lignesAvant = BlocsRevenus();
    // Makes writing fail after 10 bytes, that is, once it has begun. Each failed deletion shows
    // one message box, so an answer is queued before each call.
    chemins_essai::échecAprèsOctets = 10;
    Boites::répondre(vbOK);
    QVERIFY(!SupprimerFichesBilanRevenus("2026", {5}));
    Boites::répondre(vbOK);
    QVERIFY(!SupprimerAnnéeBilanRevenus("2026"));
    // Lifted before the last deletion, so that its refusal comes from the missing year and not
    // from a failed write.
    chemins_essai::échecAprèsOctets = -1;
    QCOMPARE(Boites::vues().size(), 2);
    // Neither deletion may stay in memory when the file was not written; otherwise the next
    // successful save would carry it out after all.
    QVERIFY(BlocsRevenus() == lignesAvant);
    QByteArray après;
    LireFichierCompressé(après, dossier.chemin("maison.VEN"));
    QCOMPARE(après, avant);
    // A year with no line deletes nothing and writes nothing.
    QVERIFY(!SupprimerAnnéeBilanRevenus("2020"));
  }

  void masqueColonnes() {
    // With no column ticked, all ten are shown rather than none.
    std::array<bool, 10> aucune{};
    QCOMPARE(MasqueColonnesRevenus(aucune), QByteArray("1111111111"));
    aucune[0] = aucune[9] = true;
    QCOMPARE(MasqueColonnesRevenus(aucune), QByteArray("1000000001"));
    // The name column 0 is visible but is not the answer: the search starts after it and finds
    // column 5, the first one whose character is 1.
    QCOMPARE(PremièreColonneRevenus(LargeursBilanRevenus("0000111111", false, false)), 5);
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBilanRevenus)
#include "tst_bilanrevenus.moc"

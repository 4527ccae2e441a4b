/*
 * Checks the path from a market's configuration to stored weekly prices: building the address,
 * replacing month names, reading dates and prices between markers, and keeping one point a week.
 * Most reading tests build a configuration with Config, pass a page and the year 2008 to
 * LirePageHistorique, and compare the result flattened by Lues. Rows vary one thing at a time,
 * such as the date order, a missing marker or an unreadable price. The shipped configuration and
 * the permission rule go through the shared address table instead, which must be filled before
 * they are queried.
 */
#include "quotes/historiquecours.h"
#include "support/support.h"

#include "core/conventions.h"
#include "portfolio/placement.h"
#include "quotes/configcotes.h"
#include "platform/texte.h"

#include <QtTest>

// A marker as the configuration stores it.
static QByteArray Décaler(QByteArray t) {
  // The shift applies to each byte, and the cast brings the sum back to one character. The bar of
  // a field is added outside this function, since it must stay plain to split the field.
  for (char &c : t) c = static_cast<char>(c + DécalageMarqueurs);
  return t;
}
// The marker before the date is stored shifted, the one after it plain.
static const QByteArray Champ20 = Décaler("<D>") + "/</D>";
// Here it is the other way round: the column separator is plain and the marker ending the price is
// shifted.
static const QByteArray Champ21 = "|/" + Décaler("</P>");

// Each digit of the order names the part found at that place of the date, 1 for the year, 2 the
// month, 3 the day: "321" reads 15/03/07 as 15 March 2007. The last argument is the number of
// separators to pass between date and price.
static ConfigHistorique Config(const QByteArray &ordre = "321", const QByteArray &mois = {},
                               const QByteArray &colonnes = "2") {
  return ConfigHistoriqueDeChamps("http://h/?s=", mois, ordre, Champ20, Champ21, colonnes);
}
static QByteArray Lues(const LectureHistorique &l) {
  QByteArrayList r;
  // The price is trimmed, so blanks around it do not count in the comparisons.
  for (const CoursHistorique &c : l.cours) r << c.date + "=" + c.prix.trimmed();
  return r.join(' ');
}
// Month names "-JAN-" .. "-DEC-" become "/01/ " .. "/12/ ".
static QByteArray MoisFrançais() {
  static const char *noms[] = {"JAN", "FEV", "MAR", "AVR", "MAI", "JUN", "JUL", "AOU", "SEP", "OCT", "NOV", "DEC"};
  QByteArray m;
  // Names and replacements must share one width, here 5, because the field is cut into 24 equal
  // parts: 120 characters / 24. The hyphens and the final blank pad them to it.
  for (int k = 0; k < 12; ++k) m += "-" + QByteArray(noms[k]) + "-/" + QByteArray::number(k + 1).rightJustified(2, '0') + "/ ";
  return m;
}

class TestHistoriqueCours : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void adresse_data() {
    QTest::addColumn<QByteArray>("modèle");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QByteArray>("symbole");
    QTest::addColumn<QByteArray>("attendu");
    // Marks ending in 2 give the current year and those in "a1" the year three years before, with
    // two or four digits: 2008 and 2005, 08 and 05. The long marks contain the short ones, so
    // "aaa2" must be taken whole, or it would end as "aa08".
    QTest::newRow("chaque marque") << QByteArray("http://h/q?d=j1&m=m1&a=aaa2&b=aaa1&c=a2&e=a1&s=") << QDate(2008, 3, 5)
                                   << QByteArray("BN") << QByteArray("http://h/q?d=05&m=03&a=2008&b=2005&c=08&e=05&s=BN");
    QTest::newRow("chaque occurrence") << QByteArray("/j1/j1/a1a1/") << QDate(2011, 12, 31) << QByteArray("X")
                                       << QByteArray("/31/31/0808/X");
    // 2003 less three is 2000, whose two-digit form must keep both zeros.
    QTest::newRow("trois ans avant l'an 2003") << QByteArray("a1-aaa1-") << QDate(2003, 1, 9) << QByteArray()
                                                << QByteArray("00-2000-");
    // The symbol is encoded before it joins the address, otherwise its "&" would begin another
    // parameter and its "#" would cut the rest off.
    QTest::newRow("symbole encodé") << QByteArray("http://h/?s=") << QDate(2008, 3, 5) << QByteArray("A&B C/?#")
                                    << QByteArray("http://h/?s=A%26B%20C%2F%3F%23");
  }
  void adresse() {
    QFETCH(QByteArray, modèle);
    QFETCH(QDate, aujourdhui);
    QFETCH(QByteArray, symbole);
    QFETCH(QByteArray, attendu);
    QCOMPARE(AdresseHistorique(modèle, aujourdhui, symbole), attendu);
  }

  void remplacerMois_data() {
    QTest::addColumn<QByteArray>("mois");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("chaque mois") << MoisFrançais() << QByteArray("1-JAN-07 2-DEC-08 3-MAR-09")
                                 << QByteArray("1/01/ 07 2/12/ 08 3/03/ 09");
    QTest::newRow("chaque occurrence") << MoisFrançais() << QByteArray("-MAR-..........-MAR-")
                                       << QByteArray("/03/ ........../03/ ");
    // The search resumes twice the width after a replacement.
    QTest::newRow("reprise à deux largeurs") << QByteArray("AB12") + QByteArray(44, '#') << QByteArray("ABXABAB")
                                             << QByteArray("12XAB12");
    // 23 characters over 24 parts give a width of 0. Nothing may be replaced then, as an empty
    // name would be found at each position.
    QTest::newRow("largeur nulle") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVW") << QByteArray("ABCDEF")
                                   << QByteArray("ABCDEF");
    QTest::newRow("champ vide") << QByteArray() << QByteArray("JAN") << QByteArray("JAN");
  }
  void remplacerMois() {
    QFETCH(QByteArray, mois);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, attendu);
    // The page is changed in place. In "ABXABAB" the first AB becomes 12 and the search resumes at
    // position 4, beyond the AB at 3, so the next one found is at 5: "12XAB12".
    RemplacerMois(page, mois);
    QCOMPARE(page, attendu);
  }

  // Pages read with the configuration above (dates day/month/year, price in
  // the second column) unless the row says otherwise, in 2008.
  void lecture_data() {
    QTest::addColumn<QByteArray>("ordre");
    QTest::addColumn<QByteArray>("mois");
    QTest::addColumn<QByteArray>("colonnes");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<bool>("marqueur");
    const QByteArray j = "321", m = {}, c = "2";
    // Markers are found whatever their case. Two separators are passed after the date, the text up
    // to the end marker is "12,5", and its comma comes out as a point.
    QTest::newRow("jour, mois, année") << j << m << c << QByteArray("<d>15/03/07</d>|1|12,5</p>")
                                       << QByteArray("2007-03-15=12.5") << true;
    QTest::newRow("année, mois, jour") << QByteArray("123") << m << c << QByteArray("<D>2007/03/15</D>|x|8</P>")
                                       << QByteArray("2007-03-15=8") << true;
    QTest::newRow("mois, jour, année") << QByteArray("231") << m << c << QByteArray("<D>03/15/2007</D>|x|8</P>")
                                       << QByteArray("2007-03-15=8") << true;
    // Two-digit years take the century that suits the period: 99 is 1999 and 07 is 2007. 96 is
    // kept while 95 falls outside and is dropped, without stopping the reading.
    QTest::newRow("années à deux chiffres")
        << j << m << c
        << QByteArray("<D>1/2/07</D>|x|1</P><D>1/2/99</D>|x|2</P><D>1/2/95</D>|x|3</P><D>1/2/96</D>|x|4</P>")
        << QByteArray("2007-02-01=1 1999-02-01=2 1996-02-01=4") << true;
    QTest::newRow("années hors de la période")
        << j << m << c << QByteArray("<D>1/2/1995</D>|x|1</P><D>1/2/2009</D>|x|2</P><D>1/2/2008</D>|x|3</P>")
        << QByteArray("2008-02-01=3") << true;
    // A zero day or month drops that entry alone; the valid date after it is still read.
    QTest::newRow("mois ou jour nul") << j << m << c
                                      << QByteArray("<D>0/2/07</D>|x|1</P><D>1/0/07</D>|x|2</P><D>1/2/07</D>|x|3</P>")
                                      << QByteArray("2007-02-01=3") << true;
    // Replacing the month turns the date into "15/03/ 07", so a blank before a number must not
    // prevent its reading.
    QTest::newRow("noms des mois") << j << MoisFrançais() << c << QByteArray("<D>15-mar-07</D>|x|9.25</P>")
                                   << QByteArray("2007-03-15=9.25") << true;
    QTest::newRow("trois colonnes passées") << j << m << QByteArray("3")
                                            << QByteArray("<D>15/03/07</D>|1|2|33,75</P>")
                                            << QByteArray("2007-03-15=33.75") << true;
    // A count of 0 is treated as 1, so the price is sought after the first separator.
    QTest::newRow("au moins une colonne") << j << m << QByteArray("0") << QByteArray("<D>15/03/07</D>|4</P>")
                                          << QByteArray("2007-03-15=4") << true;
    QTest::newRow("prix nul ou vide passé") << j << m << c
                                            << QByteArray("<D>1/2/07</D>|x|0</P><D>2/2/07</D>|x|</P><D>3/2/07</D>|x|5</P>")
                                            << QByteArray("2007-02-03=5") << true;
    // Extra decimals are cut and not rounded, which would have given 1234.568.
    QTest::newRow("prix coupé à 9 caractères") << j << m << c << QByteArray("<D>1/2/07</D>|x|1234,56789</P>")
                                               << QByteArray("2007-02-01=1234.567") << true;
    // The flag tells a page with no date marker at all from one whose entries gave no price, as in
    // the rows further down that expect no quotes but true.
    QTest::newRow("sans marqueur de date") << j << m << c << QByteArray("<HTML>PAS DE COURS</HTML>") << QByteArray()
                                           << false;
    QTest::newRow("page vide") << j << m << c << QByteArray() << QByteArray() << false;
    // A date or price left open at the end of the page gives nothing, but the quotes read before
    // it are kept.
    QTest::newRow("date sans fin") << j << m << c << QByteArray("<D>1/2/07</D>|x|5</P><D>2/2/07") << QByteArray("2007-02-01=5")
                                   << true;
    QTest::newRow("prix sans fin") << j << m << c << QByteArray("<D>1/2/07</D>|x|5</P><D>2/2/07</D>|x|6")
                                   << QByteArray("2007-02-01=5") << true;
    QTest::newRow("séparateurs absents") << j << m << QByteArray("9") << QByteArray("<D>1/2/07</D><D>2/2/07</D>")
                                         << QByteArray() << true;
    // The count is far beyond the separators present. Passing them stops at the last one found,
    // here the third, and the price after it is read.
    QTest::newRow("colonnes sans fin") << j << m << QByteArray("2222222222222222222222222222222222222")
                                       << QByteArray("<D>15/03/07</D>|1|2|3</P>") << QByteArray("2007-03-15=3") << true;
    QTest::newRow("date démesurée") << j << m << c
                                    << QByteArray("<D>1/2/999999</D>|x|1</P><D>1/99999999999/07</D>|x|2</P>"
                                                  "<D>1/2/07</D>|x|3</P>")
                                    << QByteArray("2007-02-01=3") << true;
    // A price counts only if its whole text is one number that is not negative: a thousands
    // separator, a currency or a sign rejects it, while blanks around it are accepted. The literal
    // is split after \xA0 so that the digits do not extend the escape.
    QTest::newRow("prix qui ne se lit pas entier")
        << j << m << c
        << QByteArray("<D>1/2/07</D>|x|1,234.50</P><D>2/2/07</D>|x|-3,25</P><D>3/2/07</D>|x|12 EUR</P>"
                      "<D>4/2/07</D>|x|1\xA0" "234,5</P><D>5/2/07</D>|x| 7 </P>")
        << QByteArray("2007-02-05=7") << true;
    // Markers that touch or nest must neither yield a quote nor keep the reading from ending.
    QTest::newRow("marqueurs collés") << j << m << c << QByteArray("<D><D><D></D></D>|||</P></P>") << QByteArray()
                                      << true;
  }
  void lecture() {
    QFETCH(QByteArray, ordre);
    QFETCH(QByteArray, mois);
    QFETCH(QByteArray, colonnes);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, attendu);
    QFETCH(bool, marqueur);
    const ConfigHistorique config = Config(ordre, mois, colonnes);
    // Checked first, because an unusable configuration also gives an empty result and would let
    // the rows that expect nothing pass for the wrong reason.
    QVERIFY(config.utilisable);
    const LectureHistorique l = LirePageHistorique(page, config, 2008);
    QCOMPARE(Lues(l), attendu);
    QCOMPARE(l.marqueurTrouvé, marqueur);
  }

  // Pages at the answer's size bound are read in one pass, whatever their
  // markers make each search look for: a few seconds at most, even under the
  // sanitizers.
  void pageALaBorne_data() {
    QTest::addColumn<QByteArray>("motif");   // repeated up to 4 MiB
    QTest::addColumn<QByteArray>("queue");   // after it
    QTest::addColumn<int>("cours");
    QTest::addColumn<QByteArray>("dernier");
    // -1 stands for one quote per repetition, a number known only once the page is built.
    QTest::newRow("une date par ligne") << QByteArray("<D>15/03/07</D>|1|12,5</P>\r\n") << QByteArray() << -1
                                        << QByteArray("2007-03-15=12.5");
    // Each date has the same lone price ahead of it, yet one quote must come out: the price may
    // not be given again to the dates before it.
    QTest::newRow("dates sans prix, un prix au bout") << QByteArray("<D>15/03/07</D> ")
                                                      << QByteArray("|1|9</P>") << 1 << QByteArray("2007-03-15=9");
    // The 12-character pattern fits about 350,000 times in 4 MiB, so searching to the end of the
    // page again from each marker would be far too slow. The next two rows do the same for the
    // separator and the price end.
    QTest::newRow("dates sans fin de date") << QByteArray("<D>15/03/07 ") << QByteArray() << 0 << QByteArray();
    QTest::newRow("dates sans colonne") << QByteArray("<D>15/03/07</D>8</P>") << QByteArray() << 0 << QByteArray();
    QTest::newRow("dates sans fin de prix") << QByteArray("<D>15/03/07</D>|1|8 ") << QByteArray() << 0
                                            << QByteArray();
  }
  void pageALaBorne() {
    QFETCH(QByteArray, motif);
    QFETCH(QByteArray, queue);
    QByteArray page;
    page.reserve(Inet::TailleMaximale);
    while (page.size() + motif.size() + queue.size() <= Inet::TailleMaximale) page += motif;
    // The loop above left room for this tail, so the page does not exceed the limit.
    page += queue;
    // Read in one pass, a page at the limit takes a moment (the bench times
    // it); read again from each marker it would outlast the test's time limit.
    const ConfigHistorique config = Config("321", {}, "2");
    const LectureHistorique l = LirePageHistorique(page, config, 2008);
    QFETCH(int, cours);
    // The row that asks for this has no tail, so the division gives the exact number of
    // repetitions.
    if (cours < 0) cours = static_cast<int>(page.size() / motif.size());
    QCOMPARE(l.cours.size(), qsizetype(cours));
    QVERIFY(l.marqueurTrouvé);
    // last() needs a list that is not empty, hence the test before it.
    if (!l.cours.isEmpty()) QTEST(l.cours.last().date + "=" + l.cours.last().prix.trimmed(), "dernier");
  }

  // The shipped configuration's first market reads its own history pages
  // (several-character column markers).
  void configurationLivree() {
    // The file must be loaded before LireConfigHistorique, which is given only the market number
    // and takes its fields from the shared table.
    QVERIFY(LireAdressesInternet(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/internet.txt")) > 0);
    const ConfigHistorique c = LireConfigHistorique(1);
    QVERIFY(c.utilisable);
    // Dates are year first with hyphens, and the price is in the fourth cell after the date. The
    // other cells hold 1, 2 and 3, so a wrong column count would show in the result.
    const QByteArray page = "<table><tr><td class=\"date\">2007-03-15</td><td>1</td><td>2</td><td>3</td><td>12,5</td>"
                            "<tr><td class=\"date\">2007-03-22</td><td>1</td><td>2</td><td>3</td><td>13</td></table>";
    QCOMPARE(Lues(LirePageHistorique(page, c, 2008)), QByteArray("2007-03-15=12.5 2007-03-22=13"));
  }

  // Daily prices keep one point per week, the last price of the week.
  void unPointParSemaine() {
    QByteArray page;
    // 21 days from 1 January make three groups of seven, and each price is the day plus 10.5, so a
    // price tells which day it came from.
    for (int jour = 1; jour <= 21; ++jour)
      page += "<D>" + QByteArray::number(jour) + "/1/08</D>|x|" + QByteArray::number(10 + jour) + ",5</P>";
    const LectureHistorique l = LirePageHistorique(page, Config(), 2008);
    // The reader itself keeps each daily price; the reduction to weeks happens when AjouterCours
    // adds them to the line.
    QCOMPARE(l.cours.size(), 21);
    QByteArray ligne;
    // Quotes must be added in date order here: a later price of the same week replaces the earlier
    // one, so day 7 leaves 17.5 for the first week.
    for (CoursHistorique c : l.cours) QVERIFY(AjouterCours(ligne, c.date, c.prix, '.'));
    const QList<PointCours> points = LireLigneCours(ligne);
    QCOMPARE(points.size(), 3);
    QCOMPARE(points[0].semaine, SemaineDe(1, 1));
    QCOMPARE(points[0].prix, 17.5);  // 1 to 7 January
    // The third week runs from 15 to 21 January, and its last price is 10 + 21 + 0.5.
    QCOMPARE(points[2].prix, 31.5);
  }

  void messageCompte_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("aucune") << 0 << QByteArray("Nombre de cotes entr\xE9" "es : 0 sur 155");
    QTest::newRow("155") << 155 << QByteArray("Nombre de cotes entr\xE9" "es : 155 sur 155");
    // The count shown stops at 155 even when more points are given, so the message never reads
    // more than its own total.
    QTest::newRow("plafonné") << 700 << QByteArray("Nombre de cotes entr\xE9" "es : 155 sur 155");
  }
  void messageCompte() {
    QFETCH(int, points);
    QFETCH(QByteArray, attendu);
    QCOMPARE(MessageCotesEntrées(points), attendu);
  }

  void configuration_data() {
    QTest::addColumn<QByteArray>("ordre");
    QTest::addColumn<QByteArray>("champ20");
    QTest::addColumn<QByteArray>("champ21");
    QTest::addColumn<bool>("utilisable");
    QTest::newRow("complète") << QByteArray("321") << Champ20 << Champ21 << true;
    // From here each row spoils one thing in the complete configuration: the order needs three
    // digits from 1 to 3, the date field its bar, and the four markers some text, since an empty
    // marker would match anywhere.
    QTest::newRow("chiffre hors de 1 à 3") << QByteArray("320") << Champ20 << Champ21 << false;
    QTest::newRow("ordre trop court") << QByteArray("32") << Champ20 << Champ21 << false;
    QTest::newRow("dates sans barre") << QByteArray("321") << Décaler("<D>") << Champ21 << false;
    QTest::newRow("marqueur A vide") << QByteArray("321") << QByteArray("/</D>") << Champ21 << false;
    QTest::newRow("marqueur B vide") << QByteArray("321") << Décaler("<D>") + "/" << Champ21 << false;
    QTest::newRow("marqueur C vide") << QByteArray("321") << Champ20 << "/" + Décaler("</P>") << false;
    QTest::newRow("marqueur D vide") << QByteArray("321") << Champ20 << QByteArray("|/") << false;
  }
  void configuration() {
    QFETCH(QByteArray, ordre);
    QFETCH(QByteArray, champ20);
    QFETCH(QByteArray, champ21);
    QFETCH(bool, utilisable);
    // Address, months and column count are the same in each row, so the outcome depends on the
    // three fields under test alone.
    const ConfigHistorique c = ConfigHistoriqueDeChamps("http://h/", {}, ordre, champ20, champ21, "1");
    QCOMPARE(c.utilisable, utilisable);
    // An unusable configuration reads nothing.
    if (!utilisable) QVERIFY(LirePageHistorique("<D>1/2/07</D>|5</P>", c, 2008).cours.isEmpty());
  }

  // Field 22 against the symbol filter of field 3.
  void permission_data() {
    QTest::addColumn<QByteArray>("champ22");
    QTest::addColumn<QByteArray>("filtre");
    QTest::addColumn<QByteArray>("symbole");
    QTest::addColumn<bool>("permis");
    // Field 22 holds two switches: the first digit permits symbols that fail the filter, the
    // second those that pass it. "11" therefore permits both kinds, and "10" with filter "0X"
    // refuses XYZ but permits YZ.
    QTest::newRow("11, passe le filtre") << QByteArray("11") << QByteArray("9.TO") << QByteArray("abc.to") << true;
    QTest::newRow("11, échoue") << QByteArray("11") << QByteArray("9.TO") << QByteArray("ABC") << true;
    QTest::newRow("01, passe") << QByteArray("01") << QByteArray("9.TO") << QByteArray("ABC.TO") << true;
    QTest::newRow("01, échoue") << QByteArray("01") << QByteArray("9.TO") << QByteArray("ABC") << false;
    QTest::newRow("10, passe") << QByteArray("10") << QByteArray("0X") << QByteArray("XYZ") << false;
    QTest::newRow("10, échoue") << QByteArray("10") << QByteArray("0X") << QByteArray("YZ") << true;
    // Without a filter a symbol counts as failing it, so "10" permits it and the second switch
    // alone does not.
    QTest::newRow("10, sans filtre") << QByteArray("10") << QByteArray() << QByteArray("YZ") << true;
    QTest::newRow("01, sans filtre") << QByteArray("1") << QByteArray() << QByteArray("YZ") << false;
    // An empty field permits nothing, while a lone "1" acts as the second switch: A.B passes the
    // filter "4." because it contains a point.
    QTest::newRow("champ vide") << QByteArray() << QByteArray("4.") << QByteArray("A.B") << false;
    QTest::newRow("contient") << QByteArray("1") << QByteArray("4.") << QByteArray("A.B") << true;
  }
  void permission() {
    QFETCH(QByteArray, champ22);
    QFETCH(QByteArray, filtre);
    QFETCH(QByteArray, symbole);
    QFETCH(bool, permis);
    // The table is indexed by field, then market. The cells are written directly, with no file to
    // load, and market 5 only has to match the one asked for below.
    AdressesInternet()[22][5] = champ22;
    AdressesInternet()[3][5] = filtre;
    QCOMPARE(HistoriqueAutorisé(5, symbole), permis);
  }
};

QTEST_GUILESS_MAIN(TestHistoriqueCours)
#include "tst_historiquecours.moc"

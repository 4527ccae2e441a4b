/*
 * Exercises the purchase history against in-memory data, from filling its grid to printing it.
 * Records are built from strings split by "|" and joined into blocks, one block per year, and a
 * purchase is then named by its block and its 1-based position there. Filling turns a block into
 * sorted text rows; correction and deletion change the stored bytes, which the tests read back at
 * fixed offsets. The printing test feeds its own rows to the printer in capture mode and inspects
 * the texts and lines it kept. Settings and the current date are shared state, set again before
 * each test.
 */
#include <QApplication>
#include <QtTest>

#include "core/calcul.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/journalachats.h"
#include "support/fichesachat.h"
#include "support/support.h"

namespace {

// Goes through QString because the records hold single-byte text: a plain accented literal would
// put its UTF-8 bytes in the title field, where widths are counted in bytes.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Records follow each other with no separator, 100 bytes each, so their 1-based positions are 1,
// 101, 201 and so on. An empty list gives an empty block.
QByteArray bloc(const QList<QByteArray> &fiches) {
  QByteArray b;
  for (const QByteArray &f : fiches)
    b += ficheAchat(f);
  return b;
}
// Columns 0 and 1 of each row, joined by "|".
QStringList deuxColonnes(const QList<RangéeAchat> &r) {
  // Which of the two is the date depends on the sort: the date comes first when sorting by date,
  // the title when sorting by title. Expected lists must follow that swap.
  QStringList l;
  for (const RangéeAchat &x : r)
    l << versÉcran(x[0] + '|' + x[1]);
  return l;
}
// A year block holding one purchase of that year.
QByteArray blocDe(int année) {
  // For 2003 this gives the date 2003-05-01 and the title "Titre 2003". The fixed day matters
  // where a test appends a purchase with an earlier date to such a block.
  return ficheAchat(QByteArray::number(année) + "-05-01|Titre " +
               QByteArray::number(année));
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slots ending in _data, which
// supply the rows for the slot of the same name without that ending.
class TestJournalAchats : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this before each test function and again before each data row, so no row sees
  // settings left by another. The expected texts depend on the comma for decimals and the blank
  // for thousands.
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    fixerAujourdhui(QDate(2026, 3, 15));
  }

  // --- Filling and its sort keys ---------------------------------------------

  void ordre_data() {
    // The expected list holds the rows as deuxColonnes joins them, so it checks the order of the
    // rows and the order of the two columns at once.
    QTest::addColumn<QList<QByteArray>>("fiches");
    QTest::addColumn<bool>("parTitre");
    QTest::addColumn<QStringList>("attendu");
    const QList<QByteArray> mêmeJour{"2005-03-12|Zeta", "2005-03-12|Alpha",
                                     "2005-01-05|Moyen"};
    // Zeta stands before Alpha in the file, so the expected order can only come from the title
    // acting as second key within 2005-03-12.
    QTest::newRow("date: one day by the first five letters")
        << mêmeJour << false
        << QStringList{"2005-01-05|Moyen", "2005-03-12|Alpha",
                       "2005-03-12|Zeta"};
    QTest::newRow("title: same rows alphabetical")
        << mêmeJour << true
        << QStringList{"Alpha|2005-03-12", "Moyen|2005-01-05",
                       "Zeta|2005-03-12"};
    const QList<QByteArray> mêmeTitre{"2005-11-02|Bell", "2005-03-04|Bell",
                                      "2005-12-01|Acme"};
    // The November purchase of Bell comes first in the file and must end up after the one of
    // March; Acme leads despite its December date.
    QTest::newRow("title: one title by month and day")
        << mêmeTitre << true
        << QStringList{"Acme|2005-12-01", "Bell|2005-03-04", "Bell|2005-11-02"};
    // Only the first five letters count: the rest keeps the file's order.
    QTest::newRow("date: beyond five letters in file order")
        << QList<QByteArray>{"2005-03-12|AlphaZ", "2005-03-12|AlphaA"} << false
        << QStringList{"2005-03-12|AlphaZ", "2005-03-12|AlphaA"};
    // Short titles keep their whole date and their whole title.
    QTest::newRow("date: titles shorter than five")
        << QList<QByteArray>{"2005-03-12|ABC", "2005-03-12|AB", "2005-03-11|Z"}
        << false
        << QStringList{"2005-03-11|Z", "2005-03-12|AB", "2005-03-12|ABC"};
    // AB must come before ABC although its date is later: the shorter title sorts first, and the
    // date must not leak into the title comparison.
    QTest::newRow("title: titles shorter than five")
        << QList<QByteArray>{"2005-03-12|ABC", "2005-04-01|AB", "2005-01-01|A"}
        << true
        << QStringList{"A|2005-01-01", "AB|2005-04-01", "ABC|2005-03-12"};
    // Upper case byte by byte: "alpha" before "Beta", "É" after "Z".
    QTest::newRow("title: case and accents")
        << QList<QByteArray>{"2005-01-01|Beta", "2005-01-02|alpha",
                             cp("2005-01-03|Écu"), "2005-01-04|zinc"}
        << true
        << QStringList{"alpha|2005-01-02", "Beta|2005-01-01", "zinc|2005-01-04",
                       "Écu|2005-01-03"};
  }
  void ordre() {
    QFETCH(QList<QByteArray>, fiches);
    QFETCH(bool, parTitre);
    QFETCH(QStringList, attendu);
    // The block is made of the records in file order; sorting happens inside
    // RemplirHistoriqueAchats and affects only the returned rows.
    const QList<RangéeAchat> r =
        RemplirHistoriqueAchats(bloc(fiches), parTitre);
    QCOMPARE(deuxColonnes(r), attendu);
    // Column 8 gives each row back its record.
    const QByteArray b = bloc(fiches);
    // After sorting, a row's index no longer tells where its record lies, so column 8 is the only
    // link back. For the second record it holds 101, a multiple of 100 plus 1, and the title is
    // read from positions 111 to 140.
    for (const RangéeAchat &x : r) {
      const int p = x[8].toInt();
      QCOMPARE((p - 1) % LongueurFicheAchat, 0);
      QCOMPARE(versÉcran(Trim(Mid(b, p + 10, 30))),
               versÉcran(parTitre ? x[0] : x[1]));
    }
  }

  // A block cut inside its last record (a damaged file) shows that record
  // blank-padded.
  void derniereFicheCourte() {
    // One full record of 100 bytes is followed by 15 bytes, a date and "Court". The second record
    // therefore starts at position 101 and has no bytes for its type or numbers.
    const QByteArray b = ficheAchat("2005-03-12|Zeta|0|10") + "2005-02-01Court";
    const QList<RangéeAchat> r = RemplirHistoriqueAchats(b, false);
    QCOMPARE(deuxColonnes(r), (QStringList{"2005-02-01|Court", "2005-03-12|Zeta"}));
    // February sorts before March, so the cut record becomes row 0 while keeping its file
    // position, 101.
    QCOMPARE(r[0][8], QByteArray("101"));
    QCOMPARE(r[0][2], QByteArray());
  }

  // The fields of a record string are date, title, type, amount, quantity, price, maturity and
  // rate; trailing ones may be left out. Amounts show two decimals, quantities and prices four,
  // rates three. A four-digit 1234.5 gets no thousands blank, whereas 10000 does.
  void colonnes_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QStringList>("attendu"); // columns 2 to 7
    QTest::newRow("share tranche")
        << QByteArray("2005-03-12|Acme|0|1234.5|100|12.345")
        << QStringList{"1234,50", "100,0000", "12,3450", "", "", "A"};
    // The type is stored as one character counted from "0": ":" is ten places after it, which
    // gives type 10 and the letter ten places after A, K.
    QTest::newRow("bond with maturity and rate")
        << QByteArray("2005-01-01|X|:|10 000|10000|98.5|2010-06-30|4.25")
        << QStringList{"10 000,00",  "10 000,0000", "98,5000",
                       "2010-06-30", "4,250",       "K"};
    // The decimals are cut, not rounded: 123456789.5 shows as 123 456 789 and the quantity
    // 123456.789 as 123 456.
    QTest::newRow("numbers beyond their limits lose their decimals")
        << QByteArray(
               "2005-01-01|Gros|2|123456789.5|123456.789|12345.5||12345.5")
        << QStringList{"123 456 789", "123 456", "12 345", "", "12 345", "C"};
    // The blank before 5.125 in the stored rate does not disturb reading it.
    QTest::newRow("numbers just within their limits")
        << QByteArray("2005-01-01|Juste|1|1234567.89|12345.6789|999.5|| 5.125")
        << QStringList{
               "1 234 567,89", "12 345,6789", "999,5000", "", "5,125", "B"};
    // "H" is 24 places after "0", hence type 24 and the letter Y. The fields left out of the
    // string give empty cells, not zeros.
    QTest::newRow("cash letter Y, last letter [")
        << QByteArray("2005-01-01|Encaisse|H")
        << QStringList{"", "", "", "", "", "Y"};
    // Counting on from A, type 26 lands on the character just after Z, which is "[". Type 27,
    // written "K", gets an empty cell.
    QTest::newRow("type 26 is [")
        << QByteArray("2005-01-01|T|J") << QStringList{"", "", "", "", "", "["};
    QTest::newRow("type beyond [ and blank type have no letter")
        << QByteArray("2005-01-01|T|K") << QStringList{"", "", "", "", "", ""};
  }
  void colonnes() {
    QFETCH(QByteArray, fiche);
    QFETCH(QStringList, attendu);
    const QList<RangéeAchat> r = RemplirHistoriqueAchats(ficheAchat(fiche), false);
    QCOMPARE(r.size(), 1);
    QStringList l;
    // Columns 0, 1 and 8 are left out here: the first two are covered by the ordering test, the
    // last is checked on its own below.
    for (int c = 2; c <= 7; ++c)
      l << versÉcran(r[0][static_cast<size_t>(c)]);
    QCOMPARE(l, attendu);
    QCOMPARE(r[0][8], QByteArray("1"));
  }

  // The name is looked up from the letter shown in column 7, not from the stored type character.
  // Letters without a type give an empty name, D among them although it lies between used letters.
  void nomsTypes_data() {
    QTest::addColumn<QByteArray>("lettre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("A shares") << QByteArray("A") << QStringLiteral("Actions");
    QTest::newRow("C money market")
        << QByteArray("C") << QStringLiteral("Fonds du marché monétaire");
    QTest::newRow("K bonds")
        << QByteArray("K") << QStringLiteral("Obligations négociables");
    QTest::newRow("R treasury bills")
        << QByteArray("R") << QStringLiteral("Bons du Trésor");
    QTest::newRow("Y cash") << QByteArray("Y") << QStringLiteral("Encaisse");
    QTest::newRow("D names no type") << QByteArray("D") << QString();
    QTest::newRow("[ is no letter") << QByteArray("[") << QString();
    QTest::newRow("blank") << QByteArray() << QString();
  }
  void nomsTypes() {
    QFETCH(QByteArray, lettre);
    QFETCH(QString, nom);
    // An expected QString() also matches an empty, non-null result, since Qt compares the two as
    // equal.
    QCOMPARE(versÉcran(NomTypeLettre(lettre)), nom);
  }

  void annees_data() {
    QTest::addColumn<QList<int>>(
        "blocs"); // the years of blocks 0, 1, ... (0: empty block)
    QTest::addColumn<QByteArray>("choisie");
    QTest::addColumn<QStringList>("années");
    QTest::addColumn<QByteArray>("proposée");
    // The test still puts 1980 in block 20 and 2001 in block 22 for this row, so the empty list
    // shows that both are passed over.
    QTest::newRow("no block")
        << QList<int>{} << QByteArray() << QStringList{} << QByteArray();
    // 2027 is listed but not proposed, because the choice stops at the current year, 2026. The
    // list comes out ascending whatever the order of the blocks, and the empty block adds nothing.
    QTest::newRow("latest not after this year")
        << QList<int>{2024, 2027, 2019, 0, 2026} << QByteArray()
        << QStringList{"2019", "2024", "2026", "2027"} << QByteArray("2026");
    QTest::newRow("chosen year when listed")
        << QList<int>{2019, 2024} << QByteArray("2019")
        << QStringList{"2019", "2024"} << QByteArray("2019");
    // A chosen year that has no block is dropped, and the proposal falls back to the latest listed
    // year that is not in the future, 2024.
    QTest::newRow("chosen year not listed")
        << QList<int>{2019, 2024} << QByteArray("2020")
        << QStringList{"2019", "2024"} << QByteArray("2024");
    // With nothing at or before 2026, the earliest listed year is proposed, so the proposal is
    // empty only when the list is.
    QTest::newRow("every year after this one")
        << QList<int>{2028, 2027} << QByteArray() << QStringList{"2027", "2028"}
        << QByteArray("2027");
  }
  void annees() {
    QFETCH(QList<int>, blocs);
    QFETCH(QByteArray, choisie);
    QFETCH(QStringList, années);
    QFETCH(QByteArray, proposée);
    BlocsAchatsTable b;
    for (int i = 0; i < blocs.size(); ++i)
      b[static_cast<size_t>(i)] = blocs[i] ? blocDe(blocs[i]) : QByteArray();
    // A year before 1981 and blocks beyond the file's 21 are not offered.
    b[20] = blocDe(1980);
    b[22] = blocDe(2001);
    // The current year is passed as an argument, so this result does not rest on the date fixed in
    // init.
    const AnnéesAchats a = ListeAnnéesAchats(b, choisie, 2026);
    QStringList l;
    for (const QByteArray &x : a.années)
      l << QString::fromLatin1(x);
    QCOMPARE(l, années);
    QCOMPARE(a.proposée, proposée);
  }

  // --- Correction ------------------------------------------------------------

  // Each box lands at its positions: numbers in the stored form, cut.
  void correctionChamps() {
    BlocsAchatsTable b;
    // The record to correct is the second one, at position 101. The first serves as a witness that
    // writing stays within the bounds of one record.
    b[0] = bloc({"2005-03-12|Acme|0|100|10|10",
                 "2005-06-01|Bell|4|500|500||2007-06-01|3.5"});
    // The boxes come in the order title, date, amount, quantity, price, maturity, rate, and use
    // the screen form with a decimal comma.
    const SaisieAchat s{"Nouveau titre", "2005-4-2",   "1 234 567,891",
                        "12 345,6789",   "1 234,5678", "2009-12-31",
                        "12 345,678"};
    const RésultatCorrection r = CorrigerAchat(b, 0, 101, s, 2026);
    QVERIFY2(r.accepté, qPrintable(r.message));
    // The new date stays in 2005, so the record is rewritten where it lies and the block keeps its
    // 200 bytes.
    QVERIFY(!r.déplacé);
    QCOMPARE(b[0].size(), 200);
    // From here offsets count from 0 inside the record: date 0, title 10, type 40, amount 41,
    // quantity 57, price 73, maturity 82, rate 92, and one last byte at 99. These widths add up to
    // 100.
    const QByteArray f = b[0].mid(100);
    QCOMPARE(f.mid(0, 10), QByteArray("2005-04-02"));
    QCOMPARE(f.mid(10, 30), LSet("Nouveau titre", 30));
    // No box holds the type, so a correction must carry it over from the old record.
    QCOMPARE(f.mid(40, 1), QByteArray("4"));
    // The decimal comma becomes a point while the thousands blanks stay. The 13 characters are
    // then padded to the field's 16.
    QCOMPARE(f.mid(41, 16), QByteArray("1 234 567.891   "));
    QCOMPARE(f.mid(57, 16), QByteArray("12 345.6789     "));
    // The price field has 9 characters, so the 10 of "1 234.5678" lose their last digit. The rate
    // is cut the same way to 7, leaving "12 345." with a bare point.
    QCOMPARE(f.mid(73, 9), QByteArray("1 234.567"));
    QCOMPARE(f.mid(82, 10), QByteArray("2009-12-31"));
    QCOMPARE(f.mid(92, 7), QByteArray("12 345."));
    QCOMPARE(f.mid(99, 1), QByteArray(" "));
    QCOMPARE(b[0].left(100), ficheAchat("2005-03-12|Acme|0|100|10|10"));
  }

  // The boxes of a row carry every decimal, even those the grid drops.
  void correctionGardeLesDecimales() {
    BlocsAchatsTable b;
    b[0] = bloc({"2005-01-01|Fonds|2|1500000|150000.25|1"});
    // The grid drops the decimals of so large a quantity. Boxes filled from the grid text would
    // store 150 000 and lose the .25 on a save that changed nothing.
    QCOMPARE(RemplirHistoriqueAchats(b[0], false)[0][3], QByteArray("150 000"));
    const SaisieAchat s = SaisieDeFiche(b[0], 1);
    QCOMPARE(s.quantité, QByteArray("150 000,2500"));
    QVERIFY(CorrigerAchat(b, 0, 1, s, 2026).accepté);
    // Reading the 16 bytes of the quantity back as a number proves the round trip from record to
    // boxes to record.
    QCOMPARE(LireNombre(b[0].mid(57, 16)), 150000.25);
  }

  // The second column is a number n of further years: blocks 1 to n get the years 2001 to 2000 +
  // n. With 2000 in block 0, n = 20 makes exactly 21 years.
  void correctionRefusee_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>(
        "annéesPleines"); // blocks of other years already kept
    QTest::addColumn<QString>("message");
    QTest::newRow("future year")
        << QByteArray("2027-01-02") << 0
        << QStringLiteral("La date d'achat ne peut pas dépasser l'année 2026.");
    QTest::newRow("before 1981")
        << QByteArray("1980-12-31") << 0
        << QStringLiteral("L'historique des achats ne garde pas les achats "
                          "faits avant 1981.");
    QTest::newRow("unreadable date")
        << QByteArray("2005-13-01") << 0
        << QStringLiteral("La date d'achat « 2005-13-01 » n'est pas valide.");
    QTest::newRow("older than every year of a full journal")
        << QByteArray("1990-01-01") << 20
        << QStringLiteral("L'historique des achats garde au plus 21 années : "
                          "l'achat ne peut pas passer à l'année 1990.");
    // The years kept run from 2000 to 2020, so 2026 would be a 22nd. It is within the allowed
    // range, and only the count refuses it.
    QTest::newRow("new year in a full journal")
        << QByteArray("2026-01-01") << 20
        << QStringLiteral("L'historique des achats garde au plus 21 années : "
                          "l'achat ne peut pas passer à l'année 2026.");
    // Here blocks 0 to 25 hold the years 2000 to 2025. The answer must be the same message as for
    // a journal with 21 years.
    QTest::newRow("no free block")
        << QByteArray("2026-01-01") << 25
        << QStringLiteral("L'historique des achats garde au plus 21 années : "
                          "l'achat ne peut pas passer à l'année 2026.");
  }
  void correctionRefusee() {
    QFETCH(QByteArray, date);
    QFETCH(int, annéesPleines);
    QFETCH(QString, message);
    BlocsAchatsTable b;
    // Two purchases share the year 2000, so moving one away would not free its year. A single one
    // would be accepted, as correctionAnneeUniquePleine shows.
    b[0] = bloc({"2000-03-12|Acme", "2000-05-01|Bell"});
    for (int i = 1; i <= annéesPleines; ++i)
      b[static_cast<size_t>(i)] = blocDe(2000 + i);
    const BlocsAchatsTable avant = b;
    // The boxes are filled from the record itself and only the date is replaced, so a refusal can
    // come from nothing but the date.
    SaisieAchat s = SaisieDeFiche(b[0], 1);
    s.date = date;
    const RésultatCorrection r = CorrigerAchat(b, 0, 1, s, 2026);
    QVERIFY(!r.accepté);
    QCOMPARE(r.message, message);
    // A refusal must leave the whole table as it was, including the source block, so checks have
    // to come before the first write.
    QVERIFY(b == avant);
  }

  // A year change moves the purchase to its year's block, made when missing;
  // the source block closes up.
  void correctionDeplace_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("annéesPleines");
    QTest::newRow("into a new year") << QByteArray("2001-02-03") << 0;
    QTest::newRow("into an existing year") << QByteArray("2001-02-03") << 1;
    // The journal already holds 21 years, but 2003 is one of them, so the move needs no new block
    // and is accepted.
    QTest::newRow("full journal, existing year")
        << QByteArray("2003-02-03") << 20;
  }
  void correctionDeplace() {
    QFETCH(QByteArray, date);
    QFETCH(int, annéesPleines);
    BlocsAchatsTable b;
    b[0] = bloc({"2000-03-12|Acme", "2000-05-01|Bell"});
    for (int i = 1; i <= annéesPleines; ++i)
      b[static_cast<size_t>(i)] = blocDe(2000 + i);
    SaisieAchat s = SaisieDeFiche(b[0], 1);
    s.date = date;
    const RésultatCorrection r = CorrigerAchat(b, 0, 1, s, 2026);
    QVERIFY2(r.accepté, qPrintable(r.message));
    QVERIFY(r.déplacé);
    // The 100 bytes of Acme are taken out, and Bell moves up to position 1.
    QCOMPARE(b[0], ficheAchat("2000-05-01|Bell"));
    // The target is looked up by the year's four characters. It cannot be block 0, which still
    // holds the year 2000 through Bell.
    const int cible = BlocAchatsDeLAnnée(b, date.left(4));
    QVERIFY(cible > 0);
    // The purchase goes to the end of the target block, even when its date is earlier: 2001-02-03
    // lands after 2001-05-01. Blocks need no date order, since filling sorts the rows.
    QVERIFY(b[static_cast<size_t>(cible)].endsWith(ficheAchat(date + "|Acme")));
  }

  // Moving the only purchase of a full journal's year into a new year keeps
  // 21 years: accepted.
  void correctionAnneeUniquePleine() {
    BlocsAchatsTable b;
    b[0] = bloc({"2000-03-12|Acme"});
    for (int i = 1; i <= 20; ++i)
      b[static_cast<size_t>(i)] = blocDe(2000 + i);
    SaisieAchat s = SaisieDeFiche(b[0], 1);
    // 1995 is a new year, yet the move empties 2000, so the count goes from 21 to 20 and back to
    // 21. The limit has to be judged on the result of the move.
    s.date = "1995-01-01";
    QVERIFY(CorrigerAchat(b, 0, 1, s, 2026).accepté);
    QCOMPARE(CompacterAchats(b), 21);
    QCOMPARE(b[0].left(4), QByteArray("1995"));
  }

  void marquer_data() {
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<QByteArray>("attendu");
    // The literal is split in two because a hexadecimal escape takes in all hex digits that
    // follow: "\x9EAc" would read A and c as part of the number.
    QTest::newRow("plain") << QByteArray("Acme")
                           << QByteArray("\x9E"
                                         "Acme");
    QTest::newRow("already marked") << QByteArray("\x9E"
                                                  "Acme")
                                    << QByteArray("\x9E"
                                                  "Acme");
    // A title that begins with byte 0x80 is left alone too: it gets no 0x9E in front.
    QTest::newRow("starts with 128") << QByteArray("\x80"
                                                   "Acme")
                                     << QByteArray("\x80"
                                                   "Acme");
  }
  void marquer() {
    QFETCH(QByteArray, titre);
    QFETCH(QByteArray, attendu);
    QCOMPARE(MarquerTitre(titre), attendu);
    // Marking twice must equal marking once, or repeated marking would push the title along its
    // 30-character field.
    QCOMPARE(MarquerTitre(MarquerTitre(titre)), attendu);
  }

  // --- Deletion --------------------------------------------------------------

  void suppression() {
    // The three records start at 1, 101 and 201. Once B is removed the block has 200 bytes, so 201
    // lies past its end, and 50 is refused because no record starts there.
    QByteArray b = bloc({"2005-01-01|A", "2005-02-01|B", "2005-03-01|C"});
    QVERIFY(SupprimerAchat(b, 101));
    QCOMPARE(b, bloc({"2005-01-01|A", "2005-03-01|C"}));
    QVERIFY(!SupprimerAchat(b, 201));
    QVERIFY(!SupprimerAchat(b, 50));
    // Both calls use position 1: after A is removed, C has moved up into its place.
    QVERIFY(SupprimerAchat(b, 1));
    QVERIFY(SupprimerAchat(b, 1));
    QVERIFY(b.isEmpty());
  }

  // The question is derived from the caption text alone, so the caption functions and
  // QuestionSuppressionAchats must change together.
  void questions_data() {
    QTest::addColumn<QString>("légende");
    QTest::addColumn<QString>("question");
    QTest::newRow("year")
        << LégendeSuppressionAnnée("2005")
        << QStringLiteral(
               "Désirez-vous supprimer TOUS les titres de l'année 2005?");
    QTest::newRow("one title")
        << LégendeSuppressionTitre("Acme", "2005-03-12")
        << QStringLiteral("Désirez-vous supprimer le titre\r\n« Acme "
                          "»\r\nacheté le 2005-03-12?");
  }
  void questions() {
    QFETCH(QString, légende);
    QFETCH(QString, question);
    QCOMPARE(QuestionSuppressionAchats(légende), question);
  }

  // --- Print range and printout ----------------------------------------------

  void bornes_data() {
    // The default bound in this test is 2005-01-05. A valid date is returned with two-digit month
    // and day; input that is empty, invalid or of a year other than 2005 gives the default.
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("normalised")
        << QByteArray("2005-3-4") << QByteArray("2005-03-04");
    QTest::newRow("empty") << QByteArray() << QByteArray("2005-01-05");
    QTest::newRow("invalid")
        << QByteArray("2005-13-04") << QByteArray("2005-01-05");
    QTest::newRow("another year")
        << QByteArray("2006-03-04") << QByteArray("2005-01-05");
  }
  void bornes() {
    QFETCH(QByteArray, saisie);
    QFETCH(QByteArray, attendu);
    QCOMPARE(BorneDateImpression(saisie, "2005-01-05"), attendu);
  }

  // The keys are sorted, and the result is the first and last row index within the bounds, counted
  // from 0 and both included. The value -1 marks rows where no range is expected.
  void plage_data() {
    QTest::addColumn<QList<QByteArray>>("clés");
    QTest::addColumn<QByteArray>("basse");
    QTest::addColumn<QByteArray>("haute");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("dernier");
    const QList<QByteArray> dates{"2005-01-05", "2005-03-12", "2005-03-12",
                                  "2005-11-30"};
    QTest::newRow("date: default bounds")
        << dates << dates.first() << dates.last() << 0 << 3;
    // Both purchases of 2005-03-12 belong to the range, since the upper bound itself is included.
    QTest::newRow("date: a range inside") << dates << QByteArray("2005-02-01")
                                          << QByteArray("2005-03-12") << 1 << 2;
    QTest::newRow("date: nothing between")
        << dates << QByteArray("2005-04-01") << QByteArray("2005-05-01") << -1
        << -1;
    const QList<QByteArray> titres{"acme", "Banque Nationale du Canada",
                                   "Banque Nationale du Canada B", "zinc"};
    QTest::newRow("title: case does not count")
        << titres << QByteArray("ACME") << QByteArray("ZINC") << 0 << 3;
    // Default bounds are the first 15 characters of the keys: a last title
    // longer than that lies beyond the upper bound.
    const QList<QByteArray> longs{"Acme", "Banque Nationale du Canada"};
    // The second title is cut to "Banque National", and the full title sorts after that, so the
    // range ends at row 0.
    QTest::newRow("title: default bounds cut to 15")
        << longs << longs.first().left(15) << longs.last().left(15) << 0 << 0;
    QTest::newRow("title: nothing between")
        << titres << QByteArray("c") << QByteArray("d") << -1 << -1;
  }
  void plage() {
    QFETCH(QList<QByteArray>, clés);
    QFETCH(QByteArray, basse);
    QFETCH(QByteArray, haute);
    QFETCH(int, premier);
    QFETCH(int, dernier);
    // The two indexes come back through reference parameters. They are compared only when a range
    // was found; their values after a false result are not part of the contract tested here.
    int p = 0, d = 0;
    QCOMPARE(PlageImpression(clés, basse, haute, p, d), premier >= 0);
    if (premier >= 0) {
      QCOMPARE(p, premier);
      QCOMPARE(d, dernier);
    }
  }

  // 40 rows: heading and header on every page, a line after every third row,
  // page numbers from page 2, the title cut on paper only.
  void impression() {
    // The printer object is shared, so documents kept from earlier captures are cleared; the count
    // of 1 further down relies on it.
    Imprimante &p = imprimante();
    p.activerCapture(true);
    p.documentsCapturés().clear();
    const auto l = LargeursJournalPour(false);
    // ImprimerJournalAchats takes no widths as arguments, so they are put in the shared
    // LargeursColonnes before printing.
    for (int c = 0; c < ColonnesJournal; ++c)
      LargeursColonnes[static_cast<size_t>(c)] = l[static_cast<size_t>(c)];
    RangéeImprimée entête;
    entête.cellules = EntêtesJournal(false);
    QList<RangéeImprimée> rangées;
    // The days run from 10 to 29 and start over. Row 0 has a title of 30 W, a wide letter, so that
    // it cannot fit its column and must be cut.
    for (int i = 0; i < 40; ++i) {
      RangéeImprimée r;
      r.cellules = {"2005-01-" + QByteArray::number(10 + i % 20),
                    i == 0 ? QByteArray(30, 'W')
                           : "Titre " + QByteArray::number(i),
                    "1 234,50",
                    "10,0000",
                    "",
                    "",
                    "",
                    "A",
                    QByteArray::number(1 + 100 * i)};
      rangées << r;
    }
    QVERIFY(ImprimerJournalAchats(p, "2005", false, entête, rangées));
    QCOMPARE(p.documentsCapturés().size(), 1);
    const DocumentImprimé &d = p.documentsCapturés().first();
    QCOMPARE(d.pages.first().orientation, static_cast<int>(vbPRORLandscape));
    const int pages = static_cast<int>(d.pages.size());
    QVERIFY(pages >= 2);
    int lignesRangées = 0, titres = 0;
    for (const PassageTexte &t : d.textes) {
      // The heading is counted over the whole document and compared with the number of pages,
      // which checks that it appears once per page on average; position, weight and size are
      // checked at each occurrence.
      if (t.texte == cp("Achats de l'année 2005")) {
        ++titres;
        QCOMPARE(t.x, 700.0);
        QCOMPARE(t.y, 800.0);
        QVERIFY(t.gras);
        QCOMPARE(t.taille, 12.0);
      }
      // Rows are counted by their title cell: 39 start with "Titre " and the cut one still starts
      // with WWW, which makes 40.
      if (t.texte.startsWith("Titre ") || t.texte.startsWith("WWW"))
        ++lignesRangées;
      QVERIFY(t.texte != QByteArray(30, 'W'));
    }
    QCOMPARE(titres, pages);
    QCOMPARE(lignesRangées, 40);
    // Page numbers: none on page 1, "2" ... on the others, centred at the foot.
    const double limite = p.Height() - 1800;
    // Page numbers are recognised by their exact height, 1300 units above the bottom given by
    // Height(). If that height moves in the printing code, the list stays empty and pages from 2
    // on fail.
    for (int page = 1; page <= pages; ++page) {
      QList<QByteArray> pied;
      for (const PassageTexte &t : d.textesDeLaPage(page))
        if (t.y == limite + 500)
          pied << t.texte;
      QCOMPARE(pied, page == 1 ? QList<QByteArray>{}
                               : QList<QByteArray>{QByteArray::number(page)});
    }
    // 40 rows: a line after rows 3, 6, ..., 39, none after the last.
    QCOMPARE(d.traits.size(), 13);
    // Equal y values mean the lines are horizontal, and they start at the same left edge, 700, as
    // the heading.
    for (const TraitImprimé &t : d.traits) {
      QCOMPARE(t.x1, 700.0);
      QCOMPARE(t.y1, t.y2);
    }
  }
};

// The class is declared in a .cpp file, so the generated moc code has to be included after it;
// without that include the program does not link.
QTEST_MAIN(TestJournalAchats)
#include "tst_journalachats.moc"

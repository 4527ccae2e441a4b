/*
 * Checks how the address file becomes a table of fields by market, how single fields are split
 * into their forms, and how the 50-character market line stores a market and an update date. Tests
 * that need addresses write a small file or take the shipped one, load it with
 * LireAdressesInternet into a table shared by the whole program, then query it by field and
 * market. The plug-in tests empty the core's hooks first, call brancherCotes, and then observe the
 * effect through the core's own functions.
 */
#include "quotes/configcotes.h"
#include "quotes/connexioncotes.h"
#include "quotes/miseajourcours.h"
#include "support/support.h"

#include "core/conventions.h"
#include "core/occupation.h"
#include "platform/texte.h"

#include <QtTest>

// internet.txt, its field forms and the market line.
class TestConfigCotes : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and again before each data row, so what one row
  // leaves in the shared table or hooks is not meant to reach the next.
  void init() { réinitialiserPourTests(); }

  // Lines are "NN" + the field; the file has 530 lines, some short, some long.
  void lecture_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("marché");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("première ligne") << 0 << 1 << QByteArray("Champ 0 du 1");
    QTest::newRow("blancs de fin retirés") << 1 << 1 << QByteArray("Avec blancs");
    QTest::newRow("ligne de deux caractères") << 2 << 1 << QByteArray();
    QTest::newRow("ligne d'un caractère") << 3 << 1 << QByteArray();
    QTest::newRow("ligne vide") << 4 << 1 << QByteArray();
    QTest::newRow("1000 caractères au plus") << 5 << 1 << QByteArray(1000, 'x');
    QTest::newRow("blancs intérieurs gardés") << 6 << 1 << QByteArray("a  b");
    QTest::newRow("la ligne suivante d'une ligne longue") << 7 << 1 << QByteArray("Champ 7 du 1");
    QTest::newRow("marché 2") << 0 << 2 << QByteArray("Champ 0 du 2");
    QTest::newRow("marché 20, dernier champ") << 25 << 20 << QByteArray("Champ 25 du 20");
    QTest::newRow("marché 0 jamais lu") << 0 << 0 << QByteArray();
  }
  void lecture() {
    QFETCH(int, champ);
    QFETCH(int, marché);
    QFETCH(QByteArray, attendu);
    QByteArray texte;
    for (int k = 0; k < 530; ++k) {
      // Fields count from 0 and markets from 1, 26 lines to a market: k = 519 gives field 25 of
      // market 20, the last cell, and k = 520 would be field 0 of market 21.
      const int c = k % 26, m = k / 26 + 1;
      QByteArray ligne = QByteArray::number(c).rightJustified(2, '0') + "Champ " + QByteArray::number(c) + " du " +
                         QByteArray::number(m);
      if (k == 1) ligne = "01Avec blancs   ";
      // Lines too short to hold a field still count as lines; if they were skipped, each later
      // field would move up and field 7 would not read "Champ 7 du 1".
      if (k == 2) ligne = "02";
      if (k == 3) ligne = "0";
      if (k == 4) ligne = "";
      if (k == 5) ligne = "05" + QByteArray(3000, 'x');
      if (k == 6) ligne = "06a  b";
      if (k >= 520) ligne = "99Au-delà";
      texte += ligne + "\r\n";
    }
    DossierTest d;
    QVERIFY(d.écrire("internet.txt", texte));
    // The result counts the lines stored, 26 fields for 20 markets, and not the 530 lines of the
    // file.
    QCOMPARE(LireAdressesInternet(d.chemin("internet.txt")), 520);
    QCOMPARE(ChampMarché(champ, marché), attendu);
    // Nothing beyond market 20 reached the table.
    for (int c = 0; c < 26; ++c) QVERIFY(!ChampMarché(c, 20).contains("Au-del"));
  }

  void fichierAbsent() {
    AdressesInternet()[2][1] = "";
    // A missing file is not an error: it gives 0 lines, and each cell then reads as empty, market
    // 0 included.
    QCOMPARE(LireAdressesInternet(QStringLiteral("/nonexistent-foyalis/internet.txt")), 0);
    for (int m = 0; m <= 20; ++m)
      for (int c = 0; c < 26; ++c) QVERIFY(ChampMarché(c, m).isEmpty());
  }

  // The start-up reads the file through the reader the quotes plug in.
  void branchement() {
    DossierTest d;
    // The last line has no line end and must still be read.
    QVERIFY(d.écrire("internet.txt", "00France\r\n01Infos"));
    // Cleared first, so that the check after brancherCotes proves that the call set the reader.
    LecteurAdressesInternet() = nullptr;
    brancherCotes();
    QVERIFY(LecteurAdressesInternet());
    LecteurAdressesInternet()(d.chemin("internet.txt"));
    QCOMPARE(ChampMarché(0, 1), QByteArray("France"));
    QCOMPARE(ChampMarché(1, 1), QByteArray("Infos"));
  }

  // The core knows of a quote run (the program busy, the test request out)
  // through what the quotes plug in.
  void branchementOccupation() {
    // With no service plugged in, both questions answer false even though the state set on the
    // next line says true.
    servicesCotes() = {};
    connexioncotes_essai::état() = {true, true};
    QVERIFY(!MiseÀJourEnCours() && !RequêteEnCours());
    brancherCotes();
    QVERIFY(MiseÀJourEnCours() && RequêteEnCours());
    // The state changes without plugging in again: the hooks must ask for it at each call, not
    // keep the value they saw when plugged in. The first flag is the run, the second the request.
    connexioncotes_essai::état() = {true, false};
    QVERIFY(MiseÀJourEnCours() && !RequêteEnCours());
    connexioncotes_essai::état() = {false, false};
    QVERIFY(!MiseÀJourEnCours() && !RequêteEnCours());
  }

  void scinder_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<bool>("barre");
    QTest::newRow("x/y") << QByteArray(",/SYM=") << QByteArray(",") << QByteArray("SYM=") << true;
    // Without a bar the whole field goes to x and y stays empty; barre records that no bar was
    // there.
    QTest::newRow("sans barre") << QByteArray("+") << QByteArray("+") << QByteArray() << false;
    QTest::newRow("première barre") << QByteArray("a/b/c") << QByteArray("a") << QByteArray("b/c") << true;
    QTest::newRow("y de 30 au plus") << QByteArray("a/" + QByteArray(40, 'y')) << QByteArray("a")
                                     << QByteArray(30, 'y') << true;
    QTest::newRow("x vide") << QByteArray("/8") << QByteArray() << QByteArray("8") << true;
  }
  void scinder() {
    QFETCH(QByteArray, champ);
    const ChampXY r = Scinder(champ);
    QTEST(r.x, "x");
    QTEST(r.y, "y");
    QTEST(r.barre, "barre");
  }

  void marqueurValeur_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<QByteArray>("marqueur");
    QTest::addColumn<QByteArray>("fin");
    // A number after the bar is a character code, 59 being ";". Other text is the end marker
    // itself, "0" counts as text, and with no bar the end marker is "<".
    QTest::newRow("code de caractère") << QByteArray("VAL=/59") << QByteArray("VAL=") << QByteArray(";");
    QTest::newRow("texte") << QByteArray("VAL=/FIN") << QByteArray("VAL=") << QByteArray("FIN");
    QTest::newRow("sans barre") << QByteArray("VAL=") << QByteArray("VAL=") << QByteArray("<");
    QTest::newRow("zéro est un texte") << QByteArray("VAL=/0") << QByteArray("VAL=") << QByteArray("0");
  }
  void marqueurValeur() {
    QFETCH(QByteArray, champ);
    const MarqueurValeur m = LireMarqueurValeur(champ);
    QTEST(m.marqueur, "marqueur");
    QTEST(m.fin, "fin");
  }

  void pauses_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    // Each side left empty falls back to 5. A number without a bar, as in "7", sets neither pause.
    QTest::newRow("3/") << QByteArray("3/") << 3 << 5;
    QTest::newRow("/8") << QByteArray("/8") << 5 << 8;
    QTest::newRow("7") << QByteArray("7") << 5 << 5;
    QTest::newRow("2/9") << QByteArray("2/9") << 2 << 9;
    QTest::newRow("vide") << QByteArray() << 5 << 5;
  }
  void pauses() {
    QFETCH(QByteArray, champ);
    const Pauses p = LirePauses(champ);
    QTEST(p.p1, "p1");
    QTEST(p.p2, "p2");
  }

  void decalage() {
    // The letters are shifted one after another on the same text, so this holds only while the
    // shift is not 1 or 2, which would turn an A into a letter replaced again.
    QCOMPARE(RetirerDécalage(QByteArray("ABC").replace('A', char('A' + DécalageMarqueurs))
                                 .replace('B', char('B' + DécalageMarqueurs))
                                 .replace('C', char('C' + DécalageMarqueurs))),
             QByteArray("ABC"));
  }

  void dateMiseAJour_data() {
    QTest::addColumn<QByteArray>("dateDuJour");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("5 mars 2008") << QByteArray("2008-03-05") << QByteArray("5 mars 2008       ");
    QTest::newRow("30 septembre 2008") << QByteArray("2008-09-30") << QByteArray("30 septembre 2008 ");
    QTest::newRow("accent de février") << QByteArray("2009-02-01") << QByteArray("1 f\xE9vrier 2009    ");
    // A day out of range becomes 1 and a month out of range becomes January, so the text stays a
    // readable date. The literal is split because "ce" after \xE9 would be read as more
    // hexadecimal digits.
    QTest::newRow("jour hors limites") << QByteArray("2008-12-45") << QByteArray("1 d\xE9" "cembre 2008   ");
    QTest::newRow("mois hors limites") << QByteArray("2008-13-02") << QByteArray("2 janvier 2008    ");
  }
  void dateMiseAJour() {
    QFETCH(QByteArray, dateDuJour);
    QFETCH(QByteArray, attendu);
    QCOMPARE(DateMiseÀJour(dateDuJour), attendu);
    QByteArray ligne(50, '0');
    ÉcrireMarché(ligne, 12);
    const QByteArray texte = DaterMiseÀJour(ligne, dateDuJour);
    QCOMPARE(ligne.size(), 50);
    // Mid counts from 1: the market takes positions 1 and 2, the date 3 to 20 padded with blanks,
    // and the other 30 stay untouched, which makes 50.
    QCOMPARE(Mid(ligne, 1, 2), QByteArray("0<"));
    QCOMPARE(Mid(ligne, 3, 18), attendu);
    QCOMPARE(Mid(ligne, 21), QByteArray(30, '0'));
    QCOMPARE(texte, "La derni\xE8re mise \xE0 jour a eu lieu le " + Trim(attendu) + ".");
    QCOMPARE(TexteDernièreMiseÀJour(ligne), texte);
  }

  void marches_data() {
    QTest::addColumn<int>("marché");
    QTest::addColumn<char>("caractère");
    // The character is the code of '0' plus the market: 10 gives 58, ":", and 20 gives 68, "D".
    QTest::newRow("1") << 1 << '1';
    QTest::newRow("9") << 9 << '9';
    QTest::newRow("10") << 10 << ':';
    QTest::newRow("12") << 12 << '<';
    QTest::newRow("20") << 20 << 'D';
  }
  void marches() {
    QFETCH(int, marché);
    QFETCH(char, caractère);
    QByteArray ligne(50, '0');
    ÉcrireMarché(ligne, marché);
    QCOMPARE(ligne[1], caractère);
    QCOMPARE(MarchéDeLigne(ligne), marché);
  }

  // The shipped file: its markets ask their symbols together, as many as
  // each field says, and the suffix is found after a symbol of their pages.
  void fichierLivre_data() {
    QTest::addColumn<int>("marché");
    QTest::addColumn<int>("passe");
    QTest::addColumn<int>("nombre");
    QTest::newRow("Paris") << 1 << 0 << 10;
    QTest::newRow("Toronto") << 2 << 0 << 10;
    QTest::newRow("Toronto, croissance") << 2 << 1 << 5;
    QTest::newRow("New York") << 3 << 0 << 10;
    QTest::newRow("Bruxelles") << 4 << 0 << 10;
    QTest::newRow("Zurich") << 5 << 0 << 10;
  }
  void fichierLivre() {
    QFETCH(int, marché);
    QFETCH(int, passe);
    QVERIFY(LireAdressesInternet(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/internet.txt")) > 0);
    const PasseCotes p = LireConfigCotes(marché).passes[passe];
    QTEST(p.nombre, "nombre");
    const QByteArray ligne = "<TR><TD CLASS=\"SYMBOLE\">BNP</TD><TD CLASS=\"DERNIER\">51,20</TD></TR>";
    // Prefix and suffix must enclose the whole symbol: BNP is found but its beginning BN is not,
    // otherwise one share could receive the price of another.
    QVERIFY(ligne.contains(p.préfixe + "BNP" + p.suffixe));
    QVERIFY(!ligne.contains(p.préfixe + "BN" + p.suffixe));
  }

  void ligneInvalide() {
    // A line of the wrong length is replaced by 50 zeros, which stand for no market and no date,
    // as the last two checks show.
    QCOMPARE(LigneMarchéValide("0123"), QByteArray(50, '0'));
    QCOMPARE(MarchéDeLigne("0E"), 0);  // 21: outside 1 to 20
    QCOMPARE(MarchéDeLigne("0/"), 0);  // -1
    QCOMPARE(MarchéDeLigne(QByteArray(50, '0')), 0);
    QVERIFY(TexteDernièreMiseÀJour(QByteArray(50, '0')).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestConfigCotes)
#include "tst_configcotes.moc"

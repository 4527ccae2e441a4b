/*
 * Checks how a report table is fitted to a letter page and how many pages it takes. Each row sets
 * the shared LargeursColonnes, calls a layout function that fills its reference arguments, then
 * checks those and the orientation left on the printer. init restores portrait letter before each
 * row, because the functions under test turn the page. Sizes are in twips, 1440 to the inch.
 */
#include "core/miseenpage.h"

#include "core/etat.h"
#include "core/magasins.h"
#include "platform/imprimante.h"
#include "support/support.h"

#include <QtTest>

class TestMiseEnPage : public QObject {
  Q_OBJECT

  Imprimante p;

  void lettre() {
    p.setOrientation(vbPRORPortrait);
    p.setWidth(12240);
    p.setHeight(15840);
  }
  // Columns 0 and 1 whose table, with its margins, is w twips wide.
  static void tableDe(int w) {
    // The array is shared, so widths from an earlier row must go first. The margins take 605: for
    // w = 3000 the columns get 2295 and 100, which with 605 make 3000 again.
    LargeursColonnes.fill(0);
    LargeursColonnes[0] = w - 605 - 100;
    LargeursColonnes[1] = 100;
  }

private slots:
  void init() {
    réinitialiserPourTests();
    lettre();
    annoncerÉcranOuvert(QStringLiteral("rapport1"));
  }

  // Limits are taken off the 15840 width of the turned page, and a table equal to one falls on the
  // wide side: 15840 - 4840 = 11000 gets 1.15, 10999 gets 1.3. The factor then widens the table,
  // with rounding: 10999 * 1.3 = 14298.7 gives 14299.
  void seuils_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("police");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<float>("facteur");
    QTest::addColumn<int>("largeur");
    QTest::newRow("2395 twips de colonnes") << 3000 << 10 << 260 << 1.7f << 5100;
    QTest::newRow("plus large que la page - 2840") << 13000 << 8 << 210 << 1.05f << 13650;
    QTest::newRow("juste sous - 2840") << 12999 << 9 << 210 << 1.15f << 14949;
    QTest::newRow("égal à - 4840") << 11000 << 9 << 210 << 1.15f << 12650;
    QTest::newRow("juste sous - 4840") << 10999 << 9 << 230 << 1.3f << 14299;
    QTest::newRow("égal à - 6840") << 9000 << 9 << 230 << 1.3f << 11700;
    // 8999 * 1.5 = 13498.5 goes to the even 13498; rounding halves up would give 13499.
    QTest::newRow("moitié arrondie au pair") << 8999 << 10 << 260 << 1.5f << 13498;
    QTest::newRow("égal à - 8140") << 7700 << 10 << 260 << 1.5f << 11550;
    QTest::newRow("juste sous - 8140") << 7699 << 10 << 260 << 1.7f << 13088;
  }
  void seuils() {
    QFETCH(int, w);
    QFETCH(int, police);
    QFETCH(int, ligne);
    QFETCH(float, facteur);
    QFETCH(int, largeur);
    tableDe(w);
    int l = 0, t = 0, h = 0;
    float k = 0;
    MiseEnPage(p, 1, l, t, h, k);
    QCOMPARE(p.Orientation(), int(vbPRORLandscape));
    QCOMPARE(t, police);
    QCOMPARE(h, ligne);
    QCOMPARE(k, facteur);
    QCOMPARE(l, largeur);
  }

  void colonnesAuDelaDeN() {
    LargeursColonnes.fill(0);
    LargeursColonnes[0] = 2395;
    LargeursColonnes[5] = 20000;  // not part of the table
    int l = 0, t = 0, h = 0;
    float k = 0;
    MiseEnPage(p, 4, l, t, h, k);
    QCOMPARE(l, 5100);
  }

  void pages_data() {
    QTest::addColumn<int>("entête");  // heading lines
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QByteArray>("texte");
    // Landscape letter: usable height 12240 - 2h - 3000.
    QTest::newRow("aucune ligne") << 4 << 3000 << 0 << 4 * 260 << QByteArray(" (1\xA0page)");
    // 38 lines and 4 headings of 210 twips make 8820, exactly the usable 12240 - 420 - 3000. A
    // page filled to the last twip already counts a second one.
    QTest::newRow("page pleine, titres compris") << 4 << 13000 << 38 << 42 * 210 << QByteArray(" (2\xA0pages)");
    QTest::newRow("journal sans titres") << 0 << 13000 << 42 << 42 * 210 << QByteArray(" (2\xA0pages)");
    QTest::newRow("journal juste sous une page") << 0 << 13000 << 41 << 41 * 210 << QByteArray(" (1\xA0page)");
    QTest::newRow("trois pages") << 4 << 3000 << 70 << 74 * 260 << QByteArray(" (3\xA0pages)");
  }
  void pages() {
    QFETCH(int, entête);
    QFETCH(int, w);
    QFETCH(int, lignes);
    QFETCH(int, hauteur);
    QFETCH(QByteArray, texte);
    tableDe(w);
    p.setOrientation(vbPRORPortrait);
    QCOMPARE(NombrePages(p, 1, lignes, entête), texte);
    QCOMPARE(lignes, hauteur);
    QCOMPARE(p.Orientation(), int(vbPRORLandscape));
  }

  void pagesPortrait_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<QByteArray>("texte");
    // Portrait letter, 260 twips a line: usable height 12320.
    QTest::newRow("aucune ligne") << 0 << QByteArray(" (1\xA0page)");
    QTest::newRow("47 lignes") << 47 << QByteArray(" (1\xA0page)");
    QTest::newRow("48 lignes") << 48 << QByteArray(" (2\xA0pages)");
  }
  void pagesPortrait() {
    QFETCH(int, lignes);
    QFETCH(QByteArray, texte);
    // The call overwrites lignes with the height in twips, so the count is kept for the check.
    const int avant = lignes;
    p.setOrientation(vbPRORLandscape);
    QCOMPARE(NombrePagesPortrait(p, 260, lignes), texte);
    QCOMPARE(lignes, avant * 260);
    QCOMPARE(p.Orientation(), int(vbPRORPortrait));
  }

  void pageExactementPleine() {
    // 214-twip lines: usable portrait height 15840 - 428 - 3000 = 58 lines.
    int lignes = 58;
    QCOMPARE(NombrePagesPortrait(p, 214, lignes), QByteArray(" (2\xA0pages)"));
    // The first call left twips in lignes, so a count must be set again.
    lignes = 57;
    QCOMPARE(NombrePagesPortrait(p, 214, lignes), QByteArray(" (1\xA0page)"));
  }
};

QTEST_MAIN(TestMiseEnPage)
#include "tst_miseenpage.moc"

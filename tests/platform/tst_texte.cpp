/*
 * Checks the conversion between the program's one-byte text, Windows-1252, and Qt's Unicode
 * strings, then the string functions that work on those bytes. Most of these functions count
 * positions from 1 and keep lengths fixed, which the expected values spell out.
 */
#include "platform/texte.h"
#include "support/support.h"

#include <QTest>

class TestTexte : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }
  void chaqueOctetFaitLAllerRetour() {
    QByteArray tous;
    for (int i = 0; i < 256; ++i) tous.append(static_cast<char>(i));
    const QString écran = versÉcran(tous);
    QCOMPARE(écran.size(), 256);
    QCOMPARE(depuisÉcran(écran), tous);
    QVERIFY(représentable(écran));
  }

  void octetsIndefinisDeviennentDesControles() {
    // Windows-1252 gives these five bytes no character. Each maps to the control code of the same
    // value, so that the round trip above loses nothing.
    for (int o : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) QCOMPARE(int(unicodeDe(o)), o);
    QCOMPARE(int(unicodeDe(0x80)), 0x20AC);
    QCOMPARE(int(unicodeDe(0x9C)), 0x0153);
  }

  void horsDuJeuDevientPointDInterrogation() {
    QCOMPARE(depuisÉcran(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    QVERIFY(!représentable(QStringLiteral("\u4e2d")));
  }

  void casse_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("ascii") << "abc xyz" << "ABC XYZ";
    QTest::newRow("accents") << "éèàçôû" << "ÉÈÀÇÔÛ";
    // The capital of "ß" would be "SS", two bytes for one; it stays as it is because the length
    // must not change.
    QTest::newRow("eszett reste") << "straße" << "STRAßE";
    QTest::newRow("ligatures et caron") << "œšž" << "ŒŠŽ";
    QTest::newRow("y tréma") << "ÿ" << "Ÿ";
    // "÷" lies 0x20 above "×", the same distance as between small and capital letters, so a plain
    // subtraction would wrongly change it. The capital of "µ" is not in the character set.
    QTest::newRow("division et micro restent") << "÷µ" << "÷µ";
  }
  void casse() {
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    const QByteArray o = depuisÉcran(texte);
    const QByteArray m = ::majuscules(o);
    QCOMPARE(m.size(), o.size());
    QCOMPARE(versÉcran(m), attendu);
  }

  void positionsUnAOrigine() {
    const QByteArray s("ABCDEF");
    QCOMPARE(Mid(s, 2, 3), QByteArray("BCD"));
    QCOMPARE(Mid(s, 5), QByteArray("EF"));
    QCOMPARE(Mid(s, 9, 2), QByteArray());
    QCOMPARE(InStr(s, "CD"), 3);
    // The search starts at position 4, past the "CD" at 3, and 0 means not found.
    QCOMPARE(InStr(4, s, "CD"), 0);
    QByteArray t = s;
    // Four bytes are asked for at position 5 of a six-byte text: only "XY" fits, and the length
    // stays 6.
    MidSet(t, 5, 4, "XYZW");
    QCOMPARE(t, QByteArray("ABCDXY"));
    QCOMPARE(LSet("ab", 4), QByteArray("ab  "));
    QCOMPARE(RSet("ab", 4), QByteArray("  ab"));
    QVERIFY(mêmeClé(depuisÉcran(QStringLiteral("abé")), depuisÉcran(QStringLiteral("ABÉ"))));
  }
};

QTEST_APPLESS_MAIN(TestTexte)
#include "tst_texte.moc"

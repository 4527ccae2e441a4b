/*
 * Checks how a program path is written into a desktop entry, first through the two escaping
 * helpers alone, then in the complete text. An accepted path comes out quoted and escaped after
 * Exec=, but only value-escaped after TryExec=. A path holding a control character yields no text
 * at all.
 */
#include "platform/entreebureau.h"

#include <QtTest>

// Desktop entries: the Exec argument and the string values as launchers
// read them back, and names they cannot carry.
class TestEntreeBureau : public QObject {
  Q_OBJECT

 private slots:
  void exec_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("texte");  // TryExec, Path
    QTest::newRow("ordinaire") << "/opt/foyalis/foyalis" << "\"/opt/foyalis/foyalis\"" << "/opt/foyalis/foyalis";
    QTest::newRow("blancs") << "/opt/mes progs/foyalis" << "\"/opt/mes progs/foyalis\"" << "/opt/mes progs/foyalis";
    // In quotes " ` $ \ take a backslash, then the value's escape doubles
    // every backslash.
    QTest::newRow("réservés") << "/o/\"a`b$c\\d" << "\"/o/\\\\\"a\\\\`b\\\\$c\\\\\\\\d\"" << "/o/\"a`b$c\\\\d";
    // A percent sign starts a field code in Exec, so 100% becomes 100%% there, while TryExec keeps
    // the single sign.
    QTest::newRow("champ %") << "/a/100%/f" << "\"/a/100%%/f\"" << "/a/100%/f";
    QTest::newRow("accents") << QStringLiteral("/home/josé/Été/foyalis") << QStringLiteral("\"/home/josé/Été/foyalis\"")
                             << QStringLiteral("/home/josé/Été/foyalis");
  }
  void exec() {
    QFETCH(QString, chemin);
    QTEST(argumentExec(chemin), "exec");
    QTEST(valeurTexte(chemin), "texte");
    EntréeBureau e{QStringLiteral("Essai"), QString(), chemin, QStringLiteral("/opt"), QString(), QString()};
    const std::optional<QByteArray> t = texteEntréeBureau(e);
    QVERIFY(t);
    QFETCH(QString, exec);
    QFETCH(QString, texte);
    const QStringList lignes = QString::fromUtf8(*t).split(QLatin1Char('\n'));
    QVERIFY(lignes.contains(QStringLiteral("Exec=") + exec));
    QVERIFY(lignes.contains(QStringLiteral("TryExec=") + texte));
    // The filter matches substrings, so the TryExec= line counts too: 1 + 1 = 2.
    QCOMPARE(lignes.filter(QStringLiteral("Exec=")).size(), 2);  // Exec and TryExec, no other
  }

  void refusee_data() {
    QTest::addColumn<QString>("chemin");
    // Written raw, this newline would end the value and start a second Exec line.
    QTest::newRow("retour à la ligne") << QStringLiteral("/opt/a\nExec=/bin/sh/foyalis");
    QTest::newRow("retour chariot") << QStringLiteral("/opt/a\r/foyalis");
    QTest::newRow("tabulation") << QStringLiteral("/opt/a\tb/foyalis");
    QTest::newRow("effacement") << QStringLiteral("/opt/a\x7F/foyalis");
    QTest::newRow("C1") << (QStringLiteral("/opt/a") + QChar(0x85) + QStringLiteral("/foyalis"));
  }
  void refusee() {
    QFETCH(QString, chemin);
    QVERIFY(!valeurPortable(chemin));
    EntréeBureau e{QStringLiteral("Essai"), QString(), chemin, QStringLiteral("/opt"), QString(), QString()};
    QVERIFY(!texteEntréeBureau(e));
    // With an ordinary program path back in place, only the folder can cause the second refusal.
    e.programme = QStringLiteral("/opt/foyalis");
    e.dossier = chemin;  // the working folder as well
    QVERIFY(!texteEntréeBureau(e));
  }
};

QTEST_GUILESS_MAIN(TestEntreeBureau)
#include "tst_entreebureau.moc"

/*
 * Checks how the mount list is parsed, then how it is turned into the mounted roots and the
 * optical ones. The parsing cases hand bytes straight to LireListeMontages(). The others write a
 * made-up list into a test folder, name it with fixerListeMontages() and only then ask for the
 * roots; the last case reads the system's own list.
 */
#include "platform/lecteurs.h"
#include "support/support.h"

#include <QDir>
#include <QTest>

namespace {

// A mount list line of the kernel's form for a root.
QByteArray ligne(const QByteArray &périphérique, const QString &racine, const QByteArray &type) {
  QByteArray r = QFile::encodeName(racine);
  // The backslash must be escaped first. "a b" gives "a\040b"; in the other order the new
  // backslash would be escaped again, giving "a\134040b".
  r.replace("\\", "\\134").replace(" ", "\\040");
  return périphérique + ' ' + r + ' ' + type + " rw,relatime 0 0\n";
}

}  // namespace

class TestLecteurs : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }

  void lignesDeLaListe_data() {
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QByteArray>("périphérique");
    QTest::addColumn<QString>("racine");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("disque") << QByteArray("/dev/sda1 / ext4 rw,relatime 0 0\n") << QByteArray("/dev/sda1")
                            << QStringLiteral("/") << QByteArray("ext4");
    QTest::newRow("blanc et barre oblique inverse")
        << QByteArray("/dev/sr0 /media/moi/Mes\\040photos\\134x iso9660 ro 0 0\n") << QByteArray("/dev/sr0")
        << QStringLiteral("/media/moi/Mes photos\\x") << QByteArray("iso9660");
    QTest::newRow("accent en UTF-8") << QByteArray("/dev/sdb1 /media/\xC3\xA9t\xC3\xA9 vfat rw 0 0")
                                     << QByteArray("/dev/sdb1") << QStringLiteral("/media/été") << QByteArray("vfat");
    // An escape needs three octal digits. With only two before the blank, the backslash and digits
    // stay in the path as they are.
    QTest::newRow("échappement tronqué") << QByteArray("/dev/sdc1 /mnt/a\\04 udf ro 0 0\n") << QByteArray("/dev/sdc1")
                                         << QStringLiteral("/mnt/a\\04") << QByteArray("udf");
  }
  void lignesDeLaListe() {
    QFETCH(QByteArray, liste);
    QFETCH(QByteArray, périphérique);
    QFETCH(QString, racine);
    QFETCH(QByteArray, type);
    // Three unusable lines come first: a single word, an empty line, and a root that does not
    // start with a slash. They must be skipped without losing the good line after them, so one
    // volume remains.
    const QList<VolumeMonté> v = LireListeMontages("court\n\nsans racine-absolue x\n" + liste);
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].périphérique, périphérique);
    QCOMPARE(v[0].racine, racine);
    QCOMPARE(v[0].type, type);
  }

  // The roots of the list that are folders, the kernel's own left out; the
  // optical ones by device or file system.
  void racinesDeLaListe() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin(QStringLiteral("clé usb"))));
    QVERIFY(QDir().mkpath(d.chemin(QStringLiteral("cd"))));
    QVERIFY(QDir().mkpath(d.chemin(QStringLiteral("dvd"))));
    // The loop device does not have an optical drive's name, so "dvd" counts as optical by its udf
    // type alone. The folder "absent" is not created, so its line must give no root.
    const QByteArray liste = "proc /proc proc rw 0 0\n" + ligne("/dev/sdb1", d.chemin(QStringLiteral("clé usb")), "vfat") +
                             ligne("/dev/sr0", d.chemin(QStringLiteral("cd")), "iso9660") +
                             ligne("/dev/loop3", d.chemin(QStringLiteral("dvd")), "udf") +
                             ligne("/dev/sdc1", d.chemin(QStringLiteral("absent")), "ext4");
    QVERIFY(d.écrire(QStringLiteral("mounts"), liste));
    lecteurs_essai::fixerListeMontages(d.chemin(QStringLiteral("mounts")));
    const QString r = d.chemin() + QLatin1Char('/');
    // The list names "clé usb" before "cd", but the roots come back sorted, each with a final
    // slash.
    QCOMPARE(racinesMontées(), QStringList({r + "cd/", r + "clé usb/", r + "dvd/"}));
    QCOMPARE(racinesOptiques(), QStringList({r + "cd/", r + "dvd/"}));
  }

  // The list is read up to its bound; a longer one gives no volume.
  void listeBornee_data() {
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<bool>("lue");
    QTest::newRow("à la borne") << TailleMaximaleListeMontages << true;
    // One byte over the bound must give no volume at all, not the volumes of the part that fits.
    QTest::newRow("un octet de trop") << TailleMaximaleListeMontages + 1 << false;
  }
  void listeBornee() {
    QFETCH(qint64, taille);
    QFETCH(bool, lue);
    DossierTest d;
    QByteArray liste = ligne("/dev/sr0", d.chemin(), "iso9660");
    // Newlines fill the list to exactly the wanted size. Empty lines give no volume, so the two
    // rows differ by their size alone.
    liste += QByteArray(static_cast<qsizetype>(taille) - liste.size(), '\n');
    QVERIFY(d.écrire(QStringLiteral("mounts"), liste));
    lecteurs_essai::fixerListeMontages(d.chemin(QStringLiteral("mounts")));
    QCOMPARE(racinesOptiques(), lue ? QStringList{d.chemin() + QLatin1Char('/')} : QStringList());
  }

  // The system's own list: the root file system is there.
  void listeDuSysteme() { QVERIFY(racinesMontées().contains(QStringLiteral("/"))); }
};

QTEST_MAIN(TestLecteurs)
#include "tst_lecteurs.moc"

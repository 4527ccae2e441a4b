/*
 * Checks the container that holds a text as an eight-byte header followed by a zlib stream. The
 * tests write through EcrireFichierCompressé, look at the raw bytes on disk, and read back through
 * LireFichierCompressé; the helpers build the same format independently, so that damaged variants
 * can be derived from a good file. Writing must be all or nothing: after a failure the old file is
 * intact and no other file remains. The writer empties the text it is given, so a test that still
 * needs it passes a copy.
 */
#include <sys/mount.h>
#include <unistd.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>

#include "core/conteneur.h"
#include "support/support.h"

namespace {

// The header is byte 22, then the length of the uncompressed text in upper-case hexadecimal,
// filled with blanks to seven places: 255 gives "FF" and five blanks.
QByteArray tête(qint64 longueur) {
  QByteArray h = QByteArray::number(longueur, 16).toUpper();
  return char(22) + h.leftJustified(7, ' ');
}

// n goes in as the room available, which compressBound makes large enough, and comes out as the
// size used; hence the truncation.
QByteArray zlib(const QByteArray &t) {
  uLongf n = compressBound(static_cast<uLong>(t.size()));
  QByteArray s(static_cast<qsizetype>(n), Qt::Uninitialized);
  compress(reinterpret_cast<Bytef *>(s.data()), &n, reinterpret_cast<const Bytef *>(t.constData()),
           static_cast<uLong>(t.size()));
  s.truncate(static_cast<qsizetype>(n));
  return s;
}

// The lines differ in digits and letters but repeat most of their content, so the text compresses
// well without being uniform.
QByteArray textePortefeuille(int lignes) {
  QByteArray t;
  for (int i = 0; i < lignes; ++i)
    t += "C" + QByteArray::number(i % 7) + "0Actions   Société Générale " + QByteArray::number(i * 13.25, 'f', 2) +
         "  2008-03-05  " + QByteArray(40, char('A' + i % 26)) + "\r\n";
  return t;
}

// Random bytes hardly compress, so the file written is about as long as the text. The seed makes
// them the same in every run.
QByteArray aléatoire(int n, quint32 graine) {
  QRandomGenerator g(graine);
  QByteArray b(n, Qt::Uninitialized);
  for (char &c : b) c = static_cast<char>(g.bounded(256));
  return b;
}

// Hidden files are listed too, so a leftover temporary file shows up even if its name starts with
// a dot.
QStringList fichiersDe(const QString &dossier) {
  return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestConteneur : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }
  // This runs after each row, even a failed one, so a simulated write error cannot reach the next
  // test; -1 turns it off.
  void cleanup() { chemins_essai::échecAprèsOctets = -1; }

  void ecritureExacte_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("un caractère") << QByteArray("x");
    QTest::newRow("255 caractères") << QByteArray(255, 'a');
    QByteArray tous;
    // The text includes zero bytes and byte 22 itself, so neither may end it or be mistaken for a
    // header.
    for (int i = 0; i < 256; ++i) tous += char(i);
    QTest::newRow("les 256 octets") << tous;
    QTest::newRow("incompressible") << aléatoire(5000, 7);
    QTest::newRow("portefeuille") << textePortefeuille(3000);
  }
  void ecritureExacte() {
    QFETCH(QByteArray, texte);
    DossierTest d;
    QByteArray copie = texte;
    QCOMPARE(EcrireFichierCompressé(copie, d.chemin("S.foy"), d.chemin() + "/"), RésultatÉcriture::Écrit);
    QVERIFY(copie.isEmpty());
    const QByteArray fichier = d.lire("S.foy");
    // The comparison is byte for byte, so the writer must produce the same stream as compress() at
    // its default level, not just one that can be read back.
    QCOMPARE(fichier, tête(texte.size()) + zlib(texte));
    QByteArray lu;
    qint16 format = 99;
    QCOMPARE(LireFichierCompressé(lu, d.chemin("S.foy"), 0, format), ÉtatLecture::Lu);
    // The format is -1 for a compressed file and 0 for an ordinary text; 99 was put there to show
    // that it gets set.
    QCOMPARE(format, qint16(-1));
    QCOMPARE(lu, texte);
    // This is the size on disk of the file last read, not the length of its text.
    QCOMPARE(LongueurFichier(), qint32(fichier.size()));
    QCOMPARE(fichiersDe(d.chemin()), QStringList{"S.foy"});
  }

  void teteDe255() {
    DossierTest d;
    QByteArray t(255, 'z');
    EcrireFichierCompressé(t, d.chemin("a"), QString());
    // The literal is split because "F" is a hexadecimal digit and would be taken into the \x16
    // escape.
    QCOMPARE(d.lire("a").left(8), QByteArray("\x16"
                                             "FF     "));
  }

  void texteVideEfface() {
    DossierTest d;
    QVERIFY(d.écrire("S.foy", "ancien"));
    QByteArray vide;
    QCOMPARE(EcrireFichierCompressé(vide, d.chemin("S.foy"), QString()), RésultatÉcriture::Effacé);
    QVERIFY(!QFile::exists(d.chemin("S.foy")));
    // Erasing a file that is already gone gives the same result as erasing one.
    QCOMPARE(EcrireFichierCompressé(vide, d.chemin("S.foy"), QString()), RésultatÉcriture::Effacé);
    QVERIFY(fichiersDe(d.chemin()).isEmpty());
  }

  void texteVideEffaceToutesLesCasses() {
    DossierTest d;
    // On a case-sensitive file system these are two files; writing an empty text under either name
    // removes both.
    QVERIFY(d.écrire("MEMENTO.FOY", "ancien"));
    QVERIFY(d.écrire("Memento.foy", "ancien"));
    QVERIFY(d.écrire("Autre.foy", "garde"));
    QByteArray vide;
    QCOMPARE(EcrireFichierCompressé(vide, d.chemin("Memento.foy"), QString()), RésultatÉcriture::Effacé);
    QCOMPARE(fichiersDe(d.chemin()), QStringList{"Autre.foy"});
  }

  void limiteSurFichierCourt_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("état");
    QTest::addColumn<int>("format");
    QTest::newRow("vide") << QByteArray() << int(ÉtatLecture::Vide) << -1;
    // With a limit, a text shorter than a header is reported as out of format; without one,
    // lectureDesCasLimites() expects seven such bytes to count as empty.
    QTest::newRow("texte court") << QByteArray("abc") << int(ÉtatLecture::HorsFormat) << 0;
    QTest::newRow("tête coupée") << QByteArray(
                                        "\x16"
                                        "1A")
                                 << int(ÉtatLecture::Endommagé) << -1;
  }
  void limiteSurFichierCourt() {
    QFETCH(QByteArray, contenu);
    DossierTest d;
    QVERIFY(d.écrire("S.foy", contenu));
    QByteArray lu;
    qint16 f = 99;
    // QTEST compares with the named column of the current row, so the column needs no QFETCH.
    QTEST(int(LireFichierCompressé(lu, d.chemin("S.foy"), 1500, f)), "état");
    QTEST(int(f), "format");
    QVERIFY(lu.isEmpty());
  }

  void texteTropLongRefuse() {
    DossierTest d;
    QVERIFY(d.écrire("S.foy", "ancien"));
    // One byte over the limit is refused before the existing file is touched, yet the text passed
    // in is still emptied.
    QByteArray t(LongueurMaximaleTexte + 1, 'a');
    QCOMPARE(EcrireFichierCompressé(t, d.chemin("S.foy"), QString()), RésultatÉcriture::Échec);
    QVERIFY(t.isEmpty());
    QCOMPARE(d.lire("S.foy"), QByteArray("ancien"));
  }

  // A journal of 21 full years (79 MB) is written and read back whole.
  void journalAuxLimites() {
    DossierTest d;
    // A year is 37650 entries of 100 bytes plus a line end, 3765002 bytes; 21 of them make
    // 79065042.
    const QByteArray année = QByteArray("2025-03-12Titre").leftJustified(100, ' ').repeated(37650) + "\r\n";
    QByteArray t = année.repeated(21);
    const QByteArray attendu = t;
    QCOMPARE(EcrireFichierCompressé(t, d.chemin("S.HIS"), QString()), RésultatÉcriture::Écrit);
    QByteArray lu;
    QCOMPARE(LireFichierCompressé(lu, d.chemin("S.HIS")), ÉtatLecture::Lu);
    QVERIFY(lu == attendu);
  }

  void lectureDesCasLimites_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("état");
    QTest::addColumn<int>("format");
    const QByteArray texte = textePortefeuille(200);
    // This valid file is the base from which most of the damaged rows are cut or altered.
    const QByteArray bon = tête(texte.size()) + zlib(texte);
    QTest::newRow("fichier vide") << QByteArray() << int(ÉtatLecture::Vide) << -1;
    QTest::newRow("7 octets hors format") << QByteArray("abcdefg") << int(ÉtatLecture::Vide) << -1;
    // Five bytes would be too short for a header, but byte 22 in front makes the file damaged
    // rather than empty.
    QTest::newRow("tête coupée") << bon.left(5) << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("tête seule") << bon.left(8) << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("texte ordinaire") << QByteArray("Bonjour\r\nlà\r\n") << int(ÉtatLecture::HorsFormat) << 0;
    QTest::newRow("flux coupé") << bon.left(bon.size() / 2) << int(ÉtatLecture::Endommagé) << -1;
    // A zlib stream ends with a four-byte checksum. Without two of them the file counts as
    // damaged, even if all of the text could be unpacked.
    QTest::newRow("sans contrôle final") << bon.left(bon.size() - 2) << int(ÉtatLecture::Endommagé) << -1;
    QByteArray abîmé = bon;
    // The exclusive or with a non-zero value guarantees that the byte really changes.
    abîmé[abîmé.size() / 2] = char(abîmé[abîmé.size() / 2] ^ 0x55);
    QTest::newRow("flux abîmé") << abîmé << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("longueur non hexadécimale") << QByteArray(
                                                      "\x16"
                                                      "12G4   ") +
                                                      zlib(texte)
                                               << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("longueur blanche") << QByteArray("\x16       ") + zlib(texte) << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("longueur démesurée") << QByteArray(
                                               "\x16"
                                               "FFFFFFF") +
                                               zlib(texte)
                                        << int(ÉtatLecture::Endommagé) << -1;
    // The header announces 4 MiB for a stream that holds one character.
    QTest::newRow("longueur au-delà du flux") << tête(4 << 20) + zlib("x") << int(ÉtatLecture::Endommagé) << -1;
    // A megabyte of one repeated digit shrinks to nearly a thousandth, so a long length over a
    // short stream is not in itself a sign of damage.
    QTest::newRow("texte très compressible") << tête(1 << 20) + zlib(QByteArray(1 << 20, '0')) << int(ÉtatLecture::Lu)
                                             << -1;
    // The announced length must match exactly; one byte less or more is refused.
    QTest::newRow("longueur trop courte") << tête(texte.size() - 1) + zlib(texte) << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("longueur trop longue") << tête(texte.size() + 1) + zlib(texte) << int(ÉtatLecture::Endommagé) << -1;
    QTest::newRow("longueur en minuscules")
        << QByteArray(1, char(22)) + QByteArray::number(texte.size(), 16).leftJustified(7, ' ') + zlib(texte)
        << int(ÉtatLecture::Lu) << -1;
  }
  void lectureDesCasLimites() {
    QFETCH(QByteArray, contenu);
    QFETCH(int, état);
    QFETCH(int, format);
    DossierTest d;
    QVERIFY(d.écrire("S.foy", contenu));
    // The text is filled beforehand to show that every state other than Lu leaves it empty, with
    // no partial content.
    QByteArray lu = "reste";
    qint16 f = 99;
    QCOMPARE(int(LireFichierCompressé(lu, d.chemin("S.foy"), 0, f)), état);
    QCOMPARE(int(f), format);
    QCOMPARE(LongueurFichier(), qint32(contenu.size()));
    if (état != int(ÉtatLecture::Lu)) QVERIFY(lu.isEmpty());
  }

  void fichierAbsent() {
    DossierTest d;
    QVERIFY(d.écrire("S.foy", "0123456789"));
    QByteArray lu;
    LireFichierCompressé(lu, d.chemin("S.foy"));
    QCOMPARE(LongueurFichier(), qint32(10));
    lu = "x";
    QCOMPARE(LireFichierCompressé(lu, d.chemin("manque.foy")), ÉtatLecture::Absent);
    QVERIFY(lu.isEmpty());
    // A missing file empties the text but leaves the size of the previous read, 10 bytes, in
    // place.
    QCOMPARE(LongueurFichier(), qint32(10));
  }

  void lectureSansEgardALaCasse() {
    DossierTest d;
    QByteArray t = "Agenda\r\n", copie = t;
    EcrireFichierCompressé(copie, d.chemin("MEMENTO.FOY"), QString());
    QByteArray lu;
    QCOMPARE(LireFichierCompressé(lu, d.chemin("Memento.foy")), ÉtatLecture::Lu);
    QCOMPARE(lu, t);
  }

  void lecturePartielle() {
    DossierTest d;
    const QByteArray texte = textePortefeuille(5000);
    QByteArray copie = texte;
    EcrireFichierCompressé(copie, d.chemin("P.ACH"), QString());
    QByteArray début;
    // The limit bounds the text returned, which is a little over 1500 bytes at most and may stop
    // in the middle of a line. A caller can rely only on what precedes the last line end.
    QCOMPARE(LireFichierCompressé(début, d.chemin("P.ACH"), 1500), ÉtatLecture::Lu);
    QVERIFY(début.size() <= 1527);
    QVERIFY(début.size() > 1000);
    QVERIFY(texte.startsWith(début));
    // The complete lines of the beginning are those of the whole text.
    const int fin = début.lastIndexOf("\r\n");
    QVERIFY(fin > 0);
    QCOMPARE(début.left(fin), texte.left(fin));
    // Even after a partial read the size reported is that of the whole file.
    QCOMPARE(LongueurFichier(), qint32(QFileInfo(d.chemin("P.ACH")).size()));

    // A short file read with a limit gives what it holds.
    QByteArray petit = "abc\r\n", c2 = petit;
    EcrireFichierCompressé(c2, d.chemin("Q.ACH"), QString());
    QCOMPARE(LireFichierCompressé(début, d.chemin("Q.ACH"), 1500), ÉtatLecture::Lu);
    QCOMPARE(début, petit);
  }

  void echecGardeLAncien_data() {
    QTest::addColumn<qint64>("après");
    QTest::newRow("dès le début") << qint64(0);
    QTest::newRow("au milieu") << qint64(300);
    // Eight bytes is the length of the header, so this error falls just before the compressed
    // stream.
    QTest::newRow("après la tête") << qint64(8);
  }
  void echecGardeLAncien() {
    QFETCH(qint64, après);
    DossierTest d;
    QByteArray ancien = textePortefeuille(50), copie = ancien;
    QCOMPARE(EcrireFichierCompressé(copie, d.chemin("S.foy"), QString()), RésultatÉcriture::Écrit);
    const QByteArray octets = d.lire("S.foy");
    chemins_essai::échecAprèsOctets = après;
    // 20000 random bytes stay far longer than 300 once compressed, so the error is reached in
    // every row.
    QByteArray nouveau = aléatoire(20000, 3);
    QCOMPARE(EcrireFichierCompressé(nouveau, d.chemin("S.foy"), QString()), RésultatÉcriture::Échec);
    QVERIFY(nouveau.isEmpty());
    QCOMPARE(d.lire("S.foy"), octets);
    QCOMPARE(fichiersDe(d.chemin()), QStringList{"S.foy"});  // no temporary file left
  }

  void echecSurDisquePlein() {
    DossierTest d;
    const QString point = d.chemin("petit");
    QVERIFY(QDir().mkpath(point));
    // Mounting needs privileges; without them the test is skipped, not failed. In 64 KiB the old
    // file fits, but 200 KiB of random bytes cannot.
    if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=64k") != 0)
      QSKIP("no tmpfs can be mounted here");
    // The guard unmounts on every way out, including a failed comparison. It is declared after d
    // and before lecture, so the file is closed first and the folder destroyed last.
    auto démonter = qScopeGuard([&] { ::umount(QFile::encodeName(point).constData()); });
    QByteArray ancien = textePortefeuille(100), copie = ancien;
    const QString f = point + "/S.foy";
    QCOMPARE(EcrireFichierCompressé(copie, f, QString()), RésultatÉcriture::Écrit);
    QFile lecture(f);
    QVERIFY(lecture.open(QIODevice::ReadOnly));
    const QByteArray octets = lecture.readAll();
    lecture.close();
    QByteArray gros = aléatoire(200 * 1024, 11);
    const auto r = EcrireFichierCompressé(gros, f, QString());
    QVERIFY(lecture.open(QIODevice::ReadOnly));
    const QByteArray après = lecture.readAll();
    lecture.close();
    const QStringList restants = fichiersDe(point);
    QCOMPARE(r, RésultatÉcriture::Échec);
    QCOMPARE(après, octets);
    QCOMPARE(restants, QStringList{"S.foy"});
  }

  void dossierEnLectureSeule() {
    if (::geteuid() == 0) QSKIP("root writes into a read-only folder");
    DossierTest d;
    QByteArray ancien = "ancien texte", copie = ancien;
    QCOMPARE(EcrireFichierCompressé(copie, d.chemin("S.foy"), QString()), RésultatÉcriture::Écrit);
    const QByteArray octets = d.lire("S.foy");
    // Without the write right on the folder no file can be created in it or renamed into place.
    QFile::setPermissions(d.chemin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QByteArray nouveau = "nouveau";
    const auto r = EcrireFichierCompressé(nouveau, d.chemin("S.foy"), QString());
    // The rights are restored before any comparison, since a failed one returns at once and would
    // leave the folder read-only.
    QFile::setPermissions(d.chemin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(r, RésultatÉcriture::Échec);
    QCOMPARE(d.lire("S.foy"), octets);
  }

  void dossierImpossible() {
    DossierTest d;
    QVERIFY(d.écrire("fichier", "x"));
    // A file stands where the folder should be.
    QByteArray t = "abc";
    QCOMPARE(EcrireFichierCompressé(t, d.chemin("fichier/S.foy"), d.chemin("fichier/")), RésultatÉcriture::Échec);
    QVERIFY(!CréerDossier(d.chemin("fichier/sous/")));
  }

  void creerDossier() {
    DossierTest d;
    const QString chemin = d.chemin("UN/DEUX/reste");
    // Only what precedes the last slash is created; "reste" is taken as a file name. Asking again
    // for an existing folder succeeds too.
    QVERIFY(CréerDossier(chemin));
    QVERIFY(QFileInfo(d.chemin("UN/DEUX")).isDir());
    QVERIFY(!QFileInfo::exists(d.chemin("UN/DEUX/reste")));
    QVERIFY(CréerDossier(d.chemin("UN/DEUX/")));
    QByteArray t = "texte";
    // The writer creates the folder given as its third argument, here two levels deep.
    QCOMPARE(EcrireFichierCompressé(t, d.chemin("A/B/S.foy"), d.chemin("A/B/")), RésultatÉcriture::Écrit);
    QVERIFY(QFileInfo::exists(d.chemin("A/B/S.foy")));
  }

  void droitsGardes() {
    DossierTest d;
    QByteArray t = "a", u = "b";
    EcrireFichierCompressé(t, d.chemin("S.foy"), QString());
    QFile::setPermissions(d.chemin("S.foy"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EcrireFichierCompressé(u, d.chemin("S.foy"), QString());
    // Replacing the file must not widen its rights to the group or others. Qt reports the rights
    // of the current user beside those of the owner, hence the four flags.
    QCOMPARE(QFile::permissions(d.chemin("S.foy")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  }
};

QTEST_APPLESS_MAIN(TestConteneur)
#include "tst_conteneur.moc"

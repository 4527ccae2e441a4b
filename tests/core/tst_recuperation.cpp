// The copy of edits an end could not write: named after the file, beside
// it, else in the per-user folder, never over a file that is there, the
// user's alone; and the record the next start reads.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "core/recuperation.h"
#include "platform/chemins.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

}  // namespace

class TestRecuperation : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  QByteArray xdgAvant;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }

 private slots:
  void initTestCase() { xdgAvant = qgetenv("XDG_DATA_HOME"); }
  void cleanupTestCase() {
    if (xdgAvant.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", xdgAvant);
  }

  void init() {
    réinitialiserPourTests();
    dossier = std::make_unique<DossierTest>();
    QVERIFY(QDir().mkpath(chemin(QStringLiteral("prog"))));
    QVERIFY(QDir().mkpath(chemin(QStringLiteral("donnees"))));
    fixerDossierLogiciel(chemin(QStringLiteral("prog")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(chemin(QStringLiteral("perso"))));
  }

  // fichier and the copies' places are in the test's folder; déjàLà: a file
  // that stands there first (it stays as it is).
  void copie_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("déjàLà");
    QTest::addColumn<bool>("refuséÀCôté");  // the write beside the file fails once
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("attendu");
    const QByteArray t = "Dupont      Jean        " + QByteArray(300, ' ') + "\xe9t\xe9";
    QTest::newRow("à côté du fichier") << "donnees/Bottin.foy" << "" << false << t
                                       << "donnees/Bottin.foy.recuperation";
    QTest::newRow("une copie déjà là: la suivante")
        << "donnees/Bottin.foy" << "donnees/Bottin.foy.recuperation" << false << t
        << "donnees/Bottin.foy.recuperation2";
    QTest::newRow("refusée à côté: dossier personnel")
        << "donnees/Bottin.foy" << "" << true << t << "perso/foyalis-recuperation/Bottin.foy.recuperation";
    QTest::newRow("dossier du fichier absent: dossier personnel")
        << "cle/Maison.INV" << "" << false << t << "perso/foyalis-recuperation/Maison.INV.recuperation";
  }
  void copie() {
    QFETCH(QString, fichier);
    QFETCH(QString, déjàLà);
    QFETCH(bool, refuséÀCôté);
    QFETCH(QByteArray, texte);
    QFETCH(QString, attendu);
    if (!déjàLà.isEmpty()) QVERIFY(poserFichier(chemin(déjàLà), "une copie d'avant"));
    if (refuséÀCôté)
      chemins_essai::poserPanne(QFileInfo(fichier).fileName() + QStringLiteral(".recuperation"),
                                chemins_essai::Étape::Écriture, EIO, 1);
    const QString copie = garderCopieDeSecours(chemin(fichier), texte);
    const QString registre = chemin(QStringLiteral("prog/Recuperation.dat"));
    QCOMPARE(copie, chemin(attendu));
    QCOMPARE(texteDuConteneur(octetsDuFichier(copie)), texte);
    QCOMPARE(droitsDuFichier(copie), 0600);
    if (!déjàLà.isEmpty()) QCOMPARE(octetsDuFichier(chemin(déjàLà)), QByteArray("une copie d'avant"));
    // The record: the file, a tab, the copy, CR LF.
    QCOMPARE(octetsDuFichier(registre), QFile::encodeName(chemin(fichier)) + '\t' + QFile::encodeName(copie) + "\r\n");
  }

  // The record laid out by hand: a line that is not two paths apart is
  // passed over; taken once, it is gone.
  void registre() {
    QVERIFY(poserFichier(chemin(QStringLiteral("prog/Recuperation.dat")),
                         "/d/Bottin.foy\t/d/Bottin.foy.recuperation\r\n"
                         "sans tabulation\r\n"
                         "/d/Maison.BUD\t/p/Maison.BUD.recuperation\n"
                         "\t/d/seule\r\n"
                         "/d/trois\tchamps\tici\r\n"
                         "/d/\xc3\xa9t\xc3\xa9.foy\t/d/\xc3\xa9t\xc3\xa9.foy.recuperation"));
    const QList<CopieGardée> l = PrendreRécupérations();
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].fichier, QStringLiteral("/d/Bottin.foy"));
    QCOMPARE(l[0].copie, QStringLiteral("/d/Bottin.foy.recuperation"));
    QCOMPARE(l[1].fichier, QStringLiteral("/d/Maison.BUD"));
    QCOMPARE(l[1].copie, QStringLiteral("/p/Maison.BUD.recuperation"));
    QCOMPARE(l[2].copie, QStringLiteral("/d/été.foy.recuperation"));
    QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("prog/Recuperation.dat"))));
    QVERIFY(PrendreRécupérations().isEmpty());
  }

  // Two ends that each kept a copy: the record names both.
  void deuxCopies() {
    QVERIFY(!garderCopieDeSecours(chemin(QStringLiteral("donnees/Bottin.foy")), "un").isEmpty());
    QVERIFY(!garderCopieDeSecours(chemin(QStringLiteral("donnees/Bottin.foy")), "deux").isEmpty());
    const QList<CopieGardée> l = LireRécupérations();
    QCOMPARE(l.size(), 2);
    QCOMPARE(texteDuConteneur(octetsDuFichier(l[0].copie)), QByteArray("un"));
    QCOMPARE(texteDuConteneur(octetsDuFichier(l[1].copie)), QByteArray("deux"));
  }
};

QTEST_GUILESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"

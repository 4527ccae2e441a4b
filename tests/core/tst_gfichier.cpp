/*
 * Checks which names a data file may bear, how the data files of a folder are listed, and how the
 * six files that make one up are renamed or deleted together. Each test starts from a fresh
 * temporary folder that init makes the data folder, so the files of one test are not seen by the
 * next. Files are made with a chosen age and with their first name as content; a test then calls
 * the function under test and looks at the folder itself. Some rename tests also fail or stop the
 * work part way.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/gfichier.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// The order counts for two tests: .INV comes fourth, so a fault on it strikes after three moves
// are done, and .EMP comes last, so a target found there is found after the other five names were
// free.
const char *const six[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// A larger âgeSecondes makes an older file. The content is flushed before the time is set, since a
// buffered write reaching the disk at close would stamp the file with the present time and upset
// the order of the list.
void toucher(const QString &chemin, const QByteArray &contenu, int âgeSecondes) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(contenu);
  f.flush();
  f.setFileTime(QDateTime::currentDateTime().addSecs(-âgeSecondes), QFileDevice::FileModificationTime);
}

}  // namespace

class TestNomsFichiers : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }
  // Each file holds its own first name, "Maison.ACH" for instance, so after a rename Chalet.ACH
  // can be shown to be the same file and not one of the other five.
  void créerSix(const QByteArray &nom, int âge = 100) {
    for (const char *e : six) toucher(chemin(versÉcran(nom) + e), nom + e, âge);
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    dossier.reset(new DossierTest);
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
  }

  void caracteres_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("permis");
    QTest::newRow("lettre") << int('a') << true;
    QTest::newRow("blanc") << int(' ') << true;
    QTest::newRow("tiret") << int('-') << true;
    QTest::newRow("E aigu 201") << 201 << true;
    QTest::newRow("e aigu 233") << 233 << true;
    QTest::newRow("A grave 192") << 192 << false;
    QTest::newRow("C cedille 199") << 199 << false;
    QTest::newRow("espace insecable 160") << 160 << false;
    QTest::newRow("virgule") << int(',') << false;
    QTest::newRow("barre") << int('/') << false;
    QTest::newRow("contre-barre") << int('\\') << false;
    QTest::newRow("point") << int('.') << false;
    QTest::newRow("guillemet") << int('"') << false;
    QTest::newRow("tabulation") << 9 << false;
    QTest::newRow("suppression 127") << 127 << false;
  }
  void caracteres() {
    QFETCH(int, code);
    QFETCH(bool, permis);
    QCOMPARE(CaractèreNomPermis(code), permis);
  }

  void nomsEntiers_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("accepté");
    QTest::newRow("simple") << "Maison" << true;
    QTest::newRow("blancs autour") << "  Maison 2  " << true;
    QTest::newRow("30 signes") << QString(30, 'x') << true;
    QTest::newRow("31 signes") << QString(31, 'x') << false;
    QTest::newRow("vide") << "   " << false;
    QTest::newRow("chemin") << "../autre" << false;
    QTest::newRow("barre") << "a/b" << false;
    QTest::newRow("point point") << ".." << false;
    QTest::newRow("saut de ligne") << "a\nb" << false;
    QTest::newRow("hors code") << QString::fromUtf8("maison\u4e2d") << false;
    QTest::newRow("Eric") << QString::fromUtf8("Éric") << true;
    QTest::newRow("Cedric") << QString::fromUtf8("Çédric") << false;
  }
  void nomsEntiers() {
    QFETCH(QString, nom);
    QFETCH(bool, accepté);
    QCOMPARE(NomFichierAcceptable(nom), accepté);
  }

  // Newest first: the ages 10, 500, 1000 and 5000 seconds give Recent, Point, milieu, Ancien. The
  // lone .VEN, the .ACH with nothing before its point and the folder called Dossier.ACH stay out.
  // Index 4 is one past the end and gives an empty name.
  void liste() {
    créerSix("Ancien", 5000);
    toucher(chemin("Recent.ACH"), "x", 10);
    toucher(chemin("milieu.ach"), "x", 1000);    // any case
    toucher(chemin("Point.dans.ACH"), "x", 500);  // listed before its first point
    toucher(chemin("Autre.VEN"), "x", 1);
    toucher(chemin(".ACH"), "x", 1);
    QDir(dossier->chemin()).mkdir("Dossier.ACH");
    ListeFichiers();
    QCOMPARE(NomsFichiers(), (QList<QByteArray>{"Recent", "Point", "milieu", "Ancien"}));
    QCOMPARE(NomFichierListé(4), QByteArray());
  }

  void listeLimitee() {
    // Ages run from 100 seconds for F00 to 690 for F59, so the list comes in number order and its
    // limit of 51 names drops the nine oldest, F51 to F59.
    for (int i = 0; i < 60; ++i) toucher(chemin(QString("F%1.ACH").arg(i, 2, 10, QChar('0'))), "x", 100 + i * 10);
    ListeFichiers();
    QCOMPARE(NomsFichiers().size(), 51);
    QCOMPARE(NomsFichiers().first(), QByteArray("F00"));
    QCOMPARE(NomsFichiers().last(), QByteArray("F50"));
  }

  void listeSansDossier() {
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/absent/");
    ListeFichiers();
    QVERIFY(NomsFichiers().isEmpty());
  }

  void renommer() {
    créerSix("Maison");
    QCOMPARE(RenommerFichierDonnées("Maison", "Chalet"), RésultatRenommage::Renommé);
    for (const char *e : six) {
      QVERIFY(!QFileInfo::exists(chemin(QString("Maison") + e)));
      QCOMPARE(dossier->lire(QString("Chalet") + e), QByteArray("Maison") + e);
    }
  }

  void renommerSansRemplacer() {
    créerSix("Maison");
    toucher(chemin("chalet.emp"), "a moi", 1);  // only the last of the six, in another case
    QCOMPARE(RenommerFichierDonnées("Maison", "Chalet"), RésultatRenommage::CibleExiste);
    for (const char *e : six) QVERIFY(QFileInfo::exists(chemin(QString("Maison") + e)));
    QCOMPARE(dossier->lire("chalet.emp"), QByteArray("a moi"));
    QVERIFY(!QFileInfo::exists(chemin("Chalet.ACH")));
  }

  void renommerRefuse() {
    créerSix("Maison");
    QCOMPARE(RenommerFichierDonnées("Maison", "../Maison"), RésultatRenommage::NomRefusé);
    QCOMPARE(RenommerFichierDonnées("Maison", "a,b"), RésultatRenommage::NomRefusé);
    QCOMPARE(RenommerFichierDonnées("Absent", "Neuf"), RésultatRenommage::AucunFichier);
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
  }

  void renommerCasse() {
    créerSix("Maison");
    // The two names differ only in case, so a search for the target that ignores case meets the
    // source itself; that must not count as an existing target.
    QCOMPARE(RenommerFichierDonnées("Maison", "MAISON"), RésultatRenommage::Renommé);
    QVERIFY(QFileInfo::exists(chemin("MAISON.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
  }

  // Three files have already moved when the fourth fails, and they must be moved back. Comparing
  // contents as well as names shows that each returned to its own place.
  void renommerRemetEnPlace() {
    créerSix("Maison");
    chemins_essai::poserPanne("Maison.INV", chemins_essai::Étape::Renommage, EIO);  // the fourth move fails
    QCOMPARE(RenommerFichierDonnées("Maison", "Chalet"), RésultatRenommage::Échec);
    chemins_essai::retirerPannes();
    for (const char *e : six) {
      QCOMPARE(dossier->lire(QString("Maison") + e), QByteArray("Maison") + e);
      QVERIFY(!QFileInfo::exists(chemin(QString("Chalet") + e)));
    }
  }

  // Killed half way (after the third move), the rename is finished before
  // the next list: one data file, under the new name, whole.
  void renommerInterrompu() {
    créerSix("Maison");
    chemins_essai::arrêtEngagementÀÉtape = 4;
    QCOMPARE(RenommerFichierDonnées("Maison", "Chalet"), RésultatRenommage::Échec);
    ListeFichiers();
    QCOMPARE(NomsFichiers(), QList<QByteArray>{"Chalet"});
    for (const char *e : six) {
      QVERIFY(!QFileInfo::exists(chemin(QString("Maison") + e)));
      QCOMPARE(dossier->lire(QString("Chalet") + e), QByteArray("Maison") + e);
    }
  }

  void supprimer() {
    créerSix("Maison");
    créerSix("Chalet");
    QFile::remove(chemin("Maison.BUD"));  // a missing file is skipped
    QVERIFY(SupprimerSixFichiers("maison"));
    for (const char *e : six) {
      QVERIFY(!QFileInfo::exists(chemin(QString("Maison") + e)));
      QVERIFY(QFileInfo::exists(chemin(QString("Chalet") + e)));
    }
    QVERIFY(!FichierDonnéesExiste("Maison"));
    QVERIFY(FichierDonnéesExiste("CHALET"));
  }

  // A data file whose files exist under two spellings: every one goes.
  void supprimerToutesLesOrthographes() {
    // This needs a file system that tells case apart: elsewhere the second set would overwrite the
    // first, leaving six files and not twelve.
    créerSix("MAISON");
    créerSix("Maison");
    QVERIFY(SupprimerSixFichiers("Maison"));
    QVERIFY(QDir(dossier->chemin()).entryList(QDir::Files).isEmpty());
    QVERIFY(!FichierDonnéesExiste("maison"));
  }
};

QTEST_GUILESS_MAIN(TestNomsFichiers)
#include "tst_gfichier.moc"

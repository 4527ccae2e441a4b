/*
 * Checks how the slide show settings survive in the file defaut3 and how the panel's values are
 * corrected. init gives each test reset settings and a new temporary folder that serves as program
 * folder and holds the cache, so what a test writes there is what LireParamètresAlbum reads. The
 * settings tests work on the one object paramètres() returns: they fill or reset it through a
 * reference, call the read or write function, then compare its fields or the raw bytes. Later
 * tests go through DéfautsDiaporama, VitesseSaisie, DélaiSaisi and ChoisirInfo.
 */
#include <QtTest>

#include "albums/reglagesdiapo.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// The source text is UTF-8 while the settings hold the bytes depuisÉcran makes, so accented names
// go through it before they are stored or compared.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

void valeursDistinctes(Paramètres &p) {
  p.DispositionPhoto = 1;
  p.OrdreAléatoire = 1;
  p.DossierPhotos = cp("/home/u/Photos, été 2024/");
  p.DernierAlbum = cp("Noël, à Québec");
  p.DossierAlbums = cp("/home/u/Albums, famille/");
  p.VitesseLecture = "7";
  p.DélaiMinimum = "12";
  p.TaillePolice = 2;
  p.DéfilementParClic = 1;
  p.PhotoParClic = 1;
  p.SectionCourante = 17;
  p.OrdrePhotos = 2;
  p.InfosAffichées = "010";
  p.CompteurPhotos = 987654;
}

}  // namespace

class TestReglagesDiapo : public QObject {
  Q_OBJECT

  DossierTest *d = nullptr;

 private slots:
  void init() {
    réinitialiserPourTests();
    d = new DossierTest;
    // The cache goes inside the test folder too, so the temporary folder allerRetour expects,
    // cache/foyalis/Temp/, stays out of the user's own cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    fixerDossierLogiciel(d->chemin() + "/");
  }
  void cleanup() {
    delete d;
    d = nullptr;
  }

  // Every value comes back, commas and accented letters in folder names too.
  void allerRetour() {
    Paramètres &p = paramètres();
    valeursDistinctes(p);
    const Paramètres avant = p;
    QVERIFY(EcrireParamètresAlbum());
    const QByteArray écrit = d->lire("defaut3");
    // A lone \r separates the values of a line and \r\n ends it, so commas stay part of a folder
    // name. Numbers carry a space on each side, or a minus in place of the first one.
    QCOMPARE(écrit.count("\r\n"), 7);
    QVERIFY(écrit.startsWith(" 1 \r 1 \r\n" + avant.DossierPhotos + "\r" + avant.DernierAlbum + "\r\n"));
    QVERIFY(écrit.contains("\r\n 17 \r 2 \r-1 \r\n010\r 0 \r 0 \r 0 \r\n 987654 \r 0 \r 0 \r 0 \r\n 0 \r\n"));

    // Assigning through the reference resets the live settings, so a field the reading missed
    // would show its initial value instead of the one saved.
    p = Paramètres();
    QVERIFY(LireParamètresAlbum());
    QCOMPARE(p.DispositionPhoto, avant.DispositionPhoto);
    QCOMPARE(p.OrdreAléatoire, avant.OrdreAléatoire);
    QCOMPARE(p.DossierPhotos, avant.DossierPhotos);
    QCOMPARE(p.DernierAlbum, avant.DernierAlbum);
    QCOMPARE(p.DossierAlbums, avant.DossierAlbums);
    QCOMPARE(p.VitesseLecture, avant.VitesseLecture);
    QCOMPARE(p.DélaiMinimum, avant.DélaiMinimum);
    QCOMPARE(p.TaillePolice, avant.TaillePolice);
    QCOMPARE(p.DéfilementParClic, avant.DéfilementParClic);
    QCOMPARE(p.PhotoParClic, avant.PhotoParClic);
    QCOMPARE(p.SectionCourante, avant.SectionCourante);
    QCOMPARE(p.OrdrePhotos, avant.OrdrePhotos);
    QCOMPARE(p.InfosAffichées, avant.InfosAffichées);
    QCOMPARE(p.CompteurPhotos, avant.CompteurPhotos);
    QCOMPARE(p.DossierGravure, versÉcran(avant.DossierAlbums) + "~DISQUE~/");
    QCOMPARE(p.DossierTemp, d->chemin("cache") + "/foyalis/Temp/");
    // In Qt's permission flags 0x0070 is the group and 0x0007 the others, so this asks that only
    // the owner has rights on the folder.
    QCOMPARE((QFileInfo(p.DossierTemp).permissions() & 0x0077).toInt(), 0);
    QVERIFY(EcrireParamètresAlbum());
    QCOMPARE(d->lire("defaut3"), écrit);
    // The player's copy: the same lines, 0 as line 4's third value.
    QCOMPARE(ContenuParamètresAlbum(0), QByteArray(écrit).replace("\r 2 \r-1 \r\n", "\r 2 \r 0 \r\n"));
  }

  // The reserved values and line 4's third value are read past, whatever they hold.
  void valeursReservees() {
    QVERIFY(d->écrire("defaut3",
                      " 0 \r 1 \r\nC:\\Photos\\\rVoyage\r\nC:\\Albums\\\r5\r9\r 0 \r 1 \r 0 \r\n"
                      " 4 \r 1 \r 99 \r\n110\r 7 \r 8 \r 9 \r\n 55 \r 1 \r 2 \r 3 \r\n 6 \r\n"));
    const Paramètres &p = paramètres();
    QVERIFY(LireParamètresAlbum());
    QCOMPARE(p.DossierPhotos, QByteArray("C:\\Photos\\"));
    QCOMPARE(p.DossierAlbums, QByteArray("C:\\Albums\\"));
    QCOMPARE(p.SectionCourante, 4);
    QCOMPARE(p.OrdrePhotos, 1);
    QCOMPARE(p.InfosAffichées, QByteArray("110"));
    QCOMPARE(p.CompteurPhotos, 55.0);
    QVERIFY(p.DossierGravure.isEmpty());  // a drive letter names nothing here
  }

  // With no file the settings stay unread and the panel takes its defaults.
  void defautsSansFichier() {
    Paramètres &p = paramètres();
    QVERIFY(!LireParamètresAlbum());
    QVERIFY(p.VitesseLecture.isEmpty());
    QVERIFY(!p.DossierTemp.isEmpty());
    DéfautsDiaporama(p);
    QCOMPARE(p.DispositionPhoto, 0);
    QCOMPARE(p.PhotoParClic, 0);
    QCOMPARE(p.TaillePolice, 1);
    QCOMPARE(p.OrdreAléatoire, 0);
    QCOMPARE(p.DéfilementParClic, 0);
    QCOMPARE(p.VitesseLecture, QByteArray("4"));
    QCOMPARE(p.DélaiMinimum, QByteArray("8"));
    QCOMPARE(p.InfosAffichées, QByteArray("111"));
  }

  // Read values stay; a size from a damaged file becomes the nearest the panel shows.
  void defautsApresLecture_data() {
    QTest::addColumn<int>("lue");
    QTest::addColumn<int>("taille");
    QTest::newRow("grande") << 2 << 2;
    QTest::newRow("petite") << 0 << 0;
    QTest::newRow("2000000000") << 2000000000 << 2;
    QTest::newRow("-2147483648") << int(INT32_MIN) << 0;
  }
  void defautsApresLecture() {
    QFETCH(int, lue);
    QFETCH(int, taille);
    Paramètres &p = paramètres();
    // With a speed present the size is only brought into 0 to 2: 0 stays 0 here, though
    // defautsSansFichier, with an empty speed, ends with 1. The two-character "01" gives way to
    // "111".
    p.VitesseLecture = "9";
    p.TaillePolice = lue;
    p.InfosAffichées = "01";
    DéfautsDiaporama(p);
    QCOMPARE(p.VitesseLecture, QByteArray("9"));
    QCOMPARE(p.TaillePolice, taille);
    QCOMPARE(p.InfosAffichées, QByteArray("111"));
  }

  // A file cut short: the values read stay, the others keep theirs.
  void fichierCoupe() {
    Paramètres &p = paramètres();
    p.InfosAffichées = "000";
    // The file stops after the speed 3, in the third line: the reading reports failure, yet
    // DossierGravure is still derived from the album folder.
    QVERIFY(d->écrire("defaut3", " 1 \r 0 \r\nP, 1\rA\r\n/al,b/\r3\r"));
    QVERIFY(!LireParamètresAlbum());
    QCOMPARE(p.DossierPhotos, QByteArray("P, 1"));
    QCOMPARE(p.DossierAlbums, QByteArray("/al,b/"));
    QCOMPARE(p.VitesseLecture, QByteArray("3"));
    QVERIFY(p.DélaiMinimum.isEmpty());
    QCOMPARE(p.InfosAffichées, QByteArray("000"));
    QCOMPARE(p.DossierGravure, QString("/al,b/~DISQUE~/"));
  }

  void saisies_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("vitesse");
    QTest::addColumn<QByteArray>("délai");
    // An empty entry counts as 0 for the speed; the delay has a floor of 2, so 0 and 1 become 2
    // while 15 stays.
    QTest::newRow("vide") << QByteArray() << QByteArray("0") << QByteArray("2");
    QTest::newRow("1") << QByteArray("1") << QByteArray("1") << QByteArray("2");
    QTest::newRow("2") << QByteArray("2") << QByteArray("2") << QByteArray("2");
    QTest::newRow("0") << QByteArray("0") << QByteArray("0") << QByteArray("2");
    QTest::newRow("15") << QByteArray("15") << QByteArray("15") << QByteArray("15");
  }
  void saisies() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, vitesse);
    QFETCH(QByteArray, délai);
    QCOMPARE(VitesseSaisie(texte), vitesse);
    QCOMPARE(DélaiSaisi(texte), délai);
  }

  void informations() {
    Paramètres &p = paramètres();
    p.InfosAffichées = "111";
    // Each of the three characters is one on/off choice, counted from 0: 111 becomes 101, then 111
    // again, then 011.
    ChoisirInfo(p, 1, false);
    QCOMPARE(p.InfosAffichées, QByteArray("101"));
    QVERIFY(!InfoChoisie(p, 1));
    QVERIFY(InfoChoisie(p, 2));
    ChoisirInfo(p, 1, true);
    ChoisirInfo(p, 0, false);
    QCOMPARE(p.InfosAffichées, QByteArray("011"));
  }
};

QTEST_GUILESS_MAIN(TestReglagesDiapo)
#include "tst_reglagesdiapo.moc"

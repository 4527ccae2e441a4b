/*
 * Writes album files into a test folder, has LireAlbum() load them, and checks the outcome in the
 * shared stores: the open-failure flag, the damage flag and the album's text. The name must be set
 * in magasinAlbum() before the call, because LireAlbum() takes no argument. One test runs through
 * missing, sound and damaged files; the other lays out every field at a fixed position and reads
 * it back through the album functions.
 */
#include <QtTest>

#include "albums/album.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

// Reading an album file: a missing album, a damaged one, a name in another case.
class TestFichierAlbum : public QObject {
  Q_OBJECT

  DossierTest *d = nullptr;

  // The album file as the container's format lays it out (tests/support).
  bool écrireAlbum(const QString &nom, const QByteArray &texte) { return poserConteneur(d->chemin("albums/" + nom), texte); }

 private slots:
  void init() {
    réinitialiserPourTests();
    d = new DossierTest;
    QDir().mkpath(d->chemin("albums/~DISQUE~"));
    paramètres().DossierAlbums = depuisÉcran(d->chemin("albums/"));
    paramètres().DossierGravure = d->chemin("albums/~DISQUE~/");
  }
  // An answer still queued means that an expected box never appeared, so this fails the test.
  void cleanup() {
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    delete d;
    d = nullptr;
  }

  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("octets");  // written raw when not empty; else an album of the text below
    QTest::addColumn<int>("échec");
    // Compared exactly, with -1 for true, whereas the failure column only has to be non-zero.
    QTest::addColumn<int>("abîmé");
    QTest::addColumn<int>("messages");
    QTest::newRow("absent") << QString() << QByteArray() << -1 << 0 << 0;
    QTest::newRow("lu") << "Noel.ALB" << QByteArray() << 0 << 0 << 0;
    QTest::newRow("nom en minuscules") << "noel.alb" << QByteArray() << 0 << 0 << 0;
    QTest::newRow("hors format") << "Noel.ALB" << QByteArray("pas un album du tout") << 0 << -1 << 1;
    // The literal is split after "\x16" because a hex escape takes in every hex digit that
    // follows, and "1A90" would be swallowed.
    QTest::newRow("coupé") << "Noel.ALB"
                           << QByteArray(
                                  "\x16"
                                  "1A90   \x78\x9c\x01")
                           << 0 << -1 << 1;
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(QByteArray, octets);
    QFETCH(int, échec);
    QFETCH(int, abîmé);
    QFETCH(int, messages);
    QByteArray texte = Space(LongueurEntêteAlbum) + Space(LongueurItem);
    MidSet(texte, 1, "-Divers");
    // 6801 + 80 is column 81 of the first record, where the title begins. The byte 0x81 checks
    // that the text comes back byte for byte.
    MidSet(texte, 6801 + 80, QByteArray("Sapin \x81 ") + depuisÉcran("décoré"));
    if (!fichier.isEmpty()) {
      if (octets.isEmpty())
        QVERIFY(écrireAlbum(fichier, texte));
      else
        QVERIFY(d->écrire("albums/" + fichier, octets));
    }
    if (messages) Boites::répondre(vbOK);
    auto &m = magasins();
    magasinAlbum().NomAlbum = "Noel";
    LireAlbum();
    QCOMPARE(m.ÉchecOuverture, échec != 0);
    QCOMPARE(int(magasinAlbum().AlbumAbîmé), abîmé);
    QCOMPARE(Boites::vues().size(), messages);
    QCOMPARE(magasinAlbum().TexteAlbum, échec == 0 && abîmé == 0 ? texte : QByteArray());
    if (abîmé) {
      QVERIFY(Boites::vues().first().texte.contains("est abîmé"));
      // The damaged file's bytes must be kept under its own name plus ".abime", as in
      // Noel.ALB.abime.
      QCOMPARE(d->lire("albums/" + fichier + ".abime"), octets);
    }
  }

  // An album laid out by hand: 200 section slots of 32 from 1, the photo
  // counter at 6700-6708, then items of 1800 from 6801.
  void lectureDUnAlbumFait() {
    QByteArray entête = enregistrementFait(6800, {
        {1, "-Divers"},                 // slot 0: code, name on 30, blank
        {5 * 32 + 1, "\xE9" "No\xEBl"},  // slot 5: code 233, name "Noël"
        {6700, "      412"},            // counter, right-aligned on 9
    });
    // Positions count from 1 within the record. "d\xE9" is cut before "cor" because c is a hex
    // digit and would join the escape.
    const QByteArray item = enregistrementFait(1800, {
        {1, "sapin.jpg"},               // photo, 1-65
        {66, "3"},                      // colour index
        {81, "Sapin d\xE9" "cor\xE9"},   // title, 81-130
        {131, "Dans le salon\r\nle 24"},  // description, 131-1630
        {1631, "Bo\xEEte 2"},            // reference, 1631-1798
        {1799, "\xE9"},                  // section code
    });
    // The photo name and section code are still there: the blank title alone makes the record
    // free, yet NombreItems() counts it.
    const QByteArray libre = enregistrementFait(1800, {{1, "vieux.jpg"}, {1799, "-"}});  // blank title: free
    QVERIFY(écrireAlbum("Noel.ALB", entête + item + libre));
    magasinAlbum().NomAlbum = "Noel";
    LireAlbum();
    QCOMPARE(magasins().ÉchecOuverture, false);
    const QByteArray &t = magasinAlbum().TexteAlbum;
    QCOMPARE(NombreItems(t), 2);
    // These are slot indices, not codes; the blank slots 1 to 4 are skipped.
    QCOMPARE(SectionsNommées(t), QList<int>({0, 5}));
    // Codes above 127 need the unsigned cast, since a signed char would hold 0xE9 as a negative
    // number.
    QCOMPARE(LireCaseSection(t, 5).code, (unsigned char)0xE9);
    QCOMPARE(LireCaseSection(t, 5).nom, QByteArray("No\xEBl"));
    QCOMPARE(CodeDeSection(t, "DIVERS"), (unsigned char)'-');
    QCOMPARE(LireCompteurAlbum(t), 412.0);
    const FicheItem f = LireFicheItem(t, DébutItem(0));
    QCOMPARE(f.photo, QByteArray("sapin.jpg"));
    QCOMPARE(f.NomPhoto(), QByteArray("sapin.jpg"));
    QCOMPARE(f.couleur, 3);
    QCOMPARE(f.titre, QByteArray("Sapin d\xE9" "cor\xE9"));
    QCOMPARE(f.description, QByteArray("Dans le salon\r\nle 24"));
    QCOMPARE(f.référence, QByteArray("Bo\xEEte 2"));
    QCOMPARE(f.section, (unsigned char)0xE9);
    QVERIFY(!ItemLibre(t, DébutItem(0)));
    QVERIFY(ItemLibre(t, DébutItem(1)));
  }
};

QTEST_GUILESS_MAIN(TestFichierAlbum)
#include "tst_fichieralbum.moc"

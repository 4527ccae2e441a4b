#include <QtTest>

#include "albums/album.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/support.h"

// Reading an album file: a missing album, a damaged one, a name in another case.
class TestFichierAlbum : public QObject {
  Q_OBJECT

  DossierTest *d = nullptr;

  bool écrireAlbum(const QString &nom, const QByteArray &texte) {
    QByteArray copie = texte;
    return EcrireFichierCompressé(copie, d->chemin("albums/" + nom), d->chemin("albums/")) == RésultatÉcriture::Écrit;
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    d = new DossierTest;
    QDir().mkpath(d->chemin("albums/~DISQUE~"));
    paramètres().DossierAlbums = depuisÉcran(d->chemin("albums/"));
    paramètres().DossierGravure = d->chemin("albums/~DISQUE~/");
  }
  void cleanup() {
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    delete d;
    d = nullptr;
  }

  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("octets");  // written raw when not empty; else an album of the text below
    QTest::addColumn<int>("échec");
    QTest::addColumn<int>("abîmé");
    QTest::addColumn<int>("messages");
    QTest::newRow("absent") << QString() << QByteArray() << -1 << 0 << 0;
    QTest::newRow("lu") << "Noel.ALB" << QByteArray() << 0 << 0 << 0;
    QTest::newRow("nom en minuscules") << "noel.alb" << QByteArray() << 0 << 0 << 0;
    QTest::newRow("hors format") << "Noel.ALB" << QByteArray("pas un album du tout") << 0 << -1 << 1;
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
      QCOMPARE(d->lire("albums/" + fichier + ".abime"), octets);
    }
  }
};

QTEST_GUILESS_MAIN(TestFichierAlbum)
#include "tst_fichieralbum.moc"

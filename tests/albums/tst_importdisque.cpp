#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/importdisque.h"
#include "core/conteneur.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"
#include "support/support.h"

class TestImportDisque : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString albums, cd1, cd2;

  void fichier(const QString &chemin, const QByteArray &contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  static QByteArray lire(const QString &chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList contenu(const QString &dossier) const {
    return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    albums = d->chemin("maison/albums/");
    cd1 = d->chemin("cd1/");
    cd2 = d->chemin("cd2/");
    QDir().mkpath(albums);
    QDir().mkpath(cd1);
    QDir().mkpath(cd2);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
  }
  void cleanup() { SupprimerMarqueurAlbum(); }
  void cleanupTestCase() { delete d; }

  // Only the first root holding albums; only files starting with the container's byte.
  void recherche() {
    fichier(cd1 + "Faux.ALB", "pas un album");
    fichier(cd1 + "court.alb", "");
    fichier(cd2 + "Noel.alb", "\x16" "1");
    fichier(cd2 + "Ete.ALB", "\x16" "2");
    const QString cd3 = d->chemin("cd3/");
    fichier(cd3 + "Autre.ALB", "\x16");
    lecteurs_essai::fixerRacines({}, {d->chemin("absent/"), cd1, cd2, cd3});
    const AlbumsDisque a = ChercherAlbumsDisque(racinesOptiques());
    QCOMPARE(a.racine, cd2);
    QCOMPARE(a.albums, QList<QByteArray>({"Ete", "Noel"}));
    QVERIFY(ChercherAlbumsDisque({cd1}).racine.isEmpty());
  }

  void nomFiltre_data() {
    QTest::addColumn<QByteArray>("disque");
    QTest::addColumn<QByteArray>("nom");
    QTest::newRow("simple") << QByteArray("Noel") << QByteArray("Noel");
    QTest::newRow("points seuls") << QByteArray("..") << QByteArray();
    QTest::newRow("barre") << QByteArray("a/b") << QByteArray("ab");
    QTest::newRow("long") << QByteArray(40, 'x') << QByteArray(30, 'x');
  }
  void nomFiltre() {
    QFETCH(QByteArray, disque);
    QFETCH(QByteArray, nom);
    QCOMPARE(NomAlbumImporté(disque), nom);
  }

  // The copy: the album file and the photos with a three-letter extension,
  // under the disc's name or the name the conflict gives.
  void conflit_data() {
    QTest::addColumn<QList<int>>("réponses");
    QTest::addColumn<QStringList>("saisies");
    QTest::addColumn<QString>("nom");
    QTest::newRow("oui remplace") << QList<int>{vbYes} << QStringList() << "Noel";
    QTest::newRow("non puis barre") << QList<int>{vbNo} << QStringList{"No/el2"} << "Noel2";
    QTest::newRow("non, nom pris, la question revient, puis libre")
        << QList<int>{vbNo, vbOK, vbNo} << QStringList{"noel", "Neuf"} << "Neuf";
    QTest::newRow("non, vide, la question revient")
        << QList<int>{vbNo, vbCancel} << QStringList{"  "} << "";
    QTest::newRow("annuler") << QList<int>{vbCancel} << QStringList() << "";
  }
  void conflit() {
    QFETCH(QList<int>, réponses);
    QFETCH(QStringList, saisies);
    QFETCH(QString, nom);
    fichier(cd1 + "Noel.ALB", "\x16nouveau");
    fichier(cd1 + "Noel/a.jpg", "photo a");
    fichier(cd1 + "Noel/note.jpeg", "pas copiée");
    fichier(albums + "Noel.ALB", "\x16vieux");
    fichier(albums + "Noel/vieille.jpg", "v");
    for (int r : réponses) Boites::répondre(r);
    for (const QString &s : saisies) Boites::répondreSaisie(s);
    const QList<QByteArray> faits = ImporterAlbums({cd1, {"Noel"}}, {"Noel"}, albums);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    if (nom.isEmpty()) {
      QVERIFY(faits.isEmpty());
      QCOMPARE(lire(albums + "Noel.ALB"), QByteArray("\x16vieux"));
      QCOMPARE(contenu(albums), QStringList({"Noel", "Noel.ALB"}));
      return;
    }
    QCOMPARE(faits, QList<QByteArray>{depuisÉcran(nom)});
    QCOMPARE(lire(albums + nom + ".ALB"), QByteArray("\x16nouveau"));
    QCOMPARE(contenu(albums + nom), QStringList{"a.jpg"});
    if (nom != "Noel") QCOMPARE(lire(albums + "Noel.ALB"), QByteArray("\x16vieux"));
    if (saisies.size() == 2) QVERIFY(Boites::vues()[2].texte.contains("car un album porte déjà ce nom."));
  }

  // A disc album named with dots only: imported under a typed name; nothing
  // beside the albums' folder is touched.
  void nomDePointsSeuls() {
    fichier(cd1 + "...ALB", "\x16points");
    fichier(d->chemin("maison/sentinelle.txt"), "garde");
    const AlbumsDisque a = ChercherAlbumsDisque({cd1});
    QCOMPARE(a.albums, QList<QByteArray>{".."});
    Boites::répondreSaisie("Points");
    QCOMPARE(ImporterAlbums(a, a.albums, albums), QList<QByteArray>{"Points"});
    QCOMPARE(Boites::vues()[0].titre, QString("Renommer un nouvel album"));
    QCOMPARE(lire(d->chemin("maison/sentinelle.txt")), QByteArray("garde"));
    QCOMPARE(contenu(albums), QStringList({"Points", "Points.ALB"}));
    QVERIFY(contenu(albums + "Points").isEmpty());
  }

  void marqueur() {
    QVERIFY(!MarqueurAlbumPrésent());
    QVERIFY(CheminMarqueurAlbum().startsWith(dossierTemp()));
    QVERIFY(ÉcrireMarqueurAlbum());
    QCOMPARE(lire(CheminMarqueurAlbum()), QByteArray("Fermez\r\n"));
    SupprimerMarqueurAlbum();
    QVERIFY(!MarqueurAlbumPrésent());
    // A link put in its place is replaced, its target untouched.
    fichier(d->chemin("cible"), "intact");
    QVERIFY(QFile::link(d->chemin("cible"), CheminMarqueurAlbum()));
    QVERIFY(ÉcrireMarqueurAlbum());
    QVERIFY(!QFileInfo(CheminMarqueurAlbum()).isSymLink());
    QCOMPARE(lire(d->chemin("cible")), QByteArray("intact"));
  }
};

QTEST_GUILESS_MAIN(TestImportDisque)
#include "tst_importdisque.moc"

/*
 * Checks the slide show's logic without a window: how an entry is read, which entry comes next,
 * and when the photo changes. The entries come from a SourceDiapo built in memory, which
 * LireEntréeDiapo, EntréeSuivante and PremièreEntrée read at a position. In a list that position
 * is a character offset, five per entry; in mode 2 it is an index into fichiers. MinuterieDiapo
 * receives the time as an argument, so deadlines, scrolling and pauses are tested without waiting.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "albums/album.h"
#include "albums/deroulementdiapo.h"
#include "albums/listediapo.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// An album whose item k carries titres[k] ("" for an untitled item), photo "p<k>.jpg".
QByteArray album(const QList<QByteArray> &titres) {
  // Records have fixed columns counted from 1: photo name at 1, colour at 66, title at 81,
  // description at 131, section letter at 1799. An empty title leaves its columns blank, which is
  // what makes an item untitled.
  QByteArray t = Space(LongueurEntêteAlbum);
  for (int k = 0; k < titres.size(); ++k) {
    QByteArray r = Space(LongueurItem);
    MidSet(r, 1, "p" + QByteArray::number(k) + ".jpg");
    MidSet(r, 66, "3");
    MidSet(r, 81, titres[k]);
    MidSet(r, 131, "Description " + QByteArray::number(k));
    MidSet(r, 1799, "A");
    t += r;
  }
  return t;
}

// Lists the items in album order, so item k is at position 5k. The folder need not exist: unless
// fichiersOrdinaires is set, the tests get a path back without any file there.
SourceDiapo sourceAlbum(const QList<QByteArray> &titres, int mode = 1) {
  SourceDiapo s;
  s.mode = mode;
  s.texteAlbum = album(titres);
  for (int k = 0; k < titres.size(); ++k) s.liste += EntréeDiapo('A', k);
  s.dossierAlbum = "/albums/Noel/";
  return s;
}

}  // namespace

class TestDeroulementDiapo : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }
  void modes() {
    // "DOSSIER" and a leading "#" decide the mode by themselves, whatever the second argument. For
    // other lists that argument is kept when it is 0 or 1, and 7 falls back to 0.
    QCOMPARE(ModeDeSource("DOSSIER", 1), 2);
    QCOMPARE(ModeDeSource("#0001#0004", 0), 3);
    QCOMPARE(ModeDeSource("A0001", 0), 0);
    QCOMPARE(ModeDeSource("&0001", 1), 1);
    QCOMPARE(ModeDeSource("A0001", 7), 0);
  }

  void entreeDAlbum() {
    SourceDiapo s = sourceAlbum({"Sapin"});
    EntréeVue e = LireEntréeDiapo(s, 0);
    QCOMPARE(int(e.état), int(EntréeVue::Montrée));
    QCOMPARE(e.chemin, QString("/albums/Noel/p0.jpg"));
    QCOMPARE(e.titre, QByteArray("Sapin"));
    QCOMPARE(e.description, QByteArray("Description 0"));
    QCOMPARE(e.couleur, 3);
    s.mode = 0;
    QCOMPARE(LireEntréeDiapo(s, 0).couleur, 1);  // black beside the photo
    // The list holds one entry of five characters, so position 5 is already past its end.
    QCOMPARE(int(LireEntréeDiapo(s, 5).état), int(EntréeVue::Fin));
    // A stored name that leaves the folder is no photo; the text still shows.
    MidSet(s.texteAlbum, DébutItem(0) + 1, LSet("../../secret.jpg", 65));
    // The new name was padded to 65 columns: nothing of the old one remains, and the colour at 66
    // is untouched.
    e = LireEntréeDiapo(s, 0);
    QCOMPARE(int(e.état), int(EntréeVue::Montrée));
    QVERIFY(e.chemin.isEmpty());
  }

  // On a disc a photo shows only as a regular file of the album's folder
  // there: a linked photo, or a linked folder, shows none; the texts stay.
  void photosDuDisque_data() {
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QList<bool>>("montrées");
    // The third photo, p2.jpg, is never written, so it shows none in any row.
    QTest::newRow("aucun lien") << QString() << QList<bool>{true, true, false};
    QTest::newRow("une photo") << "disque/Noel/p1.jpg" << QList<bool>{true, false, false};
    QTest::newRow("le dossier de l'album") << "disque/Noel" << QList<bool>{false, false, false};
  }
  void photosDuDisque() {
    QFETCH(QString, lien);
    QFETCH(QList<bool>, montrées);
    DossierTest d;
    // The outside folder holds photos of the same names, so a link that was followed would find
    // one and fail the row.
    for (const char *f : {"disque/Noel/p0.jpg", "disque/Noel/p1.jpg", "dehors/p0.jpg", "dehors/p1.jpg"}) {
      QDir().mkpath(QFileInfo(d.chemin(f)).path());
      QVERIFY(d.écrire(f, "JPEG"));
    }
    if (!lien.isEmpty()) {
      const bool photo = lien.endsWith(".jpg");
      // The original has to go first: QFile::link does not replace an existing file or folder.
      QVERIFY(photo ? QFile::remove(d.chemin(lien)) : QDir(d.chemin(lien)).removeRecursively());
      QVERIFY(QFile::link(photo ? d.chemin("dehors/p1.jpg") : d.chemin("dehors"), d.chemin(lien)));
    }
    SourceDiapo s = sourceAlbum({"Sapin", "Neige", "Absente"});
    s.dossierAlbum = d.chemin("disque/Noel/");
    s.fichiersOrdinaires = true;
    for (int k = 0; k < 3; ++k) {
      const EntréeVue e = LireEntréeDiapo(s, k * LongueurEntréeDiapo);
      QCOMPARE(int(e.état), int(EntréeVue::Montrée));
      // Only the path is empty when the photo is refused; the entry is still shown, for its texts.
      QCOMPARE(e.chemin, montrées[k] ? s.dossierAlbum + "p" + QString::number(k) + ".jpg" : QString());
    }
    // Off a disc the album's folder is the user's: its links are followed.
    s.fichiersOrdinaires = false;
    QCOMPARE(LireEntréeDiapo(s, 0).chemin, s.dossierAlbum + "p0.jpg");
  }

  void entreesDePhotos() {
    SourceDiapo s;
    s.mode = 2;
    s.fichiers = QStringList{"IMG_0001.JPG", "abc", "Été.bmp"};
    s.dossierPhotos = "/photos/";
    // The title is the file name without its last four characters, the dot and extension.
    QCOMPARE(LireEntréeDiapo(s, 0).titre, QByteArray("IMG_0001"));
    QCOMPARE(LireEntréeDiapo(s, 0).couleur, 0);
    QCOMPARE(LireEntréeDiapo(s, 1).titre, QByteArray());  // four characters or fewer
    QCOMPARE(LireEntréeDiapo(s, 2).chemin, QString("/photos/Été.bmp"));
    QCOMPARE(LireEntréeDiapo(s, 2).titre, depuisÉcran("Été"));
    QCOMPARE(int(LireEntréeDiapo(s, 3).état), int(EntréeVue::Fin));
    // In mode 2 positions go up by one, and -1 tells that the list is finished.
    QCOMPARE(EntréeSuivante(s, 0, 1), 1);
    QCOMPARE(EntréeSuivante(s, 2, 1), -1);
    s.mode = 3;
    // In mode 3 each entry is a number into fichiers, so the show follows the list's order: first
    // number 2, Été.bmp, then number 0.
    s.liste = "#0002#0000";
    QCOMPARE(LireEntréeDiapo(s, 0).chemin, QString("/photos/Été.bmp"));
    QCOMPARE(EntréeSuivante(s, 0, 1), 5);
    QCOMPARE(EntréeSuivante(s, 5, 1), -1);
    QCOMPARE(EntréeSuivante(s, 5, -1), 0);
  }

  // Untitled items are skipped in the direction of travel.
  void parcours_data() {
    QTest::addColumn<QList<QByteArray>>("titres");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("sens");
    QTest::addColumn<int>("attendue");
    using L = QList<QByteArray>;
    QTest::newRow("suivante") << L{"a", "b"} << 0 << 1 << 5;
    QTest::newRow("fin de liste") << L{"a", "b"} << 5 << 1 << -1;
    QTest::newRow("une seule entrée") << L{"a"} << 0 << 1 << -1;
    // Position 5 is the untitled item; the step goes on to 10.
    QTest::newRow("sans titre sauté en avant") << L{"a", "", "c"} << 0 << 1 << 10;
    QTest::newRow("sans titre sauté en arrière") << L{"a", "", "c"} << 10 << -1 << 0;
    // Going back from the first entry stays on it, whereas going forward from the last gives -1.
    QTest::newRow("précédente au début") << L{"a", "b"} << 0 << -1 << 0;
    QTest::newRow("premières sans titre en arrière") << L{"", "", "c", "d"} << 15 << -1 << 10;
    // Only untitled items remain ahead, so this ends the show as the end of the list does.
    QTest::newRow("dernières sans titre") << L{"a", "", ""} << 0 << 1 << -1;
  }
  void parcours() {
    QFETCH(QList<QByteArray>, titres);
    QFETCH(int, position);
    QFETCH(int, sens);
    QFETCH(int, attendue);
    QCOMPARE(EntréeSuivante(sourceAlbum(titres), position, sens), attendue);
  }

  void premiereEntree() {
    QCOMPARE(PremièreEntrée(sourceAlbum({"a"})), 0);
    // Two untitled entries of five characters are skipped, hence 10. A list with no titled entry
    // gives -1, like an empty one.
    QCOMPARE(PremièreEntrée(sourceAlbum({"", "", "c"})), 10);
    QCOMPARE(PremièreEntrée(sourceAlbum({"", ""})), -1);
    QCOMPARE(PremièreEntrée(sourceAlbum({})), -1);
  }

  void changementAutomatique() {
    MinuterieDiapo m;
    // Started at 1000 with 8 seconds to show, the entry is due at 1008. The time must be past the
    // deadline, not equal to it: 1008.0 does nothing, 1008.1 changes the photo and disarms the
    // timer.
    m.démarrerEntrée(1000.0, 8, false, false, false);
    QVERIFY(m.changementActif());
    QVERIFY(!m.défilementActif());
    QVERIFY(!m.ticChangement(1007.9));
    QVERIFY(!m.ticChangement(1008.0));
    QVERIFY(m.ticChangement(1008.1));
    QVERIFY(!m.changementActif());
    // By click: nothing is armed.
    m.démarrerEntrée(0, 8, true, false, false);
    QVERIFY(!m.changementActif());
    QVERIFY(!m.ticChangement(1e6));
  }

  // A key shortly before the deadline moves it to five seconds after the key.
  void toucheAvantLEcheance() {
    MinuterieDiapo m;
    m.démarrerEntrée(0, 8, false, false, false);
    // A key only ever pushes the deadline later: 6 + 5 = 11 replaces 8, then 7 + 5 = 12 replaces
    // 11, but 1 + 5 = 6 leaves 12 in place.
    m.touche(6.0);
    QCOMPARE(m.échéance(), 11.0);
    m.touche(7.0);
    QCOMPARE(m.échéance(), 12.0);
    m.touche(1.0);
    QCOMPARE(m.échéance(), 12.0);
  }

  // The change waits for the end of a scrolling text and one more step.
  void texteLong() {
    MinuterieDiapo m;
    // The last argument announces a text that scrolls. The deadline is 8, yet the ticks at 9 and
    // 10 are held back until the scrolling has stopped.
    m.démarrerEntrée(0, 8, false, false, true);
    QCOMPARE(m.étatDéfilement(), 0);
    QVERIFY(m.ticDéfilement());
    QVERIFY(!m.ticChangement(9));  // past the deadline, the text still scrolls
    QVERIFY(m.ticDéfilement());
    m.finAtteinte();
    QVERIFY(!m.ticChangement(10));
    QVERIFY(!m.ticDéfilement());  // the one more step
    QVERIFY(!m.défilementActif());
    QVERIFY(m.ticChangement(10.1));
  }

  void pauses() {
    MinuterieDiapo m;
    m.démarrerEntrée(100, 8, false, false, true);
    // The same call pauses and resumes, and returns whether the show is now paused. The deadline
    // was 108, so 5 seconds remain at 103; they are kept during the pause and counted again from
    // the resumption: 500 + 5 = 505.
    QVERIFY(m.pause(103));
    QVERIFY(m.enPause());
    QCOMPARE(m.restantPause(), 5.0);
    QVERIFY(!m.ticDéfilement());
    QVERIFY(!m.ticChangement(200));
    QVERIFY(!m.pause(500));
    QVERIFY(!m.enPause());
    QCOMPARE(m.échéance(), 505.0);
    QVERIFY(m.ticDéfilement());
    // By click, a pause during scrolling changes no photo.
    m.démarrerEntrée(0, 8, true, false, true);
    QVERIFY(m.pause(1));
    QVERIFY(!m.pause(50));
    // Resuming must not arm a change that was not armed before the pause.
    QVERIFY(!m.changementActif());
    QVERIFY(!m.ticChangement(1000));
  }
};

// No window or box is needed here, so the test runs without a graphical application.
QTEST_GUILESS_MAIN(TestDeroulementDiapo)
#include "tst_deroulementdiapo.moc"

/*
 * Tests the listing of photo files in a source folder, the texts shown about them, their deletion
 * and the start of a slide show from them. init() gives each data row an empty "photos" folder
 * inside a new temporary one, and fichier() fills it with files of chosen date and size. The tests
 * then compare lists, counts and messages with what those files should give. The slide show tests
 * replace the program's state with local variables and queue the box answers before the call.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/photossource.h"
#include "platform/boites.h"
#include "support/support.h"

class TestPhotosSource : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString dossier;  // the source folder, with a final "/"

  // A file changed on the given day of January 2020, at noon.
  void fichier(const QString &nom, int jour = 1, qint64 taille = 1) {
    // The size matters only to the tests that weigh the checked photos; the day matters to the
    // orders by date.
    QFile f(dossier + nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(taille, 'x'));
    // Empties the buffer before the date is set; bytes written later, on closing, would bring the
    // file back to the present time.
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, jour), QTime(12, 0)), QFileDevice::FileModificationTime));
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    // d starts null, so the first delete does nothing; later ones remove the folder of the
    // previous row, and cleanupTestCase() removes the last.
    delete d;
    d = new DossierTest;
    // A subfolder, so that tests can also place files beside the source folder, as
    // supprimerCochees() does.
    dossier = d->chemin("photos") + "/";
    QDir().mkpath(dossier);
  }
  void cleanupTestCase() { delete d; }

  void fichiersPhotos_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("photo");
    QTest::newRow("jpg") << "b.jpg" << true;
    QTest::newRow("GIF") << "A.GIF" << true;
    QTest::newRow("casse mêlée") << "x.bMp" << true;
    QTest::newRow("texte") << "notes.txt" << false;
    QTest::newRow("jpeg") << "a.jpeg" << false;
    // The extension needs a name in front of it.
    QTest::newRow("rien qu'une extension") << ".JPG" << false;
    QTest::newRow("sans point") << "JPG" << false;
    // Only the last extension decides.
    QTest::newRow("deux points") << "a.b.gif" << true;
  }
  void fichiersPhotos() {
    QFETCH(QString, nom);
    QFETCH(bool, photo);
    QCOMPARE(EstFichierPhoto(nom), photo);
  }

  // Photos whose names the code page cannot hold are left out of the list;
  // they are counted for the message that says so.
  void photosEcartees_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("listées");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucune") << QStringList{"b.jpg", "Été.gif"} << QStringList{"b.jpg", "Été.gif"} << QString();
    // "Łódź.txt" has an unsupported name too but is no photo, so the count stays at one and the
    // message is in the singular.
    QTest::newRow("une") << QStringList{"b.jpg", "Łódź.jpg", "Łódź.txt"} << QStringList{"b.jpg"}
                         << "Une photo du dossier n'est pas dans la liste : son nom contient des caractères qu'un "
                            "album ne peut pas conserver.\r\n\r\nRenommez ce fichier pour l'ajouter à un album.";
    QTest::newRow("trois") << QStringList{"Łódź.jpg", "Kraków ł.GIF", "ścieżka.bmp", "a.jpg"} << QStringList{"a.jpg"}
                           << "3 photos du dossier ne sont pas dans la liste : leur nom contient des caractères "
                              "qu'un album ne peut pas conserver.\r\n\r\nRenommez ces fichiers pour les ajouter à "
                              "un album.";
  }
  void photosEcartees() {
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, listées);
    QFETCH(QString, message);
    for (const QString &n : fichiers) fichier(n);
    QCOMPARE(ListerPhotosSource(dossier, OrdreParNom), listées);
    // With nothing left out the message is empty.
    QCOMPARE(MessagePhotosÉcartées(PhotosÉcartées(dossier)), message);
  }

  void ordres_data() {
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QStringList>("liste");
    // A plain comparison of character codes would put D.jpg before b.jpg.
    QTest::newRow("par nom, sans égard à la casse")
        << int(OrdreParNom) << QStringList{"A.GIF", "b.jpg", "c.BMP", "D.jpg"};
    QTest::newRow("le plus ancien d'abord") << int(OrdrePlusAncien) << QStringList{"b.jpg", "D.jpg", "c.BMP", "A.GIF"};
    // The exact reverse of the oldest-first list, ties included: b.jpg and D.jpg share a date, and
    // here D.jpg comes first.
    QTest::newRow("le plus récent d'abord") << int(OrdrePlusRécent) << QStringList{"A.GIF", "c.BMP", "D.jpg", "b.jpg"};
  }
  void ordres() {
    QFETCH(int, ordre);
    QFETCH(QStringList, liste);
    fichier("b.jpg", 1);
    fichier("D.jpg", 1);  // the same time as b.jpg: by name between them
    fichier("c.BMP", 2);
    fichier("A.GIF", 3);
    // This file and the next have the latest dates, so they would head the newest-first list if
    // they were let in.
    fichier("notes.txt", 4);
    fichier(".JPG", 5);
    QCOMPARE(ListerPhotosSource(dossier, ordre), liste);
  }

  void dossierIllisible() {
    QVERIFY(ListerPhotosSource(d->chemin("absent/"), OrdreParNom).isEmpty());
    // Qt takes an empty path for the current directory; here it must give an empty list instead.
    QVERIFY(ListerPhotosSource(QString(), OrdreParNom).isEmpty());
    QCOMPARE(CompterPhotosDossier(d->chemin("absent/")), 0);
  }

  void compte_data() {
    QTest::addColumn<int>("photos");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucune") << 0 << "Le dossier choisi ne contient pas de fichier photo (JPG, GIF ou BMP)";
    QTest::newRow("une") << 1 << "Le dossier choisi contient 1 fichier photo (JPG, GIF ou BMP)";
    QTest::newRow("deux") << 2 << "Le dossier choisi contient 2 fichiers photos (JPG, GIF ou BMP)";
    // The count stops at 50, so 60 files return 50 and the message says "plus de 50".
    QTest::newRow("soixante") << 60 << "Le dossier choisi contient plus de 50 fichiers photos (JPG, GIF ou BMP)";
  }
  void compte() {
    QFETCH(int, photos);
    QFETCH(QString, message);
    for (int i = 0; i < photos; ++i) fichier(QString("p%1.jpg").arg(i));
    // Neither this file nor the folder below may raise the count, even though the folder's name
    // ends in .jpg.
    fichier("notes.txt");
    QDir().mkpath(dossier + "sous.jpg");  // a folder is no photo
    const int n = CompterPhotosDossier(dossier);
    QCOMPARE(n, std::min(photos, 50));
    QCOMPARE(MessageNombrePhotos(n), message);
  }

  void dossierDuNoeud_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("dossier");
    QTest::newRow("barre finale ajoutée") << "/home/a/Photos"
                                          << "/home/a/Photos/";
    QTest::newRow("déjà là") << "/home/a/"
                             << "/home/a/";
    // The NUL is appended as a QChar because a plain literal would end there. Everything from it
    // on is dropped, then the leading blank, and a slash is added.
    QTest::newRow("coupé au NUL, blancs ôtés") << QString(" /mnt/x") + QChar(0) + "reste"
                                               << "/mnt/x/";
    QTest::newRow("marque > ôtée") << "> /media/cle"
                                   << "/media/cle/";
    // An empty path stays empty; adding the slash would turn it into the root folder.
    QTest::newRow("nœud sans dossier") << ""
                                       << "";
  }
  void dossierDuNoeud() {
    QFETCH(QString, chemin);
    QFETCH(QString, dossier);
    QCOMPARE(DossierDuNœud(chemin), dossier);
  }

  void titreDeLApercu() {
    QCOMPARE(TitreDePhoto("IMG_0042.JPG"), QString("IMG_0042"));
    // The first name loses its last four characters; this one has only three, and the title is
    // empty.
    QCOMPARE(TitreDePhoto("a.b"), QString());
  }

  void bulles_data() {
    QTest::addColumn<QStringList>("cochées");
    QTest::addColumn<QStringList>("bulles");
    QTest::newRow("aucune") << QStringList{}
                            << QStringList{"Enlever du dossier ci-dessus les photos cochées.",
                                           "Cochez les photos que vous désirez expédier par courriel (Mail).",
                                           "Cochez les photos que vous désirez visionner à la grandeur de l'écran."};
    // The missing file counts neither in the number nor in the size, so the texts are in the
    // singular.
    QTest::newRow("une, l'absente pas comptée")
        << QStringList{"a.jpg", "absente.jpg"}
        << QStringList{"Enlever du dossier ci-dessus la photo cochée.",
                       "Expédier la photo choisie. (Taille du courriel en Megs : 1,45)",
                       "Visionner à la grandeur de l'écran la photo cochée."};
    // The sizes agree with a factor of 1.45 on the megabytes, cut to two decimals: 1048576 bytes
    // give 1,45, and 1098576 / 1048576 × 1.45 = 1.519 gives 1,51.
    QTest::newRow("deux") << QStringList{"a.jpg", "b.jpg"}
                          << QStringList{"Enlever du dossier ci-dessus les 2 photos cochées.",
                                         "Expédier les 2 photos choisies. (Taille du courriel en Megs : 1,51)",
                                         "Visionner à la grandeur de l'écran les 2 photos cochées."};
  }
  void bulles() {
    QFETCH(QStringList, cochées);
    QFETCH(QStringList, bulles);
    fichier("a.jpg", 1, 1048576);
    fichier("b.jpg", 1, 50000);
    const PoidsCochés p = MesurerPhotosCochées(dossier, cochées);
    const BullesPhotos b = BullesPhotosSource(p.photos, p.octets);
    // Each text is expected with two blanks on either side. The extra parentheses keep the macro
    // from splitting its arguments at the commas inside the braces.
    QCOMPARE((QStringList{b.supprimer, b.expédier, b.visionner}),
             (QStringList{"  " + bulles[0] + "  ", "  " + bulles[1] + "  ", "  " + bulles[2] + "  "}));
  }

  void boutonsDuDossier() {
    QCOMPARE(BulleDossierPhotos("/home/a/Photos/"),
             QString("  Changer le dossier où vous allez choisir vos photos. Dossier actuel : /home/a/Photos/  "));
    QCOMPARE(BulleRelire("/home/a/Photos/"),
             QString("  Relire le dossier « /home/a/Photos/ » et enlever les crochets.  "));
    // Without a folder the text falls back to a general wording instead of showing empty quotation
    // marks.
    QCOMPARE(BulleRelire(""), QString("  Relire le dossier de vos photos et enlever les crochets.  "));
    QVERIFY(MessageAjoutItem(true).gras);
    QVERIFY(!MessageAjoutItem(false).gras);
  }

  void supprimerCochees() {
    fichier("a.jpg");
    fichier("b.jpg");
    fichier("c.jpg");
    // Stands beside the source folder, where "../dehors.jpg" leads.
    QFile dehors(d->chemin("dehors.jpg"));
    QVERIFY(dehors.open(QIODevice::WriteOnly));
    dehors.close();
    // The checked names come in no special order. The missing one must not stop the others from
    // being deleted, and the one with "../" must not reach outside the folder.
    SupprimerPhotosSource(dossier, {"c.jpg", "a.jpg", "absente.jpg", "../dehors.jpg"});
    QCOMPARE(ListerPhotosSource(dossier, OrdreParNom), QStringList{"b.jpg"});
    QVERIFY(QFile::exists(d->chemin("dehors.jpg")));
    QCOMPARE(QuestionSupprimerPhotos(1), QString("Désirez-vous supprimer la photo\r\nque vous avez crochée ?"));
    QCOMPARE(QuestionSupprimerPhotos(2), QString("Désirez-vous supprimer les 2 photos\r\nque vous avez crochées ?"));
  }

  void visionner_data() {
    QTest::addColumn<bool>("dossierEntier");
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QByteArray>("échange");
    QTest::addColumn<int>("boîtes");
    QTest::addColumn<bool>("ouvert");
    // A whole folder is passed on as the word DOSSIER, without numbered entries; only the number
    // of places is used for the call.
    QTest::newRow("dossier entier") << true << QList<int>{0, 1, 2} << QByteArray("DOSSIER") << 1 << true;
    // The exchange text keeps "avant": an empty folder list ends the call before anything is
    // written or shown.
    QTest::newRow("liste vide : rien") << true << QList<int>{} << QByteArray("avant") << 0 << false;
    // Each entry is '#' and the place in the list on four digits, so 11 becomes #0011.
    QTest::newRow("cochées en ordre de liste")
        << false << QList<int>{0, 2, 11} << QByteArray("#0000#0002#0011") << 1 << true;
    // A single photo opens without the key notice.
    QTest::newRow("une cochée : pas d'avis") << false << QList<int>{3} << QByteArray("#0003") << 0 << true;
    // Unlike the empty folder, this empties the exchange text and shows a message.
    QTest::newRow("aucune cochée : message") << false << QList<int>{} << QByteArray() << 1 << false;
  }
  void visionner() {
    QFETCH(bool, dossierEntier);
    QFETCH(QList<int>, places);
    QFETCH(QByteArray, échange);
    QFETCH(int, boîtes);
    QFETCH(bool, ouvert);
    QByteArray texte = "avant";
    bool avis = false, vu = false, sauvé = false, écrit = false;
    ContexteVisionnementCochés c;
    c.avis = montrerAvis;
    c.échange = &texte;
    c.avisTouchesDonné = &avis;
    c.albumVisionné = &vu;
    // Marks the album as changed, so that opening has a reason to save it; a call that does not
    // open must leave sauvé false.
    c.albumModifié = true;
    c.enregistrerAlbum = [&] { sauvé = true; };
    c.écrireParamètres = [&] { écrit = true; };
    for (int i = 0; i < boîtes; ++i) Boites::répondre(vbOK);
    const bool r =
        dossierEntier ? VisionnerDossierPhotos(static_cast<int>(places.size()), c) : VisionnerPhotosCochées(places, c);
    QCOMPARE(r, ouvert);
    QCOMPARE(texte, échange);
    QCOMPARE(Boites::vues().size(), boîtes);
    QCOMPARE(sauvé, ouvert);
    QCOMPARE(écrit, ouvert);
    // Viewing checked photos does not count as having viewed the album.
    QCOMPARE(vu, ouvert && dossierEntier);
    if (!ouvert && !dossierEntier) QCOMPARE(Boites::vues().first().texte, MessageAucunePhotoÀVisionner());
    // The key notice is given once a run.
    if (boîtes > 0 && ouvert) {
      QVERIFY(avis);
      // No answer is left in the queue, and the number of boxes must not grow: avis, set by the
      // first call, silences the notice.
      QVERIFY(dossierEntier ? VisionnerDossierPhotos(3, c) : VisionnerPhotosCochées(places, c));
      QCOMPARE(Boites::vues().size(), boîtes);
    }
  }
};

QTEST_GUILESS_MAIN(TestPhotosSource)
#include "tst_photossource.moc"

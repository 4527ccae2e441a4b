/*
 * Checks the import of albums from a disc and the marker file that keeps the player from starting
 * meanwhile. Folders cd1 and cd2 play the discs: ChercherAlbumsDisque lists the albums of a root,
 * and ImporterAlbums copies the chosen ones into albums, asking its questions through
 * dialogueBoîtes(). Button answers and typed names are queued beforehand in two separate lists,
 * and tests check that the right boxes appeared and what the albums' folder holds afterwards.
 * Failures are produced with damaged containers, links and simulated disk errors; in those cases
 * earlier contents must remain and no working files may be left.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/importdisque.h"
#include "core/conteneur.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

// An album file's bytes: one section, one item per photo.
QByteArray albumDe(const QList<QByteArray> &photos) {
  // Code and name of the single section are written in one go from position 1: one character, then
  // 30 for the padded name. Titles are made from the photo's name, so they are not empty.
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, QByteArray("-") + LSet("Divers", 30));
  for (const QByteArray &ph : photos) {
    const int p = static_cast<int>(t.size());
    t += Space(LongueurItem);
    ÉcrireChampItem(t, p, ChampItem::Photo, ph);
    ÉcrireChampItem(t, p, ChampItem::Titre, "T " + ph);
    ÉcrireChampItem(t, p, ChampItem::Section, "-");
  }
  // Returned in container form, ready to be written as an .ALB file, and not as plain text.
  return conteneurFait(t);
}

// A container whose head claims longueur characters and whose data inflate to them.
QByteArray conteneurAnnonçant(qint64 longueur) {
  // The data stop at 9006801 characters, one more than the largest accepted length. A head
  // claiming 0xFFFFFFF, or 268435455, can thus be tested without building that much text.
  QByteArray c = conteneurFait(QByteArray(std::min<qint64>(longueur, 9006801), ' '));
  // The length is stored from the second byte as seven upper-case hexadecimal digits padded with
  // spaces: 9006800 becomes "896ED0 ". The first byte, which marks a container, is left alone.
  MidSet(c, 2, LSet(QByteArray::number(longueur, 16).toUpper(), 7));
  return c;
}

}  // namespace

// albums lies inside "maison", so tests can put files next to it and detect anything that reaches
// beyond the albums' folder.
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
  // A missing file reads as empty, so comparing with non-empty content also proves that the file
  // exists.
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
    // Anything that follows XDG_CACHE_HOME goes into the temporary folder and not into the cache
    // of the user running the tests.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
  }
  // Qt Test calls this after each test function, failed ones included, so a marker left by one
  // does not influence the next.
  void cleanup() { SupprimerMarqueurAlbum(); }
  void cleanupTestCase() { delete d; }

  // Only the first root holding albums; only files starting with the container's byte.
  void recherche() {
    // Neither file begins with the byte 0x16, and the second has no byte at all, so cd1 holds no
    // album and the search moves on.
    fichier(cd1 + "Faux.ALB", "pas un album");
    fichier(cd1 + "court.alb", "");
    // The literal is split in two because a hexadecimal escape takes as many digits as follow:
    // written together, "1" would become part of the escape.
    fichier(cd2 + "Noel.alb", "\x16" "1");
    fichier(cd2 + "Ete.ALB", "\x16" "2");
    const QString cd3 = d->chemin("cd3/");
    fichier(cd3 + "Autre.ALB", "\x16");
    // The list of optical roots includes one that does not exist, which must be passed over. cd3
    // has a valid first byte but comes after cd2 and must not be used.
    lecteurs_essai::fixerRacines({}, {d->chemin("absent/"), cd1, cd2, cd3});
    const AlbumsDisque a = ChercherAlbumsDisque(racinesOptiques());
    QCOMPARE(a.racine, cd2);
    // Names come back sorted and without extension, whether that is .alb or .ALB. Only the first
    // byte is looked at here: these files are no complete containers.
    QCOMPARE(a.albums, QList<QByteArray>({"Ete", "Noel"}));
    QVERIFY(ChercherAlbumsDisque({cd1}).racine.isEmpty());
  }

  void nomFiltre_data() {
    // Names become file names, so a slash is removed, a name of dots alone becomes empty, and 40
    // characters are cut to 30. An empty result means that another name has to be asked for.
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
    // réponses are the buttons pressed and saisies the names typed; nom is the name the album ends
    // up with, empty when it is not copied.
    QTest::addColumn<QList<int>>("réponses");
    QTest::addColumn<QStringList>("saisies");
    QTest::addColumn<QString>("nom");
    QTest::newRow("oui remplace") << QList<int>{vbYes} << QStringList() << "Noel";
    QTest::newRow("non puis barre") << QList<int>{vbNo} << QStringList{"No/el2"} << "Noel2";
    // "noel" differs from the existing "Noel" in its capital only and still counts as taken. OK
    // closes that message, the question returns, and the second No leads to "Neuf".
    QTest::newRow("non, nom pris, la question revient, puis libre")
        << QList<int>{vbNo, vbOK, vbNo} << QStringList{"noel", "Neuf"} << "Neuf";
    // A blank name brings the question back without a message, so Cancel answers the question and
    // OK the final notice.
    QTest::newRow("non, vide, la question revient")
        << QList<int>{vbNo, vbCancel, vbOK} << QStringList{"  "} << "";
    QTest::newRow("annuler") << QList<int>{vbCancel, vbOK} << QStringList() << "";
  }
  void conflit() {
    QFETCH(QList<int>, réponses);
    QFETCH(QStringList, saisies);
    QFETCH(QString, nom);
    const QByteArray nouveau = albumDe({"a.jpg"});
    fichier(cd1 + "Noel.ALB", nouveau);
    fichier(cd1 + "Noel/a.jpg", "photo a");
    // The extension has four letters, so this file must stay on the disc.
    fichier(cd1 + "Noel/note.jpeg", "pas copiée");
    const QByteArray vieux = albumDe({"vieille.jpg"});
    fichier(albums + "Noel.ALB", vieux);
    fichier(albums + "Noel/vieille.jpg", "v");
    // The old album does not list this file, so replacing the album must leave it in the folder.
    fichier(albums + "Noel/garder.txt", "pas une photo de l'album");
    for (int r : réponses) Boites::répondre(r);
    for (const QString &s : saisies) Boites::répondreSaisie(s);
    const QList<QByteArray> faits = ImporterAlbums({cd1, {"Noel"}}, {"Noel"}, albums, dialogueBoîtes());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // After a replacement the photo listed by the old album is gone and the new one is there,
    // while garder.txt stays. With another name, or none, the old folder is unchanged.
    QCOMPARE(contenu(albums + "Noel"),
             nom == "Noel" ? QStringList({"a.jpg", "garder.txt"}) : QStringList({"garder.txt", "vieille.jpg"}));
    if (nom.isEmpty()) {
      QVERIFY(faits.isEmpty());
      QCOMPARE(lire(albums + "Noel.ALB"), vieux);
      // Two entries and no more: giving up leaves no half-made copy in view.
      QCOMPARE(contenu(albums), QStringList({"Noel", "Noel.ALB"}));
      QCOMPARE(Boites::vues().last().texte, QString("L'album « Noel »\r\nne sera pas copié."));
      return;
    }
    QCOMPARE(faits, QList<QByteArray>{depuisÉcran(nom)});
    QCOMPARE(lire(albums + nom + ".ALB"), nouveau);
    if (nom != "Noel") QCOMPARE(contenu(albums + nom), QStringList{"a.jpg"});
    if (nom != "Noel") QCOMPARE(lire(albums + "Noel.ALB"), vieux);
    // Typing boxes are recorded among the boxes too: 0 is the question, 1 the typed name, 2 the
    // message that the name is taken.
    if (saisies.size() == 2) QVERIFY(Boites::vues()[2].texte.contains("car un album porte déjà ce nom."));
  }

  // A disc album named with dots only: imported under a typed name; nothing
  // beside the albums' folder is touched.
  void nomDePointsSeuls() {
    // The file name is ".." followed by ".ALB". Used unfiltered as a folder name under albums, it
    // would lead to "maison", where the sentinel file lies.
    fichier(cd1 + "...ALB", albumDe({}));
    fichier(d->chemin("maison/sentinelle.txt"), "garde");
    const AlbumsDisque a = ChercherAlbumsDisque({cd1});
    QCOMPARE(a.albums, QList<QByteArray>{".."});
    // The name filters down to nothing, so the rename box is the first to open, with no question
    // before it.
    Boites::répondreSaisie("Points");
    QCOMPARE(ImporterAlbums(a, a.albums, albums, dialogueBoîtes()), QList<QByteArray>{"Points"});
    QCOMPARE(Boites::vues()[0].titre, QString("Renommer un nouvel album"));
    QCOMPARE(lire(d->chemin("maison/sentinelle.txt")), QByteArray("garde"));
    QCOMPARE(contenu(albums), QStringList({"Points", "Points.ALB"}));
    // The folder is created even for an album without items.
    QVERIFY(contenu(albums + "Points").isEmpty());
  }

  // A name whose folder is something else's: its own message, then the
  // rename box; the folder is left as it was. An empty folder is free.
  void nomOccupe_data() {
    // occupant says what already holds the name, saisie what is typed in the rename box, and
    // importé the final name, empty when the import is given up.
    QTest::addColumn<QString>("occupant");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("importé");
    QTest::newRow("un dossier de papiers, renommé") << "papiers" << "Impots 2" << "Impots 2";
    QTest::newRow("le dossier du lecteur, album déjà là, abandon") << "lecteur" << "" << "";
    QTest::newRow("un fichier du même nom, renommé") << "fichier" << "Autre" << "Autre";
    QTest::newRow("un dossier vide: libre") << "vide" << "" << "Documents";
  }
  void nomOccupe() {
    QFETCH(QString, occupant);
    QFETCH(QString, saisie);
    QFETCH(QString, importé);
    const QString nom = occupant == "lecteur" ? "Lecteur" : "Documents";
    fichier(cd1 + nom + ".ALB", albumDe({"a.jpg"}));
    fichier(cd1 + nom + "/a.jpg", "photo du disque");
    QMap<QString, QByteArray> avant;
    if (occupant == "papiers") avant.insert(albums + "Documents/impots.pdf", "déclaration");
    if (occupant == "fichier") avant.insert(albums + "Documents", "une note");
    if (occupant == "lecteur") {
      // With the program's folder set to albums, "lecteur" below is the player's own folder. The
      // disc's album "Lecteur" differs from it by a capital only, and an album file of that name
      // even lists the library as a photo.
      fixerDossierLogiciel(albums);
      avant.insert(albums + "lecteur/libQt6Core.so.6", "bibliothèque");
      avant.insert(albums + "Lecteur.ALB", albumDe({"libQt6Core.so.6"}));
    }
    if (occupant == "vide") QDir().mkpath(albums + "Documents");
    // The map serves twice, to create the files and later to verify that their contents have not
    // changed.
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) fichier(it.key(), it.value());
    if (occupant != "vide") {
      // OK closes the warning, then the typed name is taken. An empty one gives up the import and
      // brings a last message, which needs an OK of its own.
      Boites::répondre(vbOK);
      Boites::répondreSaisie(saisie);
      if (saisie.isEmpty()) Boites::répondre(vbOK);
    }
    const QList<QByteArray> faits =
        ImporterAlbums({cd1, {depuisÉcran(nom)}}, {depuisÉcran(nom)}, albums, dialogueBoîtes());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) QCOMPARE(lire(it.key()), it.value());
    if (occupant != "vide") {
      QVERIFY(Boites::vues()[0].texte.contains("car un dossier de ce nom, qui n'est pas celui d'un album"));
      // boutons combines buttons and icon in one number, so the mask picks out the icon bits
      // before comparing.
      QCOMPARE(Boites::vues()[0].boutons & vbExclamation, vbExclamation);
    }
    if (importé.isEmpty()) {
      QVERIFY(faits.isEmpty());
      QCOMPARE(Boites::vues().last().texte, "L'album « " + nom + " »\r\nne sera pas copié.");
      QCOMPARE(contenu(albums + "lecteur"), QStringList{"libQt6Core.so.6"});
      return;
    }
    QCOMPARE(faits, QList<QByteArray>{depuisÉcran(importé)});
    QCOMPARE(contenu(albums + importé), QStringList{"a.jpg"});
    QCOMPARE(lire(albums + importé + ".ALB"), albumDe({"a.jpg"}));
  }

  // Links of the disc are never followed: skipped, and counted at the end.
  void liens_data() {
    // photos lists what must arrive in the albums' folder. The album is imported in each case,
    // even when its whole folder of photos is a link and nothing can be copied from it.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<QString>("message");
    QTest::newRow("une photo liée au fichier de données")
        << "photo" << QStringList{"a.jpg"} << "Un lien symbolique du disque a été ignoré : seuls les fichiers du disque sont copiés.";
    // Two links are counted here, the photo in the album's folder and Secret.ALB at the root of
    // the disc, though the latter is not among the albums found.
    QTest::newRow("un album lié et une photo liée")
        << "album" << QStringList{"a.jpg"} << "2 liens symboliques du disque ont été ignorés : seuls les fichiers du disque sont copiés.";
    QTest::newRow("le dossier des photos lié")
        << "dossier" << QStringList() << "Un lien symbolique du disque a été ignoré : seuls les fichiers du disque sont copiés.";
  }
  void liens() {
    QFETCH(QString, cas);
    QFETCH(QStringList, photos);
    QFETCH(QString, message);
    const QString données = d->chemin("maison/Maison.ACH");
    fichier(données, "DONNEES-PRIVEES");
    // The album lists maison.jpg as one of its photos, so a plain copy of the listed names would
    // come across the link.
    fichier(cd1 + "Noel.ALB", albumDe({"a.jpg", "maison.jpg"}));
    if (cas == "dossier") {
      fichier(d->chemin("maison/photos/a.jpg"), "privée");
      QVERIFY(QFile::link(d->chemin("maison/photos"), cd1 + "Noel"));
    } else {
      fichier(cd1 + "Noel/a.jpg", "photo a");
      QVERIFY(QFile::link(données, cd1 + "Noel/maison.jpg"));
    }
    if (cas == "album") QVERIFY(QFile::link(d->chemin("maison/Maison.ACH"), cd1 + "Secret.ALB"));
    const AlbumsDisque a = ChercherAlbumsDisque({cd1});
    QCOMPARE(a.albums, QList<QByteArray>{"Noel"});
    Boites::répondre(vbOK);
    QCOMPARE(ImporterAlbums(a, a.albums, albums, dialogueBoîtes()), QList<QByteArray>{"Noel"});
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QCOMPARE(contenu(albums + "Noel"), photos);
    // Checks both ways a link could get through: recreated as a link, or replaced by a copy of
    // what it leads to.
    for (const QString &f : contenu(albums + "Noel")) {
      QVERIFY(!QFileInfo(albums + "Noel/" + f).isSymLink());
      QVERIFY(lire(albums + "Noel/" + f) != "DONNEES-PRIVEES" && lire(albums + "Noel/" + f) != "privée");
    }
  }

  // A disk that fills up: the new album is copied whole beside the albums
  // first; a failure leaves the old album (or nothing) and says so.
  void disquePlein_data() {
    // An empty panne selects a limit in bytes; otherwise it names the photo whose writing fails.
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<QString>("panne");
    QTest::addColumn<QString>("cause");
    QTest::newRow("nouvel album, une photo")
        << false << "b.jpg" << "la photo « b.jpg » n'a pas pu être copiée (le disque est plein).";
    QTest::newRow("remplacement, une photo")
        << true << "b.jpg" << "la photo « b.jpg » n'a pas pu être copiée (le disque est plein).";
    QTest::newRow("remplacement, disque plein au fichier de l'album")
        << true << "" << "son fichier n'a pas pu être copié (le disque est plein).";
  }
  void disquePlein() {
    QFETCH(bool, remplacer);
    QFETCH(QString, panne);
    QFETCH(QString, cause);
    fichier(cd1 + "Noel.ALB", albumDe({"a.jpg", "b.jpg", "c.jpg"}));
    // Each photo holds 5 bytes, below the limit of 10 used for the row in which the album file has
    // to fail.
    for (const char *f : {"a.jpg", "b.jpg", "c.jpg"}) fichier(cd1 + "Noel/" + f, "photo");
    const QByteArray vieux = albumDe({"vieille.jpg"});
    if (remplacer) {
      fichier(albums + "Noel.ALB", vieux);
      fichier(albums + "Noel/vieille.jpg", "v");
      // Replacing asks a question first, so this Yes must be queued before the OK that closes the
      // failure message.
      Boites::répondre(vbYes);
    }
    if (panne.isEmpty())
      chemins_essai::échecAprèsOctets = 10;  // every photo fits, the album does not
    else
      chemins_essai::poserPanne(panne, chemins_essai::Étape::Écriture, ENOSPC);
    Boites::répondre(vbOK);
    QVERIFY(ImporterAlbums({cd1, {"Noel"}}, {"Noel"}, albums, dialogueBoîtes()).isEmpty());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    const QString m = Boites::vues().last().texte;
    QVERIFY2(m.startsWith("L'album « Noel » n'a pas été copié : " + cause), qPrintable(m));
    if (remplacer) {
      QVERIFY(m.endsWith("Votre album « Noel » reste tel qu'il était."));
      QCOMPARE(contenu(albums), QStringList({"Noel", "Noel.ALB"}));
      QCOMPARE(lire(albums + "Noel.ALB"), vieux);
      QCOMPARE(contenu(albums + "Noel"), QStringList{"vieille.jpg"});
    } else {
      QVERIFY(m.endsWith("Rien n'a été ajouté au dossier des albums."));
      QCOMPARE(contenu(albums), QStringList());
    }
    // Hidden entries are counted as well, so a working folder left behind under a hidden name
    // would be noticed: 2 entries for the old album, otherwise none.
    QCOMPARE(QDir(albums).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             remplacer ? 2 : 0);
  }

  // A head that claims more than an album can hold is damaged, before inflating.
  void tailleAnnoncee_data() {
    // The first two rows stand on either side of the limit, and the third is the largest number
    // seven hexadecimal digits can hold.
    QTest::addColumn<qint64>("annoncée");
    QTest::addColumn<bool>("lu");
    QTest::newRow("9 006 800: le maximum") << qint64(9006800) << true;
    QTest::newRow("9 006 801") << qint64(9006801) << false;
    QTest::newRow("0xFFFFFFF") << qint64(0xFFFFFFF) << false;
  }
  void tailleAnnoncee() {
    QFETCH(qint64, annoncée);
    QFETCH(bool, lu);
    fichier(cd1 + "Gros.ALB", conteneurAnnonçant(annoncée));
    QByteArray texte;
    QCOMPARE(LireFichierAlbum(texte, cd1 + "Gros.ALB"), lu ? ÉtatLecture::Lu : ÉtatLecture::Endommagé);
    // A refused file leaves the text empty, so a caller cannot go on with part of it.
    QCOMPARE(texte.size(), lu ? qsizetype(9006800) : qsizetype(0));
    // An accepted album is imported without any box, even though the disc has no folder of photos
    // for it.
    if (!lu) Boites::répondre(vbOK);
    const QList<QByteArray> faits = ImporterAlbums({cd1, {"Gros"}}, {"Gros"}, albums, dialogueBoîtes());
    if (lu) {
      QCOMPARE(faits, QList<QByteArray>{"Gros"});
      QVERIFY(Boites::vues().isEmpty());
    } else {
      QVERIFY(faits.isEmpty());
      QCOMPARE(Boites::vues().size(), 1);
      QCOMPARE(Boites::vues()[0].texte, QString("L'album « Gros » du disque est endommagé et ne peut pas être importé."));
      QCOMPARE(contenu(albums), QStringList());
    }
  }

  // A damaged album of the disc (read as the player reads it) is told and
  // leaves nothing in the albums' folder.
  void albumEndommage_data() {
    QTest::addColumn<QByteArray>("octets");
    QByteArray tête = albumDe({"a.jpg"});
    // The first byte is kept, so the file still passes for a container, but the seven characters
    // of the length are no longer hexadecimal digits.
    MidSet(tête, 2, QByteArray("ZZZZZZZ"));
    QTest::newRow("tête illisible") << tête;
    // Character 22 is 0x16, the container's first byte. The bytes after it, head included, are
    // noise.
    QByteArray hasard(1, char(22));
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // product wraps at 32 bits, and the top byte is taken because the low bits of such a generator
    // repeat quickly.
    quint32 x = 12345;
    for (int i = 0; i < 600; ++i) {
      x = x * 1103515245u + 12345u;
      hasard += char(x >> 24);
    }
    QTest::newRow("octets au hasard") << hasard;
  }
  void albumEndommage() {
    QFETCH(QByteArray, octets);
    fichier(cd1 + "Noel.ALB", octets);
    fichier(cd1 + "Noel/a.jpg", QByteArray(100, 'a'));
    Boites::répondre(vbOK);
    QVERIFY(ImporterAlbums({cd1, {"Noel"}}, {"Noel"}, albums, dialogueBoîtes()).isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QString("L'album « Noel » du disque est endommagé et ne peut pas être importé."));
    // Nothing may remain, hidden or not, although the photo on the disc was readable.
    QCOMPARE(QDir(albums).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  }

  // A marker whose writer is gone (killed while the import panel waited) is
  // not the import's: the player starts.
  void marqueurDUnProgrammeDisparu() {
    QVERIFY(ÉcrireMarqueurAlbum());
    QVERIFY(MarqueurAlbumActif());
    // The same marker naming a process that has ended.
    QProcess fini;
    // "true" ends at once. Its number is read before waiting for the end, since QProcess gives 0
    // once the process has finished.
    fini.start("true", {});
    QVERIFY(fini.waitForStarted(attente::Borne));
    const qint64 numéro = fini.processId();
    QVERIFY(fini.waitForFinished(attente::Borne));
    // Confirms that the number no longer names a running process; otherwise the check below would
    // prove nothing.
    QVERIFY(nomProcessus(numéro).isEmpty());
    const QByteArray écrit = lire(CheminMarqueurAlbum());
    QVERIFY(écrit.startsWith("Fermez\r\n" + QByteArray::number(::getpid()) + "\r\n"));
    // Only the process number differs from what the program itself writes, so the number is what
    // makes the marker inactive.
    fichier(CheminMarqueurAlbum(), "Fermez\r\n" + QByteArray::number(numéro) + "\r\n" + nomProcessus(::getpid()) + "\r\n");
    // Present and active are two different things: the file is still there but no longer counts.
    QVERIFY(MarqueurAlbumPrésent());
    QVERIFY(!MarqueurAlbumActif());
    // The line alone, as an older program writes it, still counts.
    fichier(CheminMarqueurAlbum(), "Fermez\r\n");
    QVERIFY(MarqueurAlbumActif());
  }

  void marqueur() {
    QVERIFY(!MarqueurAlbumPrésent());
    QVERIFY(CheminMarqueurAlbum().startsWith(dossierTemp()));
    QVERIFY(ÉcrireMarqueurAlbum());
    // Three lines: the word, the number of the writing process and its name. The last two allow a
    // later reader to tell whether the writer is still running.
    QCOMPARE(lire(CheminMarqueurAlbum()), "Fermez\r\n" + QByteArray::number(::getpid()) + "\r\n" +
                                              nomProcessus(::getpid()) + "\r\n");
    SupprimerMarqueurAlbum();
    QVERIFY(!MarqueurAlbumPrésent());
    // A link put in its place is replaced, its target untouched.
    fichier(d->chemin("cible"), "intact");
    // Writing through the link would overwrite "cible". The marker has to take the link's place as
    // an ordinary file.
    QVERIFY(QFile::link(d->chemin("cible"), CheminMarqueurAlbum()));
    QVERIFY(ÉcrireMarqueurAlbum());
    QVERIFY(!QFileInfo(CheminMarqueurAlbum()).isSymLink());
    QCOMPARE(lire(d->chemin("cible")), QByteArray("intact"));
  }
};

QTEST_GUILESS_MAIN(TestImportDisque)
#include "tst_importdisque.moc"

/*
 * Checks the operations on whole albums and their sections: names, creation, deletion, renaming,
 * size texts, photo counts and tooltips. Tests that touch the disk put files under racine with
 * fichier(), call one operation, then compare the folder's listing from contenu() with the names
 * that should be left. Album texts come from album(), and the same text often serves both as the
 * record of photo names and as the thing changed. Many cases vary only the case of letters between
 * record and disk, because names must match regardless of it.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/vuealbum.h"
#include "core/conteneur.h"
#include "platform/recherchegroupee.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {


// An album text: sections (code, name), then items (section code, photo, title).
struct Item {
  // Raw record bytes, not screen text; the values in braces are given in the order code, photo,
  // title.
  char section;
  QByteArray photo, titre;
};
QByteArray album(const QList<QPair<char, QString>> &sections, const QList<Item> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  for (int i = 0; i < sections.size(); ++i) {
    // Slot i starts at 1 + 32 * i, counted from 1: the code first, then the name padded to 30. The
    // second section thus starts at 33.
    MidSet(t, 1 + LongueurCaseSection * i, QByteArray(1, sections[i].first));
    MidSet(t, 2 + LongueurCaseSection * i, LSet(depuisÉcran(sections[i].second), 30));
  }
  for (const Item &i : items) {
    const int p = t.size();
    t += Space(LongueurItem);
    ÉcrireChampItem(t, p, ChampItem::Photo, i.photo);
    ÉcrireChampItem(t, p, ChampItem::Titre, i.titre);
    ÉcrireChampItem(t, p, ChampItem::Section, QByteArray(1, i.section));
  }
  return t;
}

}  // namespace

class TestGestionAlbums : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString racine;  // the albums' folder, with a final "/"

  // Makes the parent folders first, so "Noel/a.jpg" needs no preparation. racine and the "albums/"
  // given to d lead to the same place.
  void fichier(const QString &chemin, const QByteArray &contenu = "x") {
    QDir().mkpath(QFileInfo(racine + chemin).path());
    QVERIFY(d->écrire("albums/" + chemin, contenu));
  }
  // Files and folders together, sorted by name, so that the expected lists can be written in a
  // fixed order.
  QStringList contenu(const QString &dossier) const {
    return QDir(racine + dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    racine = d->chemin("albums") + "/";
    QDir().mkpath(racine);
  }
  void cleanupTestCase() { delete d; }

  void nomsRefuses_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("accepté");
    QTest::newRow("simple") << "Noël 2001" << true;
    QTest::newRow("barre") << "a/b" << false;
    QTest::newRow("remontée") << ".." << false;
    QTest::newRow("point") << "Mes.photos" << false;
    QTest::newRow("barre inverse") << "a\\b" << false;
    QTest::newRow("point d'exclamation") << "Oh!" << false;
    QTest::newRow("blanc seulement") << "   " << false;
    QTest::newRow("saut de ligne collé") << "a\nb" << false;
  }
  void nomsRefuses() {
    QFETCH(QString, nom);
    QFETCH(bool, accepté);
    QCOMPARE(NomAlbumAcceptable(depuisÉcran(nom)), accepté);
  }

  void filtres() {
    QCOMPARE(FiltrerNomAlbum("Mes.photos!"), QByteArray("Mesphotos"));
    QCOMPARE(FiltrerNomAlbum(depuisÉcran("Été, à: Rome?")), depuisÉcran("Été à Rome"));
    QCOMPARE(FiltrerNomSection(depuisÉcran("Été, à: Rome?")), depuisÉcran("Été, à: Rome?"));
    QCOMPARE(FiltrerNomSection("a/b\\c*d"), QByteArray("abcd"));
    // The second argument chooses the stricter album rule, under which "!" is refused too, while
    // the point is refused under both. Backspace (8) passes but Enter (13) does not; the quote
    // 0xAB is refused and the accented 0xE9 kept.
    QVERIFY(CaractèreRefuséNom('.', true) && CaractèreRefuséNom('.', false));
    QVERIFY(CaractèreRefuséNom('!', true) && !CaractèreRefuséNom('!', false));
    QVERIFY(!CaractèreRefuséNom(8, true) && CaractèreRefuséNom(13, true));
    QVERIFY(CaractèreRefuséNom(0xAB, false) && !CaractèreRefuséNom(0xE9, false));
  }

  // Creation makes the photo folder; deletion removes the file, the photos
  // its records name (in the file or the open text) and the folder left
  // empty, regardless of case.
  void creerSupprimer() {
    QVERIFY(!AlbumExiste(racine, "Noel"));
    QByteArray texte = album({{'-', "Divers"}}, {{'-', "a.jpg", "Un"}});
    QCOMPARE(EcrireFichierCompressé(texte, racine + "noel.alb", racine), RésultatÉcriture::Écrit);
    QVERIFY(AlbumExiste(racine, "NOEL"));
    QVERIFY(CréerDossierAlbum(racine, "Noel"));
    QVERIFY(QFileInfo(racine + "Noel").isDir());
    QVERIFY(CréerDossierAlbum(racine, "Noel"));  // already there
    fichier("Noel/A.JPG");
    fichier("Noel/b.jpg");
    fichier("Autre.ALB");
    // The file on disk names a.jpg and the text handed over names B.jpg, so A.JPG and b.jpg both
    // go, each matched in another case. The folder is then empty and goes as well, leaving the
    // other album's file.
    SupprimerFichiersAlbum(racine, "Noel", album({{'-', "Divers"}}, {{'-', "B.jpg", "Deux"}}));
    QCOMPARE(contenu(""), QStringList{"Autre.ALB"});
    SupprimerFichiersAlbum(racine, "Absent");  // every step skipped
  }

  // An album made on a folder of the user's: deleting it takes only what the
  // album holds (its file, the photos its records name).
  void supprimerGardeLesFichiersDeLUtilisateur() {
    // Written in sorted order because the list is compared as it is with what contenu() returns.
    const QStringList siens = {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg", "IMG_6.jpg", "notes.txt"};
    for (const QString &f : siens) fichier("Vacances/" + f, "à moi");
    fichier("Vacances/Plage_1.jpg", "copie");
    // Plage_1.jpg is the one photo the records name. The others stay, so the folder is not empty
    // and must stay too.
    QByteArray texte = album({{'-', "Divers"}}, {{'-', "Plage_1.jpg", "Plage"}});
    QCOMPARE(EcrireFichierCompressé(texte, racine + "Vacances.ALB", racine), RésultatÉcriture::Écrit);
    SupprimerFichiersAlbum(racine, "Vacances");
    QCOMPARE(contenu(""), QStringList{"Vacances"});
    QCOMPARE(contenu("Vacances"), siens);
    QCOMPARE(d->lire("albums/Vacances/notes.txt"), QByteArray("à moi"));
  }

  // Renaming moves the file, the folder and the photos under the names their
  // records hold.
  void renommer() {
    fichier("Noel.ALB", "album");
    fichier("Noel/IMG_1.jpg");
    fichier("Noel/img_2.JPG");
    fichier("Noel/libre.png");
    // The second record says Img_2.jpg while the disk has img_2.JPG: after the renaming the file
    // bears the record's spelling. libre.png is in no record and moves under its own name.
    const QByteArray t = album({{'-', "Divers"}}, {{'-', "IMG_1.jpg", "Un"}, {'-', "Img_2.jpg", "Deux"}});
    const IssueRenommage r = RenommerFichiersAlbum(racine, "Noel", depuisÉcran("Noël"), t);
    QCOMPARE(int(r.état), int(IssueRenommage::Renommé));
    QCOMPARE(contenu(""), (QStringList{"Noël", "Noël.ALB"}));
    QCOMPARE(contenu("Noël"), (QStringList{"IMG_1.jpg", "Img_2.jpg", "libre.png"}));
    QCOMPARE(d->lire("albums/Noël.ALB"), QByteArray("album"));
  }

  // A target that exists in other capitals is refused; a move that fails
  // puts everything back and deletes nothing.
  void renommerRefuseOuDefait() {
    fichier("Noel.ALB", "album");
    fichier("Ete.alb", "autre");
    fichier("Noel/a.jpg", "A");
    fichier("Noel/b.jpg", "B");
    fichier("Noel/c.jpg", "C");
    IssueRenommage r = RenommerFichiersAlbum(racine, "Noel", "ETE", {});
    QCOMPARE(int(r.état), int(IssueRenommage::Existe));
    QCOMPARE(r.message, QString("L'album «Noel» ne peut pas être renommé «ETE» car celui-ci existe déjà."));

    // A folder of the user's under the new name: refused, nothing moved into it.
    fichier("Vacances/b.jpg", "autre b");
    r = RenommerFichiersAlbum(racine, "Noel", "Vacances", {});
    QCOMPARE(int(r.état), int(IssueRenommage::Occupé));
    QCOMPARE(r.message, QString("L'album «Noel» ne peut pas être renommé «Vacances»\r\ncar un dossier de ce nom, qui "
                                "n'est pas celui d'un album, se trouve déjà dans le dossier des albums."));
    // Checked after both refusals: names and contents are as first written, and the b.jpg of one
    // folder has not replaced the b.jpg of the other.
    QCOMPARE(contenu(""), (QStringList{"Ete.alb", "Noel", "Noel.ALB", "Vacances"}));
    QCOMPARE(contenu("Noel"), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    QCOMPARE(d->lire("albums/Noel/a.jpg"), QByteArray("A"));
    QCOMPARE(contenu("Vacances"), QStringList{"b.jpg"});
    QCOMPARE(d->lire("albums/Vacances/b.jpg"), QByteArray("autre b"));
  }

  // Deleting a section blanks its slot and its items in place and gives
  // their photos; the name must match its field exactly.
  void supprimerSection() {
    QByteArray t = album({{'-', "Divers"}, {'.', "Noël"}},
                         {{'.', "sapin.jpg", "Sapin"}, {'-', "plage.jpg", "Plage"}, {'.', "", "Sans photo"}});
    // The length must not change: records are blanked where they stand, so the offsets of the
    // others, such as "Plage" in record 1, remain valid.
    const qsizetype taille = t.size();
    QVERIFY(!SupprimerSection(t, depuisÉcran("NOËL")).trouvée);
    const SuppressionSection s = SupprimerSection(t, depuisÉcran("Noël"));
    QVERIFY(s.trouvée);
    // The third item belongs to the section but has no photo, so it adds no empty name to the
    // list.
    QCOMPARE(s.photos, QList<QByteArray>{"sapin.jpg"});
    QCOMPARE(t.size(), taille);
    QCOMPARE(Mid(t, 33, 31), Space(31));
    QVERIFY(ItemLibre(t, DébutItem(0)) && ItemLibre(t, DébutItem(2)));
    QCOMPARE(LireFicheItem(t, DébutItem(1)).titre, QByteArray("Plage"));
    // DébutItem() counts from 0 and Mid() from 1, hence the + 1.
    QCOMPARE(Mid(t, DébutItem(0) + 1, LongueurItem), Space(LongueurItem));
    // The next new item takes the first freed slot.
    QCOMPARE(TrouverCaseItem(t, -1).position, DébutItem(0));

    fichier("Noel/sapin.jpg");
    fichier("Noel/plage.jpg");
    // SAPIN.JPG finds sapin.jpg. The second name would lead back to an existing file, but a name
    // holding a path is not followed, so plage.jpg stays.
    SupprimerPhotos(racine + "Noel/", {"SAPIN.JPG", "../Noel/plage.jpg"});
    QCOMPARE(contenu("Noel"), QStringList{"plage.jpg"});
  }

  void renommerSection_data() {
    QTest::addColumn<QString>("ancien");
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<int>("issue");
    QTest::newRow("renommée") << "Noël" << "Fêtes" << int(IssueRenommageSection::Renommée);
    // The search for a namesake ignores case and includes the section itself, so a change of
    // capitals alone is refused.
    QTest::newRow("elle-même en capitales") << "Noël" << "NOËL" << int(IssueRenommageSection::Existe);
    QTest::newRow("une autre en minuscules") << "Noël" << "divers" << int(IssueRenommageSection::Existe);
    QTest::newRow("absente") << "Été" << "Fêtes" << int(IssueRenommageSection::Absente);
  }
  void renommerSection() {
    QFETCH(QString, ancien);
    QFETCH(QString, nouveau);
    QFETCH(int, issue);
    QByteArray t = album({{'-', "Divers"}, {'.', "Noël"}}, {});
    const QByteArray avant = t;
    QCOMPARE(int(RenommerSection(t, depuisÉcran(ancien), depuisÉcran(nouveau))), issue);
    if (issue == int(IssueRenommageSection::Renommée)) {
      QCOMPARE(LireCaseSection(t, 1).nom, depuisÉcran(nouveau));
      // The code must survive the renaming, since it is what ties the items to their section.
      QCOMPARE(LireCaseSection(t, 1).code, static_cast<unsigned char>('.'));
    } else {
      QCOMPARE(t, avant);
    }
  }

  void tailleAlbum_data() {
    QTest::addColumn<double>("octets");
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("1,5 Meg") << 1572864.0 << QByteArray("1,5 Meg");
    QTest::newRow("3 Megs") << 3145728.0 << QByteArray("3 Megs");
    QTest::newRow("0,5 Meg") << 524288.0 << QByteArray("0,5 Meg");
    // 2441649 / 1048576 = 2.328, cut to 2,32. The unit is plural here and at exactly 2, singular
    // at 1,5 and below.
    QTest::newRow("le lecteur") << 2441649.0 << QByteArray("2,32 Megs");
    QTest::newRow("1,5 Gig") << 1610612736.0 << QByteArray("1,5 Gig");
    QTest::newRow("presque rien") << 10000.0 << QByteArray("0 Meg");
    // One byte short of a Meg: rounding would give 1.
    QTest::newRow("tronqué, jamais arrondi") << 1048575.0 << QByteArray("0,99 Meg");
    QTest::newRow("deux Gigs") << 2147483648.0 << QByteArray("2 Gigs");
  }
  void tailleAlbum() {
    QFETCH(double, octets);
    QFETCH(QByteArray, texte);
    QCOMPARE(TailleAlbum(octets), texte);
  }

  // Photos and bytes per section code; a photo that cannot be measured, an
  // item without photo and a code out of range count nothing.
  void comptesSections() {
    fichier("Noel/a.jpg", QByteArray(100, 'a'));
    fichier("Noel/b.jpg", QByteArray(50, 'b'));
    fichier("Noel/c.jpg", QByteArray(7, 'c'));
    // Counts are indexed by code minus 44: "-" is 45 and gives 1, 245 gives 201. For "-", the
    // sizes 100 + 50 + 7 make 157. The missing photo, the item without one and the blank code (32,
    // out of range) add nothing, which leaves 3 + 1 = 4 photos.
    const QByteArray t =
        album({{'-', "Divers"}, {char(245), "Fin"}},
              {{'-', "a.jpg", "A"}, {'-', "B.JPG", "B"}, {char(245), "c.jpg", "C"}, {'-', "absente.jpg", "D"},
               {'-', "", "E"}, {' ', "a.jpg", "F"}, {'-', "c.jpg", "G"}});
    const ComptesSections c = CompterPhotosSections(t, racine + "Noel/");
    QCOMPARE(c.photos[1], 3);
    QCOMPARE(c.octets[1], 157.0);
    QCOMPARE(c.photos[201], 1);
    QCOMPARE(c.octets[201], 7.0);
    int total = 0;
    for (int n : c.photos) total += n;
    QCOMPARE(total, 4);
    // A cut record at the end, within the text's last 100 characters, counts nothing.
    QByteArray coupé = album({{'-', "Divers"}}, {{'-', "a.jpg", "A"}, {'-', "b.jpg", "B"}});
    // Leaves 90 characters of the second record: its photo name is there, but its section code, at
    // position 1799, is cut off.
    coupé.chop(LongueurItem - 90);
    QCOMPARE(CompterPhotosSections(coupé, racine + "Noel/").photos[1], 1);
  }

  // Stored names that differ in case from the files: the album's folder is
  // listed once for the whole count, whatever the number of items.
  void comptesSectionsDossierLuUneFois_data() {
    QTest::addColumn<int>("items");
    QTest::newRow("3 items") << 3;
    QTest::newRow("60 items") << 60;
  }
  void comptesSectionsDossierLuUneFois() {
    QFETCH(int, items);
    QList<Item> liste;
    for (int i = 1; i <= items; ++i) {
      // File i holds i bytes, so the total is n(n + 1) / 2: 6 for 3 items, 1830 for 60. The disk
      // has .JPG and the records .jpg, so an exact lookup would find none.
      fichier(QString("Noel/IMG_%1.JPG").arg(i), QByteArray(i, 'p'));
      liste.append({'-', "IMG_" + QByteArray::number(i) + ".jpg", "Photo " + QByteArray::number(i)});
    }
    const QByteArray t = album({{'-', "Divers"}}, liste);
    // The counter keeps running from one row to the next, so only its increase during the call is
    // compared.
    const qint64 avant = chemins_essai::lecturesDeDossier;
    const ComptesSections c = CompterPhotosSections(t, racine + "Noel/");
    QCOMPARE(chemins_essai::lecturesDeDossier - avant, 1);
    QCOMPARE(c.photos[1], items);
    QCOMPARE(c.octets[1], items * (items + 1) / 2.0);
  }

  void bulles_data() {
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("bulle");
    // Without photos the general text is shown, even though two sections are chosen.
    QTest::newRow("aucune photo") << 0 << 2 << "  Afficher les photos selon les options de droite.  ";
    QTest::newRow("une photo, une section") << 1 << 1 << "  Afficher la photo de la section choisie.  ";
    QTest::newRow("des photos, des sections") << 12 << 3 << "  Afficher les 12 photos des 3 sections choisies.  ";
    QTest::newRow("des photos, une section") << 5 << 1 << "  Afficher les 5 photos de la section choisie.  ";
  }
  void bulles() {
    QFETCH(int, photos);
    QFETCH(int, sections);
    QFETCH(QString, bulle);
    QCOMPARE(BulleVisionnerSections(photos, sections), bulle);
  }

  void bulleGravure() {
    TaillesGravure g{2441649, 10000, 2441649, 2451649};
    const QString défaut =
        "  Copier les sections choisies dans un dossier pour les graver plus tard sur un CD ou un DVD.  ";
    QCOMPARE(BulleGraverSections(g, 0), défaut);
    // The total becomes 5597377 bytes, or 5.338 Megs, shown as 5,33. This change alone also alters
    // the tooltip for 0 sections, from the default text to the folder's current size.
    g.calculée = 2441649 + 10000 + 3145728;
    QCOMPARE(BulleGraverSections(g, 2),
             QString("  Taille actuelle du dossier à graver : 2,32 Megs.  Sa taille s'il est modifié : 5,33 Megs  "));
    QCOMPARE(BulleGraverSections(g, 0), QString("  Taille actuelle du dossier à graver : 2,32 Megs  "));
  }
};

QTEST_GUILESS_MAIN(TestGestionAlbums)
#include "tst_gestionalbums.moc"

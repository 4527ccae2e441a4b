/*
 * Builds album texts in memory and photo files in a test folder, then checks what the item
 * editor's functions do to both. A test typically lays out records with album(), puts files in
 * place with fichier(), calls the function under test, then reads back the record, the counters
 * and the disk. Several of these functions change their arguments, so the text, the photo state
 * and the counter passed in are compared after the call. Answers to message boxes are queued
 * before the call that shows them. init() gives each test and each data row its own folder.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/album.h"
#include "albums/editeuritem.h"
#include "core/calcul.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {


// An album text with a section "A" and a section "B", then items written as
// "code|title" or "code|title|photo" (code "_" for a blank one).
QByteArray album(const QStringList &items) {
  // The header starts blank, photo counter included, so a test that passes 0 as its own counter
  // gets 1 as its first number.
  QByteArray t = Space(LongueurEntêteAlbum);
  // MidSet() counts from 1 and a slot takes 32 characters (code, name on 30, a blank), so the
  // second section begins at 33.
  MidSet(t, 1, "A" + LSet("Vacances", 30));
  MidSet(t, 33, "B" + LSet("Famille", 30));
  for (const QString &i : items) {
    const QStringList p = i.split(QLatin1Char('|'));
    // Taken before the record is appended: the old end of the text is the new record's start,
    // counted from 0 like the value of DébutItem().
    const int offset = static_cast<int>(t.size());
    t += Space(LongueurItem);
    ÉcrireChampItem(t, offset, ChampItem::Section, p[0] == "_" ? QByteArray(" ") : depuisÉcran(p[0]));
    ÉcrireChampItem(t, offset, ChampItem::Titre, depuisÉcran(p[1]));
    if (p.size() > 2) ÉcrireChampItem(t, offset, ChampItem::Photo, depuisÉcran(p[2]));
  }
  return t;
}

// Titles in record order. A record with a blank title still counts in NombreItems() and gives "",
// which is how listeItems() sees which free records were taken out.
QStringList titres(const QByteArray &t) {
  QStringList r;
  for (int k = 0; k < NombreItems(t); ++k) r << versÉcran(LireFicheItem(t, DébutItem(k)).titre);
  return r;
}

}  // namespace

class TestEditeurItem : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  // Both paths are kept with a final "/", because file names are appended straight to them.
  LieuxPhotos lieux;

  // Replaces a file of that name. If it cannot be opened, QVERIFY marks the test failed and
  // returns from this helper only.
  void fichier(const QString &chemin, const QByteArray &contenu) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  // A missing file and an empty one both give empty bytes; the failed copy in nomsPhotos_data()
  // counts on this to expect no content.
  static QByteArray lire(const QString &chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // Runs before each test function and each data row. The previous folder object is freed here,
  // the last one in cleanupTestCase().
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    lieux.dossierPhotos = d->chemin("source") + "/";
    lieux.dossierAlbum = d->chemin("albums/Voyages") + "/";
    QDir().mkpath(lieux.dossierPhotos);
    QDir().mkpath(lieux.dossierAlbum);
  }
  void cleanupTestCase() { delete d; }

  // ---- Stored photo names ----

  void nomsPhotos_data() {
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("stockée");  // the item's stored photo, "" none
    QTest::addColumn<QString>("choisie");  // chosen in the source list ("" none, = stockée: nothing chosen)
    // The program's counter and the album's may differ: a new photo takes one more than the larger
    // of the two, and both then hold that number.
    QTest::addColumn<double>("compteurPhotos");
    QTest::addColumn<double>("compteurAlbum");
    QTest::addColumn<bool>("sourceExiste");
    QTest::addColumn<QString>("nom");         // written into the record
    QTest::addColumn<double>("compteur");     // both counters afterwards
    QTest::addColumn<QByteArray>("contenu");  // the album folder's file of that name, "" none
    QTest::addColumn<bool>("message");

    // max(12, 15) + 1 = 16; the extension is the source's, capitals included.
    QTest::newRow("première photo, compteur de l'album plus grand")
        << "Vacances à Nice"
        << ""
        << "IMG_0042.JPG" << 12.0 << 15.0 << true << "Vacances à Nice_16.JPG" << 16.0 << QByteArray("source") << false;
    QTest::newRow("compteur du programme plus grand")
        << "Plage"
        << ""
        << "p.gif" << 40.0 << 15.0 << true << "Plage_41.gif" << 41.0 << QByteArray("source") << false;
    // 999999999 fills the nine characters of the album's counter field, so one more would not fit.
    // The count goes on from -99999999, also nine characters long.
    QTest::newRow("compteur au bout : il repart négatif")
        << "Plage"
        << ""
        << "p.jpg" << 999999999.0 << 3.0 << true << "Plage_-99999999.jpg" << -99999999.0 << QByteArray("source")
        << false;
    // Comma, colon, slash, quotes and point are dropped and the outer blanks trimmed: "2/3"
    // becomes "23" and "v.2" becomes "v2".
    QTest::newRow("titre filtré, point compris")
        << "  Nice, été: 2/3 \"x\" v.2  "
        << ""
        << "IMG_0042.JPG" << 0.0 << 0.0 << true << "Nice été 23 x v2_1.JPG" << 1.0 << QByteArray("source") << false;
    // Nothing is left of this title once filtered, so the source file's base name takes its place
    // before the suffix.
    QTest::newRow("titre de caractères refusés : nom du fichier source")
        << "???"
        << ""
        << "IMG_0042.JPG" << 12.0 << 15.0 << true << "IMG_0042_16.JPG" << 16.0 << QByteArray("source") << false;
    // A rename uses up no number: suffix 16 comes from the stored name and the counters stay at
    // 16. The content "ancienne" shows that the stored file itself was moved.
    QTest::newRow("titre changé : renommée, suffixe gardé")
        << "Nice, été"
        << "Vacances à Nice_16.JPG"
        << "=" << 16.0 << 16.0 << true << "Nice été_16.JPG" << 16.0 << QByteArray("ancienne") << false;
    QTest::newRow("même titre : rien ne bouge")
        << "Vacances à Nice"
        << "Vacances à Nice_16.JPG"
        << "=" << 16.0 << 16.0 << true << "Vacances à Nice_16.JPG" << 16.0 << QByteArray("ancienne") << false;
    // The new picture goes under the name already stored, so the extension stays .JPG although the
    // source is a .gif, and the counter stays at 20.
    QTest::newRow("nouvelle photo d'un item qui en a une : son nom et son extension")
        << "Nice"
        << "Nice_16.JPG"
        << "autre.gif" << 20.0 << 16.0 << true << "Nice_16.JPG" << 20.0 << QByteArray("source") << false;
    QTest::newRow("nouvelle photo et nouveau titre")
        << "Cannes"
        << "Nice_16.JPG"
        << "autre.gif" << 20.0 << 16.0 << true << "Cannes_16.JPG" << 20.0 << QByteArray("source") << false;
    QTest::newRow("aucune photo choisie") << "Nice"
                                          << ""
                                          << "" << 12.0 << 15.0 << true << "" << 12.0 << QByteArray() << false;
    // The source file is not created. The number is used up all the same, and the record names a
    // photo that is not on disk.
    QTest::newRow("copie manquée : dite, l'item la nomme")
        << "Nice"
        << ""
        << "absente.JPG" << 12.0 << 15.0 << false << "Nice_16.JPG" << 16.0 << QByteArray() << true;
  }
  void nomsPhotos() {
    QFETCH(QString, titre);
    QFETCH(QString, stockée);
    QFETCH(QString, choisie);
    QFETCH(double, compteurPhotos);
    QFETCH(double, compteurAlbum);
    QFETCH(bool, sourceExiste);
    QFETCH(QString, nom);
    QFETCH(double, compteur);
    QFETCH(QByteArray, contenu);
    QFETCH(bool, message);

    QByteArray t = album({"A|" + titre + "|" + stockée});
    ÉcrireCompteurAlbum(t, compteurAlbum);
    if (!stockée.isEmpty()) fichier(lieux.dossierAlbum + stockée, "ancienne");
    // "=" stands for the stored name: the editor shows the item's own photo, nothing new is
    // picked, and no source file is made.
    if (choisie == "=")
      choisie = stockée;
    else if (sourceExiste && !choisie.isEmpty())
      fichier(lieux.dossierPhotos + choisie, "source");
    PhotoÉditeur photo = PhotoDeItem(t, DébutItem(0));
    photo.choisie = depuisÉcran(choisie);
    double cp = compteurPhotos;

    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), depuisÉcran(titre), photo, cp, lieux);

    QCOMPARE(versÉcran(r.nom), nom);
    QCOMPARE(versÉcran(LireFicheItem(t, DébutItem(0)).photo), nom);
    // Equal stored and chosen names mean that nothing new is chosen, so the next commit copies
    // nothing; secondeValidationSansNouvelleCopie() depends on this.
    QCOMPARE(photo.enregistrée, r.nom);
    QCOMPARE(photo.choisie, r.nom);
    QCOMPARE(cp, compteur);
    // When a number was taken, the album's field must hold it too. Otherwise the album keeps its
    // own value, even where the two counters differ.
    if (compteur != compteurPhotos) {
      QCOMPARE(LireCompteurAlbum(t), compteur);
      // Right-aligned in its 9 characters, as a number is printed.
      QCOMPARE(Mid(t, PositionCompteurAlbum, LongueurCompteurAlbum), RSet(TexteNombre(compteur), 9));
    } else {
      QCOMPARE(LireCompteurAlbum(t), compteurAlbum);
    }
    QCOMPARE(!r.message.isEmpty(), message);
    QCOMPARE(r.renommée, !stockée.isEmpty() && nom != stockée);
    if (!nom.isEmpty()) QCOMPARE(lire(lieux.dossierAlbum + nom), contenu);
    // The old name is gone after a rename; the source photo stays.
    if (!stockée.isEmpty() && nom != stockée) QVERIFY(!QFile::exists(lieux.dossierAlbum + stockée));
    if (sourceExiste && !choisie.isEmpty() && choisie != stockée) QVERIFY(QFile::exists(lieux.dossierPhotos + choisie));
    // The accented name on disk reads back to the record's bytes.
    if (!nom.isEmpty() && !message) {
      const QStringList surDisque = QDir(lieux.dossierAlbum).entryList(QDir::Files);
      QVERIFY2(surDisque.contains(nom), qPrintable(surDisque.join(", ")));
      QCOMPARE(depuisÉcran(nom), LireFicheItem(t, DébutItem(0)).photo);
    }
  }

  // The first commit copies IMG.JPG as Nice_1.JPG and leaves the photo state naming that file.
  // With the source deleted, the second can succeed only by renaming it to Cannes_1.JPG, and the
  // counter stays at 1.
  void secondeValidationSansNouvelleCopie() {
    QByteArray t = album({"A|Nice"});
    fichier(lieux.dossierPhotos + "IMG.JPG", "source");
    PhotoÉditeur photo;
    photo.choisie = "IMG.JPG";
    double cp = 0;
    ÉcrirePhotoItem(t, DébutItem(0), "Nice", photo, cp, lieux);
    QVERIFY(QFile::remove(lieux.dossierPhotos + "IMG.JPG"));
    // The next commit renames the stored file, nothing is copied again.
    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), "Cannes", photo, cp, lieux);
    QCOMPARE(r.nom, QByteArray("Cannes_1.JPG"));
    QVERIFY(r.message.isEmpty());
    QCOMPARE(lire(lieux.dossierAlbum + "Cannes_1.JPG"), QByteArray("source"));
    QCOMPARE(cp, 1.0);
  }

  // A copy left in the folder by an item never written (a crash) keeps its
  // file: the new photo takes the next free number, in any capitals.
  void copieNEcrasePasUnFichierDuDossier() {
    QByteArray t = album({"A|Nice"});
    fichier(lieux.dossierPhotos + "IMG.JPG", "source");
    fichier(lieux.dossierAlbum + "Nice_1.JPG", "perdue 1");
    // Differs from Nice_2.JPG by the case of its letters alone, so an exact comparison would take
    // 2 as free. With 1 and 2 both occupied, the count goes to 3.
    fichier(lieux.dossierAlbum + "nice_2.jpg", "perdue 2");
    PhotoÉditeur photo;
    photo.choisie = "IMG.JPG";
    double cp = 0;
    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), "Nice", photo, cp, lieux);
    QCOMPARE(r.nom, QByteArray("Nice_3.JPG"));
    QVERIFY(r.message.isEmpty());
    QCOMPARE(cp, 3.0);
    QCOMPARE(LireCompteurAlbum(t), 3.0);
    QCOMPARE(lire(lieux.dossierAlbum + "Nice_3.JPG"), QByteArray("source"));
    QCOMPARE(lire(lieux.dossierAlbum + "Nice_1.JPG"), QByteArray("perdue 1"));
    QCOMPARE(lire(lieux.dossierAlbum + "nice_2.jpg"), QByteArray("perdue 2"));
  }

  void renommageManqueDit() {
    // The stored file is missing: the rename fails and the user is told.
    QByteArray t = album({"A|Nice|Nice_3.JPG"});
    PhotoÉditeur photo = PhotoDeItem(t, DébutItem(0));
    double cp = 3;
    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), "Cannes", photo, cp, lieux);
    QCOMPARE(r.nom, QByteArray("Cannes_3.JPG"));
    QVERIFY(r.message.contains("n'a pas pu être renommée"));
  }

  void renommageNEcrasePasUneAutrePhoto() {
    // The second item owns Cannes_3.JPG, the very name the first would take when retitled, since a
    // rename keeps suffix 3. The rename must be given up with a message and both files left whole.
    QByteArray t = album({"A|Nice|Nice_3.JPG", "A|Cannes|Cannes_3.JPG"});
    fichier(lieux.dossierAlbum + "Nice_3.JPG", "nice");
    fichier(lieux.dossierAlbum + "Cannes_3.JPG", "cannes");
    PhotoÉditeur photo = PhotoDeItem(t, DébutItem(0));
    double cp = 3;
    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), "Cannes", photo, cp, lieux);
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(lire(lieux.dossierAlbum + "Cannes_3.JPG"), QByteArray("cannes"));
    QCOMPARE(lire(lieux.dossierAlbum + "Nice_3.JPG"), QByteArray("nice"));
  }

  void copieManqueeGardeLAnciennePhoto() {
    // A new photo that cannot be read leaves the stored one whole.
    QByteArray t = album({"A|Nice|Nice_3.JPG"});
    fichier(lieux.dossierAlbum + "Nice_3.JPG", "ancienne");
    PhotoÉditeur photo = PhotoDeItem(t, DébutItem(0));
    photo.choisie = "absente.JPG";
    double cp = 3;
    const IssuePhotoItem r = ÉcrirePhotoItem(t, DébutItem(0), "Nice", photo, cp, lieux);
    QVERIFY(r.message.contains("n'a pas pu être copiée"));
    QCOMPARE(lire(lieux.dossierAlbum + "Nice_3.JPG"), QByteArray("ancienne"));
    // Hidden files are listed too, so a partial or temporary copy left by the failed attempt would
    // show here.
    QCOMPARE(QDir(lieux.dossierAlbum).entryList(QDir::Files | QDir::Hidden), QStringList{"Nice_3.JPG"});
  }

  void nomForgeNeSortPasDuDossier() {
    // An imported album's name pointing outside the album folder is no photo.
    QByteArray t = album({"A|Nice|../Dehors_3.JPG"});
    // The album folder is albums/Voyages, so "../Dehors_3.JPG" leads exactly to this file; it
    // exists so that a move or deletion through that name would be noticed.
    fichier(d->chemin("albums/Dehors_3.JPG"), "dehors");
    PhotoÉditeur photo = PhotoDeItem(t, DébutItem(0));
    QVERIFY(photo.enregistrée.isEmpty() && photo.choisie.isEmpty());
    photo.enregistrée = "../Dehors_3.JPG";  // even handed in directly
    photo.choisie = photo.enregistrée;
    double cp = 3;
    ÉcrirePhotoItem(t, DébutItem(0), "Cannes", photo, cp, lieux);
    QCOMPARE(lire(d->chemin("albums/Dehors_3.JPG")), QByteArray("dehors"));
    QVERIFY(QDir(lieux.dossierAlbum).entryList(QDir::Files).isEmpty());
    // The count of 1 says the record was deleted, while the file outside must stay.
    QVERIFY(SupprimerItemsCochés(t, {DébutItem(0)}, lieux.dossierAlbum) == 1);
    QCOMPARE(lire(d->chemin("albums/Dehors_3.JPG")), QByteArray("dehors"));
  }

  // ---- The item list ----

  void listeItems_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("code");  // "*": all sections
    QTest::addColumn<int>("position");  // the editor's slot (record index, -1 none)
    QTest::addColumn<int>("courant");   // the item shown (record index, -1 none)
    QTest::addColumn<QStringList>("listés");
    QTest::addColumn<QStringList>("restants");
    QTest::addColumn<int>("positionAprès");
    QTest::addColumn<int>("courantAprès");

    const QStringList mêlés{"A|un", "B|deux", "A|trois", "_|quatre"};
    QTest::newRow("une section et les codes blancs") << mêlés << "A" << -1 << -1 << QStringList{"un", "trois", "quatre"}
                                                     << QStringList{"un", "deux", "trois", "quatre"} << -1 << -1;
    QTest::newRow("toutes les sections") << mêlés << "*" << -1 << -1 << QStringList{"un", "deux", "trois", "quatre"}
                                         << QStringList{"un", "deux", "trois", "quatre"} << -1 << -1;
    // Records 1 and 3 both lack a title, but one call takes out a single record, the first met,
    // and the last blank one is left.
    QTest::newRow("un seul retrait par liste")
        << QStringList{"A|un", "A|", "A|deux", "A|"} << "A" << -1 << -1 << QStringList{"un", "deux"}
        << QStringList{"un", "deux", ""} << -1 << -1;
    QTest::newRow("premier item de l'album retiré")
        << QStringList{"A|", "A|un"} << "A" << -1 << -1 << QStringList{"un"} << QStringList{"un"} << -1 << -1;
    // Record 0 is the editor's slot and survives though blank; the removal falls on record 2
    // instead.
    QTest::newRow("jamais la case de l'éditeur") << QStringList{"A|", "A|un", "A|"} << "A" << 0 << -1
                                                 << QStringList{"un"} << QStringList{"", "un", ""} << 0 << -1;
    // Record 0 goes, so the old record 2 slides down by one record and the editor's position must
    // follow it from 2 to 1.
    QTest::newRow("case de l'éditeur abaissée")
        << QStringList{"A|", "A|un", "A|"} << "A" << 2 << -1 << QStringList{"un"} << QStringList{"un", ""} << 1 << -1;
    QTest::newRow("item courant abaissé avec sa case")
        << QStringList{"A|un", "A|", "A|deux"} << "A" << 2 << 2 << QStringList{"un", "deux"}
        << QStringList{"un", "deux"} << 1 << 1;
    QTest::newRow("case avant le retrait gardée")
        << QStringList{"A|un", "A|"} << "A" << 0 << 0 << QStringList{"un"} << QStringList{"un"} << 0 << 0;
    QTest::newRow("autre section : pas retirée")
        << QStringList{"B|", "A|un"} << "A" << -1 << -1 << QStringList{"un"} << QStringList{"", "un"} << -1 << -1;
    // A blank code counts as part of the listed section for removal too, unlike the blank record
    // of section B in the row above.
    QTest::newRow("code blanc sans titre retiré")
        << QStringList{"_|", "A|un"} << "A" << -1 << -1 << QStringList{"un"} << QStringList{"un"} << -1 << -1;
  }
  // ListerItems() lists and cleans in one call: it may shorten t and correct the two places of é,
  // so the offsets it returns must fit the shortened text.
  void listeItems() {
    QFETCH(QStringList, items);
    QFETCH(QString, code);
    QFETCH(int, position);
    QFETCH(int, courant);
    QFETCH(QStringList, listés);
    QFETCH(QStringList, restants);
    QFETCH(int, positionAprès);
    QFETCH(int, courantAprès);

    QByteArray t = album(items);
    // -1 means no slot or no item and is passed as it is; only real record indices become offsets.
    PlacesÉditeur é{position < 0 ? -1 : DébutItem(position), courant < 0 ? -1 : DébutItem(courant)};
    const unsigned char c = code == "*" ? CodeToutesSections : static_cast<unsigned char>(code[0].unicode());
    const ListeDesItems l = ListerItems(t, c, é);

    QStringList vus;
    for (const EntréeItem &e : l.entrées) {
      vus << versÉcran(e.titre);
      // Every offset held still designates its record.
      QCOMPARE(LireFicheItem(t, e.offset).titre, e.titre);
    }
    QCOMPARE(vus, listés);
    QCOMPARE(titres(t), restants);
    QCOMPARE(l.retiré, restants.size() < items.size());
    QCOMPARE(é.positionItem, positionAprès < 0 ? -1 : DébutItem(positionAprès));
    QCOMPARE(é.itemCourant, courantAprès < 0 ? -1 : DébutItem(courantAprès));
  }

  void supprimerCoches_data() {
    QTest::addColumn<QList<int>>("cochés");  // record indices, in the order met
    QTest::addColumn<QStringList>("restants");
    QTest::newRow("deux, dans le désordre") << QList<int>{3, 0} << QStringList{"deux", "trois"};
    QTest::newRow("le premier de l'album") << QList<int>{0} << QStringList{"deux", "trois", "quatre"};
    QTest::newRow("le dernier") << QList<int>{3} << QStringList{"un", "deux", "trois"};
    // Applied one by one as given, these would go wrong: removing record 1 shifts the rest down by
    // 1800, and the offset of record 2 would then designate the old record 3. The order of ticking
    // must not matter.
    QTest::newRow("tous") << QList<int>{1, 2, 0, 3} << QStringList{};
    QTest::newRow("offsets étrangers ignorés") << QList<int>{-7, 99} << QStringList{"un", "deux", "trois", "quatre"};
  }
  void supprimerCoches() {
    QFETCH(QList<int>, cochés);
    QFETCH(QStringList, restants);
    const QStringList noms{"un", "deux", "trois", "quatre"};
    QStringList items;
    for (const QString &n : noms) {
      items << "A|" + n + "|" + n + "_1.JPG";
      fichier(lieux.dossierAlbum + n + "_1.JPG", "x");
    }
    QByteArray t = album(items);
    QList<int> offsets;
    // Values from 0 to 9 are record indices; -7 and 99 pass unchanged, as offsets where no record
    // starts.
    for (int k : cochés) offsets << (k >= 0 && k < 10 ? DébutItem(k) : k);
    SupprimerItemsCochés(t, offsets, lieux.dossierAlbum);
    QCOMPARE(titres(t), restants);
    for (const QString &n : noms) QCOMPARE(QFile::exists(lieux.dossierAlbum + n + "_1.JPG"), restants.contains(n));
  }

  void nombreItems_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("texte");
    // 0 and 1 share a text without a number; the count appears from 2 on.
    QTest::newRow("vide") << 0 << "Liste des items";
    QTest::newRow("un") << 1 << "Liste des items";
    QTest::newRow("deux") << 2 << "Liste des 2 items";
    QTest::newRow("douze") << 12 << "Liste des 12 items";
  }
  void nombreItems() {
    QFETCH(int, n);
    QFETCH(QString, texte);
    QCOMPARE(TexteNombreItems(n), texte);
  }

  void tailleCourriel_data() {
    QTest::addColumn<double>("octets");
    QTest::addColumn<QString>("texte");
    QTest::newRow("rien") << 0.0 << "0";
    QTest::newRow("presque rien") << 100.0 << "0";
    // The expected texts are the size in units of 1048576 bytes, times 1.45, cut to two decimals:
    // 500000 / 1048576 * 1.45 = 0.691, hence "0,69".
    QTest::newRow("sous un méga") << 500000.0 << "0,69";
    QTest::newRow("un méga") << 1048576.0 << "1,45";
    // 3000000 / 1048576 * 1.45 = 4.148, which rounding would turn into 4,15.
    QTest::newRow("tronquée, pas arrondie") << 3000000.0 << "4,14";
    QTest::newRow("entière") << 1048576.0 * 20 << "29";
  }
  void tailleCourriel() {
    QFETCH(double, octets);
    QFETCH(QString, texte);
    QCOMPARE(TailleCourriel(octets), texte);
  }

  void bullesItems_data() {
    QTest::addColumn<int>("photos");
    QTest::addColumn<double>("octets");
    QTest::addColumn<QStringList>("bulles");
    QTest::newRow("aucun") << 0 << 0.0
                           << QStringList{"Copier les items choisis dans une section d'un autre album.",
                                          "Cochez les photos que vous désirez expédier par courriel (Mail).",
                                          "Enlever de l'album les items cochés.",
                                          "Cochez les items que vous désirez visionner à la grandeur de l'écran."};
    QTest::newRow("un") << 1 << 1048576.0
                        << QStringList{"Copier l'item coché dans une section d'un autre album.",
                                       "Expédier l'item choisi. (Taille du courriel en Megs : 1,45)",
                                       "Enlever de l'album l'item coché.", "Visionner l'item choisi."};
    QTest::newRow("trois") << 3 << 500000.0
                           << QStringList{"Copier les 3 items cochés dans une section d'un autre album.",
                                          "Expédier les 3 items choisis. (Taille du courriel en Megs : 0,69)",
                                          "Enlever de l'album les 3 items cochés.", "Visionner les 3 items choisis."};
  }
  void bullesItems() {
    QFETCH(int, photos);
    QFETCH(double, octets);
    QFETCH(QStringList, bulles);
    const BullesItems b = AideListeItem(photos, octets);
    // Each text comes padded with two blanks on either side, which the rows leave out.
    QCOMPARE((QStringList{b.copier, b.expédier, b.supprimer, b.visionner}),
             (QStringList{"  " + bulles[0] + "  ", "  " + bulles[1] + "  ", "  " + bulles[2] + "  ",
                          "  " + bulles[3] + "  "}));
  }

  void poidsCoches() {
    QByteArray t = album({"A|Nice|Nice_1.JPG", "A|Cannes|Cannes_2.JPG", "A|Sans"});
    ÉcrireChampItem(t, DébutItem(0), ChampItem::Description, "Une description");
    ÉcrireChampItem(t, DébutItem(0), ChampItem::Référence, "Ref");
    fichier(lieux.dossierAlbum + "nice_1.jpg", QByteArray(1000, 'x'));  // found regardless of case
    // Cannes_2.JPG is missing: its texts count, not its size.
    const PoidsCochés p = MesurerItemsCochés(t, {DébutItem(0), DébutItem(1), DébutItem(2)}, lieux.dossierAlbum);
    QCOMPARE(p.photos, 1);
    // Each item weighs 200 plus the lengths of its texts and photo name, here 232, 218 and 204.
    // With the 1000 bytes of the one photo found on disk, the total is 1654.
    QCOMPARE(p.octets, 1000.0 + (200 + 4 + 15 + 3 + 10) + (200 + 6 + 12) + (200 + 4));
  }

  void titreVide_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<int>("courant");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("référence");
    QTest::addColumn<bool>("demandé");
    const QString longue = QString(21, 'd');
    const QString courte = QString(20, 'd');
    // The question needs a visible title field left blank, a new item (-1) and a description or
    // reference longer than 20 characters; 21 is the shortest that raises it.
    QTest::newRow("nouvel item, longue description") << true << "" << -1 << longue << "" << true;
    QTest::newRow("nouvel item, longue référence") << true << "  " << -1 << "" << longue << true;
    // 24 characters with the outer blanks, 20 without: the length is taken after trimming, and 20
    // is not enough.
    QTest::newRow("20 caractères, blancs ôtés") << true << "" << -1 << "  " + courte + "  " << courte << false;
    // 6800 is the offset of an album's first record, so the item already exists and no question is
    // asked.
    QTest::newRow("item existant") << true << "" << 6800 << longue << "" << false;
    QTest::newRow("titre donné") << true << "Nice" << -1 << longue << "" << false;
    QTest::newRow("titre caché") << false << "" << -1 << longue << "" << false;
  }
  void titreVide() {
    QFETCH(bool, visible);
    QFETCH(QString, titre);
    QFETCH(int, courant);
    QFETCH(QString, description);
    QFETCH(QString, référence);
    QFETCH(bool, demandé);
    // A question asked out of its case finds no answer and fails the test.
    if (demandé) Boites::répondre(vbYes);
    QCOMPARE(TitreVide(visible, depuisÉcran(titre), courant, depuisÉcran(description), depuisÉcran(référence), montrerAvis), demandé);
    QCOMPARE(Boites::vues().size(), demandé ? 1 : 0);
    if (demandé) {
      QCOMPARE(Boites::vues().first().texte, QuestionTitreVide());
      // The same question answered No must give false, where Yes gave true.
      Boites::répondre(vbNo);
      QVERIFY(!TitreVide(visible, depuisÉcran(titre), courant, depuisÉcran(description), depuisÉcran(référence), montrerAvis));
    }
  }

  void questionsItems() {
    QCOMPARE(QuestionSupprimerItems(1), QString("Désirez-vous supprimer l'item\r\nque vous avez croché ?"));
    QCOMPARE(QuestionSupprimerItems(3), QString("Désirez-vous supprimer les 3 items\r\nque vous avez crochés ?"));
    QCOMPARE(TexteCopieItems(2),
             QString("Cliquez sur l'album où vous désirez copier les 2 items que vous avez cochés.\r\n"
                     "Votre album choisi, appuyez sur le bouton « Continuer »."));
  }

  void visionnerItems_data() {
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<bool>("modifié");
    QTest::addColumn<QByteArray>("échange");
    QTest::addColumn<int>("boîtes");
    QTest::addColumn<bool>("enregistré");
    QTest::addColumn<bool>("ouvert");
    // Nothing ticked: one box shows, the exchange text is emptied and nothing opens.
    QTest::newRow("aucun") << QList<int>{} << true << QByteArray() << 1 << false << false;
    // Each index is written as "&" and four digits. A single item opens without the key notice.
    QTest::newRow("un, sans avis") << QList<int>{4} << true << QByteArray("&0004") << 0 << false << true;
    // The order given is kept, 7 before 2, without sorting. Two items leave the changed album
    // unsaved, whereas the three of the next row have it saved before viewing.
    QTest::newRow("deux, en ordre de liste")
        << QList<int>{7, 2} << true << QByteArray("&0007&0002") << 1 << false << true;
    QTest::newRow("trois, album changé enregistré")
        << QList<int>{0, 1, 12} << true << QByteArray("&0000&0001&0012") << 1 << true << true;
    QTest::newRow("trois, album inchangé")
        << QList<int>{0, 1, 12} << false << QByteArray("&0000&0001&0012") << 1 << false << true;
  }
  void visionnerItems() {
    QFETCH(QList<int>, indices);
    QFETCH(bool, modifié);
    QFETCH(QByteArray, échange);
    QFETCH(int, boîtes);
    QFETCH(bool, enregistré);
    QFETCH(bool, ouvert);
    QByteArray texte = "avant";
    bool avis = false, sauvé = false;
    ContexteVisionnementCochés c;
    c.avis = montrerAvis;
    c.échange = &texte;
    c.avisTouchesDonné = &avis;
    c.albumModifié = modifié;
    c.enregistrerAlbum = [&] { sauvé = true; };
    for (int i = 0; i < boîtes; ++i) Boites::répondre(vbOK);
    QCOMPARE(VisionnerItemsCochés(indices, c), ouvert);
    QCOMPARE(texte, échange);
    QCOMPARE(Boites::vues().size(), boîtes);
    QCOMPARE(sauvé, enregistré);
    // The key notice is given once a run.
    if (indices.size() > 1) {
      // The first call set avis, so the second opens without a box: the number of boxes seen stays
      // the same, and no further answer was queued for it.
      QVERIFY(avis);
      QVERIFY(VisionnerItemsCochés(indices, c));
      QCOMPARE(Boites::vues().size(), boîtes);
    }
  }
};

// No GUI application is created, so nothing tested here may need a window. The .moc include below
// is required because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEditeurItem)
#include "tst_editeuritem.moc"

/*
 * Checks the copying of items from one album to another, photo files included, in a new folder for
 * each case. Some tests hand album texts straight to the limit and copy functions. The panel test
 * follows the whole path through the shared album store: choosing a target puts it in place of the
 * open album, then copying or cancelling must bring the source back. Answers to message boxes are
 * given before the call that opens them, because that call does not return until the box is
 * closed.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/album.h"
#include "albums/copieitems.h"
#include "core/conteneur.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// An album of sections "-" A and "." B, then items (title "" = free slot).
QByteArray album(const QList<QPair<QByteArray, QByteArray>> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, "-" + LSet("A", 30));
  MidSet(t, 33, "." + LSet("B", 30));
  for (const auto &[titre, photo] : items) {
    // Taken before the text grows: the old size is the offset of the new record.
    const int p = t.size();
    t += Space(LongueurItem);
    if (titre.isEmpty()) continue;
    ÉcrireChampItem(t, p, ChampItem::Titre, titre);
    ÉcrireChampItem(t, p, ChampItem::Photo, photo);
    ÉcrireChampItem(t, p, ChampItem::Section, "-");
  }
  return t;
}
// Returns n used records followed by the free ones. A title alone makes a record count as used,
// which is enough for the limit.
QByteArray pleins(int n, int libres) {
  QByteArray t = album({});
  QByteArray fiche = Space(LongueurItem);
  MidSet(fiche, 81, "T");
  // Up to 5000 records of 1800 bytes, about 9 MB, are appended one by one; reserving spares the
  // repeated moves.
  t.reserve(t.size() + (n + libres) * LongueurItem);
  for (int i = 0; i < n; ++i) t += fiche;
  for (int i = 0; i < libres; ++i) t += Space(LongueurItem);
  return t;
}

}  // namespace

// d and albums belong to the running case: init replaces both before each row, and cleanupTestCase
// frees the last folder object.
class TestCopieItems : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  // Ends with a slash, so file names can be added to it directly.
  QString albums;

  void écrireAlbum(const QByteArray &nom, QByteArray texte) {
    // A failed check here leaves only this helper, not the calling test, but QtTest still records
    // the failure.
    QCOMPARE(EcrireFichierCompressé(texte, albums + nom + ".ALB", albums), RésultatÉcriture::Écrit);
  }
  void fichier(const QString &chemin, const QByteArray &contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  static QByteArray lire(const QString &chemin) {
    QFile f(chemin);
    // A missing file reads as empty. The tests compare with contents that are not empty, so it
    // still shows.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    albums = d->chemin("albums/");
    QDir().mkpath(albums);
    // The panel is given bare album names and needs this parameter to find their files.
    paramètres().DossierAlbums = depuisÉcran(albums);
  }
  void cleanupTestCase() { delete d; }

  void limite_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("libres");
    QTest::addColumn<int>("copiés");
    QTest::addColumn<bool>("accepté");
    QTest::newRow("4999 plus un: exactement le maximum") << 4999 << 0 << 1 << true;
    QTest::newRow("4999 plus deux") << 4999 << 0 << 2 << false;
    // Free slots do not count against the limit: 4998 used and 2 copied make 5000.
    QTest::newRow("cases libres d'abord") << 4998 << 2 << 2 << true;
    // 4999 + 2 = 5001, one too many even with a free slot to fill.
    QTest::newRow("5000 dont une libre, deux") << 4999 << 1 << 2 << false;
  }
  void limite() {
    QFETCH(int, items);
    QFETCH(int, libres);
    QFETCH(int, copiés);
    QFETCH(bool, accepté);
    QCOMPARE(CopieDansLaLimite(pleins(items, libres), copiés), accepté);
  }

  // Free slots filled in order, then records appended; the section code set;
  // a photo name taken in the target gives the copy a new name.
  void copier() {
    const QByteArray source = album({{"Un", "un.jpg"}, {"Deux", "deux.jpg"}, {"Trois", ""}, {"Quatre", "un.jpg"}});
    // Records 1 and 3 are free, so the first two copies go there and the other two are appended as
    // records 4 and 5.
    QByteArray cible = album({{"X", "un.jpg"}, {"", ""}, {"Y", ""}, {"", ""}});
    cible += "partial";  // cut after the last whole record
    fichier(albums + "S/un.jpg", "photo un");
    fichier(albums + "S/deux.jpg", "photo deux");
    fichier(albums + "C/un.jpg", "photo de X");
    double compteur = 7;
    const QList<int> offsets = {DébutItem(0), DébutItem(1), DébutItem(2), DébutItem(3)};
    CopierItems(cible, source, offsets, '.', albums + "S/", albums + "C/", compteur);
    // The seven stray bytes must be cut before appending, or the new records would start off the
    // 1800-byte grid.
    QCOMPARE(NombreItems(cible), 6);
    QCOMPARE(LireFicheItem(cible, DébutItem(1)).titre, QByteArray("Un"));
    QCOMPARE(LireFicheItem(cible, DébutItem(3)).titre, QByteArray("Deux"));
    QCOMPARE(LireFicheItem(cible, DébutItem(4)).titre, QByteArray("Trois"));
    QCOMPARE(LireFicheItem(cible, DébutItem(5)).titre, QByteArray("Quatre"));
    for (int k : {1, 3, 4, 5}) QCOMPARE(LireFicheItem(cible, DébutItem(k)).section, (unsigned char)'.');
    // Only the copies get the new section; a record already in the target keeps its own.
    QCOMPARE(LireFicheItem(cible, DébutItem(0)).section, (unsigned char)'-');
    // The target's own un.jpg stays; both copies of un.jpg get names of their own.
    QCOMPARE(lire(albums + "C/un.jpg"), QByteArray("photo de X"));
    // n4 belongs to the fourth source item, which ended up in record 5.
    const QByteArray n1 = NomPhotoItem(cible, DébutItem(1)), n4 = NomPhotoItem(cible, DébutItem(5));
    QVERIFY(n1 != "un.jpg" && n4 != "un.jpg" && n1 != n4);
    QCOMPARE(lire(albums + "C/" + n1), QByteArray("photo un"));
    QCOMPARE(lire(albums + "C/" + n4), QByteArray("photo un"));
    QCOMPARE(NomPhotoItem(cible, DébutItem(3)), QByteArray("deux.jpg"));
    // 7 plus one for each new name. "deux.jpg" was free in the target and "Trois" has no photo, so
    // neither uses a number.
    QCOMPARE(compteur, 9.0);
    // The target's header has to carry the new value as well, so that later names continue from
    // it.
    QCOMPARE(LireCompteurAlbum(cible), 9.0);
  }

  // The panel's copy on the open album: refusals and cancel bring the source back.
  void copieParLePanneau_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("illisible") << "illisible";
    QTest::newRow("au-delà du maximum") << "limite";
    QTest::newRow("annulée") << "annulée";
    QTest::newRow("copiée") << "copiée";
  }
  void copieParLePanneau() {
    QFETCH(QString, cas);
    const QByteArray source = album({{"Un", "un.jpg"}});
    fichier(albums + "Source/un.jpg", "u");
    if (cas == "illisible")
      fichier(albums + "Cible.ALB", "pas un album");
    else
      écrireAlbum("Cible", cas == "limite" ? pleins(5000, 0) : album({{"X", ""}}));
    // No Source.ALB is written to the folder, so the source starts out only in the store.
    magasinAlbum().NomAlbum = "Source";
    magasinAlbum().TexteAlbum = source;
    CopieItems c;
    c.avis = montrerAvis;
    // The damaged target is reported by the store as well.
    if (cas == "illisible") Boites::surBoiteSansReponse([](const Boites::Vue &) {});
    if (cas == "illisible" || cas == "limite") Boites::répondre(vbOK);
    // The 1 is the number of items to copy: on top of 5000 it makes 5001, which is refused before
    // the target is opened.
    const bool ouverte = c.choisirCible("Cible", 1);
    QCOMPARE(ouverte, cas == "annulée" || cas == "copiée");
    if (ouverte) {
      QCOMPARE(magasinAlbum().NomAlbum, QByteArray("Cible"));
      QCOMPARE(SectionsCible(magasinAlbum().TexteAlbum).size(), 2);
      if (cas == "annulée") {
        c.annuler();
      } else {
        Boites::répondre(vbOK);
        double compteur = 0;
        c.copier('.', {DébutItem(0)}, compteur);
        QByteArray lu;
        // Read from the disc, because the store is back on the source and cannot show whether the
        // target was saved.
        QCOMPARE(LireFichierCompressé(lu, albums + "Cible.ALB"), ÉtatLecture::Lu);
        QCOMPARE(NombreItems(lu), 2);
        // X has no photo, so the name is free in the target and is kept.
        QCOMPARE(lire(albums + "Cible/un.jpg"), QByteArray("u"));
        QCOMPARE(Boites::vues().last().texte, MessageCopieTerminée());
      }
    } else {
      QVERIFY(Boites::vues().last().texte.contains(cas == "limite" ? "5000 items" : "ne peut pas être lu"));
    }
    // All four cases end here: refused, cancelled or copied, the source is open again and
    // unchanged.
    QCOMPARE(magasinAlbum().NomAlbum, QByteArray("Source"));
    QCOMPARE(magasinAlbum().TexteAlbum, source);
  }

  void sectionsCible() {
    QByteArray t = album({});
    // Byte 65 is 1 + 32 * 2, the start of the third slot.
    MidSet(t, 65, "0" + Space(30));  // a code without name: no entry
    const auto s = SectionsCible(t);
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[1].first, QByteArray("B"));
    QCOMPARE(s[1].second, (unsigned char)'.');
    // The expected beginning is 38 characters long; what follows it is not compared.
    QCOMPARE(TexteSectionsCible("Cible", 2).left(38), QString("L'album « Cible », contient 2 sections"));
  }
};

QTEST_GUILESS_MAIN(TestCopieItems)
#include "tst_copieitems.moc"

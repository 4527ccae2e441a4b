/*
 * Checks how an album is kept as one flat byte string: a 6800-byte header with 32-byte section
 * slots and a counter, then records of 1800 bytes. The tests build such strings with the helper
 * below and pass them to the album functions, which change them in place. The results are compared
 * through the readers and often also at fixed byte positions, so a reader and a writer wrong in
 * the same way are still caught. The last tests turn to folders: which file names count as albums
 * and which are left out with a message. Mid and MidSet count bytes from 1, record offsets from 0.
 */
#include <QtTest>

#include "albums/album.h"
#include "core/calcul.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// A header with the given slots ("code" + name each) then n records, record
// k titled "T<k>" (a blank title in the indexes of libres).
QByteArray album(const QList<QByteArray> &sections, int n = 0, const QList<int> &libres = {}) {
  // Blank bytes mark unused slots and records, so whatever is not set below has to read as free.
  QByteArray t = Space(LongueurEntêteAlbum);
  // Slot s starts at byte 1 + 32 * s: slot 0 at 1, slot 1 at 33. The text is padded to 31 bytes,
  // so byte 32 of the slot stays blank.
  for (int s = 0; s < sections.size(); ++s) MidSet(t, 1 + 32 * s, LSet(sections[s], 31));
  for (int k = 0; k < n; ++k) {
    QByteArray r = Space(LongueurItem);
    // A record left wholly blank counts as free, so an index in libres only has to skip the title,
    // which starts at byte 81 of its record.
    if (!libres.contains(k)) MidSet(r, 81, "T" + QByteArray::number(k));
    t += r;
  }
  return t;
}

}  // namespace

class TestAlbum : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test and each row of a table, so state left by one row does not
  // reach the next.
  void init() { réinitialiserPourTests(); }
  // QtTest pairs a slot x_data with the slot x: this one fills the table, then x runs once per
  // row.
  void sectionParDefaut_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("donnée");
    QTest::newRow("texte vide") << QByteArray() << true;
    QTest::newRow("entête vide") << album({}) << true;
    // A code without a name is not a section the lists show.
    QTest::newRow("code sans nom") << album({"A"}) << true;
    // A blank first slot does not matter: the named section in the second is enough to keep the
    // default out.
    QTest::newRow("section nommée") << album({" ", "BVoyages"}) << false;
  }
  void sectionParDefaut() {
    QFETCH(QByteArray, texte);
    QFETCH(bool, donnée);
    QByteArray t = texte;
    // The 200 slots of 32 bytes end at byte 6400, but the blanked area runs on to 6450; these two
    // bytes show that the rest of it is covered too.
    if (!t.isEmpty()) MidSet(t, 6440, "xx");  // blanked with the slots
    // The counter lies past the blanked area and must survive the call.
    MidSet(t, PositionCompteurAlbum, "       12");
    // The call changes t in place and returns whether it had to put the default section in.
    QCOMPARE(DonnerSectionParDéfaut(t), donnée);
    // Empty text has to grow to a full header; text that has one keeps its length.
    QCOMPARE(t.size(), std::max<qsizetype>(texte.size(), LongueurEntêteAlbum));
    if (donnée) {
      QCOMPARE(Mid(t, 1, 32), QByteArray("-Divers") + Space(25));
      // From byte 33, 6450 - 32 = 6418 bytes end exactly at byte 6450.
      QCOMPARE(Trim(Mid(t, 33, 6450 - 32)), QByteArray());
      QCOMPARE(SectionsNommées(t), QList<int>{0});
    }
    if (!texte.isEmpty()) QCOMPARE(LireCompteurAlbum(t), 12.0);
  }

  // The first free slot and the lowest code no slot uses, from "-" upward.
  void nouvelleSection_data() {
    QTest::addColumn<QList<QByteArray>>("sections");
    QTest::addColumn<int>("caseLibre");
    QTest::addColumn<int>("code");
    QTest::newRow("album neuf") << QList<QByteArray>{} << 0 << 45;
    // Codes 45 and 46 are taken, so the next is 47, "/".
    QTest::newRow("deux sections") << QList<QByteArray>{"-Divers", ".Noël"} << 2 << 47;
    // Slot and code are looked for separately: slot 1 is the first blank one, and "." (46) is the
    // lowest code not in use although "/" (47) is.
    QTest::newRow("code supprimé réutilisé") << QList<QByteArray>{"-Divers", " ", "/Été"} << 1 << int('.');
    QTest::newRow("codes 0 à 9 après les trois premiers") << QList<QByteArray>{"-a", ".b", "/c"} << 3 << int('0');
  }
  void nouvelleSection() {
    QFETCH(QList<QByteArray>, sections);
    QFETCH(int, caseLibre);
    QFETCH(int, code);
    QByteArray t = album(sections);
    // depuisÉcran gives the bytes of the code page, one for each of these characters, which a name
    // field of 31 bytes relies on.
    QCOMPARE(NouvelleSection(t, depuisÉcran("Fête des pères")), caseLibre);
    QCOMPARE(CodeÀ(t, 1 + 32 * caseLibre), code);
    QCOMPARE(Mid(t, 2 + 32 * caseLibre, 31), LSet(depuisÉcran("Fête des pères"), 31));
    // Accented capitals have to match their small letters. The code is compared as an unsigned
    // byte because codes go above 127.
    QCOMPARE(CodeDeSection(t, depuisÉcran("FÊTE DES PÈRES")), static_cast<unsigned char>(code));
  }

  // Codes go past the digits and letters to the bytes the code page leaves
  // without a character; after 200 sections none is added.
  void codesJusquAuBout() {
    QByteArray t;
    // The first call starts from an empty string and has to create the header itself; after that
    // slot s gets code 45 + s.
    for (int s = 0; s < NombreSections; ++s) QCOMPARE(NouvelleSection(t, "S" + QByteArray::number(s)), s);
    QCOMPARE(CodeÀ(t, 1 + 32 * 3), int('0'));
    // 0x81 is 129, and slot 129 - 45 = 84 holds it only if no code before it was skipped.
    QCOMPARE(CodeÀ(t, 1 + 32 * (0x81 - 45)), 0x81);
    QCOMPARE(CodeÀ(t, 1 + 32 * 199), 244);
    QCOMPARE(t.size(), LongueurEntêteAlbum);
    const QByteArray avant = t;
    QCOMPARE(NouvelleSection(t, "de trop"), -1);
    // A refusal must leave the text as it was, byte for byte.
    QCOMPARE(t, avant);
    // A deleted section's slot and code come back.
    MidSet(t, 1 + 32 * 50, 31, Space(31));
    // Slot 50 had code 95; with the 199 others in use, it is the one code left to give.
    QCOMPARE(NouvelleSection(t, "revenue"), 50);
    QCOMPARE(CodeÀ(t, 1 + 32 * 50), 45 + 50);
    QCOMPARE(CaseDuCode(t, 45 + 50), 50);
  }

  void rechercheDeSection() {
    const QByteArray t = album({"-Divers", depuisÉcran(".Été 2024"), " "});
    QCOMPARE(TrouverSection(t, depuisÉcran("été 2024")), 1);
    QCOMPARE(TrouverSection(t, "ete 2024"), -1);  // "é" is not "e"
    QCOMPARE(TrouverSection(t, "divers"), 0);
    // The whole name has to match, not just its beginning.
    QCOMPARE(TrouverSection(t, "Div"), -1);
    QCOMPARE(TrouverSection(t, ""), 2);  // an empty name finds a free slot
    // The result is 0, not the blank (32) that stands in the free slot found above.
    QCOMPARE(CodeDeSection(t, ""), static_cast<unsigned char>(0));
  }

  void trouverCaseItem_data() {
    QTest::addColumn<QByteArray>("texte");
    // -1 stands for no current item; otherwise this is the offset of an existing record.
    QTest::addColumn<int>("itemCourant");
    QTest::addColumn<int>("position");
    QTest::addColumn<qsizetype>("longueur");
    QTest::addColumn<bool>("entête");
    const QByteArray trois = album({"-Divers"}, 3);
    // Text too short for a header is replaced by a header with the default section and one blank
    // record: 6800 + 1800 = 8600 bytes.
    QTest::newRow("sans entête") << QByteArray("abc") << -1 << 6800 << qsizetype(8600) << true;
    QTest::newRow("ajout") << trois << -1 << 6800 + 3 * 1800 << trois.size() + 1800 << false;
    // Record 1 is free, so its offset 6800 + 1800 = 8600 is given and the text does not grow.
    QTest::newRow("case libre") << album({"-Divers"}, 3, {1}) << -1 << 8600 << trois.size() << false;
    // The seven stray bytes are dropped and a whole blank record takes their place: 12200 + 1800 =
    // 14000 bytes.
    QTest::newRow("fiche partielle coupée")
        << trois + "partiel" << -1 << 6800 + 3 * 1800 << trois.size() + 1800 << false;
    // A free record cut short at the end is taken whole.
    QTest::newRow("fiche partielle libre")
        << trois + Space(100) << -1 << 6800 + 3 * 1800 << trois.size() + 1800 << false;
    const QByteArray plein = album({"-Divers"}, MaximumItems);
    QTest::newRow("limite") << plein << -1 << -1 << plein.size() << false;
    // With a current item the limit gives way, and a place is added after the last record.
    QTest::newRow("limite, item existant") << plein << 6800 << plein.size() << plein.size() + 1800 << false;
    // Free records are looked for before the limit is applied: record 4998 starts at 6800 + 4998 *
    // 1800 = 9003200.
    QTest::newRow("limite avec une case libre")
        << album({"-Divers"}, MaximumItems, {4998}) << -1 << 6800 + 4998 * 1800 << plein.size() << false;
  }
  void trouverCaseItem() {
    QFETCH(QByteArray, texte);
    QFETCH(int, itemCourant);
    QFETCH(int, position);
    QFETCH(qsizetype, longueur);
    QFETCH(bool, entête);
    QByteArray t = texte;
    const CaseItem c = TrouverCaseItem(t, itemCourant);
    QCOMPARE(c.position, position);
    QCOMPARE(t.size(), longueur);
    QCOMPARE(c.entêteDonnée, entête);
    if (entête) QCOMPARE(SectionsNommées(t), QList<int>{0});
    // The place given has to be wholly blank, so that nothing of a cut record shows through in the
    // new item.
    if (position >= 0) QCOMPARE(t.mid(position, LongueurItem), Space(LongueurItem));
    if (position < 0) QCOMPARE(t, texte);
  }

  void messagesDeLimite() {
    QCOMPARE(MessageLimiteItems(depuisÉcran("Été")),
             QString("L'album « Été » contient 5 000 items; c'est le maximum."));
    QCOMPARE(MessageLimiteSections("Noel"),
             QString("L'album « Noel » contient 200 sections différentes; c'est le maximum."));
  }

  void compteur_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<double>("lu");
    QTest::newRow("six blancs puis 123") << QByteArray("      123") << 123.0;
    QTest::newRow("blanc de tête") << QByteArray("       16") << 16.0;
    QTest::newRow("à gauche") << QByteArray("42       ") << 42.0;
    QTest::newRow("négatif") << QByteArray("-99999999") << -99999999.0;
    QTest::newRow("vide") << QByteArray("         ") << 0.0;
    // Text that is no number reads as 0 instead of failing.
    QTest::newRow("abîmé") << QByteArray("abc") << 0.0;
  }
  void compteur() {
    QFETCH(QByteArray, champ);
    QFETCH(double, lu);
    QByteArray t = album({}, 1);
    MidSet(t, PositionCompteurAlbum, LSet(champ, 9));
    QCOMPARE(LireCompteurAlbum(t), lu);
  }

  void compteurEcrit_data() {
    QTest::addColumn<double>("n");
    QTest::addColumn<QByteArray>("champ");
    QTest::newRow("16") << 16.0 << QByteArray("       16");
    QTest::newRow("0") << 0.0 << QByteArray("        0");
    QTest::newRow("négatif") << -99999999.0 << QByteArray("-99999999");
    QTest::newRow("huit chiffres") << 99999999.0 << QByteArray(" 99999999");
    // Nine digits leave no room for the blank: the digits are kept.
    QTest::newRow("neuf chiffres") << 999999999.0 << QByteArray("999999999");
  }
  void compteurEcrit() {
    QFETCH(double, n);
    QFETCH(QByteArray, champ);
    QByteArray t = album({"-Divers"}, 2);
    const QByteArray avant = t;
    ÉcrireCompteurAlbum(t, n);
    QCOMPARE(Mid(t, PositionCompteurAlbum, 9), champ);
    QCOMPARE(LireCompteurAlbum(t), n);
    QCOMPARE(t.size(), avant.size());
    // With the field blanked again the text must equal the copy, which proves that the write
    // touched only these nine bytes.
    MidSet(t, PositionCompteurAlbum, Space(9));
    QCOMPARE(t, avant);
  }

  void champsDeFiche() {
    QByteArray t = album({"-Divers"}, 1);
    const int o = DébutItem(1);
    QCOMPARE(o, t.size());
    // Offset 8600 is the end of the text, so this write first adds a whole record; the later
    // fields go into it without more growth. The blanks around the title are dropped.
    ÉcrireChampItem(t, o, ChampItem::Titre, "  Plage  ");
    QCOMPARE(t.size(), o + 1800);
    ÉcrireChampItem(t, o, ChampItem::Description, "Ligne 1\r\nLigne 2  ");
    // The field holds 168 bytes, so the last 32 of these 200 are cut.
    ÉcrireChampItem(t, o, ChampItem::Référence, QByteArray(200, 'r'));
    ÉcrireChampItem(t, o, ChampItem::Photo, "Plage_3.JPG");
    ÉcrireChampItem(t, o, ChampItem::Couleur, "4");
    ÉcrireChampItem(t, o, ChampItem::Section, "\x81");
    QCOMPARE(t.size(), o + 1800);
    QCOMPARE(Mid(t, o + 81, 50), LSet("Plage", 50));
    QCOMPARE(Mid(t, o + 1800, 1), QByteArray(" "));
    const FicheItem f = LireFicheItem(t, o);
    QCOMPARE(f.titre, QByteArray("Plage"));
    // Only the trailing blanks go; the line break inside stays.
    QCOMPARE(f.description, QByteArray("Ligne 1\r\nLigne 2"));
    QCOMPARE(f.référence, QByteArray(168, 'r'));
    QCOMPARE(f.NomPhoto(), QByteArray("Plage_3.JPG"));
    QCOMPARE(f.couleur, 4);
    QCOMPARE(f.section, static_cast<unsigned char>(0x81));
    QVERIFY(!f.libre());
    // IndexItem undoes DébutItem: offset 8600 gives record 1 again.
    QCOMPARE(IndexItem(o), 1);
    QCOMPARE(NombreItems(t), 2);
    QVERIFY(ItemLibre(album({}, 2, {1}), DébutItem(1)));
  }

  // A stored photo name is outside input: only a bare file name is a photo.
  void nomDePhoto_data() {
    QTest::addColumn<QByteArray>("stocké");
    QTest::addColumn<QByteArray>("nom");
    QTest::newRow("simple") << QByteArray("Noel_12.JPG") << QByteArray("Noel_12.JPG");
    QTest::newRow("accents") << depuisÉcran("Été à Nice_16.JPG") << depuisÉcran("Été à Nice_16.JPG");
    QTest::newRow("vide") << QByteArray() << QByteArray();
    QTest::newRow("barre") << QByteArray("../../.ssh/id_rsa") << QByteArray();
    QTest::newRow("absolu") << QByteArray("/etc/passwd") << QByteArray();
    // A backslash is refused too, even on a platform where it is an ordinary character in file
    // names.
    QTest::newRow("barre inverse") << QByteArray("..\\autre\\x.jpg") << QByteArray();
    QTest::newRow("point") << QByteArray(".") << QByteArray();
    QTest::newRow("point point") << QByteArray("..") << QByteArray();
    QTest::newRow("contrôle") << QByteArray("a\x01.jpg") << QByteArray();
  }
  void nomDePhoto() {
    QFETCH(QByteArray, stocké);
    QFETCH(QByteArray, nom);
    QByteArray t = album({"-Divers"}, 1);
    // The name is put straight into the record's first 65 bytes, without ÉcrireChampItem, because
    // the check under test belongs to reading.
    MidSet(t, DébutItem(0) + 1, LSet(stocké, 65));
    QCOMPARE(NomPhotoItem(t, DébutItem(0)), nom);
    QCOMPARE(LireFicheItem(t, DébutItem(0)).NomPhoto(), nom);
  }

  void couleurAbimee() {
    QByteArray t = album({}, 1);
    // The colour digit is byte 66, right after the photo name. A digit that is no known colour
    // falls back to 0.
    MidSet(t, DébutItem(0) + 66, "9");
    QCOMPARE(LireFicheItem(t, DébutItem(0)).couleur, 0);
    // With red and blue swapped this would be 0x00FFFF, while magenta reads the same both ways, so
    // yellow is the one that proves the byte order.
    QCOMPARE(RvbDeCouleur(TableCouleurs[2]), quint32(0xFFFF00));  // yellow
    QCOMPARE(RvbDeCouleur(TableCouleurs[4]), quint32(0xFF00FF));  // magenta
  }

  void listeDesAlbums_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("album");
    QTest::newRow("majuscules") << "Noel.ALB" << QByteArray("Noel");
    QTest::newRow("minuscules") << "voyage.alb" << QByteArray("voyage");
    QTest::newRow("accents") << "Été.Alb" << depuisÉcran("Été");
    // The name stops at the first dot, although the extension is judged by the last one.
    QTest::newRow("deux points") << "a.b.alb" << QByteArray("a");
    QTest::newRow("blancs rognés") << " x .ALB" << QByteArray("x");
    QTest::newRow("point en tête") << ".cache.ALB" << QByteArray();
    QTest::newRow("rien que l'extension") << ".ALB" << QByteArray();
    QTest::newRow("autre extension") << "Noel.ALB.bak" << QByteArray();
    QTest::newRow("hors de la page de code") << "Ωmega.ALB" << QByteArray();
  }
  void listeDesAlbums() {
    QFETCH(QString, fichier);
    // The local variable made here hides the helper function album() inside this test.
    QFETCH(QByteArray, album);
    QCOMPARE(AlbumDuFichier(fichier), album);
  }

  void albumsDuDossier() {
    DossierTest d;
    for (const char *n : {"b.alb", "A.ALB", ".x.ALB", "c.txt"}) QVERIFY(d.écrire(n, "x"));
    // A folder is not an album, whatever its extension.
    QDir().mkpath(d.chemin("dossier.ALB"));
    QCOMPARE(AlbumsDuDossier(d.chemin()), (QList<QByteArray>{"A", "b"}));
    // An empty path must give an empty list, where QDir would take it for the current folder.
    QVERIFY(AlbumsDuDossier(QString()).isEmpty());
  }

  // Album files whose names the code page cannot hold are left out of the
  // list; they are counted for the message that says so.
  void albumsEcartes_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QList<QByteArray>>("listés");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucun") << QStringList{"Été.ALB", "notes.txt"} << QList<QByteArray>{"\xC9t\xE9"} << QString();
    // The .txt file has a name the code page cannot hold either, but it is no album and must not
    // be counted, hence the singular wording.
    QTest::newRow("un") << QStringList{"Łódź.ALB", "Été.ALB", "Łódź.txt"} << QList<QByteArray>{"\xC9t\xE9"}
                        << "Un album du dossier des albums n'est pas dans la liste : le nom de son fichier contient "
                           "des caractères que le logiciel ne peut pas conserver.\r\n\r\nRenommez ce fichier pour "
                           "l'ouvrir.";
    QTest::newRow("deux") << QStringList{"Łódź.ALB", "Kraków ł.alb", "A.ALB"} << QList<QByteArray>{"A"}
                          << "2 albums du dossier des albums ne sont pas dans la liste : le nom de leur fichier "
                             "contient des caractères que le logiciel ne peut pas conserver.\r\n\r\nRenommez ces "
                             "fichiers pour les ouvrir.";
  }
  void albumsEcartes() {
    QFETCH(QStringList, fichiers);
    QFETCH(QList<QByteArray>, listés);
    QFETCH(QString, message);
    DossierTest d;
    for (const QString &n : fichiers) QVERIFY(d.écrire(n, "x"));
    QCOMPARE(AlbumsDuDossier(d.chemin()), listés);
    QCOMPARE(MessageAlbumsÉcartés(AlbumsÉcartés(d.chemin())), message);
  }
};

// The class is declared in a .cpp file, so the moc output has to be included below; without it the
// class has no meta-object and does not link.
QTEST_GUILESS_MAIN(TestAlbum)
#include "tst_album.moc"

/*
 * Checks how chosen sections of an album are placed in a burn folder with the player's files, and
 * how that folder is read back, trimmed and emptied. A test builds album text in memory with
 * album(), writes photos into a temporary tree with fichier(), then hands a PlacementGravure from
 * placement() to PlacerSectionsGravure. Answers to message boxes are queued before the call, in
 * the order the boxes will open, and the boxes shown are examined afterwards. Folder states are
 * compared through contenu() for one level or arbre() for a whole tree. Before each test init()
 * rebuilds the tree but leaves the burn folder uncreated, which several tests rely on.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cerrno>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "core/conteneur.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// An empty titre stands for a free slot; an empty photo with a title is an item that exists but
// has nothing to show.
struct Item {
  char section;
  QByteArray photo, titre;
};
// Sections "-" Été, "." Hiver, "/" Vide; then the items.
QByteArray album(const QList<Item> &items) {
  // The text starts as a header of spaces and is filled in place, so a section or item that is not
  // written stays blank and reads as free.
  QByteArray t = Space(LongueurEntêteAlbum);
  const QList<QPair<char, QByteArray>> s = {{'-', "Ete"}, {'.', "Hiver"}, {'/', "Vide"}};
  for (int i = 0; i < s.size(); ++i) {
    // MidSet counts positions from 1: section i has its one-character code at 1 +
    // LongueurCaseSection * i, followed by its name padded to 30 characters.
    MidSet(t, 1 + LongueurCaseSection * i, QByteArray(1, s[i].first));
    MidSet(t, 2 + LongueurCaseSection * i, LSet(s[i].second, 30));
  }
  for (const Item &i : items) {
    // The size before the item is appended is the offset where it begins, which ÉcrireChampItem
    // needs to find the fields.
    const int p = t.size();
    t += Space(LongueurItem);
    // The blank slot has already been appended, so later items keep the index they have in the
    // list and DébutItem(n) still matches items[n].
    if (i.titre.isEmpty()) continue;  // a free slot
    ÉcrireChampItem(t, p, ChampItem::Photo, i.photo);
    ÉcrireChampItem(t, p, ChampItem::Titre, i.titre);
    ÉcrireChampItem(t, p, ChampItem::Section, QByteArray(1, i.section));
  }
  return t;
}

}  // namespace

// Qt Test runs init() before each test function and again for each data row, so rows share no
// files. The paths below are set there and end with a slash, which lets tests append names
// directly.
class TestGravure : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString albums, gravure, logiciel, bundle;

  // Creates the missing parent folders, so a test can name a deep path at once. QVERIFY returns
  // from this helper alone: on failure the test is marked failed but its caller goes on. The data
  // reach the disk when f is destroyed on return.
  void fichier(const QString &chemin, const QByteArray &contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  // Gives the settings the tests share; the callbacks, motsRecherche and ligneGravure keep their
  // defaults unless a test sets them. tailleCalculée is a plain constant, unrelated to the real
  // sizes, so the size expected in the .inf file has to come from the files themselves.
  PlacementGravure placement(const QByteArray &texte, const QByteArray &codes) {
    PlacementGravure p;
    p.avis = montrerAvis;
    p.nomAlbum = "Vacances";
    p.texteAlbum = texte;
    p.codes = codes;
    p.tailleCalculée = 3000000;
    p.dossierAlbums = albums;
    p.dossierGravure = gravure;
    p.dossierLogiciel = logiciel;
    p.dossierBundle = bundle;
    return p;
  }
  // One level deep, without hidden entries, sorted by name with capitals before small letters; the
  // expected lists must be written in that order.
  QStringList contenu(const QString &dossier) const {
    return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Everything under a folder, hidden entries and links included (a link by its target).
  static QMap<QString, QByteArray> arbre(const QString &dossier) {
    // Maps path to content, so two calls compare a tree before and after an operation. A missing
    // folder gives an empty map, the same as an empty one, so existence has to be checked apart.
    QMap<QString, QByteArray> r;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // Keys are relative because the prefix is cut by length; dossier must end with a slash or
      // keys would begin with one.
      const QString f = it.next();
      const QFileInfo i(f);
      QFile fichier(f);
      // The link test must come first: isDir() and open() follow links, so a link to a folder
      // would otherwise be recorded as a plain folder. "?" marks a file that could not be opened.
      r.insert(f.mid(dossier.size()), i.isSymLink() ? "-> " + QFile::encodeName(i.symLinkTarget())
                                      : i.isDir()   ? QByteArray("/")
                                      : fichier.open(QIODevice::ReadOnly) ? fichier.readAll()
                                                                          : QByteArray("?"));
    }
    return r;
  }

 private slots:
  // The previous row's folder is deleted here rather than after the test, and cleanupTestCase()
  // deletes the last one.
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    albums = d->chemin("albums/");
    gravure = albums + "~DISQUE~/";
    logiciel = d->chemin("prog/");
    bundle = logiciel + "lecteur/";
    QDir().mkpath(albums);
    // Each file holds its own name, so its size is the length of that name: 7, 5, 8 and 10 bytes.
    // The library in the bundle adds 2. tailleDuLecteur() depends on these figures.
    for (const char *f : {"defaut3", "Diapo", "Diapo.sh", "ZORVIK.ICO"}) fichier(logiciel + f, f);
    fichier(bundle + "libQt6Core.so.6", "qt");
    paramètres().DossierAlbums = depuisÉcran(albums);
    paramètres().DossierGravure = gravure;
    fixerDossierLogiciel(logiciel);
  }
  void cleanupTestCase() { delete d; }

  void ficheGravure() {
    // The record has three lines ended by CR LF: the section codes in quotes, then the size and
    // the item count, both with a space on either side. Empty codes still give the pair of quotes.
    QCOMPARE(ContenuFicheGravure("-.", 1234567, 3), QByteArray("\"-.\"\r\n 1234567 \r\n 3 \r\n"));
    QCOMPARE(ContenuFicheGravure("", 0, 0), QByteArray("\"\"\r\n 0 \r\n 0 \r\n"));
  }

  // The player's size is that of the fixed entries that are there.
  void tailleDuLecteur() {
    QCOMPARE(TailleFichiersLecteur(logiciel, bundle), 7.0 + 5 + 8 + 10 + 2);
    // The plugins under the bundle count; a link in it does not.
    fichier(bundle + "plugins/imageformats/libqjpeg.so", "jpeg");
    // The link points at a 5-byte file; if it were followed, the sum below would be 41 instead of
    // 36.
    QVERIFY(QFile::link(logiciel + "Diapo", bundle + "lien.so"));
    QCOMPARE(TailleFichiersLecteur(logiciel, bundle), 7.0 + 5 + 8 + 10 + 2 + 4);
    QFile::remove(bundle + "plugins/imageformats/libqjpeg.so");
    QFile::remove(logiciel + "Diapo.sh");
    // With Diapo.sh gone its 8 bytes drop out, giving 24. A bundle folder that does not exist
    // counts for nothing, which leaves 22 in the next check.
    QCOMPARE(TailleFichiersLecteur(logiciel, bundle), 7.0 + 5 + 10 + 2);
    QCOMPARE(TailleFichiersLecteur(logiciel, d->chemin("absent/")), 7.0 + 5 + 10);
  }

  // The reduced album, the photos of kept items copied, the .inf file's
  // lines, the fixed entries (a missing one skipped) and the album in memory whole.
  void placer() {
    // Section "-" holds items 0, 2, 4 and 5. Item 2 has no photo, so 3 items are announced;
    // manque.jpg is not on the disk, so 2 photos are copied. Item 1 belongs to another section and
    // item 3 is a free slot.
    const QByteArray texte = album({{'-', "a.jpg", "A"},
                                    {'.', "b.jpg", "B"},
                                    {'-', "", "Sans photo"},
                                    {' ', "", ""},
                                    {'-', "manque.jpg", "Manque"},
                                    {'-', "c.jpg", "C"}});
    fichier(albums + "Vacances/a.jpg", QByteArray(1000, 'a'));
    fichier(albums + "Vacances/b.jpg", QByteArray(500, 'b'));
    fichier(albums + "Vacances/c.jpg", QByteArray(300, 'c'));
    // A separate copy is handed to the writer so that texte remains the reference for the
    // comparison with p.texteAlbum further down, whatever the call does to its argument.
    QByteArray copie = texte;
    QCOMPARE(EcrireFichierCompressé(copie, albums + "Vacances.ALB", albums), RésultatÉcriture::Écrit);
    QFile::remove(logiciel + "Diapo.sh");  // a fixed entry missing: skipped
    fichier(bundle + "plugins/platforms/libqxcb.so", "xcb");

    PlacementGravure p = placement(texte, "-");
    QList<int> progrès;
    p.progrès = [&](int v) { progrès << v; };
    bool enregistré = false;
    p.enregistrer = [&] { enregistré = true; };
    // Starts at -1 so that a callback that was never run cannot pass for one run with no box
    // shown.
    qsizetype boîtesÀLaFin = -1;
    p.fin = [&] { boîtesÀLaFin = Boites::vues().size(); };
    // Yes answers the opening question and OK the closing message; the queue is used in this
    // order.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    const IssuePlacement r = PlacerSectionsGravure(p);
    QVERIFY(r.placé);
    QVERIFY(enregistré);
    QCOMPARE(boîtesÀLaFin, qsizetype(1));  // after the question, before the closing message
    // The reduction must work on its own text: the caller's album still holds its items of the
    // other sections after the placement.
    QCOMPARE(p.texteAlbum, texte);
    QCOMPARE(r.photos, 2);
    QCOMPARE(r.sansPhoto, 1);
    QVERIFY(Boites::vues()[0].texte.contains("contiennent 3 items."));
    QVERIFY(Boites::vues()[1].texte.startsWith("1 des items n'a pas été inclus"));

    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "c.jpg"}));
    // The contents of the bundle land directly in the burn folder, beside the album, and not in a
    // "lecteur" subfolder. Diapo.sh is absent because it was removed above.
    QCOMPARE(contenu(gravure), QStringList({"Diapo", "Vacances", "Vacances.ALB", "Vacances.inf", "ZORVIK.ICO",
                                            "defaut3", "libQt6Core.so.6", "plugins"}));
    QCOMPARE(arbre(gravure + "plugins/"), (QMap<QString, QByteArray>{{"platforms", "/"}, {"platforms/libqxcb.so", "xcb"}}));
    // Counting hidden entries as well shows that no working file or folder is left beside the 8
    // expected entries.
    QCOMPARE(QDir(gravure).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 8);
    QByteArray réduit;
    QCOMPARE(LireFichierCompressé(réduit, gravure + "Vacances.ALB"), ÉtatLecture::Lu);
    QCOMPARE(réduit, r.texteRéduit);
    // Left-out items and sections are blanked where they stand instead of being cut out, so the
    // text keeps its length and kept items keep their index.
    QCOMPARE(réduit.size(), texte.size());
    QCOMPARE(LireFicheItem(réduit, DébutItem(0)).titre, QByteArray("A"));
    QVERIFY(LireFicheItem(réduit, DébutItem(1)).libre());  // another section
    QVERIFY(LireFicheItem(réduit, DébutItem(2)).libre());  // no photo
    QCOMPARE(LireFicheItem(réduit, DébutItem(4)).titre, QByteArray("Manque"));  // not copied, kept
    QCOMPARE(LireCaseSection(réduit, 0).code, (unsigned char)'-');
    QVERIFY(LireCaseSection(réduit, 1).libre());
    QVERIFY(LireCaseSection(réduit, 2).libre());

    // The recorded size covers the two copied photos and the compressed album file. The 500 bytes
    // of b.jpg and the player's files are not part of it.
    const double total = 1000 + 300 + QFileInfo(gravure + "Vacances.ALB").size();
    QCOMPARE(QFile(gravure + "Vacances.inf").size() > 0, true);
    QFile inf(gravure + "Vacances.inf");
    QVERIFY(inf.open(QIODevice::ReadOnly));
    QCOMPARE(inf.readAll(), "\"-\"\r\n " + QByteArray::number(total, 'f', 0) + " \r\n 2 \r\n");
    QVERIFY(!progrès.isEmpty());
    // Progress is reported in steps of 5; the first value itself is not checked.
    for (int i = 1; i < progrès.size(); ++i) QCOMPARE(progrès[i] - progrès[i - 1], 5);
  }

  // Each row makes one condition fail. The search-words row uses a valid section, so the refusal
  // can come only from motsRecherche. In the last row section "/" does have an item, but without a
  // photo, and so counts as having none.
  void refus_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<bool>("mots");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucune section") << QByteArray() << false << MessageAucuneSectionGravure();
    QTest::newRow("mots de recherche") << QByteArray("-") << true << MessageMotsRechercheGravure();
    QTest::newRow("sans photos") << QByteArray("/") << false << MessageSectionsSansItems();
  }
  void refus() {
    QFETCH(QByteArray, codes);
    QFETCH(bool, mots);
    QFETCH(QString, message);
    PlacementGravure p = placement(album({{'/', "", "Sans photo"}, {'-', "a.jpg", "A"}}), codes);
    p.motsRecherche = mots;
    Boites::répondre(vbOK);
    QVERIFY(!PlacerSectionsGravure(p).placé);
    // A refusal shows its message and nothing else, before the burn folder is created.
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QVERIFY(!QDir(gravure).exists());
  }

  // Placed again after Yes: its folder is emptied first; No places nothing.
  void placerDeNouveau() {
    // The first placement runs without ligneGravure and needs one Yes and one OK.
    const QByteArray texte = album({{'-', "a.jpg", "A"}, {'.', "b.jpg", "B"}});
    fichier(albums + "Vacances/a.jpg", "a");
    fichier(albums + "Vacances/b.jpg", "b");
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(placement(texte, "-.")).placé);
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "b.jpg"}));

    PlacementGravure p = placement(texte, ".");
    // The same text as the first line of the .inf file that a placement of "-." writes. With it
    // set, placing asks one question more, hence the two Yes below, and a No to the first question
    // is enough to stop.
    p.ligneGravure = "\"-.\"";
    Boites::répondre(vbNo);
    QVERIFY(!PlacerSectionsGravure(p).placé);
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "b.jpg"}));
    Boites::répondre(vbYes);
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(p).placé);
    // a.jpg came from the first placement and is not in section ".", so its absence shows that the
    // old photos were removed before the new ones arrived.
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"b.jpg"}));
  }

  // A copy or write that fails stops the placement: the burn folder, with
  // another album and an earlier placement of this one, is as it was.
  void placementEnPanne_data() {
    // nom is the file whose copy or write will fail, at the given step and with the given system
    // error. An empty nom selects a byte limit instead, and étape and erreur are then unused.
    // dossierNeuf means that no burn folder exists beforehand.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("étape");
    QTest::addColumn<int>("erreur");
    QTest::addColumn<bool>("dossierNeuf");
    QTest::addColumn<QString>("cause");
    using E = chemins_essai::Étape;
    QTest::newRow("une photo, disque plein") << "b.jpg" << int(E::Écriture) << ENOSPC << false
                                             << "la photo « b.jpg » n'a pas pu être copiée (le disque est plein).";
    // The 100 bytes of a.jpg fit under the 600-byte limit while the 1000 of b.jpg do not, so the
    // message must name b.jpg.
    QTest::newRow("disque plein à 600 octets") << "" << 0 << ENOSPC << false
                                                << "la photo « b.jpg » n'a pas pu être copiée (le disque est plein).";
    QTest::newRow("l'album réduit") << "Vacances.ALB" << int(E::Écriture) << ENOSPC << false
                                    << "le fichier « Vacances.ALB » n'a pas pu être écrit (le disque est plein).";
    QTest::newRow("la fiche, vidage") << "Vacances.inf" << int(E::Vidage) << EIO << false
                                      << "le fichier « Vacances.inf » n'a pas pu être écrit (erreur de lecture ou "
                                         "d'écriture sur le disque).";
    QTest::newRow("le lecteur") << "Diapo" << int(E::Écriture) << ENOSPC << false
                                << "le fichier « Diapo » n'a pas pu être copié (le disque est plein).";
    // The message names a module of the player by its path relative to the bundle, although the
    // failure is set on the bare file name.
    QTest::newRow("premier placement, un module du lecteur")
        << "libqjpeg.so" << int(E::Ouverture) << EACCES << true
        << "le fichier « plugins/imageformats/libqjpeg.so » n'a pas pu être copié (l'accès en est refusé).";
  }
  void placementEnPanne() {
    QFETCH(QString, nom);
    QFETCH(int, étape);
    QFETCH(int, erreur);
    QFETCH(bool, dossierNeuf);
    QFETCH(QString, cause);
    const QByteArray texte = album({{'-', "a.jpg", "A"}, {'-', "b.jpg", "B"}, {'-', "c.jpg", "C"}});
    fichier(albums + "Vacances/a.jpg", QByteArray(100, 'a'));
    fichier(albums + "Vacances/b.jpg", QByteArray(1000, 'b'));
    fichier(albums + "Vacances/c.jpg", QByteArray(100, 'c'));
    fichier(bundle + "plugins/imageformats/libqjpeg.so", "jpeg");
    // Old contents differ from the new ones ("ancien", another section code, another photo), so a
    // single replaced file would show up in the comparison.
    if (!dossierNeuf) {
      for (const char *f : {"defaut3", "Diapo", "ZORVIK.ICO"}) fichier(gravure + f, "ancien");
      fichier(gravure + "Autre.ALB", "autre");
      fichier(gravure + "Autre.inf", ContenuFicheGravure("-", 10, 1));
      fichier(gravure + "Autre/x.jpg", "x");
      fichier(gravure + "Vacances.ALB", "ancien album");
      fichier(gravure + "Vacances.inf", ContenuFicheGravure(".", 20, 1));
      fichier(gravure + "Vacances/vieille.jpg", "v");
    }
    // Taken before the failure is set up, so it describes the folder exactly as the placement will
    // find it.
    const QMap<QString, QByteArray> avant = arbre(gravure);
    if (nom.isEmpty())
      chemins_essai::échecAprèsOctets = 600;
    else
      chemins_essai::poserPanne(nom, chemins_essai::Étape(étape), erreur);
    PlacementGravure p = placement(texte, "-");
    bool fini = false;
    p.fin = [&] { fini = true; };
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    const IssuePlacement r = PlacerSectionsGravure(p);
    QVERIFY(!r.placé);
    // The fin callback must run on failure too, so that a caller relying on it to end its progress
    // display is not left waiting.
    QVERIFY(fini);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    const QString m = Boites::vues().last().texte;
    QVERIFY2(m.startsWith("Les sections de l'album « Vacances » n'ont pas été placées dans le dossier de gravure :\r\n" +
                          cause),
             qPrintable(m));
    QVERIFY(m.endsWith("Le dossier de gravure reste tel qu'il était."));
    QCOMPARE(arbre(gravure), avant);
    // Needed besides the tree comparison, since arbre() gives an empty map both for a missing
    // folder and for an empty one. A first placement that fails must not leave an empty folder.
    QCOMPARE(QFileInfo::exists(gravure), !dossierNeuf);
  }

  // Emptying and removing never follow a link: the link goes, what it
  // leads to stays; nothing outside the folder is touched.
  void suppressionSansLiens_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("vider: un lien vers un dossier") << "vider-dossier";
    QTest::newRow("vider: un lien dans un album, des modules") << "vider-fichier";
    QTest::newRow("vider: le dossier de gravure est un lien") << "vider-gravure";
    QTest::newRow("enlever: le dossier de l'album est un lien") << "enlever";
    QTest::newRow("supprimer un album: son dossier est un lien") << "supprimer";
  }
  // "dehors" stands for files elsewhere on the disk, reached only through the link. Its tree is
  // recorded first and must be identical after the deletion.
  void suppressionSansLiens() {
    QFETCH(QString, cas);
    const QString dehors = d->chemin("dehors/");
    fichier(dehors + "impots.pdf", "déclaration");
    fichier(dehors + "sous/photo.jpg", "photo");
    const QMap<QString, QByteArray> avant = arbre(dehors);
    QString lien;
    if (cas == "vider-gravure") {
      // Written without the final slash that gravure carries: the link itself is meant here, while
      // a path ending in a slash leads through it to the target.
      lien = albums + "~DISQUE~";
      QVERIFY(QFile::link(d->chemin("dehors"), lien));
    } else if (cas == "supprimer") {
      fichier(albums + "Vacances.ALB", "album");
      lien = albums + "Vacances";
      QVERIFY(QFile::link(d->chemin("dehors"), lien));
    } else {
      fichier(gravure + "Diapo", "lecteur");
      fichier(gravure + "plugins/platforms/libqxcb.so", "xcb");
      fichier(gravure + "Vacances.ALB", "album");
      lien = cas == "vider-fichier" ? gravure + "Vacances/lien.jpg" : gravure + "Vacances";
      // Besides adding an ordinary photo, this creates the Vacances folder in which the link is
      // placed next.
      if (cas == "vider-fichier") fichier(gravure + "Vacances/a.jpg", "a");
      QVERIFY(QFile::link(cas == "vider-fichier" ? dehors + "impots.pdf" : d->chemin("dehors"), lien));
    }
    if (cas.startsWith("vider"))
      ViderDossierGravure(gravure);
    else if (cas == "enlever")
      EnleverAlbumGravure(gravure, "Vacances");
    else
      SupprimerFichiersAlbum(albums, "Vacances");
    QCOMPARE(arbre(dehors), avant);
    // Both checks are needed: exists() follows links and answers false for a link whose target is
    // gone, while isSymLink() sees the link itself.
    QVERIFY(!QFileInfo(lien).isSymLink() && !QFileInfo::exists(lien));
    if (cas.startsWith("vider")) QVERIFY(!QFileInfo::exists(gravure));
    // Removing one album takes its .ALB file and its link but leaves the player's entries.
    if (cas == "enlever") QCOMPARE(contenu(gravure), QStringList({"Diapo", "plugins"}));
    if (cas == "supprimer") QVERIFY(!QFileInfo::exists(albums + "Vacances.ALB"));
  }

  // A renamed album's copy under its old name goes; nothing else does.
  void ancienNomEnleve_data() {
    // The request is made for "Noël" in each row. A copy spelled "NOËL" on the disk must go as
    // well, while an album without its .inf file is not taken for a placed copy.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("enlevé");
    QTest::newRow("placé sous ce nom") << "même" << true;
    QTest::newRow("placé en d'autres capitales") << "capitales" << true;
    QTest::newRow("sans description: pas une copie placée") << "sans-fiche" << false;
    QTest::newRow("le dossier de gravure est un lien") << "lien" << false;
  }
  void ancienNomEnleve() {
    QFETCH(QString, cas);
    QFETCH(bool, enlevé);
    const QString dehors = d->chemin("dehors/");
    // In the link case the files are written to the outside folder, which leaves the burn folder's
    // path free for the link made below.
    const QString lieu = cas == "lien" ? dehors : gravure;
    const QString nom = cas == "capitales" ? QString::fromUtf8("NOËL") : QString::fromUtf8("Noël");
    if (cas != "sans-fiche") fichier(lieu + nom + ".inf", ContenuFicheGravure("-", 100, 1));
    fichier(lieu + nom + ".ALB", "x");
    fichier(lieu + nom + "/b.jpg", "b");
    // A complete second album that must come through untouched in each row.
    fichier(lieu + QString::fromUtf8("Été.inf"), ContenuFicheGravure("-", 100, 1));
    fichier(lieu + QString::fromUtf8("Été.ALB"), "x");
    fichier(lieu + QString::fromUtf8("Été/b.jpg"), "b");
    if (cas == "lien") QVERIFY(QFile::link(d->chemin("dehors"), albums + "~DISQUE~"));
    const QMap<QString, QByteArray> avant = arbre(lieu);
    EnleverAncienNomGravure(gravure, depuisÉcran("Noël"));
    QMap<QString, QByteArray> attendu = avant;
    // The expected tree is the old one less four entries. Checking that each removal found its key
    // guards against a misspelt path making the expectation meaningless.
    if (enlevé)
      for (const QString &e : {nom, nom + "/b.jpg", nom + ".ALB", nom + ".inf"}) QVERIFY(attendu.remove(e) == 1);
    QCOMPARE(arbre(lieu), attendu);
  }

  // With no item left out the opening line is dropped altogether; otherwise both noun and verb
  // agree with the count.
  void messageFin_data() {
    QTest::addColumn<int>("sansPhoto");
    QTest::addColumn<QString>("début");
    QTest::newRow("aucun") << 0 << "Avant de graver";
    QTest::newRow("un") << 1 << "1 des items n'a pas été inclus dans le diaporama à graver\r\n";
    QTest::newRow("trois") << 3 << "3 des items n'ont pas été inclus dans le diaporama à graver\r\n";
  }
  void messageFin() {
    QFETCH(int, sansPhoto);
    QFETCH(QString, début);
    QVERIFY2(MessageFinPlacement(sansPhoto).startsWith(début), qPrintable(MessageFinPlacement(sansPhoto)));
  }

  // The panel: entries with sizes and counts, the size with and without the
  // player's files, the instruction for one and two albums, a removal, the emptying.
  void panneau() {
    // The second argument is the size of the player's files in bytes. It counts for nothing as
    // long as none of them is in the folder.
    ContenuGravure c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.texteTaille, QString("0 Meg"));
    QVERIFY(c.entrées.isEmpty());
    fichier(gravure + "ZORVIK.ICO", "i");
    // The one-byte icon is enough for the whole given size to be shown. 2441649 / 1048576 is
    // 2.3285, displayed as 2,32: decimals are cut after the second, not rounded.
    QCOMPARE(LireContenuGravure(albums, 2441649).texteTaille, QString("2,32 Megs"));

    fichier(gravure + "Vacances.inf", ContenuFicheGravure("-", 13107200, 34));
    fichier(gravure + "Vacances.ALB", "x");
    fichier(gravure + "Vacances/a.jpg", "a");
    c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.entrées.size(), 1);
    // Size and count come from the .inf file, not from the one-byte files beside it: 13107200 /
    // 1048576 = 12.5. With the player the total is 15548849 bytes, or 14.828, shown as 14,82.
    QCOMPARE(c.entrées[0].texte, QString("Vacances  (12,5 Megs ; 34 items)"));
    // Counts cover the top level: the icon, the .inf and the .ALB files make 3, and the photos'
    // folder 1. Further down, plugins adds one folder and the library inside it adds no file.
    QVERIFY(c.consignes.contains("les 3 fichiers et le dossier contenu dans"));
    QVERIFY(c.instruction.contains("occupera 14,82 Megs sur un disque."));

    fichier(gravure + "Noël.inf", ContenuFicheGravure("-", 1048576, 1));
    fichier(gravure + "Noël.ALB", "x");
    fichier(gravure + "Noël/b.jpg", "b");
    c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.entrées.size(), 2);
    // Noël comes first although it was added last. Exactly 1048576 bytes gives the singular and no
    // decimals.
    QCOMPARE(c.entrées[0].texte, QString("Noël  (1 Meg ; 1 item)"));
    QVERIFY(c.consignes.contains("les 5 fichiers et les 2 dossiers contenus dans"));
    fichier(gravure + "plugins/platforms/libqxcb.so", "x");
    QVERIFY(LireContenuGravure(albums, 2441649).consignes.contains("les 5 fichiers et les 3 dossiers contenus dans"));
    QCOMPARE(NomEntréeGravure(c.entrées[0].texte), depuisÉcran("Noël"));
    // A name may contain parentheses itself, so only the final group with size and count is cut
    // off, together with the two spaces before it.
    QCOMPARE(NomEntréeGravure("Un (deux)  (1 Meg ; 1 item)"), QByteArray("Un (deux)"));

    EnleverAlbumGravure(gravure, depuisÉcran("Noël"));
    QCOMPARE(contenu(gravure), QStringList({"Vacances", "Vacances.ALB", "Vacances.inf", "ZORVIK.ICO", "plugins"}));
    EnleverAlbumGravure(gravure, "..");  // never leaves the folder
    QVERIFY(QDir(gravure).exists());
    // Emptying removes the burn folder itself, and its parent stays.
    ViderDossierGravure(gravure);
    QVERIFY(!QDir(gravure).exists());
    QVERIFY(QDir(albums).exists());
  }
};

// No graphical application is created. The .moc include below is required because a class with
// Q_OBJECT is declared in a source file rather than in a header.
QTEST_GUILESS_MAIN(TestGravure)
#include "tst_gravure.moc"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "albums/screens/panneauoptions.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

QByteArray o(const char *utf8) {
  return depuisÉcran(QString::fromUtf8(utf8));
}

// An album text: its sections (code, name) and items (section code, title,
// photo).
struct Item {
  char section;
  const char *titre;
  const char *photo;
};
QByteArray texteAlbum(const QList<QPair<char, const char *>> &sections, const QList<Item> &items = {}) {
  QByteArray t = Space(LongueurEntêteAlbum);
  int s = 0;
  for (const auto &[code, nom] : sections) {
    MidSet(t, 1 + LongueurCaseSection * s, 1, QByteArray(1, code));
    MidSet(t, 2 + LongueurCaseSection * s, 30, LSet(o(nom), 30));
    ++s;
  }
  for (const Item &i : items) {
    const int offset = static_cast<int>(t.size());
    ÉcrireChampItem(t, offset, ChampItem::Photo, o(i.photo));
    ÉcrireChampItem(t, offset, ChampItem::Titre, o(i.titre));
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, i.section));
  }
  return t;
}

}  // namespace

// The album screen driven by clicks and keys in its shown, active window.
class TestAlbum : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;
  int vérifications = 0;

  QString albums() const { return dossier->chemin("albums/"); }
  static Album *écran() { return qobject_cast<Album *>(écranChargé("Album")); }

  // Settings as defaut3 holds them, then the screen loaded and active.
  Album *ouvrir(int mode, const QByteArray &dernier = QByteArray(), bool avecDossier = true) {
    auto &p = paramètres();
    état().ModeAlbum = mode;
    p.DernierAlbum = dernier;
    p.DossierAlbums = avecDossier ? depuisÉcran(albums()) : QByteArray();
    if (avecDossier) EcrireParamètresAlbum();
    auto *a = qobject_cast<Album *>(rechargerÉcran("Album"));
    if (!a) return nullptr;
    a->activateWindow();
    if (!QTest::qWaitForWindowActive(a)) return nullptr;
    QApplication::processEvents();
    return a;
  }
  // The album file written as the store writes it.
  void écrireAlbum(const char *nom, const QByteArray &texte) {
    auto &m = magasins();
    const QByteArray avant = m.NomAlbum;
    m.NomAlbum = o(nom);
    m.TexteAlbum = texte;
    m.AlbumModifié = -1;
    EnregistrerAlbum(albums());
    QCOMPARE(m.AlbumModifié, qint16(0));
    QDir().mkpath(albums() + QString::fromUtf8(nom));
    m.TexteAlbum.clear();
    m.NomAlbum = avant;
  }
  void photo(const char *album, const char *nom, int octets) {
    QFile f(albums() + QString::fromUtf8(album) + "/" + QString::fromUtf8(nom));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(octets, 'x'));
  }
  static void cliquer(QPushButton *b) {
    QVERIFY(b);
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void cliquerLigne(QListWidget *l, int i) {
    QVERIFY(l->isVisible() && l->isEnabled());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
  }
  // Types into a box of the active window, then Enter.
  static void taper(QWidget *w, const QString &texte, bool entrée = true) {
    QVERIFY(w->isVisible() && w->isEnabled());
    if (QApplication::focusWidget() != w) QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    QTRY_VERIFY(w->hasFocus());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    frapper(w, texte);
    if (entrée) QTest::keyClick(w, Qt::Key_Return);
  }
  static QStringList entrées(const QComboBox *c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  static QString dernièreBoîte() { return Boites::vues().isEmpty() ? QString() : Boites::vues().last().texte; }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAlbums();
  }
  void init() {
    déchargerÉcran("Album");
    déchargerÉcran("Album2");
    QTRY_VERIFY(!écran());
    delete dossier;
    dossier = new DossierTest;
    réinitialiserPourTests();
    QDir().mkpath(dossier->chemin("prog"));
    QDir().mkpath(albums());
    fixerDossierLogiciel(dossier->chemin("prog/"));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    QDir().mkpath(dossier->chemin("donnees"));
    vérifications = 0;
    album_essai::fixerVérifierFinal([this] { ++vérifications; });
    Formes::définirFacteurÉcran(1);
  }
  void cleanup() {
    déchargerÉcran("Album");
    déchargerÉcran("Album2");
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() {
    déchargerÉcran("Album");
    delete dossier;
  }

  // ---- Frame
  // -------------------------------------------------------------------------

  // With the albums-folder panel open only its own buttons and "Fermer" act.
  void verrouLaissePasserTroisBoutons() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    cliquer(a->Commande3(21));
    QTRY_VERIFY(a->Picture2->isVisible());
    QVERIFY(a->Verrouillé());
    QVERIFY(!a->Combo1(0)->isEnabled() && !a->List2->isEnabled() && !a->Texte2(0)->isEnabled());
    for (int i : {22, 30, 29, 23}) {
      cliquer(a->Commande3(i));
      QCOMPARE(écran(), a);
      QCOMPARE(a->Mode(), ModeÉdition);
    }
    QVERIFY(a->Picture2->isVisible());
    cliquer(a->Command1(1));
    QVERIFY(!a->Picture2->isVisible() && !a->Verrouillé() && a->Combo1(0)->isEnabled());
    // Fermer passes the lock.
    cliquer(a->Commande3(21));
    cliquer(a->Commande3(20));
    QTRY_VERIFY(!écran());
  }

  // The item being typed is committed before the listed buttons act.
  void validationAvantLesBoutons_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("validé");
    QTest::newRow("Visionner le dossier") << 23 << true;
    QTest::newRow("Importer des albums") << 30 << true;
    QTest::newRow("Sélectionner tout") << 29 << false;
    QTest::newRow("Choisir la photo") << 18 << false;
    QTest::newRow("Relire") << 0 << false;
  }
  void validationAvantLesBoutons() {
    QFETCH(int, bouton);
    QFETCH(bool, validé);
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    vérifications = 0;
    cliquer(a->Commande3(bouton));
    QCOMPARE(vérifications > 0, validé);
  }

  // Every tooltip stands between two blanks.
  void bullesEntreDeuxBlancs() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    for (int mode : {ModeÉdition, ModeVisionnement}) {
      Album *a = ouvrir(mode, o("Noël"));
      QVERIFY(a);
      QCOMPARE(a->Mode(), mode);
      int bulles = 0;
      for (int i : a->Commande3.indices()) {
        const QString t = a->Commande3(i)->toolTip();
        if (t.isEmpty()) continue;
        ++bulles;
        QVERIFY2(t.startsWith("  ") && t.endsWith("  ") && t.at(2) != ' ', qPrintable(t));
      }
      QVERIFY(bulles >= 5);
    }
    QCOMPARE(écran()->Commande3(22)->toolTip(), QString("  Entrer des items, les modifier, en supprimer ou créer "
                                                        "un autre album  "));
  }

  // Leaving the edit mode for the view mode saves the changed album first; the
  // view mode lists its sections with the "all" entry first.
  void passageEnVisionnementEnregistre() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    taper(a->Combo1(1), "Vacances");
    QVERIFY(dernièreBoîte().contains("La section « Vacances » n'existe pas."));
    QVERIFY(magasins().AlbumModifié);
    cliquer(a->Commande3(22));
    QTRY_VERIFY(écran() && écran() != a);
    Album *v = écran();
    v->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v));
    QCOMPARE(v->Mode(), ModeVisionnement);
    QCOMPARE(état().ModeAlbum, ModeVisionnement);
    QVERIFY(v->isVisible());
    // Read again from the file: the new section was written.
    QCOMPARE(v->List1(1)->count(), 3);
    QCOMPARE(v->List1(1)->item(0)->text(), QString("< Toutes les sections >"));
    QCOMPARE(v->List1(1)->item(2)->text(), QString("Vacances"));
    QVERIFY(!v->Combo1(0));
    // And back: the edit mode keeps the text.
    cliquer(v->Commande3(22));
    QTRY_VERIFY(écran() && écran() != v);
    QCOMPARE(écran()->Mode(), ModeÉdition);
  }

  // First use: the panel opens over the edit mode with "Annuler" disabled and
  // the data folder proposed; a folder typed without a final separator is
  // kept with one, created level by level.
  void premierUsage() {
    Album *a = ouvrir(ModeVisionnement, QByteArray(), false);
    QVERIFY(a);
    QCOMPARE(a->Mode(), ModeÉdition);
    QTRY_VERIFY(a->Picture2->isVisible());
    QVERIFY(!a->Command1(1)->isEnabled());
    QCOMPARE(a->Text4->text(), dossier->chemin("donnees/"));
    QTRY_VERIFY(a->Text4->hasFocus());
    capturer(a, "album-dossier-albums.png");
    const QString voulu = dossier->chemin("neuf/niveau/albums");
    a->Text4->selectAll();
    QTest::keyClicks(a->Text4, voulu);
    cliquer(a->Command1(0));
    QVERIFY(Boites::vues().isEmpty());  // no question on first use
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(voulu + "/"));
    QVERIFY(QFileInfo(voulu).isDir());
    QCOMPARE(paramètres().DossierGravure, voulu + "/~DISQUE~/");
    QVERIFY(!a->Picture2->isVisible() && !a->Verrouillé());
    QVERIFY(a->Command1(1)->isEnabled());
    QTRY_VERIFY(a->Combo1(0)->hasFocus());
    // The folder goes to defaut3 with the other settings.
    cliquer(a->Commande3(20));
    paramètres().DossierAlbums.clear();
    LireParamètresAlbum();
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(voulu + "/"));
  }

  // A folder that cannot be made keeps the panel open with its message.
  void dossierImpossible_data() {
    QTest::addColumn<QString>("texte");
    QTest::newRow("sous un fichier") << QString("fichier/albums");
    QTest::newRow("deux séparateurs") << QString("a//b");
    QTest::newRow("deux barres inverses") << QString("a\\\\b");
  }
  void dossierImpossible() {
    QFETCH(QString, texte);
    QVERIFY(dossier->écrire("fichier", "x"));
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    cliquer(a->Commande3(21));
    QTRY_VERIFY(a->Text4->hasFocus());
    a->Text4->selectAll();
    QTest::keyClicks(a->Text4, dossier->chemin(texte));
    Boites::répondre(vbYes);  // the folder changes
    Boites::répondre(vbOK);
    cliquer(a->Command1(0));
    QCOMPARE(dernièreBoîte(), QString("Impossible de créer le dossier indiqué."));
    QVERIFY(a->Picture2->isVisible() && a->Verrouillé());
    QTRY_VERIFY(a->Text4->hasFocus());
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(albums()));
    // No changes the question answers keep the old folder.
    Boites::répondre(vbNo);
    cliquer(a->Command1(0));
    QVERIFY(!a->Picture2->isVisible());
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(albums()));
  }

  // Fermer saves the changed album, writes the settings and empties the text.
  void fermer() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    taper(a->Combo1(1), "Été");
    cliquer(a->Commande3(20));
    QTRY_VERIFY(!écran());
    QVERIFY(magasins().TexteAlbum.isEmpty());
    magasins().NomAlbum = o("Noël");
    LireAlbum();
    QVERIFY(TrouverSection(magasins().TexteAlbum, o("Été")) >= 0);
  }

  // The album help text.
  void aide() {
    Album *a = ouvrir(ModeÉdition, QByteArray());
    QVERIFY(a);
    QTRY_VERIFY(a->Commande3(2)->isVisible());
    cliquer(a->Commande3(2));
    QVERIFY(a->Label1(0)->isVisible());
    QVERIFY(a->Label1(0)->text().startsWith("Pour créer un nouvel album,\nécrire son nom et cliquez\n"));
    QVERIFY(a->Label1(0)->text().endsWith("Le bouton «Nouveau», permet\nde créer un autre album."));
    QCOMPARE(a->Label1(0)->text().count('\n'), 12);
    QVERIFY(!a->Texte2(0)->isVisible());
    capturer(a, "album-aide.png");
  }

  // ---- Albums
  // -------------------------------------------------------------------------

  // A name typed in the album box opens the album, or creates it (file and
  // folder at once) when the user agrees.
  void creerUnAlbum_data() {
    QTest::addColumn<int>("réponse");
    QTest::addColumn<int>("touche");
    QTest::newRow("oui") << int(vbYes) << int(Qt::Key_Return);
    QTest::newRow("oui par tabulation") << int(vbYes) << int(Qt::Key_Tab);
    QTest::newRow("non") << int(vbNo) << int(Qt::Key_Return);
  }
  void creerUnAlbum() {
    QFETCH(int, réponse);
    QFETCH(int, touche);
    Album *a = ouvrir(ModeÉdition, QByteArray());
    QVERIFY(a);
    Boites::répondre(réponse);
    taper(a->Combo1(0), "Noël", false);
    QTest::keyClick(a->Combo1(0), Qt::Key(touche));
    QTRY_VERIFY(!Boites::vues().isEmpty());
    QVERIFY(dernièreBoîte().startsWith("L'album « Noël » n'existe pas."));
    QCOMPARE(AlbumExiste(albums(), o("Noël")), réponse == vbYes);
    QCOMPARE(QFileInfo(albums() + "Noël").isDir(), réponse == vbYes);
    if (réponse == vbYes) {
      QCOMPARE(paramètres().DernierAlbum, o("Noël"));
      QTRY_VERIFY(a->Combo1(1)->hasFocus());
      QCOMPARE(entrées(a->Combo1(1)), QStringList({"< Toutes les sections >", "Divers"}));
      QCOMPARE(a->Combo1(1)->currentText(), QString("< Toutes les sections >"));
      QVERIFY(a->Commande3(12)->isVisible() && !a->Commande3(4)->isVisible());
    } else {
      QVERIFY(magasins().NomAlbum.isEmpty());
      QTRY_VERIFY(a->Combo1(0)->hasFocus());
    }
  }

  // "Nouveau" empties the album box and shows the help text; an empty name
  // entered keeps the focus there.
  void nouveauAlbum() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Commande3(1)->isVisible());
    cliquer(a->Commande3(1));
    QTRY_VERIFY(a->Combo1(0)->hasFocus());
    QCOMPARE(a->Combo1(0)->currentText(), QString());
    QVERIFY(a->Label1(0)->isVisible());
    QTest::keyClick(a->Combo1(0), Qt::Key_Return);
    QVERIFY(Boites::vues().isEmpty());
    QVERIFY(a->Combo1(0)->hasFocus() && a->Label1(0)->isVisible());
  }

  // The album box drops what a file name cannot hold; a pasted name with a
  // separator is refused whole, nothing is created.
  void nomsRefuses() {
    Album *a = ouvrir(ModeÉdition, QByteArray());
    QVERIFY(a);
    taper(a->Combo1(0), "Mes.photos/à?", false);
    QTest::keyClick(a->Combo1(0), Qt::Key_Backspace);
    frapper(a->Combo1(0), "à");
    QCOMPARE(a->Combo1(0)->currentText(), QString("Mesphotosà"));
    a->Combo1(0)->lineEdit()->selectAll();
    QApplication::clipboard()->setText("../dehors");
    QTest::keyClick(a->Combo1(0), Qt::Key_V, Qt::ControlModifier);
    if (a->Combo1(0)->currentText() != "../dehors") QSKIP("no clipboard on this platform");
    Boites::répondre(vbOK);
    QTest::keyClick(a->Combo1(0), Qt::Key_Return);
    QVERIFY(dernièreBoîte().contains("ne peut pas être le nom d'un album"));
    QVERIFY(QDir(dossier->chemin()).entryList({"dehors*"}).isEmpty());
    QVERIFY(QDir(albums()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }

  // A damaged album file is told and kept; it is not offered for creation.
  void albumAbimePasRecree() {
    QVERIFY(dossier->écrire("albums/Noel.ALB", QByteArray(300, '\x07')));
    // The first album found is the last one: its damage is told at loading.
    Boites::répondre(vbOK);
    Album *a = ouvrir(ModeÉdition, QByteArray());
    QVERIFY(a);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(!a->Texte2(0)->isVisible());
    taper(a->Combo1(0), "Noel");
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(dernièreBoîte().contains("abîmé"));
    QCOMPARE(dossier->lire("albums/Noel.ALB"), QByteArray(300, '\x07'));
    QVERIFY(magasins().NomAlbum.isEmpty());
    QVERIFY(!magasins().AlbumModifié);
  }

  // Deleting an album removes its file, its photos and its folder.
  void supprimerUnAlbum() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    photo("Noël", "a.jpg", 10);
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Combo1(0)->hasFocus());
    QCOMPARE(entrées(a->Combo1(0)), QStringList({"Noël", "Été"}));
    QCOMPARE(a->Combo1(0)->currentText(), QString("Noël"));
    Boites::répondre(vbYes);
    cliquer(a->Commande3(4));
    QVERIFY(dernièreBoîte().contains("TOUS les items de l'album « Noël »"));
    QVERIFY(!AlbumExiste(albums(), o("Noël")));
    QVERIFY(!QFileInfo::exists(albums() + "Noël"));
    QVERIFY(AlbumExiste(albums(), o("Été")));
    QTRY_VERIFY(a->Combo1(0)->hasFocus());
    QCOMPARE(entrées(a->Combo1(0)), QStringList({"Été"}));
  }

  // Renaming through the input box: the answer filtered, file, folder and
  // photos moved; an existing name in other capitals refused.
  void renommerUnAlbum_data() {
    QTest::addColumn<QString>("réponse");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("renommé");
    QTest::newRow("filtré") << "Mes.photos!"
                            << "Mesphotos" << true;
    QTest::newRow("existe en capitales") << "ÉTÉ"
                                         << "Noël" << false;
  }
  void renommerUnAlbum() {
    QFETCH(QString, réponse);
    QFETCH(QString, attendu);
    QFETCH(bool, renommé);
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Sapin", "Sapin.jpg"}}));
    photo("Noël", "Sapin.jpg", 10);
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Commande3(5)->isVisible());
    Boites::répondreSaisie(réponse);
    if (!renommé) Boites::répondre(vbOK);
    cliquer(a->Commande3(5));
    QCOMPARE(a->Combo1(0)->currentText(), attendu);
    QCOMPARE(AlbumExiste(albums(), o("Noël")), !renommé);
    if (renommé) {
      QVERIFY(QFile::exists(albums() + "Mesphotos/Sapin.jpg"));
      QCOMPARE(paramètres().DernierAlbum, QByteArray("Mesphotos"));
    } else {
      QVERIFY(dernièreBoîte().contains("existe déjà"));
      QVERIFY(QFile::exists(albums() + "Noël/Sapin.jpg"));
    }
  }

  // ---- Sections
  // -------------------------------------------------------------------------

  // Entry 0 stays first whatever the names; a name typed in other capitals
  // opens the section, nothing is created.
  void sectionsSansCasse() {
    écrireAlbum("Noël", texteAlbum({{'-', "Noël"}, {'.', "!Zut"}, {'/', "1er jour"}, {'0', "été"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Combo1(1)->hasFocus());
    const QStringList e = entrées(a->Combo1(1));
    QCOMPARE(e.size(), 5);
    QCOMPARE(e.first(), QString("< Toutes les sections >"));
    QCOMPARE(entrées(a->Combo2), e.mid(1));
    a->Combo1(1)->lineEdit()->selectAll();
    frapper(a->Combo1(1), "noël");
    QTest::keyClick(a->Combo1(1), Qt::Key_Return);
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(a->Combo1(1)->currentText(), QString("Noël"));
    QCOMPARE(paramètres().SectionCourante, e.indexOf("Noël"));
    QCOMPARE(a->Combo2->currentText(), QString("Noël"));
    QTRY_VERIFY(a->Texte2(0)->hasFocus());
  }

  // "Supprimer" on the "all" entry asks to delete the whole album; on a
  // section, its items are blanked in place and their photos deleted.
  void supprimerUneSection() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}},
                                   {{'.', "Boule", "boule.jpg"}, {'-', "Neige", "neige.jpg"}}));
    photo("Noël", "boule.jpg", 10);
    photo("Noël", "neige.jpg", 10);
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Commande3(12)->isVisible());
    a->Combo1(1)->setCurrentIndex(0);
    Boites::répondre(vbNo);
    cliquer(a->Commande3(12));
    QVERIFY(dernièreBoîte().contains("Désirez-vous supprimer cet album?"));
    QVERIFY(AlbumExiste(albums(), o("Noël")));

    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    a->Combo1(1)->setCurrentIndex(a->Combo1(1)->findText("Sapin"));
    Boites::répondre(vbYes);
    cliquer(a->Commande3(12));
    QVERIFY(dernièreBoîte().contains("« Sapin » ?"));
    QVERIFY(!QFile::exists(albums() + "Noël/boule.jpg"));
    QVERIFY(QFile::exists(albums() + "Noël/neige.jpg"));
    const QByteArray &t = magasins().TexteAlbum;
    QCOMPARE(t.size(), LongueurEntêteAlbum + 2 * LongueurItem);
    QVERIFY(ItemLibre(t, DébutItem(0)) && !ItemLibre(t, DébutItem(1)));
    QTRY_VERIFY(a->Combo1(1)->hasFocus());
    QCOMPARE(entrées(a->Combo1(1)), QStringList({"< Toutes les sections >", "Divers"}));
  }

  // Renaming a section: refused for the "all" entry and for a name that
  // exists in other capitals.
  void renommerUneSection_data() {
    QTest::addColumn<int>("entrée");
    QTest::addColumn<QString>("réponse");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("après");
    const QStringList avant = {"< Toutes les sections >", "Divers", "Noël"};
    QTest::newRow("toutes") << 0 << QString() << "ne peut pas être renommée" << avant;
    QTest::newRow("existe") << 2 << "NOËL"
                            << "existe déjà" << avant;
    QTest::newRow("renommée") << 2 << "Fêtes" << QString()
                              << QStringList({"< Toutes les sections >", "Divers", "Fêtes"});
  }
  void renommerUneSection() {
    QFETCH(int, entrée);
    QFETCH(QString, réponse);
    QFETCH(QString, message);
    QFETCH(QStringList, après);
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Noël"}}));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(a->Commande3(13)->isVisible());
    a->Combo1(1)->setCurrentIndex(entrée);
    if (!réponse.isEmpty()) Boites::répondreSaisie(réponse);
    if (!message.isEmpty()) Boites::répondre(vbOK);
    cliquer(a->Commande3(13));
    if (!message.isEmpty()) QVERIFY2(dernièreBoîte().contains(message), qPrintable(dernièreBoîte()));
    QTRY_VERIFY(a->Combo1(1)->hasFocus());
    QCOMPARE(entrées(a->Combo1(1)), après);
  }

  // The 201st section is refused with its message.
  void deuxCentUniemeSection() {
    QList<QPair<char, const char *>> sections;
    static QList<QByteArray> noms;
    noms.clear();
    for (int i = 0; i < NombreSections; ++i) noms << "S" + QByteArray::number(i);
    for (int i = 0; i < NombreSections; ++i) sections.append({char(45 + i), noms[i].constData()});
    écrireAlbum("Noël", texteAlbum(sections));
    Album *a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    taper(a->Combo1(1), "Nouvelle");
    QVERIFY(dernièreBoîte().contains("contient 200 sections différentes"));
    QCOMPARE(SectionsNommées(magasins().TexteAlbum).size(), NombreSections);
    QCOMPARE(a->Combo1(1)->currentText(), QString("Nouvelle"));
  }

  // ---- View mode
  // -------------------------------------------------------------------------

  // "< Toutes les sections >" selects and deselects every section; the two
  // tooltips count the photos of the chosen sections.
  void visionnementToutesLesSections() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}, {'/', "Vide"}}, {{'.', "Boule", "boule.jpg"},
                                                                                      {'.', "Étoile", "etoile.jpg"},
                                                                                      {'-', "Neige", "neige.jpg"},
                                                                                      {'/', "Sans photo", ""}}));
    photo("Noël", "boule.jpg", 1000);
    photo("Noël", "etoile.jpg", 1000);
    photo("Noël", "neige.jpg", 1000);
    Album *a = ouvrir(ModeVisionnement, o("Noël"));
    QVERIFY(a);
    QListWidget *l = a->List1(1);
    QCOMPARE(l->count(), 4);
    QCOMPARE(a->List3->currentItem()->text(), QString("Noël"));
    QTRY_COMPARE(a->Commande3(23)->toolTip(), QString("  Afficher les photos selon les options de droite.  "));
    cliquerLigne(l, 0);
    QTRY_VERIFY(l->item(1)->isSelected() && l->item(2)->isSelected() && l->item(3)->isSelected());
    QTRY_COMPARE(a->Commande3(23)->toolTip(), QString("  Afficher les 3 photos des 3 sections choisies.  "));
    cliquerLigne(l, 0);
    QTRY_VERIFY(!l->item(1)->isSelected() && !l->item(2)->isSelected() && !l->item(3)->isSelected());
    const int sapin = l->row(l->findItems("Sapin", Qt::MatchExactly).first());
    cliquerLigne(l, sapin);
    QTRY_COMPARE(a->Commande3(23)->toolTip(), QString("  Afficher les 2 photos de la section choisie.  "));
    const int vide = l->row(l->findItems("Vide", Qt::MatchExactly).first());
    cliquerLigne(l, sapin);
    cliquerLigne(l, vide);
    QTRY_COMPARE(a->Commande3(23)->toolTip(), QString("  Afficher les photos selon les options de droite.  "));
    QVERIFY(a->Commande3(24)->toolTip().startsWith("  Copier les sections choisies"));
  }

  // "Visionner les sections choisies" builds the play list and opens the
  // viewer.
  void visionnerLesSections() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Neige", "neige.jpg"}}));
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QVERIFY(i.save(albums() + "Noël/neige.jpg", "JPG"));
    Album *a = ouvrir(ModeVisionnement, o("Noël"));
    QVERIFY(a);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(23));
    QVERIFY(dernièreBoîte().contains("section"));
    cliquerLigne(a->List1(1), 1);
    Boites::répondre(vbYes);
    cliquer(a->Commande3(23));
    QVERIFY(dernièreBoîte().contains("visionner"));
    QTRY_VERIFY(écranChargé("Album2"));
    QVERIFY(état().AlbumVisionné);
    déchargerÉcran("Album2");
  }

  // ---- Grabs
  // -------------------------------------------------------------------------------

  void captures_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1,6") << 1.6;
  }
  void captures() {
    QFETCH(double, facteur);
    Formes::définirFacteurÉcran(facteur);
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}}, {{'.', "Boule", "boule.jpg"}}));
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    const QString suffixe = facteur == 1.0 ? "1" : "16";
    Album *a = ouvrir(ModeVisionnement, o("Noël"));
    QVERIFY(a);
    QCOMPARE(a->width(), Formes::px(9480));
    cliquerLigne(a->List1(1), 0);
    QTRY_VERIFY(a->List1(1)->item(1)->isSelected());
    capturer(a, "album-visionnement-" + suffixe + ".png");
    a = ouvrir(ModeÉdition, o("Noël"));
    QVERIFY(a);
    QTRY_VERIFY(a->Texte2(0)->isVisible());
    capturer(a, "album-edition-" + suffixe + ".png");
    cliquer(a->Commande3(21));
    capturer(a, "album-panneau-" + suffixe + ".png");
    cliquer(a->Command1(1));
  }
};

QTEST_MAIN(TestAlbum)
#include "tst_album.moc"

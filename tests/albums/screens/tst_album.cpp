#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtTest>

#include "albums/album.h"
#include "albums/editeuritem.h"
#include "albums/photossource.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "albums/screens/panneauoptions.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/arbredossiers.h"
#include "platform/lecteurs.h"
#include "platform/boites.h"
#include "platform/courriel.h"
#include "albums/courriel.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {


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
    MidSet(t, 2 + LongueurCaseSection * s, 30, LSet(depuisÉcran(nom), 30));
    ++s;
  }
  for (const Item &i : items) {
    const int offset = static_cast<int>(t.size());
    ÉcrireChampItem(t, offset, ChampItem::Photo, depuisÉcran(i.photo));
    ÉcrireChampItem(t, offset, ChampItem::Titre, depuisÉcran(i.titre));
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, i.section));
  }
  return t;
}

}  // namespace

// The album screen driven by clicks and keys in its shown, active window.
class TestAlbum : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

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
    if (!QTest::qWaitForWindowActive(a, attente::Borne)) return nullptr;
    QApplication::processEvents();
    return a;
  }
  // The album file written as the store writes it.
  void écrireAlbum(const char *nom, const QByteArray &texte) {
    const QByteArray avant = magasinAlbum().NomAlbum;
    magasinAlbum().NomAlbum = depuisÉcran(nom);
    magasinAlbum().TexteAlbum = texte;
    magasinAlbum().AlbumModifié = true;
    EnregistrerAlbum(albums());
    QCOMPARE(magasinAlbum().AlbumModifié, false);
    QDir().mkpath(albums() + QString::fromUtf8(nom));
    magasinAlbum().TexteAlbum.clear();
    magasinAlbum().NomAlbum = avant;
  }
  // The album file as it is on disk.
  QByteArray albumLu(const char *nom) const {
    QByteArray t;
    LireFichierCompressé(t, albums() + QString::fromUtf8(nom) + ".ALB");
    return t;
  }
  void photo(const char *album, const char *nom, int octets) {
    QFile f(albums() + QString::fromUtf8(album) + "/" + QString::fromUtf8(nom));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(octets, 'x'));
  }
  static void cliquerLigne(QListWidget *l, int i) {
    QVERIFY(l->isVisible() && l->isEnabled());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
  }
  // Types into a box of the active window, then Enter.
  static void taper(QWidget *w, const QString &texte, bool entrée = true) {
    QVERIFY(w->isVisible() && w->isEnabled());
    if (QApplication::focusWidget() != w) QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    ATTENDRE(w->hasFocus());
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
  QString source() const { return dossier->chemin("source/"); }
  // A real picture in the source folder, changed at the given minute.
  void image(const QString &chemin, int largeur, int hauteur, int minute = 0) {
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    i.fill(QColor(40, 120, 200));
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    QVERIFY(i.save(chemin, "JPG"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2024, 5, 1), QTime(10, minute)), QFileDevice::FileModificationTime));
  }
  // The edit mode on an album, with the source folder listed at loading.
  Album *ouvrirAvecSource(const char *album, const QByteArray &texte, int ordre = OrdreParNom) {
    écrireAlbum(album, texte);
    paramètres().DossierPhotos = depuisÉcran(source());
    paramètres().OrdrePhotos = ordre;
    return ouvrir(ModeÉdition, depuisÉcran(album));
  }
  // A click in an entry's check box.
  static void cocher(QListWidget *l, int i) {
    QVERIFY(l->isVisible() && l->isEnabled());
    const Qt::CheckState avant = l->item(i)->checkState();
    QStyleOptionViewItem opt;
    opt.initFrom(l);
    opt.rect = l->visualItemRect(l->item(i));
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = l->item(i)->text();
    const QRect c = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, l);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, c.center());
    QVERIFY(l->item(i)->checkState() != avant);
  }
  static void cliquerCarré(Album *a, int i) {
    QLabel *c = a->Label5(i);
    QVERIFY(c && c->isVisible());
    QTest::mouseClick(c, Qt::LeftButton);
  }
  static int ligne(QListWidget *l, const QString &texte) {
    const auto t = l->findItems(texte, Qt::MatchExactly);
    return t.isEmpty() ? -1 : l->row(t.first());
  }
  static QStringList lignes(QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  static void doubleCliquerLigne(QListWidget *l, int i) {
    QVERIFY(l->isVisible() && l->isEnabled());
    const QPoint p = l->visualItemRect(l->item(i)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAlbums();
  }
  void init() {
    déchargerÉcran("Album");
    déchargerÉcran("Album2");
    ATTENDRE(!écran());
    delete dossier;
    dossier = new DossierTest;
    réinitialiserPourTests();
    QDir().mkpath(dossier->chemin("prog"));
    QDir().mkpath(albums());
    fixerDossierLogiciel(dossier->chemin("prog/"));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    QDir().mkpath(dossier->chemin("donnees"));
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    cliquer(a->Commande3(21));
    ATTENDRE(a->Picture2->isVisible());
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
    ATTENDRE(!écran());
  }

  // The item being typed is committed before the listed buttons act.
  void validationAvantLesBoutons_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("validé");
    QTest::newRow("Visionner le dossier") << 23 << true;
    QTest::newRow("Importer des albums") << 30 << true;
    QTest::newRow("Supprimer des items") << 14 << true;
    QTest::newRow("Sélectionner tout") << 29 << false;
    QTest::newRow("Choisir la photo") << 18 << false;
    QTest::newRow("Relire") << 0 << false;
  }
  void validationAvantLesBoutons() {
    QFETCH(int, bouton);
    QFETCH(bool, validé);
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    taper(a->Texte2(0), "Sapin", false);
    QVERIFY(a->ItemModifié());
    const int position = a->PositionItem();
    QVERIFY(position >= LongueurEntêteAlbum);
    if (bouton == 14) Boites::répondre(vbOK);  // nothing checked
    cliquer(a->Commande3(bouton));
    QCOMPARE(LireFicheItem(magasinAlbum().TexteAlbum, position).titre == "Sapin", validé);
    QCOMPARE(a->ItemModifié(), !validé);
  }

  // Every tooltip stands between two blanks.
  void bullesEntreDeuxBlancs() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    for (int mode : {ModeÉdition, ModeVisionnement}) {
      Album *a = ouvrir(mode, depuisÉcran("Noël"));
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    taper(a->Combo1(1), "Vacances");
    QVERIFY(dernièreBoîte().contains("La section « Vacances » n'existe pas."));
    // A new section is written at once.
    QVERIFY(albumLu("Noël").contains(depuisÉcran("Vacances")));
    cliquer(a->Commande3(22));
    ATTENDRE(écran() && écran() != a);
    Album *v = écran();
    v->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v, attente::Borne));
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
    ATTENDRE(écran() && écran() != v);
    QCOMPARE(écran()->Mode(), ModeÉdition);
  }

  // First use: the panel opens over the edit mode with "Annuler" disabled and
  // the data folder proposed; a folder typed without a final separator is
  // kept with one, created level by level.
  void premierUsage() {
    Album *a = ouvrir(ModeVisionnement, QByteArray(), false);
    QVERIFY(a);
    QCOMPARE(a->Mode(), ModeÉdition);
    ATTENDRE(a->Picture2->isVisible());
    QVERIFY(!a->Command1(1)->isEnabled());
    QCOMPARE(a->Text4->text(), dossier->chemin("donnees/"));
    ATTENDRE(a->Text4->hasFocus());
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
    ATTENDRE(a->Combo1(0)->hasFocus());
    // The folder goes to defaut3 with the other settings.
    cliquer(a->Commande3(20));
    paramètres().DossierAlbums.clear();
    LireParamètresAlbum();
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(voulu + "/"));
  }

  // The albums' folder box offers the folder in force: the folder typed over
  // it, at the first use or when the panel opens again, by its opening's
  // focus or by a click, is the one defaut3 keeps (its values one a line,
  // a carriage return inside a line: the albums' folder is the fifth).
  void dossierOffertRemplace_data() {
    QTest::addColumn<bool>("premier");
    QTest::addColumn<bool>("clic");
    QTest::newRow("premier usage, à l'ouverture") << true << false;
    QTest::newRow("premier usage, par clic") << true << true;
    QTest::newRow("panneau rouvert, à l'ouverture") << false << false;
    QTest::newRow("panneau rouvert, par clic") << false << true;
  }
  void dossierOffertRemplace() {
    QFETCH(bool, premier);
    QFETCH(bool, clic);
    if (!premier) écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = premier ? ouvrir(ModeVisionnement, QByteArray(), false) : ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    if (!premier) cliquer(a->Commande3(21));
    ATTENDRE(a->Picture2->isVisible());
    QCOMPARE(a->Text4->text(), premier ? dossier->chemin("donnees/") : albums());
    if (clic) {
      // The focus leaves for the focus box (nothing answers Tab while the
      // panel is open), then a click at the end of the box brings it back.
      ATTENDRE(a->Text4->hasFocus());
      QTest::keyClick(a->Text4, Qt::Key_Tab);
      ATTENDRE(!a->Text4->hasFocus());
      cliquerÀDroite(a->Text4);
    }
    ATTENDRE(a->Text4->hasFocus());
    const QString voulu = dossier->chemin("neuf/albums/");
    frapper(a->Text4, voulu);
    QCOMPARE(a->Text4->text(), voulu);
    if (!premier) Boites::répondre(vbYes);  // the folder changes
    cliquer(a->Command1(0));
    QCOMPARE(Boites::vues().size(), premier ? 0 : 1);
    QVERIFY(!a->Picture2->isVisible());
    QVERIFY(QFileInfo(voulu).isDir());
    const QByteArray réglages = dossier->lire("prog/defaut3").replace("\r\n", "\r");
    QCOMPARE(réglages.split('\r').value(4), depuisÉcran(voulu));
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    cliquer(a->Commande3(21));
    ATTENDRE(a->Text4->hasFocus());
    a->Text4->selectAll();
    QTest::keyClicks(a->Text4, dossier->chemin(texte));
    Boites::répondre(vbYes);  // the folder changes
    Boites::répondre(vbOK);
    cliquer(a->Command1(0));
    QCOMPARE(dernièreBoîte(), QString("Impossible de créer le dossier indiqué."));
    QVERIFY(a->Picture2->isVisible() && a->Verrouillé());
    ATTENDRE(a->Text4->hasFocus());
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    taper(a->Combo1(1), "Été");
    cliquer(a->Commande3(20));
    ATTENDRE(!écran());
    QVERIFY(magasinAlbum().TexteAlbum.isEmpty());
    magasinAlbum().NomAlbum = depuisÉcran("Noël");
    LireAlbum();
    QVERIFY(TrouverSection(magasinAlbum().TexteAlbum, depuisÉcran("Été")) >= 0);
  }

  // The album help text.
  void aide() {
    Album *a = ouvrir(ModeÉdition, QByteArray());
    QVERIFY(a);
    ATTENDRE(a->Commande3(2)->isVisible());
    cliquer(a->Commande3(2));
    QVERIFY(a->Label1(0)->isVisible());
    QVERIFY(a->Label1(0)->text().startsWith("Pour créer un nouvel album,\nécrire son nom et cliquer\n"));
    QVERIFY(a->Label1(0)->text().endsWith("Le bouton «Nouveau» permet\nde créer un autre album."));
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
    ATTENDRE(!Boites::vues().isEmpty());
    QVERIFY(dernièreBoîte().startsWith("L'album « Noël » n'existe pas."));
    QCOMPARE(AlbumExiste(albums(), depuisÉcran("Noël")), réponse == vbYes);
    QCOMPARE(QFileInfo(albums() + "Noël").isDir(), réponse == vbYes);
    if (réponse == vbYes) {
      QCOMPARE(paramètres().DernierAlbum, depuisÉcran("Noël"));
      ATTENDRE(a->Combo1(1)->hasFocus());
      QCOMPARE(entrées(a->Combo1(1)), QStringList({"< Toutes les sections >", "Divers"}));
      QCOMPARE(a->Combo1(1)->currentText(), QString("< Toutes les sections >"));
      QVERIFY(a->Commande3(12)->isVisible() && !a->Commande3(4)->isVisible());
    } else {
      QVERIFY(magasinAlbum().NomAlbum.isEmpty());
      ATTENDRE(a->Combo1(0)->hasFocus());
    }
  }

  // "Nouveau" empties the album box and shows the help text; an empty name
  // entered keeps the focus there.
  void nouveauAlbum() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(1)->isVisible());
    cliquer(a->Commande3(1));
    ATTENDRE(a->Combo1(0)->hasFocus());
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
    QVERIFY(magasinAlbum().NomAlbum.isEmpty());
    QVERIFY(!magasinAlbum().AlbumModifié);
  }

  // Deleting an album removes its file, its photos and its folder.
  void supprimerUnAlbum() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "A", "a.jpg"}}));
    photo("Noël", "a.jpg", 10);
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Combo1(0)->hasFocus());
    QCOMPARE(entrées(a->Combo1(0)), QStringList({"Été", "Noël"}));
    QCOMPARE(a->Combo1(0)->currentText(), QString("Noël"));
    Boites::répondre(vbYes);
    cliquer(a->Commande3(4));
    QVERIFY(dernièreBoîte().contains("TOUS les items de l'album « Noël »"));
    QVERIFY(!AlbumExiste(albums(), depuisÉcran("Noël")));
    QVERIFY(!QFileInfo::exists(albums() + "Noël"));
    QVERIFY(AlbumExiste(albums(), depuisÉcran("Été")));
    ATTENDRE(a->Combo1(0)->hasFocus());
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(5)->isVisible());
    Boites::répondreSaisie(réponse);
    if (!renommé) Boites::répondre(vbOK);
    cliquer(a->Commande3(5));
    QCOMPARE(a->Combo1(0)->currentText(), attendu);
    QCOMPARE(AlbumExiste(albums(), depuisÉcran("Noël")), !renommé);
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Combo1(1)->hasFocus());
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
    ATTENDRE(a->Texte2(0)->hasFocus());
  }

  // "Supprimer" on the "all" entry asks to delete the whole album; on a
  // section, its items are blanked in place and their photos deleted.
  void supprimerUneSection() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}},
                                   {{'.', "Boule", "boule.jpg"}, {'-', "Neige", "neige.jpg"}}));
    photo("Noël", "boule.jpg", 10);
    photo("Noël", "neige.jpg", 10);
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(12)->isVisible());
    QVERIFY(choisirDansListe(a->Combo1(1), "< Toutes les sections >"));
    Boites::répondre(vbNo);
    cliquer(a->Commande3(12));
    QVERIFY(dernièreBoîte().contains("Désirez-vous supprimer cet album?"));
    QVERIFY(AlbumExiste(albums(), depuisÉcran("Noël")));

    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(choisirDansListe(a->Combo1(1), "Sapin"));
    Boites::répondre(vbYes);
    cliquer(a->Commande3(12));
    QVERIFY(dernièreBoîte().contains("« Sapin » ?"));
    QVERIFY(!QFile::exists(albums() + "Noël/boule.jpg"));
    QVERIFY(QFile::exists(albums() + "Noël/neige.jpg"));
    const QByteArray &t = magasinAlbum().TexteAlbum;
    // The two records and the editor's slot, claimed at loading.
    QCOMPARE(t.size(), LongueurEntêteAlbum + 3 * LongueurItem);
    QVERIFY(ItemLibre(t, DébutItem(0)) && !ItemLibre(t, DébutItem(1)) && ItemLibre(t, DébutItem(2)));
    ATTENDRE(a->Combo1(1)->hasFocus());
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QTest::mouseClick(a->Combo1(1), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(13)->isVisible());
    QVERIFY(choisirDansListe(a->Combo1(1), a->Combo1(1)->itemText(entrée)));
    if (!réponse.isEmpty()) Boites::répondreSaisie(réponse);
    if (!message.isEmpty()) Boites::répondre(vbOK);
    cliquer(a->Commande3(13));
    if (!message.isEmpty()) QVERIFY2(dernièreBoîte().contains(message), qPrintable(dernièreBoîte()));
    ATTENDRE(a->Combo1(1)->hasFocus());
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
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    taper(a->Combo1(1), "Nouvelle");
    QVERIFY(dernièreBoîte().contains("contient 200 sections différentes"));
    QCOMPARE(SectionsNommées(magasinAlbum().TexteAlbum).size(), NombreSections);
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
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    QListWidget *l = a->List1(1);
    QCOMPARE(l->count(), 4);
    QCOMPARE(a->List3->currentItem()->text(), QString("Noël"));
    ATTENDRE_EGAL(a->Commande3(23)->toolTip(), QString("  Afficher les photos selon les options de droite.  "));
    cliquerLigne(l, 0);
    ATTENDRE(l->item(1)->isSelected() && l->item(2)->isSelected() && l->item(3)->isSelected());
    ATTENDRE_EGAL(a->Commande3(23)->toolTip(), QString("  Afficher les 3 photos des 3 sections choisies.  "));
    cliquerLigne(l, 0);
    ATTENDRE(!l->item(1)->isSelected() && !l->item(2)->isSelected() && !l->item(3)->isSelected());
    const int sapin = l->row(l->findItems("Sapin", Qt::MatchExactly).first());
    cliquerLigne(l, sapin);
    ATTENDRE_EGAL(a->Commande3(23)->toolTip(), QString("  Afficher les 2 photos de la section choisie.  "));
    const int vide = l->row(l->findItems("Vide", Qt::MatchExactly).first());
    cliquerLigne(l, sapin);
    cliquerLigne(l, vide);
    ATTENDRE_EGAL(a->Commande3(23)->toolTip(), QString("  Afficher les photos selon les options de droite.  "));
    QVERIFY(a->Commande3(24)->toolTip().startsWith("  Copier les sections choisies"));
  }

  // "Visionner les sections choisies" builds the play list and opens the
  // viewer.
  void visionnerLesSections() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Neige", "neige.jpg"}}));
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QVERIFY(i.save(albums() + "Noël/neige.jpg", "JPG"));
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(23));
    QVERIFY(dernièreBoîte().contains("section"));
    cliquerLigne(a->List1(1), 1);
    Boites::répondre(vbYes);
    cliquer(a->Commande3(23));
    QVERIFY(dernièreBoîte().contains("visionner"));
    ATTENDRE(écranChargé("Album2"));
    QVERIFY(état().AlbumVisionné);
    déchargerÉcran("Album2");
  }

  // ---- Item editor
  // ---------------------------------------------------------------------------

  // A new item typed with its photo, colour and description: the photo is
  // copied under the title and the next counter, both counters take it; the
  // item joins the list; a new title renames the photo.
  void nouvelItemAvecPhoto() {
    QByteArray t = texteAlbum({{'-', "Divers"}, {'.', "Voyages"}});
    ÉcrireCompteurAlbum(t, 15);
    image(source() + "IMG_0042.JPG", 400, 300);
    paramètres().CompteurPhotos = 12;
    Album *a = ouvrirAvecSource("Noël", t);
    QVERIFY(a);
    QCOMPARE(lignes(a->List1(0)), QStringList{"IMG_0042.JPG"});
    QVERIFY(a->Label2(11)->isVisible());
    QVERIFY(a->Label2(11)->text().startsWith("Pour ajouter une photo à l'item"));
    taper(a->Texte2(0), "Vacances à Nice");
    ATTENDRE(a->Text1->hasFocus());
    frapper(a->Text1, "Sur la plage");
    QTest::keyClick(a->Text1, Qt::Key_Return);
    frapper(a->Text1, "au soleil   ");
    QTest::keyClick(a->Text1, Qt::Key_Down);
    ATTENDRE(a->Texte2(1)->hasFocus());
    frapper(a->Texte2(1), "Album 3");
    QVERIFY(choisirDansListe(a->Combo2, "Voyages"));
    doubleCliquerLigne(a->List1(0), 0);
    ATTENDRE(a->Texte2(0)->hasFocus());
    QVERIFY(a->Image1(0)->isVisible() && !a->Image1(0)->pixmap().isNull());
    QVERIFY(a->Picture3->isVisible() && a->Label2(12)->isVisible());
    QVERIFY(!a->Label2(11)->isVisible());
    // The picture fits the box, centred, its ratio kept.
    const QRect boîte(Formes::px(3060), Formes::px(4560), Formes::px(3180), Formes::px(2200));
    const QRect p = a->PlacePhoto();
    QVERIFY2(boîte.contains(p), qPrintable(QString("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height())));
    QVERIFY(qAbs(p.center().x() - boîte.center().x()) <= 1 && qAbs(p.center().y() - boîte.center().y()) <= 1);
    QVERIFY(qAbs(p.width() * 3 - p.height() * 4) <= 8);
    QVERIFY(a->LignesÉchantillon() >= 1 && a->LignesÉchantillon() <= 16);
    QVERIFY(a->Picture3->geometry().top() > p.bottom());
    cliquerCarré(a, 14);
    QCOMPARE(a->CouleurTexte(), 3);
    QCOMPARE(a->Label2(12)->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    capturer(a, "album-editeur-item.png");

    cliquer(a->Commande3(8));
    const QByteArray &texte = magasinAlbum().TexteAlbum;
    const int offset = DébutItem(0);
    const FicheItem f = LireFicheItem(texte, offset);
    QCOMPARE(f.titre, depuisÉcran("Vacances à Nice"));
    QCOMPARE(f.NomPhoto(), depuisÉcran("Vacances à Nice_16.JPG"));
    QCOMPARE(f.description, QByteArray("Sur la plage\r\nau soleil"));
    QCOMPARE(f.référence, QByteArray("Album 3"));
    QCOMPARE(f.couleur, 3);
    QCOMPARE(int(f.section), int('.'));
    QCOMPARE(paramètres().CompteurPhotos, 16.0);
    QCOMPARE(texte.mid(PositionCompteurAlbum - 1, LongueurCompteurAlbum), QByteArray("       16"));
    QVERIFY(QFile::exists(albums() + "Noël/Vacances à Nice_16.JPG"));
    QVERIFY(QFile::exists(source() + "IMG_0042.JPG"));
    // The editor is empty for the next item; the list shows the item.
    QVERIFY(a->Texte2(0)->text().isEmpty() && a->Photo().choisie.isEmpty());
    QCOMPARE(a->ItemCourant(), -1);
    QCOMPARE(lignes(a->List2), QStringList{"Vacances à Nice"});

    // Read back and retitled: the file follows the title, keeping its suffix.
    cliquerLigne(a->List2, 0);
    QCOMPARE(a->Texte2(0)->text(), QString("Vacances à Nice"));
    QCOMPARE(a->Text1->toPlainText(), QString("Sur la plage\nau soleil"));
    QCOMPARE(a->ItemCourant(), offset);
    QVERIFY(!a->Image1(0)->pixmap().isNull());
    QVERIFY(a->Image1(0)->toolTip().contains("Vacances à Nice_16.JPG"));
    QVERIFY(!a->ItemModifié());
    taper(a->Texte2(0), "Nice, été", false);
    cliquer(a->Commande3(8));
    QCOMPARE(NomPhotoItem(magasinAlbum().TexteAlbum, offset), depuisÉcran("Nice été_16.JPG"));
    QVERIFY(QFile::exists(albums() + "Noël/Nice été_16.JPG"));
    QVERIFY(!QFile::exists(albums() + "Noël/Vacances à Nice_16.JPG"));
    QCOMPARE(lignes(a->List2), QStringList{"Nice, été"});
    QCOMPARE(paramètres().CompteurPhotos, 16.0);
    QVERIFY(Boites::vues().isEmpty());
  }

  // A photo that cannot be copied is told; the item keeps its record.
  void copieImpossibleDite() {
    image(source() + "IMG_1.JPG", 40, 30);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    taper(a->Texte2(0), "Plage", false);
    cliquerLigne(a->List1(0), 0);
    cliquer(a->Commande3(18));
    QVERIFY(QFile::remove(source() + "IMG_1.JPG"));
    Boites::répondre(vbOK);
    cliquer(a->Commande3(8));
    QVERIFY(dernièreBoîte().contains("n'a pas pu être copiée"));
    QCOMPARE(LireFicheItem(magasinAlbum().TexteAlbum, DébutItem(0)).titre, QByteArray("Plage"));
    QCOMPARE(lignes(a->List2), QStringList{"Plage"});
  }

  // The source photo given to an item not yet written, then deleted from the
  // source folder: the item is written first, its photo copied.
  void photoDonneePuisSupprimee() {
    image(source() + "IMG_7.JPG", 40, 30);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    taper(a->Texte2(0), "Plage", false);
    cliquerLigne(a->List1(0), 0);
    cliquer(a->Commande3(18));
    QCOMPARE(a->Photo().choisie, QByteArray("IMG_7.JPG"));
    cocher(a->List1(0), 0);
    Boites::répondre(vbYes);
    cliquer(a->Commande3(27));
    QVERIFY(!QFile::exists(source() + "IMG_7.JPG"));
    const FicheItem f = LireFicheItem(magasinAlbum().TexteAlbum, DébutItem(0));
    QCOMPARE(f.titre, QByteArray("Plage"));
    QVERIFY(!f.NomPhoto().isEmpty());
    QVERIFY(QFile::exists(albums() + "Noël/" + depuisÉcran(f.NomPhoto())));
    QCOMPARE(lignes(a->List2), QStringList{"Plage"});
  }

  // "Vider les lignes" drops what was typed; a new item without a photo has
  // none; a clicked colour marks the change.
  void viderEtSansPhoto() {
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    QVERIFY(a->Label2(11)->text().startsWith("Pour choisir le dossier"));
    QVERIFY(a->Label2(11)->font().bold());
    taper(a->Texte2(0), "Perdu", false);
    cliquer(a->Commande3(16));
    QVERIFY(a->Texte2(0)->text().isEmpty());
    ATTENDRE(a->Texte2(0)->hasFocus());
    cliquer(a->Commande3(8));
    QVERIFY(lignes(a->List2).isEmpty());
    taper(a->Texte2(0), "Sans photo", false);
    cliquer(a->Commande3(8));
    QCOMPARE(lignes(a->List2), QStringList{"Sans photo"});
    QVERIFY(NomPhotoItem(magasinAlbum().TexteAlbum, DébutItem(0)).isEmpty());
    QCOMPARE(paramètres().CompteurPhotos, 0.0);
  }

  // TitreVide asks only for a new item with a long description or reference
  // and no title; Yes keeps the editor, No drops the item.
  void titreVide_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("réponse");
    QTest::addColumn<bool>("demandé");
    QTest::newRow("courte") << "Vingt caractères ici" << 0 << false;
    QTest::newRow("longue, oui") << "Vingt et un caractères" << int(vbYes) << true;
    QTest::newRow("longue, non") << "Vingt et un caractères" << int(vbNo) << true;
  }
  void titreVide() {
    QFETCH(QString, description);
    QFETCH(int, réponse);
    QFETCH(bool, demandé);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    QTest::mouseClick(a->Text1->viewport(), Qt::LeftButton);
    ATTENDRE(a->Text1->hasFocus());
    frapper(a->Text1, description);
    if (demandé) Boites::répondre(réponse);
    cliquer(a->Commande3(8));
    QCOMPARE(Boites::vues().size(), demandé ? 1 : 0);
    if (demandé) QVERIFY(dernièreBoîte().startsWith("Un item sans titre n'est pas conservé."));
    QCOMPARE(a->Text1->toPlainText().isEmpty(), réponse != vbYes);
    ATTENDRE(a->Texte2(0)->hasFocus());
    QVERIFY(lignes(a->List2).isEmpty());
  }

  // The item list of a section, its count label, the tooltips with the
  // sizes of the checked items, "Sélectionner tout", and the removal of
  // exactly the checked items with their photos.
  void listeDesItems() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}}, {{'.', "Boule", "boule.jpg"},
                                                                      {'-', "Neige", "neige.jpg"},
                                                                      {'.', "étoile", "etoile.jpg"},
                                                                      {'.', "Ange", ""}}));
    photo("Noël", "boule.jpg", 100000);
    photo("Noël", "etoile.jpg", 900000);
    photo("Noël", "neige.jpg", 10);
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QCOMPARE(lignes(a->List2), (QStringList{"Ange", "Boule", "étoile", "Neige"}));
    QCOMPARE(a->Label2(6)->text(), QString("Liste des 4 items"));
    taper(a->Combo1(1), "Sapin");
    QCOMPARE(lignes(a->List2), (QStringList{"Ange", "Boule", "étoile"}));
    QCOMPARE(a->Label2(6)->text(), QString("Liste des 3 items"));
    cocher(a->List2, ligne(a->List2, "Boule"));
    cocher(a->List2, ligne(a->List2, "étoile"));
    QCOMPARE(a->Commande3(14)->toolTip(), QString("  Enlever de l'album les 2 items cochés.  "));
    QCOMPARE(a->Commande3(28)->toolTip(), QString("  Copier les 2 items cochés dans une section d'un autre album.  "));
    // (200 + texts) per item, plus the photos, times 1.45.
    QCOMPARE(a->Commande3(26)->toolTip(),
             QString("  Expédier les 2 items choisis. (Taille du courriel en Megs : 1,38)  "));
    cliquer(a->Commande3(29));
    for (int i = 0; i < a->List2->count(); ++i) QCOMPARE(a->List2->item(i)->checkState(), Qt::Checked);
    QCOMPARE(a->Commande3(15)->toolTip(), QString("  Visionner les 2 items choisis.  "));
    cocher(a->List2, ligne(a->List2, "étoile"));
    Boites::répondre(vbNo);
    cliquer(a->Commande3(14));
    QCOMPARE(dernièreBoîte(), QString("Désirez-vous supprimer les 2 items\r\nque vous avez crochés ?"));
    QCOMPARE(NombreItems(magasinAlbum().TexteAlbum), 5);  // and the editor's slot
    Boites::répondre(vbYes);
    cliquer(a->Commande3(14));
    QCOMPARE(lignes(a->List2), QStringList{"étoile"});
    QVERIFY(!QFile::exists(albums() + "Noël/boule.jpg"));
    QVERIFY(QFile::exists(albums() + "Noël/etoile.jpg") && QFile::exists(albums() + "Noël/neige.jpg"));
    const QByteArray &t = magasinAlbum().TexteAlbum;
    QStringList restent;
    for (int k = 0; k < NombreItems(t); ++k)
      if (!ItemLibre(t, DébutItem(k))) restent << versÉcran(LireFicheItem(t, DébutItem(k)).titre);
    QCOMPARE(restent, (QStringList{"Neige", "étoile"}));
    // The deletion is written at once.
    QCOMPARE(albumLu("Noël"), t);
    // Nothing checked: told, the focus to the list.
    Boites::répondre(vbOK);
    cliquer(a->Commande3(14));
    QVERIFY(dernièreBoîte().startsWith("Aucun item n'a été choisi."));
    ATTENDRE(a->List2->hasFocus());
    capturer(a, "album-liste-items.png");
  }

  // A change of the section alone is saved, chosen by a key or in the
  // box's list, and moves the item out of the listed section.
  void sectionDeLItem_data() {
    QTest::addColumn<bool>("parLaListe");
    QTest::newRow("flèche du clavier") << false;
    QTest::newRow("choix dans la liste") << true;
  }
  void sectionDeLItem() {
    QFETCH(bool, parLaListe);
    écrireAlbum("Noël", texteAlbum({{'/', "Divers"}, {'.', "Sapin"}}, {{'.', "Boule", ""}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    taper(a->Combo1(1), "Sapin");
    QCOMPARE(lignes(a->List2), QStringList{"Boule"});
    cliquerLigne(a->List2, 0);
    QCOMPARE(a->Combo2->currentText(), QString("Sapin"));
    QVERIFY(a->Combo2->isVisible() && a->Combo2->isEnabled());
    QTest::mouseClick(a->Combo2, Qt::LeftButton, {}, QPoint(8, a->Combo2->height() / 2));
    QVERIFY(a->Combo2->hasFocus());
    if (parLaListe) {
      QTest::keyClick(a->Combo2, Qt::Key_F4);
      QAbstractItemView *v = a->Combo2->view();
      ATTENDRE(v->isVisible());
      const QModelIndex divers = v->model()->index(a->Combo2->findText("Divers"), 0);
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(divers).center());
      ATTENDRE(!v->isVisible());
    } else {
      QTest::keyClick(a->Combo2, Qt::Key_Up);
    }
    QCOMPARE(a->Combo2->currentText(), QString("Divers"));
    cliquer(a->Commande3(8));
    QCOMPARE(int(LireFicheItem(magasinAlbum().TexteAlbum, DébutItem(0)).section), int('/'));
    QVERIFY(lignes(a->List2).isEmpty());
  }

  // The section of one item changed, a click on another item of the list
  // stores the first and loads the one clicked: what is typed and the photo
  // chosen next go to it, the first item's photo stays as it was.
  void clicApresChangementDeSection_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("libre");
    QTest::newRow("la section listée") << "Jardin" << false;
    QTest::newRow("toutes les sections") << "< Toutes les sections >" << false;
    // The relisting removes a free record before the item clicked.
    QTest::newRow("un enregistrement libre avant") << "Jardin" << true;
  }
  void clicApresChangementDeSection() {
    QFETCH(QString, section);
    QFETCH(bool, libre);
    QList<Item> items{{'.', "Fleur", "Fleur_1.JPG"}, {'.', "Chat noir", ""}};
    if (libre) items.insert(1, {' ', "", ""});
    const QByteArray t = texteAlbum({{'-', "Divers"}, {'.', "Jardin"}}, items);
    QCOMPARE(t.size(), DébutItem(libre ? 3 : 2));
    image(source() + "IMG_7.JPG", 60, 40);
    Album *a = ouvrirAvecSource("Maison", t);
    QVERIFY(a);
    image(albums() + "Maison/Fleur_1.JPG", 30, 50);
    QFile fleurAvant(albums() + "Maison/Fleur_1.JPG");
    QVERIFY(fleurAvant.open(QIODevice::ReadOnly));
    const QByteArray photoFleur = fleurAvant.readAll();
    fleurAvant.close();
    // «Chat noir» once the free record before it is gone.
    const int fleur = DébutItem(0), chat = DébutItem(1);
    // At loading all sections are listed.
    QCOMPARE(a->Combo1(1)->currentText(), QString("< Toutes les sections >"));
    if (section != a->Combo1(1)->currentText()) taper(a->Combo1(1), section);
    QCOMPARE(lignes(a->List2), (QStringList{"Chat noir", "Fleur"}));
    cliquerLigne(a->List2, ligne(a->List2, "Fleur"));
    QCOMPARE(a->Texte2(0)->text(), QString("Fleur"));
    QVERIFY(choisirDansListe(a->Combo2, "Divers"));
    cliquerLigne(a->List2, ligne(a->List2, "Chat noir"));
    // «Fleur» is stored in its new section; the editor holds «Chat noir».
    QCOMPARE(int(LireFicheItem(magasinAlbum().TexteAlbum, fleur).section), int('-'));
    QCOMPARE(a->Texte2(0)->text(), QString("Chat noir"));
    QCOMPARE(a->Combo2->currentText(), QString("Jardin"));
    QCOMPARE(a->ItemCourant(), chat);
    QCOMPARE(a->PositionItem(), chat);
    QVERIFY(!a->ItemModifié());
    QCOMPARE(a->List2->currentItem()->text(), QString("Chat noir"));
    QVERIFY(a->List2->currentItem()->isSelected());
    taper(a->Texte2(1), "Minou", false);
    cliquerLigne(a->List1(0), 0);
    cliquer(a->Commande3(18));
    cliquer(a->Commande3(8));
    const QByteArray &texte = magasinAlbum().TexteAlbum;
    const FicheItem fChat = LireFicheItem(texte, chat), fFleur = LireFicheItem(texte, fleur);
    QCOMPARE(fChat.titre, QByteArray("Chat noir"));
    QCOMPARE(fChat.référence, QByteArray("Minou"));
    QVERIFY2(fChat.NomPhoto().startsWith("Chat noir_"), fChat.NomPhoto().constData());
    QCOMPARE(int(fChat.section), int('.'));
    QCOMPARE(fFleur.titre, QByteArray("Fleur"));
    QVERIFY(fFleur.référence.isEmpty());
    QCOMPARE(fFleur.NomPhoto(), QByteArray("Fleur_1.JPG"));
    QFile fleurAprès(albums() + "Maison/Fleur_1.JPG");
    QVERIFY(fleurAprès.open(QIODevice::ReadOnly));
    QCOMPARE(fleurAprès.readAll(), photoFleur);
    QFile chatÉcrit(albums() + "Maison/" + versÉcran(fChat.NomPhoto()));
    QFile sourceLue(source() + "IMG_7.JPG");
    QVERIFY(chatÉcrit.open(QIODevice::ReadOnly) && sourceLue.open(QIODevice::ReadOnly));
    QCOMPARE(chatÉcrit.readAll(), sourceLue.readAll());
    // Both written at once.
    const QByteArray lu = albumLu("Maison");
    QCOMPARE(lu.mid(fleur, LongueurItem), texte.mid(fleur, LongueurItem));
    QCOMPARE(lu.mid(chat, LongueurItem), texte.mid(chat, LongueurItem));
  }

  // "Visionner" of the checked items hands the viewer "&" entries in list
  // order.
  void visionnerLesItems() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Zèbre", "z.jpg"}, {'-', "Arbre", "a.jpg"}}));
    image(albums() + "Noël/z.jpg", 40, 30);
    image(albums() + "Noël/a.jpg", 40, 30);
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(15));
    QVERIFY(dernièreBoîte().startsWith("Aucun item n'a été choisi dans la liste des items."));
    cocher(a->List2, 0);
    cocher(a->List2, 1);
    Boites::répondre(vbOK);  // the keys' notice
    cliquer(a->Commande3(15));
    QVERIFY(dernièreBoîte().startsWith("2 items ont été choisis."));
    ATTENDRE(écranChargé("Album2"));
    QCOMPARE(qobject_cast<Album2 *>(écranChargé("Album2"))->liste(), QByteArray("&0001&0000"));
    déchargerÉcran("Album2");
  }

  // "Copier des items" opens its panel over the locked screen with the
  // other albums; "Annuler" closes it.
  void panneauCopie() {
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Boule", ""}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(28));
    QVERIFY(dernièreBoîte().endsWith("Cochez les items que vous désirez copier dans un autre album."));
    cocher(a->List2, 0);
    cliquer(a->Commande3(28));
    QVERIFY(a->Picture4->isVisible() && a->Verrouillé());
    QVERIFY(a->Label6(0)->text().startsWith("Cliquez sur l'album où vous désirez copier l'item que vous avez coché."));
    QCOMPARE(lignes(a->List5), QStringList{"Été"});
    QVERIFY(!a->List4->isVisible() && !a->Command2(2)->isVisible());
    capturer(a, "album-panneau-copie.png");
    cliquer(a->Command2(1));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé());
  }

  // The burn-folder panel: the albums placed, their removal, the emptying.
  void panneauGravure() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    const QString gravure = albums() + "~DISQUE~/";
    paramètres().DossierGravure = gravure;
    for (const char *nom : {"Vacances", "Été"}) {
      const QString n = QString::fromUtf8(nom);
      QVERIFY(QDir().mkpath(gravure + n));
      QFile f(gravure + n + ".inf");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(ContenuFicheGravure("A", 13107200, n == "Vacances" ? 34 : 1));
      f.close();
      QFile p(gravure + n + "/a_1.jpg");
      QVERIFY(p.open(QIODevice::WriteOnly));
      p.write("photo");
      QFile alb(gravure + n + ".ALB");
      QVERIFY(alb.open(QIODevice::WriteOnly));
    }
    cliquer(a->Commande3(21));
    QVERIFY(a->Picture4->isVisible() && a->Verrouillé());
    // A sorted list, in French order.
    QCOMPARE(lignes(a->List4), (QStringList{"Été  (12,5 Megs ; 1 item)", "Vacances  (12,5 Megs ; 34 items)"}));
    QVERIFY(a->Label6(0)->text().startsWith("Les sections des albums à graver sont conservées dans le dossier"));
    QVERIFY(!a->List5->isVisible());
    capturer(a, "album-gravure.png");
    // Nothing checked: told, the panel stays.
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QVERIFY(dernièreBoîte().startsWith("Aucun album n'a été choisi."));
    cocher(a->List4, ligne(a->List4, "Vacances  (12,5 Megs ; 34 items)"));
    Boites::répondre(vbNo);
    cliquer(a->Command2(0));
    QVERIFY(QFile::exists(gravure + "Vacances.inf"));
    Boites::répondre(vbYes);
    cliquer(a->Command2(0));
    QVERIFY(!QFile::exists(gravure + "Vacances.inf") && !QFile::exists(gravure + "Vacances.ALB"));
    QVERIFY(!QDir(gravure + "Vacances").exists() && QDir(gravure + "Été").exists());
    QVERIFY(a->Picture4->isVisible());
    QCOMPARE(lignes(a->List4), QStringList{"Été  (12,5 Megs ; 1 item)"});
    // Emptied: the whole folder goes, the panel closes.
    Boites::répondre(vbNo);
    cliquer(a->Command2(2));
    QVERIFY(QDir(gravure).exists());
    Boites::répondre(vbYes);
    cliquer(a->Command2(2));
    QVERIFY(!QDir(gravure).exists());
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé());
    // "Annuler" removes a marker left there and unlocks.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dossier->chemin("cache")));
    QVERIFY(ÉcrireMarqueurAlbum());
    cliquer(a->Commande3(21));
    QVERIFY(a->Picture4->isVisible());
    cliquer(a->Command2(1));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé());
    QVERIFY(!MarqueurAlbumPrésent());
    qunsetenv("XDG_CACHE_HOME");
  }

  // The chosen sections placed into the burn folder: the refusals, the
  // progress box in steps of five over a locked screen, the folder's
  // contents with the player beside the album, the album read again, and a
  // second placement that replaces the first.
  void placerDansLaGravure() {
    QList<Item> items;
    static const char *noms[] = {"p01.jpg", "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg", "p06.jpg",
                                 "p07.jpg", "p08.jpg", "p09.jpg", "p10.jpg", "p11.jpg", "p12.jpg"};
    for (const char *n : noms) items << Item{'.', "Boule", n};
    items << Item{'.', "Sans photo", ""} << Item{'-', "Neige", "neige.jpg"};
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}, {'.', "Sapin"}}, items));
    for (const char *n : noms) photo("Noël", n, 100);
    photo("Noël", "neige.jpg", 100);
    const QString prog = dossier->chemin("prog/");
    for (const char *f : {"Diapo", "Diapo.sh", "ZORVIK.ICO", "lecteur/libQt6Core.so.6"}) {
      QDir().mkpath(QFileInfo(prog + f).path());
      QFile fichier(prog + f);
      QVERIFY(fichier.open(QIODevice::WriteOnly));
      fichier.write(QByteArray(1000, 'l'));
    }
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    const QString gravure = albums() + "~DISQUE~/";
    QCOMPARE(paramètres().DossierGravure, gravure);
    QVERIFY(magasinAlbum().TailleLecteur >= 4000);  // the player's files that are there
    QListWidget *l = a->List1(1);

    Boites::répondre(vbOK);
    cliquer(a->Commande3(24));
    QVERIFY(dernièreBoîte().startsWith("Aucune section n'a été choisie."));
    cliquerLigne(l, ligne(l, "Sapin"));
    ATTENDRE(l->item(ligne(l, "Sapin"))->isSelected());
    // A search word: told that it is not used, nothing placed.
    QLineEdit *mot = a->Options->Text2(4);
    taper(mot, "boule", false);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(24));
    QVERIFY(dernièreBoîte().startsWith("Le logiciel ne tient pas compte des critères de recherche"));
    QTest::keyClick(mot, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mot, Qt::Key_Backspace);
    QVERIFY(mot->text().isEmpty());
    // No to the question: nothing placed.
    Boites::répondre(vbNo);
    cliquer(a->Commande3(24));
    QVERIFY(dernièreBoîte().startsWith("Les sections que vous avez choisies contiennent 12 items."));
    QVERIFY(!QDir(gravure).exists());

    // What the progress box shows each time events run.
    QStringList montré;
    bool verrouillé = true, capturé = false;
    QTimer guetteur;
    guetteur.setInterval(0);
    connect(&guetteur, &QTimer::timeout, a, [&] {
      if (!a->Picture4->isVisible()) return;
      verrouillé = verrouillé && a->Verrouillé() && QApplication::overrideCursor();
      if (montré.isEmpty() || montré.last() != a->Label6(0)->text()) montré << a->Label6(0)->text();
      if (!capturé && a->Label6(0)->text().startsWith("25 ")) {
        capturé = true;
        capturer(a, "album-gravure-progres.png");
      }
    });
    guetteur.start();
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(24));
    guetteur.stop();
    QVERIFY(dernièreBoîte().startsWith("1 des items n'a pas été inclus dans le diaporama à graver"));
    QVERIFY(verrouillé);
    montré.removeAll(QString());
    QVERIFY(montré.size() >= 3);
    int avant = 0;
    for (const QString &t : montré) {
      QVERIFY2(t.endsWith(" % d'exécuter"), qPrintable(t));
      const int n = t.section(' ', 0, 0).toInt();
      QVERIFY2(n == avant + 5, qPrintable(t));
      avant = n;
    }
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé() && !QApplication::overrideCursor());
    QCOMPARE(QDir(gravure).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Diapo", "Diapo.sh", "Noël", "Noël.ALB", "Noël.inf", "ZORVIK.ICO", "defaut3",
                          "libQt6Core.so.6"}));
    QCOMPARE(QDir(gravure + "Noël").entryList(QDir::Files).size(), 12);
    // Read again: the album knows it is placed.
    QCOMPARE(magasinAlbum().LigneGravureAlbum, QByteArray("\".\""));
    QVERIFY(magasinAlbum().TexteAlbum.contains("neige.jpg"));

    // Divers instead: the replacement question, then only its photo there.
    cliquerLigne(l, ligne(l, "Sapin"));
    cliquerLigne(l, ligne(l, "Divers"));
    ATTENDRE(l->item(ligne(l, "Divers"))->isSelected() && !l->item(ligne(l, "Sapin"))->isSelected());
    Boites::répondre(vbYes);
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    cliquer(a->Commande3(24));
    QVERIFY(Boites::vues()[Boites::vues().size() - 3].texte.startsWith("Vous avez déjà placé des sections de l'album «Noël»"));
    QVERIFY(dernièreBoîte().startsWith("Avant de graver votre disque"));
    QCOMPARE(QDir(gravure + "Noël").entryList(QDir::Files), QStringList{"neige.jpg"});
    QCOMPARE(magasinAlbum().LigneGravureAlbum, QByteArray("\"-\""));
  }

  // An album placed, renamed, then placed again: the burn folder holds it
  // once, under its new name; the copy under the old name goes, without
  // following a link in it, and another album's copy stays.
  void gravureApresRenommage() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Neige", "neige.jpg"}, {'-', "Boule", "boule.jpg"}}));
    photo("Noël", "neige.jpg", 100);
    photo("Noël", "boule.jpg", 200);
    const QString gravure = albums() + "~DISQUE~/";
    QVERIFY(QDir().mkpath(gravure + "Été"));
    for (const char *f : {"Été.ALB", "Été.inf", "Été/a_1.jpg"}) {
      QFile e(gravure + QString::fromUtf8(f));
      QVERIFY(e.open(QIODevice::WriteOnly));
      e.write(QByteArray(f) == "Été.inf" ? ContenuFicheGravure("\"-\"", 100, 1) : QByteArray("x"));
    }
    const QString dehors = dossier->chemin("dehors/garde.jpg");
    QVERIFY(QDir().mkpath(dossier->chemin("dehors")));
    QFile garde(dehors);
    QVERIFY(garde.open(QIODevice::WriteOnly) && garde.write("garde") == 5);
    garde.close();
    auto placer = [&](Album *v) {
      QListWidget *l = v->List1(1);
      cliquerLigne(l, ligne(l, "Divers"));
      ATTENDRE(l->item(ligne(l, "Divers"))->isSelected());
      Boites::répondre(vbYes);
      Boites::répondre(vbOK);
      cliquer(v->Commande3(24));
      QVERIFY(dernièreBoîte().startsWith("Avant de graver votre disque"));
    };
    auto changerDeMode = [&](int mode) {
      cliquer(écran()->Commande3(22));
      ATTENDRE(écran() && écran()->Mode() == mode && écran()->isVisible());
      écran()->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(écran(), attente::Borne));
    };
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    placer(a);
    QCOMPARE(QDir(gravure + "Noël").entryList(QDir::Files), (QStringList{"boule.jpg", "neige.jpg"}));
    QVERIFY(QFile::link(dehors, gravure + "Noël/lien.jpg"));

    changerDeMode(ModeÉdition);
    a = écran();
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(5)->isVisible());
    Boites::répondreSaisie("Hiver");
    cliquer(a->Commande3(5));
    QCOMPARE(a->Combo1(0)->currentText(), QString("Hiver"));
    // The old name's copy is gone at once.
    QVERIFY(!QFileInfo::exists(gravure + "Noël") && !QFileInfo::exists(gravure + "Noël.ALB") &&
            !QFileInfo::exists(gravure + "Noël.inf"));
    changerDeMode(ModeVisionnement);
    a = écran();
    QCOMPARE(a->List3->currentItem()->text(), QString("Hiver"));
    placer(a);
    QStringList albumsGravés = QDir(gravure).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    albumsGravés.removeAll("defaut3");
    QCOMPARE(albumsGravés, (QStringList{"Hiver", "Hiver.ALB", "Hiver.inf", "Été", "Été.ALB", "Été.inf"}));
    QCOMPARE(QDir(gravure + "Hiver").entryList(QDir::Files), (QStringList{"boule.jpg", "neige.jpg"}));
    QVERIFY(QFile::exists(gravure + "Été/a_1.jpg"));
    QVERIFY(garde.open(QIODevice::ReadOnly));
    QCOMPARE(garde.readAll(), QByteArray("garde"));
    // The panel lists each album once.
    cliquer(a->Commande3(21));
    QCOMPARE(a->List4->count(), 2);
    cliquer(a->Command2(1));
  }

  // Albums imported from a disc in an optical drive.
  void importDisque() {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dossier->chemin("cache")));
    const QString disque = dossier->chemin("cdrom/");
    QVERIFY(QDir().mkpath(disque + "Mer"));
    écrireAlbum("Mer", texteAlbum({{'-', "Divers"}}, {{'-', "Vague", "vague_1.jpg"}}));
    QVERIFY(QFile::rename(albums() + "Mer.ALB", disque + "Mer.ALB"));
    QVERIFY(QDir(albums() + "Mer").removeRecursively());
    QFile p(disque + "Mer/vague_1.jpg");
    QVERIFY(p.open(QIODevice::WriteOnly));
    p.write("photo");
    p.close();
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    // No disc yet: told, the panel stays for another try.
    lecteurs_essai::fixerRacines({}, {});
    cliquer(a->Commande3(30));
    QVERIFY(a->Picture4->isVisible() && a->Verrouillé() && MarqueurAlbumPrésent());
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QVERIFY(dernièreBoîte().startsWith("Aucun album n'a été trouvé sur le disque"));
    QVERIFY(a->Picture4->isVisible() && MarqueurAlbumPrésent());
    lecteurs_essai::fixerRacines({disque}, {disque});
    cliquer(a->Command2(0));
    QCOMPARE(lignes(a->List4), QStringList{"Mer"});
    capturer(a, "album-import.png");
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QVERIFY(dernièreBoîte().startsWith("Aucun album n'a été choisi."));
    cocher(a->List4, 0);
    // The progress box, while the album is copied over a locked screen.
    bool copieMontrée = false;
    QTimer guetteur;
    guetteur.setInterval(0);
    connect(&guetteur, &QTimer::timeout, a, [&] {
      if (copieMontrée || !a->Picture4->isVisible() || !a->Label6(0)->text().startsWith("Copie en cours de l'album"))
        return;
      copieMontrée = a->Verrouillé() && a->Label6(0)->text().contains("« Mer »");
      capturer(a, "album-import-progres.png");
    });
    guetteur.start();
    cliquer(a->Command2(0));
    guetteur.stop();
    QVERIFY(copieMontrée);
    QVERIFY(QFile::exists(albums() + "Mer.ALB") && QFile::exists(albums() + "Mer/vague_1.jpg"));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé() && !MarqueurAlbumPrésent());
    QCOMPARE(entrées(a->Combo1(0)), (QStringList{"Mer", "Noël"}));
    // "Annuler" removes the marker.
    cliquer(a->Commande3(30));
    QVERIFY(MarqueurAlbumPrésent());
    cliquer(a->Command2(1));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé() && !MarqueurAlbumPrésent());
    qunsetenv("XDG_CACHE_HOME");
  }

  // Every list of album names is in French order: accents and capitals
  // aside, «étang» and «Été» come before «Presque».
  void albumsEnOrdreFrancais() {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dossier->chemin("cache")));
    const QStringList ordre{"étang", "Été", "Noël", "Presque", "Zèbre"};
    for (const char *nom : {"Zèbre", "Presque", "Été", "étang"}) écrireAlbum(nom, texteAlbum({{'-', "Divers"}}));
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Boule", ""}}));
    const QString gravure = albums() + "~DISQUE~/";
    const QString disque = dossier->chemin("cdrom/");
    QVERIFY(QDir().mkpath(disque));
    for (const char *nom : {"Zèbre", "Presque", "Été"}) {
      QFile f(gravure + QString::fromUtf8(nom) + ".inf");
      QVERIFY(QDir().mkpath(gravure) && f.open(QIODevice::WriteOnly));
      f.write(ContenuFicheGravure("\"-\"", 1048576, 1));
      QVERIFY(QFile::copy(albums() + QString::fromUtf8(nom) + ".ALB", disque + QString::fromUtf8(nom) + ".ALB"));
    }
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    QCOMPARE(lignes(a->List3), ordre);
    cliquer(a->Commande3(21));
    QCOMPARE(lignes(a->List4), (QStringList{"Été  (1 Meg ; 1 item)", "Presque  (1 Meg ; 1 item)",
                                            "Zèbre  (1 Meg ; 1 item)"}));
    cliquer(a->Command2(1));

    cliquer(a->Commande3(22));
    ATTENDRE(écran() && écran()->Mode() == ModeÉdition && écran()->isVisible());
    a = écran();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a, attente::Borne));
    // The copy panel lists the other albums.
    cocher(a->List2, ligne(a->List2, "Boule"));
    cliquer(a->Commande3(28));
    QCOMPARE(lignes(a->List5), (QStringList{"étang", "Été", "Presque", "Zèbre"}));
    cliquer(a->Command2(1));
    // The albums found on a disc.
    lecteurs_essai::fixerRacines({disque}, {disque});
    cliquer(a->Commande3(30));
    cliquer(a->Command2(0));
    QCOMPARE(lignes(a->List4), (QStringList{"Été", "Presque", "Zèbre"}));
    cliquer(a->Command2(1));
    QVERIFY(!a->Verrouillé());
    qunsetenv("XDG_CACHE_HOME");
    // The album box.
    QTest::mouseClick(a->Combo1(0), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Combo1(0)->hasFocus());
    QCOMPARE(entrées(a->Combo1(0)), ordre);
  }

  // The checked items copied into a section of another album.
  void copieDesItems() {
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}, {'.', "Plage"}}, {{'-', "Vieux", ""}, {'-', "", ""}}));
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Boule", "boule.jpg"}, {'-', "Ange", ""}}));
    photo("Noël", "boule.jpg", 100);
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    cocher(a->List2, ligne(a->List2, "Boule"));
    cocher(a->List2, ligne(a->List2, "Ange"));
    cliquer(a->Commande3(28));
    // No album chosen: told, the panel stays.
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QVERIFY(dernièreBoîte().startsWith("Aucun album n'a été choisi."));
    QVERIFY(a->Picture4->isVisible());
    cliquerLigne(a->List5, 0);
    cliquer(a->Command2(0));
    QCOMPARE(lignes(a->List5), (QStringList{"Divers", "Plage"}));
    QVERIFY(a->Label6(0)->text().startsWith("L'album « Été », contient 2 sections."));
    QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Été"));  // the target is open while its section is chosen
    capturer(a, "album-copie-sections.png");
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QVERIFY(dernièreBoîte().startsWith("Aucune section n'a été choisie."));
    cliquerLigne(a->List5, 1);
    Boites::répondre(vbOK);
    cliquer(a->Command2(0));
    QCOMPARE(dernièreBoîte(), QString("La copie des items est terminée."));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé());
    QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Noël"));
    QCOMPARE(lignes(a->List2), (QStringList{"Ange", "Boule"}));
    QVERIFY(QFile::exists(albums() + "Été/boule.jpg") && QFile::exists(albums() + "Noël/boule.jpg"));
    // The free slot first, then appended, both in the chosen section.
    magasinAlbum().NomAlbum = depuisÉcran("Été");
    LireAlbum();
    const QByteArray &t = magasinAlbum().TexteAlbum;
    QStringList titres;
    for (int k = 0; k < NombreItems(t); ++k) {
      const FicheItem f = LireFicheItem(t, DébutItem(k));
      titres << versÉcran(f.titre) + (f.libre() ? QString() : QString(QLatin1Char(char(f.section))));
    }
    QCOMPARE(titres, (QStringList{"Vieux-", "Ange.", "Boule."}));
  }

  // The target album chosen, "Annuler" puts the source back.
  void copieAnnulee() {
    écrireAlbum("Été", texteAlbum({{'-', "Divers"}}));
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Boule", ""}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    cocher(a->List2, 0);
    cliquer(a->Commande3(28));
    cliquerLigne(a->List5, 0);
    cliquer(a->Command2(0));
    QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Été"));
    cliquer(a->Command2(1));
    QVERIFY(!a->Picture4->isVisible() && !a->Verrouillé());
    QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Noël"));
    QCOMPARE(NombreItems(magasinAlbum().TexteAlbum) >= 1, true);
    QCOMPARE(versÉcran(LireFicheItem(magasinAlbum().TexteAlbum, DébutItem(0)).titre), QString("Boule"));
  }

  // A full album refuses the first character of a new item with its message.
  void albumPlein() {
    écrireAlbum("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Un", ""}}));
    Album *a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    // 5000 records with a title: no slot is free, not even the editor's.
    QByteArray &t = magasinAlbum().TexteAlbum;
    const QByteArray fiche = t.mid(DébutItem(0), LongueurItem);
    t.truncate(DébutItem(0));
    for (int k = 0; k < MaximumItems; ++k) t += fiche;
    QTest::mouseClick(a->Texte2(0), Qt::LeftButton);
    ATTENDRE(a->Texte2(0)->hasFocus());
    Boites::répondre(vbOK);
    frapper(a->Texte2(0), "A");
    QVERIFY2(dernièreBoîte().contains("contient 5 000 items"), qPrintable(dernièreBoîte()));
    QVERIFY(a->Texte2(0)->text().isEmpty());
    QCOMPARE(NombreItems(t), MaximumItems);
  }

  // ---- Source photos
  // ---------------------------------------------------------------------------

  // Photos and albums whose names the code page cannot hold are left out of
  // the lists, and the screen says how many; the photos' word comes once a
  // folder while their number stays.
  void nomsHorsDuCodeDitsEtEcartes() {
    image(source() + "b.jpg", 40, 30);
    image(source() + QString::fromUtf8("Łódź.jpg"), 40, 30);
    image(source() + QString::fromUtf8("Kraków ł.jpg"), 40, 30);
    QFile f(albums() + QString::fromUtf8("Łódź.ALB"));
    QVERIFY(QDir().mkpath(albums()) && f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    f.close();
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    QCOMPARE(lignes(a->List1(0)), QStringList{"b.jpg"});
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(Boites::vues()[0].texte,
             QString("2 photos du dossier ne sont pas dans la liste : leur nom contient des caractères qu'un album ne "
                     "peut pas conserver.\r\n\r\nRenommez ces fichiers pour les ajouter à un album."));
    QCOMPARE(Boites::vues()[1].texte,
             QString("Un album du dossier des albums n'est pas dans la liste : le nom de son fichier contient des "
                     "caractères que le logiciel ne peut pas conserver.\r\n\r\nRenommez ce fichier pour l'ouvrir."));
    // "Relire" lists the folder again without a second word.
    cliquer(a->Commande3(0));
    QCOMPARE(lignes(a->List1(0)), QStringList{"b.jpg"});
    QCOMPARE(Boites::vues().size(), 2);
    // Nor does a switch to the view mode and back: the screen stays open.
    for (int mode : {ModeVisionnement, ModeÉdition}) {
      cliquer(écran()->Commande3(22));
      ATTENDRE(écran() && écran()->Mode() == mode && écran()->isVisible());
      écran()->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(écran(), attente::Borne));
    }
    QCOMPARE(lignes(écran()->List1(0)), QStringList{"b.jpg"});
    QCOMPARE(Boites::vues().size(), 2);
    // Closed and opened again: said again.
    cliquer(écran()->Commande3(20));
    ATTENDRE(!écran());
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);
    a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    QCOMPARE(Boites::vues().size(), 4);
    QCOMPARE(Boites::vues()[2].texte, Boites::vues()[0].texte);
    QCOMPARE(Boites::vues()[3].texte, Boites::vues()[1].texte);
  }

  // The folder panel: a folder clicked in the tree gives its count, the
  // order chosen lists the folder; OK without a click keeps the folder,
  // Annuler changes nothing.
  void panneauDesPhotos() {
    const QString maison = dossier->chemin("maison");
    struct Maison {
      QByteArray avant = qgetenv("HOME");
      ~Maison() { qputenv("HOME", avant); }
    } garde;
    qputenv("HOME", maison.toUtf8());
    image(maison + "/Photos/b.jpg", 40, 30, 3);
    image(maison + "/Photos/A.GIF", 40, 30, 1);
    image(maison + "/Photos/c.bmp", 40, 30, 2);
    QVERIFY(dossier->écrire("maison/Photos/notes.txt", "x"));
    QVERIFY(dossier->écrire("maison/Photos/.JPG", "x"));
    QVERIFY(QDir().mkpath(maison + "/Photos/Vieilles"));
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    cliquer(a->Commande3(11));
    QVERIFY(a->Picture1->isVisible() && a->Verrouillé());
    QVERIFY(a->Option1(0)->isChecked());
    ArbreDossiers *arbre = a->TreeView1;
    const QAbstractItemModel *m = arbre->modele();
    // The home folder's node of the tree as filled now.
    auto nœudPerso = [&] {
      const QModelIndex racine = m->index(0, 0);
      for (int r = 0; r < m->rowCount(racine); ++r)
        if (m->index(r, 0, racine).data().toString() == "Dossier personnel") return m->index(r, 0, racine);
      return QModelIndex();
    };
    QModelIndex perso = nœudPerso();
    QVERIFY(perso.isValid());
    auto cliquerNœud = [&](const QModelIndex &i) {
      arbre->scrollTo(i);
      QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualRect(i).center());
    };
    cliquerNœud(perso);
    QCOMPARE(a->Label3(2)->text(), QString("Le dossier choisi ne contient pas de fichier photo (JPG, GIF ou BMP)"));
    QTest::keyClick(arbre, Qt::Key_Right);
    ATTENDRE(arbre->isExpanded(perso));
    // The home folder may hold hidden folders of its own: they are listed too.
    auto enfant = [&](const QModelIndex &parent, const QString &nom) {
      for (int r = 0; r < m->rowCount(parent); ++r)
        if (m->index(r, 0, parent).data().toString() == nom) return m->index(r, 0, parent);
      return QModelIndex();
    };
    const QModelIndex photos = enfant(perso, "Photos");
    QVERIFY(photos.isValid());
    cliquerNœud(photos);
    QCOMPARE(a->Label3(2)->text(), QString("Le dossier choisi contient 3 fichiers photos (JPG, GIF ou BMP)"));
    QTest::keyClick(arbre, Qt::Key_Right);
    ATTENDRE(arbre->isExpanded(photos));
    capturer(a, "album-panneau-photos.png");
    // Annuler: nothing changes.
    cliquer(a->Commande3(10));
    QVERIFY(!a->Picture1->isVisible() && !a->Verrouillé());
    QCOMPARE(paramètres().DossierPhotos, depuisÉcran(source()));
    // OK after a click and the oldest first.
    cliquer(a->Commande3(11));
    perso = nœudPerso();
    cliquerNœud(perso);
    QTest::keyClick(arbre, Qt::Key_Right);
    ATTENDRE(arbre->isExpanded(perso));
    cliquerNœud(enfant(perso, "Photos"));
    QTest::mouseClick(a->Option1(2), Qt::LeftButton);
    QVERIFY(a->Option1(2)->isChecked());
    cliquer(a->Commande3(9));
    QCOMPARE(paramètres().DossierPhotos, depuisÉcran(maison + "/Photos/"));
    QCOMPARE(paramètres().OrdrePhotos, OrdrePlusAncien);
    QCOMPARE(lignes(a->List1(0)), (QStringList{"A.GIF", "c.bmp", "b.jpg"}));
    QVERIFY(a->Commande3(11)->toolTip().contains(" Dossier actuel : " + maison + "/Photos/"));
    QCOMPARE(a->Commande3(0)->toolTip(), "  Relire le dossier « " + maison + "/Photos/ » et enlever les crochets.  ");
    // OK without a click keeps the folder; newest first, then by name.
    cliquer(a->Commande3(11));
    QTest::mouseClick(a->Option1(1), Qt::LeftButton);
    cliquer(a->Commande3(9));
    QCOMPARE(paramètres().DossierPhotos, depuisÉcran(maison + "/Photos/"));
    QCOMPARE(lignes(a->List1(0)), (QStringList{"b.jpg", "c.bmp", "A.GIF"}));
    cliquer(a->Commande3(11));
    QTest::mouseClick(a->Option1(0), Qt::LeftButton);
    cliquer(a->Commande3(9));
    QCOMPARE(lignes(a->List1(0)), (QStringList{"A.GIF", "b.jpg", "c.bmp"}));
  }

  // A click on the preview gives the item its photo and an empty title the
  // photo's name.
  void apercuDonneLeTitre() {
    image(source() + "IMG_0042.JPG", 300, 400);
    image(source() + "autre.jpg", 40, 30);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    QVERIFY(!a->Image1(1)->isVisible());
    cliquerLigne(a->List1(0), ligne(a->List1(0), "IMG_0042.JPG"));
    ATTENDRE(a->Image1(1)->isVisible());
    const QRect boîte(Formes::px(6742), Formes::px(3990), Formes::px(2295), Formes::px(1730));
    QVERIFY(boîte.contains(a->Image1(1)->geometry()));
    QVERIFY(a->Image1(1)->toolTip().contains("IMG_0042.JPG"));
    capturer(a, "album-source-apercu.png");
    QTest::mouseClick(a->Image1(1), Qt::LeftButton);
    QCOMPARE(a->Texte2(0)->text(), QString("IMG_0042"));
    QCOMPARE(a->Photo().choisie, QByteArray("IMG_0042.JPG"));
    QVERIFY(!a->Image1(0)->pixmap().isNull());
    // A title already typed stays.
    taper(a->Texte2(0), "Mon titre", false);
    cliquerLigne(a->List1(0), ligne(a->List1(0), "autre.jpg"));
    ATTENDRE(a->Image1(1)->isVisible());
    QTest::mouseClick(a->Image1(1), Qt::LeftButton);
    QCOMPARE(a->Texte2(0)->text(), QString("Mon titre"));
    QCOMPARE(a->Photo().choisie, QByteArray("autre.jpg"));
  }

  // The checked source photos: their tooltips, deletion with its question,
  // and the viewer handed "#" entries, or "DOSSIER" for the whole folder.
  void photosCochees() {
    image(source() + "a.jpg", 40, 30);
    image(source() + "b.jpg", 40, 30);
    image(source() + "c.jpg", 40, 30);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}));
    QVERIFY(a);
    QListWidget *l = a->List1(0);
    QCOMPARE(a->Commande3(27)->toolTip(), QString("  Enlever du dossier ci-dessus les photos cochées.  "));
    cocher(l, 0);
    cocher(l, 2);
    QCOMPARE(a->Commande3(27)->toolTip(), QString("  Enlever du dossier ci-dessus les 2 photos cochées.  "));
    QCOMPARE(a->Commande3(24)->toolTip(),
             QString("  Visionner à la grandeur de l'écran les 2 photos cochées.  "));
    Boites::répondre(vbOK);  // the keys' notice
    cliquer(a->Commande3(24));
    QVERIFY(dernièreBoîte().startsWith("2 photos ont été choisies."));
    ATTENDRE(écranChargé("Album2"));
    QCOMPARE(qobject_cast<Album2 *>(écranChargé("Album2"))->liste(), QByteArray("#0000#0002"));
    déchargerÉcran("Album2");
    QVERIFY(a->isActiveWindow());
    cliquer(a->Commande3(23));
    ATTENDRE(écranChargé("Album2"));
    QCOMPARE(qobject_cast<Album2 *>(écranChargé("Album2"))->liste(), QByteArray("DOSSIER"));
    QVERIFY(état().AlbumVisionné);
    déchargerÉcran("Album2");
    QVERIFY(a->isActiveWindow());
    Boites::répondre(vbNo);
    cliquer(a->Commande3(27));
    QCOMPARE(dernièreBoîte(), QString("Désirez-vous supprimer les 2 photos\r\nque vous avez crochées ?"));
    QCOMPARE(l->count(), 3);
    Boites::répondre(vbYes);
    cliquer(a->Commande3(27));
    QCOMPARE(lignes(l), QStringList{"b.jpg"});
    QVERIFY(!QFile::exists(source() + "a.jpg") && !QFile::exists(source() + "c.jpg"));
    QVERIFY(QFile::exists(source() + "b.jpg"));
    Boites::répondre(vbOK);
    cliquer(a->Commande3(27));
    QVERIFY(dernièreBoîte().startsWith("Aucune photo n'a été choisie."));
  }

  // The two "Expédier" buttons hand a message file to the mail program.
  void expedierParCourriel() {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dossier->chemin("cache")));
    QList<QUrl> ouvertes;
    courriel_essai::fixerOuverture([&](const QUrl &u) {
      ouvertes << u;
      return true;
    });
    image(source() + "a b;c.jpg", 40, 30);
    Album *a = ouvrirAvecSource("Noël", texteAlbum({{'-', "Divers"}}, {{'-', "Boule", "boule.jpg"}, {'-', "Ange", ""}}));
    QVERIFY(a);
    photo("Noël", "boule.jpg", 5000);
    // Nothing checked in the source list: told, nothing handed on.
    Boites::répondre(vbOK);
    cliquer(a->Commande3(25));
    QVERIFY(dernièreBoîte().startsWith("Aucune photo n'a été choisie dans la liste de droite."));
    QVERIFY(ouvertes.isEmpty());
    cocher(a->List1(0), ligne(a->List1(0), "a b;c.jpg"));
    cliquer(a->Commande3(25));
    QCOMPARE(ouvertes.size(), 1);
    QFile f(ouvertes[0].toLocalFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray m = f.readAll();
    QVERIFY(m.contains("\r\nSubject: Envoi d'une photo\r\n"));
    QVERIFY(m.contains("filename=\"a b;c.jpg\""));
    ATTENDRE(a->isActiveWindow());
    // The checked items, with their texts; the size shows in the tooltip.
    cocher(a->List2, ligne(a->List2, "Boule"));
    cocher(a->List2, ligne(a->List2, "Ange"));
    // Only the item with a photo counts.
    QVERIFY(a->Commande3(26)->toolTip().startsWith("  Expédier l'item choisi. (Taille du courriel en Megs : "));
    capturer(a, "album-courriel.png");
    Boites::répondre(vbCancel);
    cliquer(a->Commande3(26));
    QCOMPARE(dernièreBoîte(), QuestionTextesItems());
    QCOMPARE(ouvertes.size(), 1);
    Boites::répondre(vbYes);
    cliquer(a->Commande3(26));
    QCOMPARE(ouvertes.size(), 2);
    QFile g(ouvertes[1].toLocalFile());
    QVERIFY(g.open(QIODevice::ReadOnly));
    const QByteArray n = g.readAll();
    QVERIFY(n.contains("filename=\"boule.jpg\""));
    QVERIFY(n.contains("Titre de la photo :\r\nAnge\r\n"));
    qunsetenv("XDG_CACHE_HOME");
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
    Album *a = ouvrir(ModeVisionnement, depuisÉcran("Noël"));
    QVERIFY(a);
    QCOMPARE(a->width(), Formes::px(9480));
    cliquerLigne(a->List1(1), 0);
    ATTENDRE(a->List1(1)->item(1)->isSelected());
    capturer(a, "album-visionnement-" + suffixe + ".png");
    a = ouvrir(ModeÉdition, depuisÉcran("Noël"));
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    capturer(a, "album-edition-" + suffixe + ".png");
    cliquer(a->Commande3(21));
    capturer(a, "album-panneau-" + suffixe + ".png");
    cliquer(a->Command1(1));
  }
};

QTEST_MAIN(TestAlbum)
#include "tst_album.moc"

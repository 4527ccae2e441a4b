/*
 * Tests the album player from its start to its end, on discs built in a temporary folder. A case
 * writes albums with placerAlbum() and settings with réglages(), queues the answers to the message
 * boxes, then calls démarrerLecteur() and works the window by mouse and keyboard. The answers must
 * be queued before the call that shows the box. Other cases call the folder and album functions
 * directly, and the last one runs the real program and its launcher as a separate process.
 */
#include <QDir>
#include <QFile>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QtTest>

#include "albums/album.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "albums/screens/album2.h"
#include "albums/screens/panneauoptions.h"
#include "core/conteneur.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"
#include "player/lecteur.h"
#include "player/screens/diapo0.h"
#include "support/controles.h"
#include "support/support.h"

namespace {

// An album of one section "-" Été with two items with photos.
QByteArray album() {
  // The header starts as blanks and is filled in place: the section code at position 1, then its
  // name padded to 30 bytes.
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, "-" + LSet(depuisÉcran("Été"), 30));
  for (const char *titre : {"Plage", "Dune"}) {
    // The size before the item is added is the item's offset. Its blanks must be appended before
    // the fields are written, since these go into existing bytes.
    const int p = t.size();
    t += Space(LongueurItem);
    ÉcrireChampItem(t, p, ChampItem::Titre, titre);
    // The photo is named without a folder; placerAlbum() puts "Plage.png" and "Dune.png" in the
    // folder that bears the album's name.
    ÉcrireChampItem(t, p, ChampItem::Photo, QByteArray(titre) + ".png");
    ÉcrireChampItem(t, p, ChampItem::Section, "-");
  }
  return t;
}

}  // namespace

class TestDiapo0 : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  // The open player, deleted by cleanup(). It must be null when the window deletes itself, or it
  // would be deleted twice.
  FenetreDiapo *f = nullptr;
  QString disque;

  void fichier(const QString &chemin, const QByteArray &contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fi(chemin);
    // A failed QVERIFY leaves only this helper: the calling test goes on, though it is marked as
    // failed.
    QVERIFY(fi.open(QIODevice::WriteOnly));
    fi.write(contenu);
  }
  static QByteArray lire(const QString &chemin) {
    QFile fi(chemin);
    // A file that cannot be opened gives the same empty bytes as an empty one, so callers check
    // for content.
    return fi.open(QIODevice::ReadOnly) ? fi.readAll() : QByteArray();
  }
  void placerAlbum(const QString &dossier, const QByteArray &nom) {
    QByteArray t = album();
    // The folder must end with a slash, because names are joined to it directly: "disque/" and
    // "Vacances" give "disque/Vacances.ALB", beside the photo folder "disque/Vacances".
    QCOMPARE(EcrireFichierCompressé(t, dossier + versÉcran(nom) + ".ALB", dossier), RésultatÉcriture::Écrit);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(dossier + versÉcran(nom));
    QVERIFY(image.save(dossier + versÉcran(nom) + "/Plage.png"));
    QVERIFY(image.save(dossier + versÉcran(nom) + "/Dune.png"));
  }
  // A defaut3 with the given speed and last album.
  static QByteArray réglages(const QByteArray &vitesse, const QByteArray &dernier) {
    // The settings' text is built from the program-wide parameters. They are changed just for that
    // and then put back, so a test sees these values only if the player reads the file.
    Paramètres avant = paramètres();
    paramètres().VitesseLecture = vitesse;
    paramètres().DélaiMinimum = "8";
    paramètres().InfosAffichées = "111";
    paramètres().DernierAlbum = dernier;
    const QByteArray c = ContenuParamètresAlbum(-1);
    paramètres() = avant;
    return c;
  }
  static void cliquerMenu(FenetreDiapo *f, QAction *a) {
    QMenuBar *barre = f->menuBar();
    QVERIFY(barre->isVisible());
    // A real click on the menu's place also checks that the bar can be reached, which triggering
    // the action would not. The bar must be visible for its geometry to count.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(a).center());
  }
  static void cliquerLigne(QListWidget *l, int ligne) {
    QVERIFY(l->isVisible() && l->isEnabled());
    // The click goes to the viewport, since visualItemRect() gives coordinates within it and not
    // within the list's frame.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(ligne)).center());
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() {
    réinitialiserPourTests();
    // The window and the loaded screens go before the test folder, so that none is still open when
    // its files are removed.
    delete f;
    f = nullptr;
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    delete d;
    d = new DossierTest;
    // Each case has its own cache folder, so nothing kept by an earlier run is found;
    // programmeAvecMarqueur() looks there for the launcher's copy.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    disque = d->chemin("disque/");
    QDir().mkpath(disque);
    // visionnerDeuxFois() sets the factor to 2, so it is put back to 1 for each case.
    Formes::définirFacteurÉcran(1);
  }
  void cleanup() {
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    delete f;
    f = nullptr;
  }
  void cleanupTestCase() { delete d; }

  // The player's folder: the disc its launcher names, else its own; never
  // the current folder, even when named by a relative path ("@" stands for
  // the work folder).
  void dossierDemarre_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("sans argument") << QStringList{"Diapo"} << "prog/";
    QTest::newRow("disque nommé") << QStringList{"Diapo", "@disque"} << "disque/";
    QTest::newRow("disque nommé avec barre") << QStringList{"Diapo", "@disque/"} << "disque/";
    // "disque" does exist in the current folder when the test runs, so the program's folder is the
    // answer because the path is relative, not because it is missing.
    QTest::newRow("chemin relatif") << QStringList{"Diapo", "disque"} << "prog/";
    QTest::newRow("pas un dossier") << QStringList{"Diapo", "@disque/fichier"} << "prog/";
    // One argument names the disc; with two, even identical, neither is used.
    QTest::newRow("deux arguments") << QStringList{"Diapo", "@disque", "@disque"} << "prog/";
  }
  void dossierDemarre() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, attendu);
    fichier(disque + "fichier", "x");
    fixerDossierLogiciel(d->chemin("prog"));
    for (QString &a : arguments) a.replace("@", d->chemin() + "/");
    QVERIFY(QDir::setCurrent(d->chemin()));
    const QString dossier = DossierDiapoDémarré(arguments);
    // The current folder is put back before the comparison, so that a failure does not leave the
    // process inside a folder about to be deleted.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCOMPARE(dossier, d->chemin(attendu));
  }

  // A waiting import: the marker is deleted and nothing is shown.
  void marqueur() {
    fichier(disque + "defaut3", réglages("4", ""));
    QVERIFY(ÉcrireMarqueurAlbum());
    Boites::répondre(vbOK);  // the usage message is never reached
    // A null result means that the player has nothing to run: the waiting import took this start,
    // even though settings lie beside the player.
    QVERIFY(!démarrerLecteur(disque));
    QVERIFY(!MarqueurAlbumPrésent());
    QCOMPARE(Boites::vues().size(), 0);
    Boites::effacer();
  }

  // Settings from the Temp folder, else from beside the player (usage message).
  void reglages_data() {
    QTest::addColumn<bool>("temp");
    QTest::addColumn<bool>("côté");
    QTest::addColumn<QByteArray>("vitesse");
    // Each source has its own speed, 6, 5 or 4 by default, so the value read tells which one was
    // used. With both files present, the Temp folder's wins.
    QTest::newRow("dossier Temp") << true << true << QByteArray("6");
    QTest::newRow("à côté du lecteur") << false << true << QByteArray("5");
    QTest::newRow("aucun: les valeurs par défaut") << false << false << QByteArray("4");
  }
  void reglages() {
    QFETCH(bool, temp);
    QFETCH(bool, côté);
    QFETCH(QByteArray, vitesse);
    if (temp) fichier(CheminParamètresLecteur(), réglages("6", ""));
    if (côté) fichier(disque + "defaut3", réglages("5", ""));
    if (!temp) Boites::répondre(vbOK);
    f = démarrerLecteur(disque);
    QVERIFY(f);
    // Settings found beside the player still count as absent: only the Temp folder's copy shows
    // that it has been used before.
    QCOMPARE(f->diapo()->ParamètresAbsents, !temp);
    QCOMPARE(Boites::vues().size(), temp ? 0 : 1);
    if (!temp) QCOMPARE(Boites::vues()[0].texte, MessageUsageLecteur());
    QCOMPARE(paramètres().VitesseLecture, vitesse);
    // The speed must reach the options panel's field as well as the parameters.
    QCOMPARE(f->diapo()->Options->Text2(0)->text().toLatin1(), vitesse);
  }

  // Ending the player by its menu or by the window manager's close button
  // writes the settings into the Temp folder alike.
  void fermer_data() {
    QTest::addColumn<bool>("parMenu");
    QTest::newRow("menu « &Quitter »") << true;
    QTest::newRow("bouton de fermeture de la barre de titre") << false;
  }
  void fermer() {
    QFETCH(bool, parMenu);
    placerAlbum(disque, "Vacances");
    fichier(disque + "defaut3", réglages("5", "Vacances"));
    Boites::répondre(vbOK);  // first use: the usage message
    QPointer<FenetreDiapo> fenêtre = démarrerLecteur(disque);
    // The window deletes itself when it closes. The QPointer then becomes null, while f would keep
    // a dangling address for cleanup() to delete.
    f = nullptr;
    QVERIFY(fenêtre);
    QVERIFY(QTest::qWaitForWindowExposed(fenêtre, attente::Borne));
    // The file must not exist yet, so that finding it later proves that closing wrote it.
    QVERIFY(!QFileInfo::exists(CheminParamètresLecteur()));
    if (parMenu) {
      cliquerMenu(fenêtre, fenêtre->menuQuitter);
    } else {
      // What the window system sends when its close button is pressed.
      QCloseEvent fermeture;
      // The event goes to the native window, not to the widget, and so takes the same way as one
      // from the window manager.
      QCoreApplication::sendEvent(fenêtre->windowHandle(), &fermeture);
    }
    ATTENDRE(!fenêtre);
    const QList<QByteArray> lignes = lire(CheminParamètresLecteur()).split('\n');
    QVERIFY(lignes.size() > 3);
    QVERIFY2(lire(CheminParamètresLecteur()).contains("Vacances"), lire(CheminParamètresLecteur()).constData());
  }

  // The start window's factor: the screen's, unless the whole window would
  // not fit the screen's height.
  void facteurDeLaFenetre_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<int>("disponible");
    QTest::addColumn<double>("attendu");
    // At factor f the window needs (Hauteur + 10) * f / 15 + 30 pixels, the 30 not scaled. Solved
    // for f, this gives (available - 30) * 15 / (Hauteur + 10), so a height of 600 expects 570 *
    // place.
    const double place = 15.0 / (Diapo0::Hauteur + 10);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1080 << (1080 - 30) * place;
    QTest::newRow("1280 x 1024, un tableau de bord") << QSize(1280, 1024) << 984 << (984 - 30) * place;
    QTest::newRow("800 x 600") << QSize(800, 600) << 600 << (600 - 30) * place;
    QTest::newRow("640 x 480: sous 1 pour tenir") << QSize(640, 480) << 480 << (480 - 30) * place;
    // This screen has height to spare: its own factor of 1.6 is the smaller of the two and is
    // kept.
    QTest::newRow("portrait: celui de l'écran") << QSize(1024, 1280) << 1280 << 1.6;
    QTest::newRow("2560 x 1600") << QSize(2560, 1600) << 1600 << (1600 - 30) * place;
  }
  void facteurDeLaFenetre() {
    QFETCH(QSize, ecran);
    QFETCH(int, disponible);
    QFETCH(double, attendu);
    const double f = FacteurFenêtreLecteur(ecran, disponible, 30);
    QCOMPARE(f, attendu);
    QVERIFY(f <= Formes::calculerFacteurÉcran(ecran.width(), ecran.height()));
    // When the height decides, the window fits exactly, so the tolerance only absorbs
    // floating-point rounding.
    QVERIFY(Diapo0::Hauteur * f / 15 + 30 + 10 * f / 15 <= disponible + 1e-9);
  }

  // Started from a copy of a burn folder: its albums are listed, the last
  // one opens; "&Quitter" writes the Temp folder's copy (line 4 ends with 0).
  void copieDuDossierDeGravure() {
    const QString albums = d->chemin("albums/");
    placerAlbum(albums, "Vacances");
    for (const char *nom : {"defaut3", "Diapo", "Diapo.sh", "ZORVIK.ICO"}) fichier(d->chemin("prog/") + nom, nom);
    fichier(d->chemin("prog/defaut3"), réglages("7", "Vacances"));
    PlacementGravure p;
    p.avis = montrerAvis;
    p.nomAlbum = "Vacances";
    p.texteAlbum = album();
    p.codes = "-";
    p.dossierAlbums = albums;
    p.dossierGravure = albums + "~DISQUE~/";
    p.dossierLogiciel = d->chemin("prog/");
    // Two answers are queued in the order the burn placement asks for them: Yes, then OK.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(p).placé);
    const QString copie = d->chemin("copie/");
    // The target does not exist yet, so cp makes it the copy itself instead of putting "~DISQUE~"
    // inside it.
    QVERIFY(QProcess::execute("cp", {"-r", albums + "~DISQUE~", copie}) == 0);

    Boites::effacer();
    Boites::répondre(vbOK);  // first use here: the usage message
    f = démarrerLecteur(copie);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    QCOMPARE(f->diapo()->List3->count(), 1);
    QCOMPARE(f->diapo()->List3->item(0)->text(), QString("Vacances"));
    QCOMPARE(f->diapo()->NomAlbum, QByteArray("Vacances"));
    QCOMPARE(f->diapo()->List1(1)->count(), 2);  // "< Toutes les sections >" and Été
    // The 7 was written in the program's folder, so it can only have come through the burn folder
    // and its copy.
    QCOMPARE(paramètres().VitesseLecture, QByteArray("7"));
    capturer(f, "diapo0.png");

    cliquerMenu(f, f->menuQuitter);
    const QByteArray écrit = lire(CheminParamètresLecteur());
    QVERIFY(!écrit.isEmpty());
    const QList<QByteArray> lignes = écrit.split('\n');
    QVERIFY(lignes.size() >= 4);
    // The last value of the fourth line must be 0, after a comma or a blank. Trimming removes a
    // carriage return left by the split on newlines.
    QVERIFY2(lignes[3].trimmed().endsWith(",0") || lignes[3].trimmed().endsWith(" 0"), lignes[3].constData());
    QVERIFY(!lire(copie + "Vacances.ALB").isEmpty());  // nothing written beside it
  }

  // The albums in French order: accents and case aside.
  void albumsEnOrdreFrancais() {
    for (const char *nom : {"Zèbre", "Presque", "Été", "étang", "Noël"}) placerAlbum(disque, depuisÉcran(QString::fromUtf8(nom)));
    fichier(CheminParamètresLecteur(), réglages("4", depuisÉcran(QStringLiteral("Noël"))));
    f = démarrerLecteur(disque);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    QStringList vus;
    for (int i = 0; i < f->diapo()->List3->count(); ++i) vus << f->diapo()->List3->item(i)->text();
    // With accents and case aside, "étang" comes before "Été" because "a" precedes "e" in third
    // place. A comparison by bytes would put both after "Zèbre".
    QCOMPARE(vus, QStringList({"étang", "Été", "Noël", "Presque", "Zèbre"}));
    // The album named last in the settings is selected, not the first of the list.
    QCOMPARE(f->diapo()->List3->currentItem()->text(), QString("Noël"));
  }

  // Two slideshows ask the question twice; the viewer works at 1.25.
  void visionnerDeuxFois() {
    placerAlbum(disque, "Vacances");
    // Settings in the Temp folder keep the usage message away, so the boxes counted below are the
    // viewing questions alone.
    fichier(CheminParamètresLecteur(), réglages("4", "Vacances"));
    Formes::définirFacteurÉcran(2);
    f = démarrerLecteur(disque);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    Diapo0 *di = f->diapo();
    // Row 0 stands for all the sections; row 1 is the album's only one, and the button's tip must
    // then give its two photos.
    cliquerLigne(di->List1(1), 1);
    ATTENDRE(di->Commande3->toolTip().contains("2"));
    for (int fois = 1; fois <= 2; ++fois) {
      Boites::répondre(vbYes);
      QTest::mouseClick(di->Commande3, Qt::LeftButton);
      // The boxes seen add up, one for each round. Two at the second round shows that the question
      // was asked again.
      QCOMPARE(Boites::vues().size(), fois);
      QVERIFY(Boites::vues().last().texte.endsWith("Désirez-vous visionner ces photos?"));
      auto *v = qobject_cast<Album2 *>(écranChargé("Diapo1"));
      QVERIFY(v);
      QCOMPARE(Formes::facteurÉcran(), 1.25);
      QVERIFY(QTest::qWaitForWindowExposed(v, attente::Borne));
      QTest::keyClick(v, Qt::Key_Escape);
      ATTENDRE(!écranChargé("Diapo1"));
      // Leaving the viewer must empty the list of photos, so that the next round does not add to
      // it.
      QVERIFY(di->ListeDiapo.isEmpty());
    }
    // Answering No opens nothing.
    Boites::répondre(vbNo);
    QTest::mouseClick(di->Commande3, Qt::LeftButton);
    QVERIFY(!écranChargé("Diapo1"));
  }

  // The listing regardless of case, and the search of the mounted roots
  // when the player's folder cannot be listed.
  void dossierAlbums() {
    const QString racine = d->chemin("cdrom/");
    placerAlbum(racine, "noel");
    // A disc may give names in another case, so the extension is made lower case while the listing
    // still has to find the album.
    QVERIFY(QFile::rename(racine + "noel.ALB", racine + "noel.alb"));
    fichier(racine + "diapo", "lecteur");
    // The first root leads nowhere, so the search has to go on to the second.
    lecteurs_essai::fixerRacines({d->chemin("vide/"), racine}, {});
    QCOMPARE(DossierAlbumsLecteur(d->chemin("absent/")), racine);
    // An existing folder is kept even when it holds no album and a mounted root does: the search
    // is for folders that cannot be listed.
    QCOMPARE(DossierAlbumsLecteur(disque), disque);
    const AlbumsLecteur a = ListerAlbumsLecteur(racine, "Perdu");
    QCOMPARE(a.albums, QList<QByteArray>{"noel"});
    // The remembered album "Perdu" is not on this disc, so the last album falls back to one that
    // is.
    QCOMPARE(a.dernier, QByteArray("noel"));
    QVERIFY(!OuvrirAlbumLecteur(racine, "NOEL").isEmpty());
    // ".." is not an album's name and must open nothing.
    QVERIFY(OuvrirAlbumLecteur(racine, "..").isEmpty());
  }

  // The player reads the regular files of its disc only: a link, to a file
  // off the disc or of the disc, is neither listed nor opened.
  void liensDuDisque_data() {
    QTest::addColumn<QString>("vers");
    QTest::newRow("un album hors du disque") << "dehors/Secret.ALB";
    QTest::newRow("un album du disque") << "disque/noel.ALB";
  }
  void liensDuDisque() {
    QFETCH(QString, vers);
    placerAlbum(disque, "noel");
    placerAlbum(d->chemin("dehors/"), "Secret");
    // The link bears a proper album name and leads to a readable album, so being a link is the
    // only reason left to refuse it.
    QVERIFY(QFile::link(d->chemin(vers), disque + "Secret.ALB"));
    const AlbumsLecteur a = ListerAlbumsLecteur(disque, "Secret");
    QCOMPARE(a.albums, QList<QByteArray>{"noel"});
    QCOMPARE(a.dernier, QByteArray("noel"));
    QVERIFY(OuvrirAlbumLecteur(disque, "Secret").isEmpty());
    // The search regardless of case must refuse the link too, not just the exact name.
    QVERIFY(OuvrirAlbumLecteur(disque, "SECRET").isEmpty());
    QVERIFY(!OuvrirAlbumLecteur(disque, "noel").isEmpty());
  }

  // The program itself, started in a folder while an import waits: by hand,
  // and by the disc's launcher, also when the player may not be executed
  // where it lies (a disc mounted noexec: the launcher copies it first).
  void programmeAvecMarqueur_data() {
    QTest::addColumn<QString>("comment");
    QTest::newRow("directement") << "direct";
    QTest::newRow("lanceur") << "lanceur";
    QTest::newRow("lanceur, lecteur non exécutable") << "noexec";
  }
  void programmeAvecMarqueur() {
    QFETCH(QString, comment);
    QVERIFY(QFile::copy(QStringLiteral(DIAPO), disque + "Diapo"));
    QVERIFY(QFile::copy(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/Diapo.sh"), disque + "Diapo.sh"));
    // Without the execute permission the file behaves as on a disc mounted noexec, which a test
    // could not mount without privileges.
    QFile::setPermissions(disque + "Diapo", comment == "noexec" ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
    QVERIFY(ÉcrireMarqueurAlbum());
    QProcess p;
    // The launcher is started from another folder, so it has to find the player by its own path
    // and not by the current folder.
    p.setWorkingDirectory(comment == "direct" ? disque : d->chemin());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", d->chemin("cache"));
    // The offscreen platform lets the program start where there is no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    if (comment == "direct")
      p.start(disque + "Diapo", {});
    else
      p.start("sh", {disque + "Diapo.sh"});
    // The program must end by itself: a player that opened its window would run until the wait
    // expires.
    QVERIFY(p.waitForFinished(attente::Borne));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(!MarqueurAlbumPrésent());
    // The copy in the cache must exist in the noexec case and in no other, so a player that can
    // run from the disc is not copied.
    QCOMPARE(QFileInfo::exists(d->chemin("cache/foyalis/lecteur/Diapo")), comment == "noexec");
  }
};

QTEST_MAIN(TestDiapo0)
#include "tst_diapo0.moc"

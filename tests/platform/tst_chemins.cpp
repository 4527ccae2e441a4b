#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QtTest>

#include "platform/chemins.h"
#include "platform/recherchegroupee.h"
#include "support/support.h"

class TestChemins : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }
  // The program folder is the running program's folder, whatever the current
  // folder is when it is first asked and later.
  void dossierLogicielDuProgramme() {
    const QString programme = QFileInfo(QCoreApplication::arguments().constFirst()).canonicalPath() + "/";
    DossierTest d;
    fixerDossierLogiciel(QString());  // asked again
    QVERIFY(QDir::setCurrent(d.chemin()));
    const QString retenu = dossierLogiciel();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCOMPARE(retenu, programme);
    QVERIFY(retenu != QDir(d.chemin()).canonicalPath() + "/");
    QCOMPARE(dossierLogiciel(), retenu);
    fixerDossierLogiciel("/opt/foyalis");
    QCOMPARE(dossierLogiciel(), QString("/opt/foyalis/"));
  }

  void dossierTempParUtilisateur() {
    DossierTest d;
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME"), maison = qgetenv("HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d.chemin("cache")));
    const QString t = dossierTemp();
    QCOMPARE(t, d.chemin("cache") + "/foyalis/Temp/");
    QVERIFY(QFileInfo(t).isDir());
    struct stat s {};
    QCOMPARE(::stat(QFile::encodeName(t).constData(), &s), 0);
    QCOMPARE(s.st_mode & 0777, 0700u);
    // A relative value does not count; the home folder's cache is used.
    qputenv("XDG_CACHE_HOME", "relatif");
    qputenv("HOME", QFile::encodeName(d.chemin("maison")));
    QCOMPARE(dossierTemp(), d.chemin("maison") + "/.cache/foyalis/Temp/");
    qunsetenv("XDG_CACHE_HOME");
    QCOMPARE(dossierTemp(), d.chemin("maison") + "/.cache/foyalis/Temp/");
    qputenv("HOME", maison);
    if (xdg.isEmpty())
      qunsetenv("XDG_CACHE_HOME");
    else
      qputenv("XDG_CACHE_HOME", xdg);
  }

  void sansEgardALaCasse() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("Donnees/ALBUMS")));
    QVERIFY(d.écrire("Donnees/ALBUMS/VACANCES.ALB", "a"));
    QVERIFY(d.écrire("Donnees/memento.foy", "b"));
    QVERIFY(d.écrire("Donnees/Memento.foy", "c"));
    QCOMPARE(trouverFichier(d.chemin("donnees/albums/Vacances.alb")), d.chemin("Donnees/ALBUMS/VACANCES.ALB"));
    QCOMPARE(trouverFichier(d.chemin("Donnees/Memento.foy")), d.chemin("Donnees/Memento.foy"));  // exact first
    QCOMPARE(trouverFichier(d.chemin("Donnees/MEMENTO.FOY")), d.chemin("Donnees/Memento.foy"));  // name order
    QCOMPARE(trouverFichier(d.chemin("DONNEES/albums/")), d.chemin("Donnees/ALBUMS/"));
    QCOMPARE(trouverFichier(d.chemin("Donnees/Bottin.foy")), d.chemin("Donnees/Bottin.foy"));  // none: as given
    QCOMPARE(trouverFichier(QString()), QString());
  }

  // Within a grouped search the answers are the same, and each folder is
  // listed once however many names are looked up in it.
  void rechercheGroupee_data() {
    QTest::addColumn<QString>("cherché");
    QTest::addColumn<QString>("trouvé");
    QTest::newRow("chaque niveau") << "donnees/albums/Vacances.alb" << "Donnees/ALBUMS/VACANCES.ALB";
    QTest::newRow("exact d'abord") << "Donnees/Memento.foy" << "Donnees/Memento.foy";
    QTest::newRow("ordre des noms") << "Donnees/MEMENTO.FOY" << "Donnees/Memento.foy";
    QTest::newRow("dossier") << "DONNEES/albums/" << "Donnees/ALBUMS/";
    QTest::newRow("absent") << "Donnees/Bottin.foy" << "Donnees/Bottin.foy";
  }
  void rechercheGroupee() {
    QFETCH(QString, cherché);
    QFETCH(QString, trouvé);
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("Donnees/ALBUMS")));
    QVERIFY(d.écrire("Donnees/ALBUMS/VACANCES.ALB", "a"));
    QVERIFY(d.écrire("Donnees/memento.foy", "b"));
    QVERIFY(d.écrire("Donnees/Memento.foy", "c"));
    const qint64 avant = chemins_essai::lecturesDeDossier;
    QStringList seuls;
    for (int i = 0; i < 3; ++i) seuls << trouverFichier(d.chemin(cherché));
    const qint64 sansGroupe = chemins_essai::lecturesDeDossier - avant;
    QStringList groupés;
    {
      const RechercheGroupée r;
      const RechercheGroupée dedans;  // nested: the outer one keeps the names
      for (int i = 0; i < 3; ++i) groupés << trouverFichier(d.chemin(cherché));
    }
    QCOMPARE(seuls, QStringList(3, d.chemin(trouvé)));
    QCOMPARE(groupés, seuls);
    // Each folder searched is listed once, not once a lookup.
    QCOMPARE(chemins_essai::lecturesDeDossier - avant - sansGroupe, sansGroupe / 3);
  }

  // Once a grouped search has listed a folder, an exact name is still found
  // as it is spelt among names that differ only in case, and a name no file
  // has comes back as given, without the folder listed again.
  void rechercheGroupeeDossierLu() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("Donnees")));
    QVERIFY(d.écrire("Donnees/memento.foy", "b"));
    QVERIFY(d.écrire("Donnees/Memento.foy", "c"));
    const RechercheGroupée r;
    QCOMPARE(trouverFichier(d.chemin("Donnees/MEMENTO.FOY")), d.chemin("Donnees/Memento.foy"));
    const qint64 avant = chemins_essai::lecturesDeDossier;
    QCOMPARE(trouverFichier(d.chemin("Donnees/memento.foy")), d.chemin("Donnees/memento.foy"));
    QCOMPARE(trouverFichier(d.chemin("Donnees/Memento.foy")), d.chemin("Donnees/Memento.foy"));
    QCOMPARE(trouverFichier(d.chemin("Donnees/Bottin.foy")), d.chemin("Donnees/Bottin.foy"));
    QCOMPARE(chemins_essai::lecturesDeDossier, avant);
  }

  // The names kept end with the search: a file made afterwards is found.
  void rechercheGroupeeFinie() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("Photos")));
    {
      const RechercheGroupée r;
      QCOMPARE(trouverFichier(d.chemin("Photos/IMG_1.jpg")), d.chemin("Photos/IMG_1.jpg"));
    }
    QVERIFY(d.écrire("Photos/IMG_1.JPG", "x"));
    QCOMPARE(trouverFichier(d.chemin("Photos/IMG_1.jpg")), d.chemin("Photos/IMG_1.JPG"));
  }

  void dossierNatif_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("supports");
    QTest::addColumn<QString>("natif");
    const QStringList un{"/media/u/CLE"}, deux{"/media/u/CLE", "/media/u/DISQUE"};
    QTest::newRow("vide") << QString() << un << QString();
    QTest::newRow("natif") << "/home/u/Foyalis" << un << "/home/u/Foyalis/";
    QTest::newRow("natif avec barre") << "/home/u/Foyalis/" << un << "/home/u/Foyalis/";
    QTest::newRow("barres inverses") << "\\home\\u\\Foyalis\\" << un << "/home/u/Foyalis/";
    QTest::newRow("racine de A:") << "A:\\" << un << "/media/u/CLE/";
    QTest::newRow("dossier de A:") << "A:\\SAUVE\\" << un << "/media/u/CLE/SAUVE/";
    QTest::newRow("a: minuscule") << "a:\\x" << un << "/media/u/CLE/x/";
    QTest::newRow("B: sans second support") << "B:\\" << un << QString();
    QTest::newRow("B: second support") << "B:\\" << deux << "/media/u/DISQUE/";
    QTest::newRow("A: sans support") << "A:\\" << QStringList() << QString();
    QTest::newRow("autre lecteur") << "C:\\Users\\u\\" << un << QString();
  }
  void dossierNatif() {
    QFETCH(QString, texte);
    QFETCH(QStringList, supports);
    QFETCH(QString, natif);
    fixerRacinesAmovibles(supports);
    QCOMPARE(::dossierNatif(texte), natif);
    QCOMPARE(::dossierNatif(texte.toLatin1()), natif);
    fixerRacinesAmovibles({}, false);
  }

  void amovible() {
    QVERIFY(estAmovible("A:\\"));
    QVERIFY(estAmovible("b:"));
    QVERIFY(!estAmovible("C:\\"));
    QVERIFY(!estAmovible("/media/A:"));
  }

  void supportsMontes() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("media/CLE")));
    QVERIFY(QDir().mkpath(d.chemin("media/DOSSIER")));
    QVERIFY(racinesAmoviblesSous({d.chemin("media")}).isEmpty());  // plain folders are no media
    const QByteArray point = QFile::encodeName(d.chemin("media/CLE"));
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=16k") != 0) QSKIP("no tmpfs can be mounted here");
    auto démonter = qScopeGuard([&] { ::umount(point.constData()); });
    QCOMPARE(racinesAmoviblesSous({d.chemin("absent"), d.chemin("media")}), QStringList{d.chemin("media/CLE")});
  }

  void nomDeBase_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<bool>("sûr");
    QTest::newRow("simple") << QByteArray("Famille") << true;
    QTest::newRow("accents") << QByteArray("Dupr\xe9 \x80uro") << true;
    QTest::newRow("points dedans") << QByteArray("a..b") << true;
    QTest::newRow("caché") << QByteArray(".foy") << true;
    QTest::newRow("vide") << QByteArray() << false;
    QTest::newRow("point") << QByteArray(".") << false;
    QTest::newRow("point point") << QByteArray("..") << false;
    QTest::newRow("barre") << QByteArray("../etc/passwd") << false;
    QTest::newRow("barre inverse") << QByteArray("a\\b") << false;
    QTest::newRow("tabulation") << QByteArray("a\tb") << false;
    QTest::newRow("retour") << QByteArray("a\rb") << false;
    QTest::newRow("suppression") << QByteArray("a\x7f") << false;
    QTest::newRow("octet indéfini") << QByteArray("a\x81") << false;
  }
  void nomDeBase() {
    QFETCH(QByteArray, nom);
    QFETCH(bool, sûr);
    QCOMPARE(nomDeBaseSûr(nom), sûr);
  }

  // A link where a file is replaced: written through only to a file of its
  // own folder, and never on a backup medium or a disc; else the link itself
  // is replaced, and what it points to stays as it was. The same for a copy.
  void remplacementParUnLien_data() {
    QTest::addColumn<QString>("vers");  // the link's target, from the folder "ici/"
    QTest::addColumn<bool>("support");
    QTest::addColumn<bool>("àTravers");
    QTest::newRow("un fichier du dossier") << "vrai" << false << true;
    QTest::newRow("un fichier du dossier, sur un support") << "vrai" << true << false;
    QTest::newRow("hors du dossier") << "../dehors/vrai" << false << false;
    QTest::newRow("hors du dossier, sur un support") << "../dehors/vrai" << true << false;
    QTest::newRow("un lien du dossier qui sort") << "relais" << false << false;
    QTest::newRow("vers rien") << "absent" << false << false;
  }
  void remplacementParUnLien() {
    QFETCH(QString, vers);
    QFETCH(bool, support);
    QFETCH(bool, àTravers);
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("ici")) && QDir().mkpath(d.chemin("dehors")));
    QVERIFY(d.écrire("ici/vrai", "ancien") && d.écrire("dehors/vrai", "ancien") && d.écrire("source", "copie"));
    QVERIFY(QFile::setPermissions(d.chemin("dehors/vrai"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner | QFileDevice::ExeOther));
    QVERIFY(QFile::link("../dehors/vrai", d.chemin("ici/relais")));
    const Liens liens = support ? Liens::Aucun : Liens::DuDossier;
    const QString lien = d.chemin("ici/lien");
    for (const bool copie : {false, true}) {
      QFile::remove(lien);
      QVERIFY(QFile::link(vers, lien));
      FaçonCopie façon;
      façon.cible = liens;
      QVERIFY(copie ? remplacerParCopie(d.chemin("source"), lien, façon)
                    : remplacerFichier(lien, QByteArray("copie"), Droits::Hérités, liens));
      QCOMPARE(QFileInfo(lien).isSymLink(), àTravers);
      QCOMPARE(d.lire("ici/lien"), QByteArray("copie"));
      QCOMPARE(d.lire("ici/vrai"), àTravers ? QByteArray("copie") : QByteArray("ancien"));
      QCOMPARE(d.lire("dehors/vrai"), QByteArray("ancien"));
      // The file in the link's place is new: the permissions of what the link pointed to stay there.
      if (!àTravers) QVERIFY(!(QFile::permissions(lien) & QFileDevice::ExeOther));
      QVERIFY(d.écrire("ici/vrai", "ancien"));
    }
    QCOMPARE(QDir(d.chemin("ici")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"lien", "relais", "vrai"}));
    QVERIFY(!remplacerFichier(d.chemin("absent/x"), QByteArray("y")));
  }

  // A copy from a backup medium reads a regular file only, never through a
  // link nor from a fifo; it may keep its source's time.
  void copieDUnSupport() {
    DossierTest d;
    QVERIFY(d.écrire("dehors", "secret") && d.écrire("vrai", "sauvé") && d.écrire("cible", "avant"));
    QVERIFY(QFile::link(d.chemin("dehors"), d.chemin("lien")));
    QVERIFY(::mkfifo(QFile::encodeName(d.chemin("tube")).constData(), 0600) == 0);
    FaçonCopie façon;
    façon.sourceOrdinaire = true;
    façon.dateDeLaSource = true;
    errno = 0;
    QVERIFY(!remplacerParCopie(d.chemin("lien"), d.chemin("cible"), façon));
    QCOMPARE(errno, ELOOP);
    QVERIFY(!remplacerParCopie(d.chemin("tube"), d.chemin("cible"), façon));
    QCOMPARE(errno, EINVAL);
    QCOMPARE(d.lire("cible"), QByteArray("avant"));
    const QDateTime ancienne = QDateTime::currentDateTime().addDays(-40);
    {
      QFile f(d.chemin("vrai"));
      QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(ancienne, QFileDevice::FileModificationTime));
    }
    QVERIFY(remplacerParCopie(d.chemin("vrai"), d.chemin("cible"), façon));
    QCOMPARE(d.lire("cible"), QByteArray("sauvé"));
    QCOMPARE(QFileInfo(d.chemin("cible")).lastModified().toSecsSinceEpoch(), ancienne.toSecsSinceEpoch());
    QVERIFY(fichierOrdinaire(d.chemin("vrai")) && !fichierOrdinaire(d.chemin("lien")));
    QVERIFY(!fichierOrdinaire(d.chemin("tube")) && !fichierOrdinaire(d.chemin()));
    QVERIFY(QFile::link(d.chemin(), d.chemin("ailleurs")));
    QVERIFY(dossierOrdinaire(d.chemin() + "/") && !dossierOrdinaire(d.chemin("ailleurs/")));
    // An empty file is written too: a write fault holds for it.
    QVERIFY(d.écrire("vide", ""));
    chemins_essai::poserPanne("cible", chemins_essai::Étape::Écriture, ENOSPC, 1);
    QVERIFY(!remplacerParCopie(d.chemin("vide"), d.chemin("cible")));
    QCOMPARE(d.lire("cible"), QByteArray("sauvé"));
  }

  // Under DossiersSynchronisésEnFin each file is replaced whole at once, and
  // its folder is flushed once, when the outermost one ends.
  void dossierSynchroniseUneFoisEnFin() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin("b")));
    QVERIFY(d.écrire("x", "ancien"));
    QVERIFY(remplacerFichier(d.chemin("x"), QByteArray("1")));
    QCOMPARE(chemins_essai::synchronisationsDeDossier, 1);
    chemins_essai::synchronisationsDeDossier = 0;
    {
      const DossiersSynchronisésEnFin groupe;
      QVERIFY(remplacerFichier(d.chemin("x"), QByteArray("2")));
      QVERIFY(remplacerFichier(d.chemin("y"), QByteArray("3")));
      {
        const DossiersSynchronisésEnFin dedans;
        QVERIFY(remplacerFichier(d.chemin("b/z"), QByteArray("4")));
        QVERIFY(!remplacerFichier(d.chemin("absent/w"), QByteArray("5")));
      }
      QCOMPARE(chemins_essai::synchronisationsDeDossier, 0);
      QCOMPARE(d.lire("x"), QByteArray("2"));
      QCOMPARE(d.lire("b/z"), QByteArray("4"));
    }
    QCOMPARE(chemins_essai::synchronisationsDeDossier, 2);
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"x", "y"}));
    QVERIFY(remplacerFichier(d.chemin("y"), QByteArray("6")));
    QCOMPARE(chemins_essai::synchronisationsDeDossier, 3);
  }

  // Temporary files that killed saves of earlier runs left: the next
  // successful save in the folder removes them, and only them.
  void temporairesAbandonnesRetires() {
    DossierTest d;
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-3600);
    auto vieux = [&](const QString &nom) {
      QVERIFY(d.écrire(nom, "x"));
      QFile f(d.chemin(nom));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(avant, QFileDevice::FileModificationTime));
    };
    QVERIFY(d.écrire("Bottin.foy", "ancien"));
    vieux(".Bottin.foy.a1B2c3");
    vieux(".Bottin.foy.Zz9Yy8");
    vieux(".Symboles.foy.q7W8e9");  // its file is not (yet) there: kept
    vieux(".Bottin.foy.abc");       // not the pattern
    vieux("Bottin.foy.x1y2z3");
    QVERIFY(d.écrire(".Bottin.foy.k4L5m6", "de cette séance"));
    QVERIFY(remplacerFichier(d.chemin("Bottin.foy"), QByteArray("nouveau")));
    QStringList restants = QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden);
    restants.sort();
    QCOMPARE(restants, (QStringList{".Bottin.foy.abc", ".Bottin.foy.k4L5m6", ".Symboles.foy.q7W8e9", "Bottin.foy",
                                    "Bottin.foy.x1y2z3"}));
  }

  // Each step of a replace fails through the seam: the old file stays whole,
  // no temporary file is left, and the error is the one chosen.
  void remplacementEnPanne_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<int>("erreur");
    QTest::newRow("ouverture") << int(chemins_essai::Étape::Ouverture) << EACCES;
    QTest::newRow("écriture") << int(chemins_essai::Étape::Écriture) << ENOSPC;
    QTest::newRow("vidage") << int(chemins_essai::Étape::Vidage) << EIO;
    QTest::newRow("renommage") << int(chemins_essai::Étape::Renommage) << EXDEV;
  }
  void remplacementEnPanne() {
    QFETCH(int, étape);
    QFETCH(int, erreur);
    DossierTest d;
    QVERIFY(d.écrire("Bottin.foy", "ancien"));
    QVERIFY(d.écrire("Autre.foy", "autre"));
    // By name, regardless of case; another file is not touched by it.
    chemins_essai::poserPanne("BOTTIN.FOY", chemins_essai::Étape(étape), erreur, 1);
    QVERIFY(remplacerFichier(d.chemin("Autre.foy"), QByteArray("autre 2")));
    errno = 0;
    QVERIFY(!remplacerFichier(d.chemin("Bottin.foy"), QByteArray("nouveau")));
    QCOMPARE(errno, erreur);
    QCOMPARE(d.lire("Bottin.foy"), QByteArray("ancien"));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Autre.foy", "Bottin.foy"}));
    // Once only: the next save goes through.
    QVERIFY(remplacerFichier(d.chemin("Bottin.foy"), QByteArray("nouveau")));
    QCOMPARE(d.lire("Bottin.foy"), QByteArray("nouveau"));
  }

  // A group of files is one save: a failure at any file leaves every file as
  // it was, the ones already renamed put back (or removed when they were new).
  void groupeDeFichiers_data() {
    QTest::addColumn<QString>("enPanne");
    QTest::addColumn<int>("étape");
    QTest::newRow("premier écrit") << "a" << int(chemins_essai::Étape::Écriture);
    QTest::newRow("second vidé") << "b" << int(chemins_essai::Étape::Vidage);
    QTest::newRow("second renommé") << "b" << int(chemins_essai::Étape::Renommage);
    QTest::newRow("troisième renommé") << "c" << int(chemins_essai::Étape::Renommage);
  }
  void groupeDeFichiers() {
    QFETCH(QString, enPanne);
    QFETCH(int, étape);
    DossierTest d;
    QVERIFY(d.écrire("a", "ancien a"));
    QVERIFY(d.écrire("b", "ancien b"));
    chemins_essai::poserPanne(enPanne, chemins_essai::Étape(étape), ENOSPC);
    QVERIFY(!remplacerFichiers({{d.chemin("a"), "nouveau a"}, {d.chemin("b"), "nouveau b"}, {d.chemin("c"), "c"}}));
    QCOMPARE(d.lire("a"), QByteArray("ancien a"));
    QCOMPARE(d.lire("b"), QByteArray("ancien b"));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "b"}));
    chemins_essai::retirerPannes();
    QVERIFY(remplacerFichiers({{d.chemin("a"), "nouveau a"}, {d.chemin("b"), "nouveau b"}, {d.chemin("c"), "c"}}));
    QCOMPARE(d.lire("a") + d.lire("b") + d.lire("c"), QByteArray("nouveau anouveau bc"));
  }

  // A save stopped between two files (the program killed): the files before
  // the stop are new, the later ones as they were; nothing else changes.
  void sauvegardeArretee() {
    DossierTest d;
    QVERIFY(d.écrire("a", "ancien a"));
    QVERIFY(d.écrire("b", "ancien b"));
    chemins_essai::arrêtAprèsRemplacements = 1;
    QVERIFY(!remplacerFichiers({{d.chemin("a"), "nouveau a"}, {d.chemin("b"), "nouveau b"}}));
    QCOMPARE(d.lire("a"), QByteArray("nouveau a"));
    QCOMPARE(d.lire("b"), QByteArray("ancien b"));
    QVERIFY(!remplacerFichier(d.chemin("b"), QByteArray("plus tard")));
    QCOMPARE(d.lire("b"), QByteArray("ancien b"));
    // The stop is a kill: the next reading of the folder finishes the commit.
    chemins_essai::retirerPannes();
    QByteArray lu;
    QCOMPARE(lireOctetsFichier(d.chemin("a"), lu), 0);
    QCOMPARE(d.lire("b"), QByteArray("nouveau b"));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "b"}));
  }

  // Files saved together, killed at any step of their commit: the next
  // reading of a file of the folder finds them all old or all new, and
  // nothing of the commit is left but, before its record, its new files
  // (taken away by the next run's first save there).
  void engagementTue_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<bool>("nouveaux");
    QTest::newRow("nouveaux fichiers écrits, pas d'inscription") << 0 << false;
    QTest::newRow("inscription faite, rien renommé") << 1 << true;
    QTest::newRow("après le premier renommage") << 2 << true;
    QTest::newRow("après la suppression") << 3 << true;
    QTest::newRow("après le troisième") << 4 << true;
    QTest::newRow("tout fait, inscription restée") << 5 << true;
  }
  void engagementTue() {
    QFETCH(int, étape);
    QFETCH(bool, nouveaux);
    DossierTest d;
    for (const char *n : {"a", "b", "c"}) QVERIFY(d.écrire(n, QByteArray("ancien ") + n));
    // a and c replaced, b removed, n new.
    const QList<FichierEnsemble> ensemble{{d.chemin("a"), QByteArray("nouveau a")},
                                          {d.chemin("b"), std::nullopt},
                                          {d.chemin("n"), QByteArray("nouveau n")},
                                          {d.chemin("c"), QByteArray("nouveau c")}};
    chemins_essai::arrêtEngagementÀÉtape = étape;
    QVERIFY(!engagerFichiers(ensemble));
    QCOMPARE(chemins_essai::arrêtEngagementÀÉtape, -1);
    // The next run reads one of them.
    QByteArray lu;
    QCOMPARE(lireOctetsFichier(d.chemin("c"), lu), 0);
    QCOMPARE(lu, nouveaux ? QByteArray("nouveau c") : QByteArray("ancien c"));
    QCOMPARE(d.lire("a"), nouveaux ? QByteArray("nouveau a") : QByteArray("ancien a"));
    QCOMPARE(QFile::exists(d.chemin("b")), !nouveaux);
    QCOMPARE(QFile::exists(d.chemin("n")), nouveaux);
    if (nouveaux) QCOMPARE(d.lire("n"), QByteArray("nouveau n"));
    QStringList restes = QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(restes.filter(".~engagement"), QStringList());
    if (nouveaux) QCOMPARE(restes, (QStringList{"a", "c", "n"}));
    // A save afterwards goes through, whole.
    QVERIFY(engagerFichiers(ensemble));
    QCOMPARE(d.lire("a") + d.lire("c") + d.lire("n"), QByteArray("nouveau anouveau cnouveau n"));
  }

  // A record left by a killed commit, laid out by hand: its first line, one
  // line a file with the base names in hexadecimal ("R <temporary> <target>"
  // replaces, "S <target>" removes), "FIN <count>", each line ending in LF.
  // A record not in that form is left with its files untouched.
  void engagementFaitALaMain_data() {
    QTest::addColumn<QByteArray>("inscription");
    QTest::addColumn<bool>("fini");
    // ".a.neuf" is 2e612e6e657566, "a" 61, "b" 62.
    QTest::newRow("remplacer et supprimer") << QByteArray("FOYALIS ENGAGEMENT 1\nR 2e612e6e657566 61\nS 62\nFIN 2\n") << true;
    QTest::newRow("compte faux") << QByteArray("FOYALIS ENGAGEMENT 1\nR 2e612e6e657566 61\nS 62\nFIN 3\n") << false;
    QTest::newRow("sans fin de ligne") << QByteArray("FOYALIS ENGAGEMENT 1\nR 2e612e6e657566 61\nS 62\nFIN 2") << false;
    QTest::newRow("autre version") << QByteArray("FOYALIS ENGAGEMENT 2\nR 2e612e6e657566 61\nS 62\nFIN 2\n") << false;
    // "../b": a name out of the folder.
    QTest::newRow("hors du dossier") << QByteArray("FOYALIS ENGAGEMENT 1\nR 2e612e6e657566 61\nS 2e2e2f62\nFIN 2\n") << false;
  }
  void engagementFaitALaMain() {
    QFETCH(QByteArray, inscription);
    QFETCH(bool, fini);
    DossierTest d;
    QVERIFY(d.écrire("a", "ancien a"));
    QVERIFY(d.écrire("b", "ancien b"));
    QVERIFY(d.écrire(".a.neuf", "nouveau a"));
    QVERIFY(d.écrire(".~engagement.Ab12Cd.pret", inscription));
    QByteArray lu;
    QCOMPARE(lireOctetsFichier(d.chemin("a"), lu), 0);
    QCOMPARE(lu, fini ? QByteArray("nouveau a") : QByteArray("ancien a"));
    QCOMPARE(QFile::exists(d.chemin("b")), !fini);
    QCOMPARE(QFile::exists(d.chemin(".a.neuf")), !fini);
    QCOMPARE(QFile::exists(d.chemin(".~engagement.Ab12Cd.pret")), !fini);
  }

  // A commit whose writer still holds its record is left to it; once it is
  // let go, the next reading finishes it.
  void engagementDUnAutreProgramme() {
    DossierTest d;
    QVERIFY(d.écrire("a", "ancien a"));
    QVERIFY(d.écrire("b", "ancien b"));
    chemins_essai::arrêtEngagementÀÉtape = 2;
    QVERIFY(!remplacerFichiers({{d.chemin("a"), "nouveau a"}, {d.chemin("b"), "nouveau b"}}));
    const QStringList inscriptions = QDir(d.chemin()).entryList({".~engagement.*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(inscriptions.size(), 1);
    const QByteArray inscription = QFile::encodeName(d.chemin(inscriptions[0]));
    const int fd = ::open(inscription.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    QByteArray lu;
    QCOMPARE(lireOctetsFichier(d.chemin("b"), lu), 0);
    QCOMPARE(lu, QByteArray("ancien b"));
    QVERIFY(QFile::exists(QFile::decodeName(inscription)));
    ::close(fd);
    QCOMPARE(lireOctetsFichier(d.chemin("b"), lu), 0);
    QCOMPARE(lu, QByteArray("nouveau b"));
    QVERIFY(!QFile::exists(QFile::decodeName(inscription)));
  }

  // Files moved together (a renamed data file), killed at any step: after
  // the next reading they all have the old names or all the new; a stop
  // between a move's link and its unlink leaves one name.
  void deplacementTue_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<bool>("lié");
    QTest::addColumn<bool>("déplacés");
    QTest::newRow("rien inscrit") << 0 << false << false;
    QTest::newRow("inscription faite") << 1 << false << true;
    QTest::newRow("premier lié, pas délié") << 1 << true << true;
    QTest::newRow("après le premier") << 2 << false << true;
    QTest::newRow("tout fait, inscription restée") << 4 << false << true;
  }
  void deplacementTue() {
    QFETCH(int, étape);
    QFETCH(bool, lié);
    QFETCH(bool, déplacés);
    DossierTest d;
    for (const char *n : {"m.a", "m.b", "m.c"}) QVERIFY(d.écrire(n, n));
    const QList<QPair<QString, QString>> moves{
        {d.chemin("m.a"), d.chemin("n.a")}, {d.chemin("m.b"), d.chemin("n.b")}, {d.chemin("m.c"), d.chemin("n.c")}};
    chemins_essai::arrêtEngagementÀÉtape = étape;
    QVERIFY(!déplacerFichiers(moves));
    if (lié) QCOMPARE(::link(QFile::encodeName(d.chemin("m.a")).constData(), QFile::encodeName(d.chemin("n.a")).constData()), 0);
    QByteArray lu;
    QVERIFY(lireOctetsFichier(d.chemin("autre"), lu) != 0);
    const QStringList attendu = déplacés ? QStringList{"n.a", "n.b", "n.c"} : QStringList{"m.a", "m.b", "m.c"};
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attendu);
    QCOMPARE(d.lire(attendu[1]), QByteArray("m.b"));
  }

  // A move never replaces a file, and one that fails puts back the others.
  void deplacementRefuse() {
    DossierTest d;
    for (const char *n : {"m.a", "m.b", "m.c"}) QVERIFY(d.écrire(n, n));
    QVERIFY(d.écrire("n.c", "à moi"));
    const QList<QPair<QString, QString>> moves{
        {d.chemin("m.a"), d.chemin("n.a")}, {d.chemin("m.b"), d.chemin("n.b")}, {d.chemin("m.c"), d.chemin("n.c")}};
    int enÉchec = -1;
    QVERIFY(!déplacerFichiers(moves, &enÉchec));
    QCOMPARE(errno, EEXIST);
    QCOMPARE(enÉchec, 2);
    QCOMPARE(d.lire("n.c"), QByteArray("à moi"));
    QVERIFY(QFile::remove(d.chemin("n.c")));
    chemins_essai::poserPanne("m.b", chemins_essai::Étape::Renommage, EIO);
    QVERIFY(!déplacerFichiers(moves, &enÉchec));
    QCOMPARE(enÉchec, 1);
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"m.a", "m.b", "m.c"}));
    chemins_essai::retirerPannes();
    QVERIFY(déplacerFichiers(moves));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"n.a", "n.b", "n.c"}));
  }

  // A file made read-only is not replaced, by any writer, and keeps its mode.
  void fichierEnLectureSeule() {
    DossierTest d;
    QVERIFY(d.écrire("a", "ancien a"));
    QVERIFY(d.écrire("b", "ancien b"));
    QVERIFY(d.écrire("source", "copie"));
    const QByteArray a = QFile::encodeName(d.chemin("a"));
    QCOMPARE(::chmod(a.constData(), 0444), 0);
    QVERIFY(::fichierEnLectureSeule(d.chemin("a")));
    QVERIFY(!::fichierEnLectureSeule(d.chemin("b")));
    errno = 0;
    QVERIFY(!remplacerFichier(d.chemin("a"), QByteArray("nouveau a"), Droits::Personnels));
    QCOMPARE(errno, EACCES);
    QVERIFY(!remplacerParCopie(d.chemin("source"), d.chemin("a")));
    int échec = -1;
    QVERIFY(!remplacerFichiers({{d.chemin("b"), "nouveau b"}, {d.chemin("a"), "nouveau a"}}, Droits::Personnels, &échec));
    QCOMPARE(échec, 1);
    QVERIFY(!engagerFichiers({{d.chemin("a"), std::nullopt}}));
    QCOMPARE(d.lire("a"), QByteArray("ancien a"));
    QCOMPARE(d.lire("b"), QByteArray("ancien b"));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "b", "source"}));
    struct stat s {};
    QCOMPARE(::stat(a.constData(), &s), 0);
    QCOMPARE(s.st_mode & 07777, 0444u);
    // Writable again: the next save goes through.
    QCOMPARE(::chmod(a.constData(), 0644), 0);
    QVERIFY(remplacerFichiers({{d.chemin("b"), "nouveau b"}, {d.chemin("a"), "nouveau a"}}, Droits::Personnels));
    QCOMPARE(d.lire("a") + d.lire("b"), QByteArray("nouveau anouveau b"));
  }

  // A streamed copy over a photo: whole or not at all.
  void copieEnRemplacant() {
    DossierTest d;
    QByteArray gros(300000, 'p');
    for (int i = 0; i < gros.size(); i += 7) gros[i] = char(i);
    QVERIFY(d.écrire("source.jpg", gros));
    QVERIFY(d.écrire("cible.jpg", "ancienne photo"));
    chemins_essai::poserPanne("cible.jpg", chemins_essai::Étape::Vidage, EIO, 1);
    QVERIFY(!remplacerParCopie(d.chemin("source.jpg"), d.chemin("cible.jpg")));
    QCOMPARE(d.lire("cible.jpg"), QByteArray("ancienne photo"));
    chemins_essai::poserPanne("source.jpg", chemins_essai::Étape::Lecture, EIO, 1);
    QVERIFY(!remplacerParCopie(d.chemin("source.jpg"), d.chemin("cible.jpg")));
    QCOMPARE(d.lire("cible.jpg"), QByteArray("ancienne photo"));
    chemins_essai::échecAprèsOctets = 70000;
    QVERIFY(!remplacerParCopie(d.chemin("source.jpg"), d.chemin("cible.jpg")));
    QCOMPARE(d.lire("cible.jpg"), QByteArray("ancienne photo"));
    chemins_essai::échecAprèsOctets = -1;
    QVERIFY(!remplacerParCopie(d.chemin("absente.jpg"), d.chemin("cible.jpg")));
    QCOMPARE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), (QStringList{"cible.jpg", "source.jpg"}));
    QVERIFY(remplacerParCopie(d.chemin("source.jpg"), d.chemin("cible.jpg")));
    QCOMPARE(d.lire("cible.jpg"), gros);
  }

  // Reading tells an absent file from one that is there but does not read.
  void lecture() {
    DossierTest d;
    QVERIFY(d.écrire("x", "0123456789"));
    QVERIFY(QDir().mkpath(d.chemin("dossier")));
    QByteArray c = "avant";
    qint64 taille = -1;
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c, -1, &taille), 0);
    QCOMPARE(c, QByteArray("0123456789"));
    QCOMPARE(taille, 10);
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c, 4), 0);
    QCOMPARE(c, QByteArray("0123"));
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c, 0, &taille), 0);
    QCOMPARE(c, QByteArray());
    QCOMPARE(taille, 10);
    QCOMPARE(lireOctetsFichier(d.chemin("absent"), c), ENOENT);
    QVERIFY(erreurAbsence(lireOctetsFichier(d.chemin("x/y"), c)));
    QCOMPARE(lireOctetsFichier(d.chemin("dossier"), c), EISDIR);
    QVERIFY(!erreurAbsence(EISDIR));
    chemins_essai::poserPanne("x", chemins_essai::Étape::Ouverture, EACCES, 1);
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c), EACCES);
    chemins_essai::poserPanne("x", chemins_essai::Étape::Lecture, EIO, 1);
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c), EIO);
    QVERIFY(c.isEmpty());
    QCOMPARE(lireOctetsFichier(d.chemin("x"), c), 0);
    QCOMPARE(raisonErreur(EACCES), QStringLiteral("l'accès en est refusé"));
    QCOMPARE(raisonErreur(ENOSPC), QStringLiteral("le disque est plein"));
    QCOMPARE(raisonErreur(EISDIR), QStringLiteral("c'est un dossier"));
  }
};

QTEST_GUILESS_MAIN(TestChemins)
#include "tst_chemins.moc"

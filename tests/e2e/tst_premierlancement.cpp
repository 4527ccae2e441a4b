// The installed foyalis on a virtual X display with a window manager, driven
// by key presses as a new user would: first run, the options with a data
// folder typed, a new data file, the symbol list, quit; then the files
// written are read back. It is started from another, shared folder, which
// it must leave alone: its folder is the one it is installed in. A second
// start while it runs hands over to it. Last, the reminder is started as at
// logon. Keys go to a window once it is the active one, and a menu's item
// once its menu is on show: every step waits for what the display or the
// disk shows, never for a fixed time.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <optional>

#include <sys/stat.h>

#include "core/conteneur.h"
#include "core/etat.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "reminder/rappel.h"
#include "support/support.h"

namespace {

QByteArray fiche(const QByteArray &titre, const QByteArray &symbole) {
  return QByteArray(1, '\x1f') + LSet(titre, 30) + LSet(symbole, 11);
}

// An XWD dump of the root window (ZPixmap, 32 bits per pixel) as an image.
QImage depuisXwd(const QByteArray &d) {
  if (d.size() < 100) return {};
  const auto champ = [&d](int i) { return qFromBigEndian<quint32>(d.constData() + 4 * i); };
  const quint32 entête = champ(0), largeur = champ(4), hauteur = champ(5), ordre = champ(7), bpp = champ(11),
                parLigne = champ(12), couleurs = champ(19);
  const qint64 début = entête + 12LL * couleurs;
  // Some servers say 24 bits per pixel for lines of 4 bytes a pixel.
  const quint32 octets = largeur ? parLigne / largeur : 0;
  if ((bpp != 24 && bpp != 32) || (octets != 3 && octets != 4) || début + qint64(parLigne) * hauteur > d.size())
    return {};
  QImage image(int(largeur), int(hauteur), QImage::Format_RGB32);
  for (quint32 y = 0; y < hauteur; ++y) {
    const uchar *ligne = reinterpret_cast<const uchar *>(d.constData() + début + qint64(y) * parLigne);
    auto *sortie = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
    for (quint32 x = 0; x < largeur; ++x) {
      const uchar *p = ligne + octets * x;
      const quint32 v = ordre == 0 ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                                   : quint32(p[octets - 1]) | quint32(p[octets - 2]) << 8 | quint32(p[octets - 3]) << 16;
      sortie[x] = 0xFF000000u | (v & 0xFFFFFFu);
    }
  }
  return image;
}

// Every entry under the folders, the folders included, with its size and
// modification time to the nanosecond.
QStringList étatDossiers(const QStringList &dossiers) {
  QStringList r;
  for (const QString &d : dossiers) {
    QStringList chemins{d};
    QDirIterator i(d, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDirIterator::Subdirectories);
    while (i.hasNext()) chemins << i.next();
    for (const QString &c : chemins) {
      struct stat s {};
      if (::lstat(QFile::encodeName(c).constData(), &s) != 0) continue;
      r << QStringLiteral("%1 %2 %3.%4").arg(c).arg(s.st_size).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec);
    }
  }
  r.sort();
  return r;
}

}  // namespace

class TestPremierLancement : public QObject {
  Q_OBJECT
  QTemporaryDir racine;
  QString affichage;
  QProcess xvfb, wm, foyalis;

  QString chemin(const QString &n) const { return racine.path() + QLatin1Char('/') + n; }

  QProcessEnvironment environnement() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), affichage);
    env.insert(QStringLiteral("HOME"), chemin(QStringLiteral("maison")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), chemin(QStringLiteral("maison/.config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), chemin(QStringLiteral("exec")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("FOYALIS_CAPTURES"));
    // The cache of its home, as a new user has.
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    return env;
  }

  // What an X tool printed, or nothing when it failed.
  std::optional<QString> outil(const QString &programme, const QStringList &arguments) {
    QProcess p;
    p.setProcessEnvironment(environnement());
    p.start(programme, arguments);
    if (!p.waitForFinished(attente::Borne) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  bool xdotool(const QStringList &arguments) { return outil(QStringLiteral("xdotool"), arguments).has_value(); }
  // Keys, then the wait until foyalis took them all.
  bool touches(const QStringList &t) {
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + t) && posé();
  }
  bool taper(const QString &t) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), t}) && posé();
  }
  // The states and run times of foyalis's threads ("" once it ended).
  QByteArray fils() const {
    QByteArray r;
    const QString tâches = QStringLiteral("/proc/%1/task").arg(foyalis.processId());
    for (const QString &t : QDir(tâches).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      QFile f(tâches + QLatin1Char('/') + t + QStringLiteral("/stat"));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QByteArray l = f.readAll();
      // After the name: the state first, the user and system times 11 and 12 fields on.
      const QList<QByteArray> champs = l.mid(l.lastIndexOf(')') + 2).split(' ');
      r += t.toLatin1() + ':' + champs.value(0) + ':' + champs.value(11) + ':' + champs.value(12) + ' ';
    }
    return r;
  }
  // foyalis has taken what it was sent: every thread of it asleep, none of
  // them run for a while (a woken thread runs, or waits to run, first).
  bool posé() {
    if (foyalis.state() != QProcess::Running) return true;
    QByteArray avant;
    int calmes = 0;
    return attendre([&] {
      const QByteArray maintenant = fils();
      const bool endormis = !maintenant.contains(":R:") && !maintenant.contains(":D:");
      calmes = endormis && maintenant == avant ? calmes + 1 : 0;
      avant = maintenant;
      return maintenant.isEmpty() || calmes >= 20;
    }, QStringLiteral("foyalis to take the keys"));
  }
  // The active window: its id and title (both empty when none).
  QPair<QString, QString> active() {
    const std::optional<QString> id = outil(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!id || id->trimmed().isEmpty()) return {};
    const std::optional<QString> nom =
        outil(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id->trimmed()});
    return {id->trimmed(), nom ? nom->trimmed() : QString()};
  }
  QString fenêtreActive() { return active().second; }
  // The visible windows whose title (or, with "--class", whose program's
  // class: its popups too) matches, ids in the order X lists them.
  QStringList visibles(const QString &motif, const QString &critère = QStringLiteral("--name")) {
    const std::optional<QString> r =
        outil(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), critère, motif});
    return r ? r->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
  }
  // Polls until c holds, within the bound; says what it waited for when it gives up.
  bool attendre(const std::function<bool()> &c, const QString &quoi) {
    if (QTest::qWaitFor(c, attente::Borne)) return true;
    qWarning("%s (active window: «%s»)", attente::abandon(qPrintable(quoi)).constData(), qPrintable(fenêtreActive()));
    return false;
  }
  // Waits until the active window's title matches.
  bool attendreActive(const QString &titre) {
    const QRegularExpression motif(titre);
    return attendre([&] { return motif.match(fenêtreActive()).hasMatch(); },
                    QStringLiteral("the window «%1» to be the active one").arg(titre));
  }
  // Waits until another window than this one is the active one (a box shown over it).
  bool attendreAutreQue(const QString &id) {
    return attendre([&] {
      const QString a = active().first;
      return !a.isEmpty() && a != id;
    }, QStringLiteral("a window over %1 to be the active one").arg(id));
  }
  // Waits for a visible window of that title, then makes it the active one.
  bool fenêtre(const QString &titre) {
    QString id;
    if (!attendre([&] {
          id = visibles(titre).value(0);
          return !id.isEmpty();
        }, QStringLiteral("a visible window «%1»").arg(titre)))
      return false;
    const QRegularExpression motif(titre);
    // Asked again while it is not: a window manager may refuse a window that maps.
    return attendre([&] {
      if (motif.match(fenêtreActive()).hasMatch()) return true;
      xdotool({QStringLiteral("windowactivate"), id});
      return false;
    }, QStringLiteral("the window «%1» to be the active one").arg(titre));
  }
  // Opens a menu of the main window by its key and waits for it to show. A key
  // taken while the menus are still off (the start screen) is lost: asked
  // again, once the one before it had all the time a loaded machine needs.
  bool ouvrirMenu(const QString &touche) {
    const int avant = int(visibles(QStringLiteral("foyalis"), QStringLiteral("--class")).size());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < attente::Borne) {
      if (!touches({touche})) return false;
      if (QTest::qWaitFor([&] { return visibles(QStringLiteral("foyalis"), QStringLiteral("--class")).size() > avant; }, 20000)) return true;
    }
    qWarning("%s", attente::abandon(qPrintable(QStringLiteral("the menu of %1 to show").arg(touche))).constData());
    return false;
  }
  // Chooses an item of a menu by the menu's key and the item's.
  bool menu(const QString &touche, const QString &item) { return ouvrirMenu(touche) && touches({item}); }
  // A grab of the whole display when FOYALIS_CAPTURES names a folder.
  void capture(const QString &nom) {
    const QString dossier = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossier.isEmpty()) return;
    QTest::qWait(1000);  // what is drawn after the last key, for the eye only
    QProcess p;
    p.setProcessEnvironment(environnement());
    p.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    if (!p.waitForFinished(attente::Borne)) return;
    const QByteArray xwd = p.readAllStandardOutput();
    const QImage image = depuisXwd(xwd);
    if (!image.save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")))
      qWarning("capture %s: %dx%d not written", qPrintable(nom), image.width(), image.height());
  }

 private slots:
  void initTestCase() {
    for (const char *outil : {"Xvfb", "openbox", "xdotool", "xwd", "xprop"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 manque : scripts/deps.sh l'installe").arg(QLatin1String(outil))));
    QVERIFY(racine.isValid());
    for (const char *d : {"maison/.config", "exec", "programme", "partage"})
      QVERIFY(QDir().mkpath(chemin(QString::fromLatin1(d))));
    // The folder it is started from: shared and writable by all.
    QVERIFY(QFile::setPermissions(chemin(QStringLiteral("partage")), QFileDevice::Permissions(0x7777)));
    QFile::setPermissions(chemin(QStringLiteral("exec")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The installed program, as run.sh installs it.
    QProcess installation;
    QProcessEnvironment envInstallation = QProcessEnvironment::systemEnvironment();
    envInstallation.insert(QStringLiteral("XDG_DATA_HOME"), chemin(QStringLiteral("maison/.local/share")));
    installation.setProcessEnvironment(envInstallation);
    installation.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(FOYALIS_BUILD_DIR),
                                                 QStringLiteral("--prefix"), chemin(QStringLiteral("programme"))});
    QVERIFY(installation.waitForFinished(attente::Borne));
    QCOMPARE(installation.exitCode(), 0);
    QVERIFY(QFileInfo(chemin(QStringLiteral("programme/foyalis"))).isExecutable());
    // The application-menu entry runs the installed foyalis, with its icon.
    {
      QFile menu(chemin(QStringLiteral("maison/.local/share/applications/foyalis.desktop")));
      QVERIFY(menu.open(QIODevice::ReadOnly));
      const QStringList lignes = QString::fromUtf8(menu.readAll()).split(QLatin1Char('\n'));
      const QString prog = chemin(QStringLiteral("programme"));
      QVERIFY2(lignes.contains(QStringLiteral("Exec=\"%1/foyalis\"").arg(prog)), qPrintable(lignes.join('|')));
      QVERIFY(lignes.contains(QStringLiteral("Icon=%1/foyalis.png").arg(prog)));
      QVERIFY(lignes.contains(QStringLiteral("Type=Application")));
      const QImage icône(prog + QStringLiteral("/foyalis.png"));
      QCOMPARE(icône.size(), QSize(128, 128));
    }

    // A virtual display (it names its own free number), then the window manager.
    const QString taille = qEnvironmentVariable("FOYALIS_E2E_ECRAN", QStringLiteral("1280x1024"));
    xvfb.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                        QStringLiteral("exec Xvfb -displayfd 1 -nolisten tcp -screen 0 %1x24").arg(taille)});
    QVERIFY(xvfb.waitForStarted());
    QVERIFY(QTest::qWaitFor([this] { return xvfb.canReadLine() || xvfb.waitForReadyRead(200); }, attente::Borne));
    affichage = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
    QVERIFY(affichage.size() > 1);
    wm.setProcessEnvironment(environnement());
    wm.start(QStringLiteral("openbox"), {});
    QVERIFY(wm.waitForStarted());
    // Ready once it names itself on the root window.
    QVERIFY(attendre([this] {
      const std::optional<QString> r =
          outil(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      return r && r->contains(QStringLiteral("window id"));
    }, QStringLiteral("the window manager")));
  }

  void cleanupTestCase() {
    for (QProcess *p : {&foyalis, &wm, &xvfb})
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) p->kill();
        p->waitForFinished(2000);
      }
  }

  void premierLancementOptionsFichierSymboles() {
    const QString programme = chemin(QStringLiteral("programme"));
    // A data folder under a hidden folder: its points must stay.
    const QString données = chemin(QStringLiteral("maison/.local/share/foyalis-donnees/"));
    const QString copies = chemin(QStringLiteral("maison/copies/"));
    const QString partage = chemin(QStringLiteral("partage"));
    foyalis.setProcessEnvironment(environnement());
    foyalis.setWorkingDirectory(partage);
    foyalis.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    foyalis.start(programme + QStringLiteral("/foyalis"), {});
    QVERIFY(foyalis.waitForStarted());

    // First run: the notice after the start screen's delay (the settings are
    // written in the step that shows it, so a key comes after it).
    QVERIFY(fenêtre(QStringLiteral("^Fichier : ")));
    const QString principale = active().first;
    QVERIFY(attendre([&] { return QFileInfo::exists(programme + QStringLiteral("/defaut1")); },
                     QStringLiteral("the first run's settings")));
    capture(QStringLiteral("e2e_avis"));
    QVERIFY(touches({QStringLiteral("Return")}));  // "&Continuer" has the focus

    // The options: Enter on the options leads to the data folder box.
    QVERIFY(fenêtre(QStringLiteral("^Modifier les options$")));
    capture(QStringLiteral("e2e_options"));
    QVERIFY(touches({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return"),
                     QStringLiteral("Return")}));
    QVERIFY(touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    QVERIFY(taper(données));
    QVERIFY(touches({QStringLiteral("Return"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    QVERIFY(taper(copies));
    // Password box, days box, the album option, then the save button.
    QVERIFY(touches({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return"),
                     QStringLiteral("Return")}));
    QVERIFY(touches({QStringLiteral("Return")}));
    QVERIFY(attendre([&] { return QFileInfo(données).isDir(); }, QStringLiteral("the data folder")));

    // The start-up again, then the home panel: its menus once they are on.
    QVERIFY(fenêtre(QStringLiteral("^Fichier : ")));
    capture(QStringLiteral("e2e_accueil"));

    // A new data file.
    QVERIFY(menu(QStringLiteral("alt+f"), QStringLiteral("c")));
    QVERIFY(taper(QStringLiteral("Maison")));
    QVERIFY(touches({QStringLiteral("alt+c")}));
    QVERIFY(attendre([&] { return QFileInfo::exists(données + QStringLiteral("Maison.ACH")); },
                     QStringLiteral("Maison.ACH")));
    QVERIFY(fenêtre(QStringLiteral("^Fichier : Maison")));

    // The symbol list: a title, Enter, its symbol, Enter, twice; then the
    // second title emptied and deleted with one "Oui".
    QVERIFY(menu(QStringLiteral("alt+o"), QStringLiteral("s")));
    QVERIFY(taper(QStringLiteral("Vinci")));
    QVERIFY(touches({QStringLiteral("Return")}));
    QVERIFY(taper(QStringLiteral("DG.PA")));
    QVERIFY(touches({QStringLiteral("Return")}));
    QVERIFY(taper(QStringLiteral("Alcan")));
    QVERIFY(touches({QStringLiteral("Return")}));
    QVERIFY(taper(QStringLiteral("AL")));
    QVERIFY(touches({QStringLiteral("Return"), QStringLiteral("Up")}));
    QVERIFY(touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("Return")}));
    // The question, in a box over the main window.
    QVERIFY(attendreAutreQue(principale));
    capture(QStringLiteral("e2e_question"));
    QVERIFY(touches({QStringLiteral("alt+o")}));
    QVERIFY(attendreActive(QStringLiteral("^Fichier : Maison")));
    capture(QStringLiteral("e2e_symboles"));

    // Quit from the menu.
    QVERIFY(menu(QStringLiteral("alt+f"), QStringLiteral("q")));
    QVERIFY(foyalis.state() == QProcess::NotRunning || foyalis.waitForFinished(attente::Borne));
    QCOMPARE(foyalis.exitStatus(), QProcess::NormalExit);
    QCOMPARE(foyalis.exitCode(), 0);

    // What was written.
    réinitialiserPourTests();
    fixerDossierLogiciel(programme + QLatin1Char('/'));
    ChargerParamètres();
    QCOMPARE(versÉcran(paramètres().DossierDonnées), données);
    QCOMPARE(versÉcran(paramètres().DossierCopie), copies);
    QVERIFY(QFileInfo::exists(données + QStringLiteral("Maison.ACH")));
    QByteArray symboles;
    QCOMPARE(LireFichierCompressé(symboles, données + QStringLiteral("Symboles.foy")), ÉtatLecture::Lu);
    QCOMPARE(symboles, fiche("Vinci", "DG.PA"));

    // Nothing in the folder it was started from; the logon entry names the
    // program folder's reminder.
    QCOMPARE(QDir(partage).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QFileInfo::exists(programme + QStringLiteral("/defaut")));
    QFile entrée(chemin(QStringLiteral("maison/.config/autostart/Mémento Foyalis.desktop")));
    QVERIFY(entrée.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromUtf8(entrée.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lignes.contains(QStringLiteral("Exec=\"%1/Tivane\"").arg(programme)), qPrintable(lignes.join('|')));
    QVERIFY(lignes.contains(QStringLiteral("Path=%1").arg(programme)));

    // With a program password set, started again from the shared folder: the
    // password is asked before anything else, and opens the home panel.
    QVERIFY(ÉcrireMotPasseDépart("SECRET7"));
    foyalis.start(programme + QStringLiteral("/foyalis"), {});
    QVERIFY(foyalis.waitForStarted());
    QVERIFY(fenêtre(QStringLiteral("^Mot de passe$")));
    capture(QStringLiteral("e2e_motdepasse"));
    QVERIFY(taper(QStringLiteral("SECRET7")));
    QVERIFY(touches({QStringLiteral("Return")}));
    QVERIFY(attendre([this] { return visibles(QStringLiteral("^Mot de passe$")).isEmpty(); },
                     QStringLiteral("the password window to close")));
    QVERIFY(fenêtre(QStringLiteral("^Fichier : ")));
    capture(QStringLiteral("e2e_apres_motdepasse"));

    // Started again while it runs, minimised: the second start ends at once,
    // writes nothing, and the first one's window comes to the front.
    QVERIFY(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^Fichier : "), QStringLiteral("windowminimize"), QStringLiteral("--sync")}));
    QVERIFY(!fenêtreActive().startsWith(QStringLiteral("Fichier : ")));
    const QStringList dossiers{programme, données, chemin(QStringLiteral("maison/.cache/foyalis/Temp"))};
    const QStringList avant = étatDossiers(dossiers);
    QProcess second;
    const auto arrêt = qScopeGuard([&second] {
      if (second.state() != QProcess::NotRunning) second.kill();
      second.waitForFinished(5000);
    });
    second.setProcessEnvironment(environnement());
    second.setWorkingDirectory(partage);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(programme + QStringLiteral("/foyalis"), {});
    QVERIFY(second.waitForFinished(attente::Borne));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(étatDossiers(dossiers), avant);
    QVERIFY(attendreActive(QStringLiteral("^Fichier : ")));
    QVERIFY(menu(QStringLiteral("alt+f"), QStringLiteral("q")));
    QVERIFY(foyalis.state() == QProcess::NotRunning || foyalis.waitForFinished(attente::Borne));
    QCOMPARE(foyalis.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("maison/.cache/foyalis/Temp/foyalis.verrou"))));
    QCOMPARE(QDir(partage).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // The reminder, started as at logon with an event of today: the window
    // manager offers no maximise for its window.
    Rappel rappel;
    rappel.lireparamètre(programme + QLatin1Char('/'));
    QVERIFY(!rappel.cheminAgenda().isEmpty());
    const QByteArray jour = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    QByteArray motif = jour;
    motif.replace('-', '/');
    const QByteArray événement =
        Chr(30) + motif + jour + jour + " 0" + '1' + '3' + Space(4) + LSet("Rendez-vous", 120) + Chr(31);
    QByteArray texte = événement;
    EcrireFichierCompressé(texte, rappel.cheminAgenda(), QString());
    QVERIFY(QFileInfo::exists(rappel.cheminAgenda()));
    QProcess tivane;
    tivane.setProcessEnvironment(environnement());
    tivane.setWorkingDirectory(partage);
    tivane.start(programme + QStringLiteral("/Tivane"), {});
    QVERIFY(tivane.waitForStarted());
    QVERIFY(fenêtre(QStringLiteral("^FOYALIS ")));
    capture(QStringLiteral("e2e_rappel"));
    const QString id = visibles(QStringLiteral("^FOYALIS ")).value(0);
    QVERIFY(!id.isEmpty());
    const std::optional<QString> lu = outil(QStringLiteral("xprop"), {QStringLiteral("-id"), id,
                                                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS"),
                                                                      QStringLiteral("_MOTIF_WM_HINTS")});
    QVERIFY(lu);
    const QString propriétés = *lu;
    QVERIFY2(propriétés.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(propriétés));
    QVERIFY2(!propriétés.contains(QStringLiteral("MAXIMIZE")), qPrintable(propriétés));
    // What any window manager reads: the functions and decorations asked for
    // hold no maximise (0x10 and 0x40), whatever the window's size hints.
    const QRegularExpression indices(QStringLiteral("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"));
    const QRegularExpressionMatch m = indices.match(propriétés);
    QVERIFY2(m.hasMatch(), qPrintable(propriétés));
    const uint drapeaux = m.captured(1).toUInt(nullptr, 16), fonctions = m.captured(2).toUInt(nullptr, 16),
               décorations = m.captured(3).toUInt(nullptr, 16);
    QVERIFY2((drapeaux & 1) && !(fonctions & 0x1) && !(fonctions & 0x10), qPrintable(propriétés));
    QVERIFY2((drapeaux & 2) && !(décorations & 0x1) && !(décorations & 0x40), qPrintable(propriétés));
    tivane.terminate();
    if (!tivane.waitForFinished(attente::Borne)) tivane.kill();
    tivane.waitForFinished(attente::Borne);
  }
};

QTEST_GUILESS_MAIN(TestPremierLancement)
#include "tst_premierlancement.moc"

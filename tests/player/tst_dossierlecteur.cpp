// The player's bundle folder as the install fills it, copied by a placement
// into the burn folder, and the player started from a copy of that folder
// with the libraries it carries.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "albums/album.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "core/conteneur.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// What ldd says of a program or library with the given library folder first:
// each needed name and the file it resolves to ("" when not found).
QMap<QString, QString> liens(const QString &fichier, const QString &dossier) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_LIBRARY_PATH"), dossier);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("ldd"), {fichier});
  QMap<QString, QString> r;
  if (!p.waitForFinished(attente::Borne)) return r;
  static const QRegularExpression ligne(QStringLiteral("^\\s*(\\S+) => (\\S+)"));
  for (const QString &l : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = ligne.match(l);
    if (m.hasMatch()) r.insert(m.captured(1), m.captured(2) == QLatin1String("not") ? QString() : m.captured(2));
  }
  return r;
}

// Every regular file under a folder, by path relative to it.
QStringList fichiersSous(const QString &dossier) {
  QStringList r;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) r << it.next().mid(dossier.size());
  r.sort();
  return r;
}

// The section names of an ELF file as readelf lists them.
QString sections(const QString &fichier) {
  QProcess p;
  p.start(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), fichier});
  if (!p.waitForFinished(attente::Borne)) return {};
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool duLecteur(const QString &nom) {
  return nom.startsWith(QLatin1String("libQt6")) || nom.startsWith(QLatin1String("libz.so")) ||
         nom.startsWith(QLatin1String("libsodium.so"));
}

}  // namespace

class TestDossierLecteur : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString programme, bundle;

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    d = new DossierTest;
    programme = d->chemin("programme/");
    bundle = programme + "lecteur/";
    QProcess installation;
    installation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The menu entry goes to this test's folder, not the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", d->chemin("partage"));
    installation.setProcessEnvironment(env);
    installation.start("cmake", {"--install", FOYALIS_BUILD_DIR, "--prefix", programme});
    QVERIFY(installation.waitForFinished(attente::Borne));
    QCOMPARE(installation.exitCode(), 0);
    QVERIFY(QFileInfo(programme + "Diapo").isExecutable());
  }
  void init() {
    réinitialiserPourTests();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    if (QDir(bundle).isEmpty()) QSKIP("le dossier du lecteur n'a pas été rempli (voir l'installation)");
  }
  void cleanupTestCase() { delete d; }

  // Every Qt library the player links, zlib and libsodium are in the bundle,
  // with the X11 platform plugin, and nothing it holds is missing a library.
  void bundleComplet() {
    const QMap<QString, QString> diapo = liens(programme + "Diapo", QString());
    QVERIFY(diapo.contains("libQt6Core.so.6") && diapo.contains("libQt6Widgets.so.6"));
    // The player downloads nothing: a disc carries no libcurl.
    for (const QString &nom : diapo.keys()) QVERIFY2(!nom.startsWith(QLatin1String("libcurl")), qPrintable(nom));
    for (auto it = diapo.cbegin(); it != diapo.cend(); ++it)
      if (duLecteur(it.key())) QVERIFY2(QFileInfo::exists(bundle + it.key()), qPrintable(it.key()));
    // The plugins a disc needs, where its qt.conf sends the player.
    for (const char *m : {"plugins/platforms/libqxcb.so", "plugins/platforms/libqoffscreen.so",
                          "plugins/imageformats/libqjpeg.so", "plugins/imageformats/libqgif.so"})
      QVERIFY2(QFileInfo(bundle + m).isFile(), m);
    QVERIFY(QFileInfo::exists(bundle + "libQt6XcbQpa.so.6"));
    QFile conf(bundle + "qt.conf");
    QVERIFY(conf.open(QIODevice::ReadOnly));
    QCOMPARE(conf.readAll(), QByteArray("[Paths]\nPrefix = .\nPlugins = plugins\n"));
    for (const QString &f : fichiersSous(bundle)) {
      QVERIFY2(!QFileInfo(bundle + f).isSymLink(), qPrintable(f));
      const QMap<QString, QString> l = liens(bundle + f, bundle);
      for (auto it = l.cbegin(); it != l.cend(); ++it) QVERIFY2(!it.value().isEmpty(), qPrintable(f + " : " + it.key()));
    }
  }

  // The player the discs get carries no symbols nor debugging information.
  void lecteurAllege() {
    const QString s = sections(programme + "Diapo");
    QVERIFY2(s.contains(".text"), qPrintable(s));
    QVERIFY2(!s.contains(".symtab") && !s.contains(".debug_info"), qPrintable(s));
    QVERIFY(QFileInfo(programme + "Diapo").size() < QFileInfo(FOYALIS_BUILD_DIR "/Diapo").size());
  }

  // A placement copies the bundle to the burn folder's root; the player's
  // size counted is what is really there; started from a copy of the burn
  // folder by its launcher, the player loads the libraries beside it.
  void placementEtDemarrage() {
    const QString albums = d->chemin("albums/");
    const QString gravure = albums + "~DISQUE~/";
    QVERIFY(QDir().mkpath(albums + "Mer"));
    QByteArray t = Space(LongueurEntêteAlbum);
    MidSet(t, 1, QByteArray("-") + LSet("Divers", 30));
    const int p = static_cast<int>(t.size());
    ÉcrireChampItem(t, p, ChampItem::Photo, "vague_1.jpg");
    ÉcrireChampItem(t, p, ChampItem::Titre, "Vague");
    ÉcrireChampItem(t, p, ChampItem::Section, "-");
    QByteArray copie = t;
    QCOMPARE(EcrireFichierCompressé(copie, albums + "Mer.ALB", albums), RésultatÉcriture::Écrit);
    QFile photo(albums + "Mer/vague_1.jpg");
    QVERIFY(photo.open(QIODevice::WriteOnly));
    photo.write("photo");
    photo.close();
    QFile réglages(programme + "defaut3");
    QVERIFY(réglages.open(QIODevice::WriteOnly));
    réglages.write(ContenuParamètresAlbum(-1));
    réglages.close();
    paramètres().DossierAlbums = depuisÉcran(albums);
    paramètres().DossierGravure = gravure;

    PlacementGravure g;
    g.avis = montrerAvis;
    g.nomAlbum = "Mer";
    g.texteAlbum = t;
    g.codes = "-";
    g.dossierAlbums = albums;
    g.dossierGravure = gravure;
    g.dossierLogiciel = programme;
    g.dossierBundle = bundle;
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(g).placé);

    double octets = 0;
    for (const QString &f : fichiersSous(bundle)) {
      QVERIFY2(QFileInfo(gravure + f).size() == QFileInfo(bundle + f).size(), qPrintable(f));
      octets += static_cast<double>(QFileInfo(bundle + f).size());
    }
    for (const char *f : {"Diapo", "Diapo.sh", "ZORVIK.ICO", "defaut3"}) {
      QVERIFY2(QFileInfo::exists(gravure + f), f);
      octets += static_cast<double>(QFileInfo(programme + f).size());
    }
    QVERIFY(QFileInfo(gravure + "Diapo").isExecutable());
    QCOMPARE(TailleFichiersLecteur(programme, bundle), octets);

    // The disc: a copy of the burn folder elsewhere.
    const QString disque = d->chemin("disque/");
    QVERIFY(QDir().mkpath(disque + "Mer"));
    for (const QString &f : fichiersSous(gravure)) {
      QVERIFY(QDir().mkpath(QFileInfo(disque + f).path()));
      QVERIFY(QFile::copy(gravure + f, disque + f));
      QFile::setPermissions(disque + f, QFileInfo(gravure + f).permissions());
    }
    const QMap<QString, QString> l = liens(disque + "Diapo", disque);
    QVERIFY(l.contains("libQt6Core.so.6"));
    for (auto it = l.cbegin(); it != l.cend(); ++it)
      if (duLecteur(it.key())) QCOMPARE(QFileInfo(it.value()).absolutePath() + "/", disque);

    // Started by its launcher while an import waits: it loads, sees the
    // marker and ends at once.
    QVERIFY(ÉcrireMarqueurAlbum());
    QProcess lecteur;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CACHE_HOME", d->chemin("cache"));
    lecteur.setProcessEnvironment(env);
    lecteur.setWorkingDirectory(d->chemin());
    lecteur.setProcessChannelMode(QProcess::ForwardedChannels);
    lecteur.start("sh", {disque + "Diapo.sh"});
    QVERIFY(lecteur.waitForFinished(attente::Borne));
    QCOMPARE(lecteur.exitCode(), 0);
    QVERIFY(!MarqueurAlbumPrésent());

    // On a computer without this Qt: the system's plugin folder hidden (an
    // empty folder mounted over it for the player alone), the player still
    // starts on the plugins of the disc.
    const QString modules = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QProcess essai;
    essai.start("unshare", {"-rm", "true"});
    if (!essai.waitForFinished(attente::Borne) || essai.exitCode() != 0) QSKIP("pas d'espace de montage pour cacher les modules");
    QVERIFY(QDir().mkpath(d->chemin("vide")));
    QVERIFY(ÉcrireMarqueurAlbum());
    QProcess caché;
    env.insert("QT_DEBUG_PLUGINS", "1");
    env.insert("QT_PLUGIN_PATH", modules);
    caché.setProcessEnvironment(env);
    caché.setWorkingDirectory(d->chemin());
    caché.start("unshare", {"-rm", "sh", "-c", "mount --bind \"$1\" \"$2\" && exec sh \"$3\"", "sh", d->chemin("vide"),
                            modules, disque + "Diapo.sh"});
    QVERIFY(caché.waitForFinished(attente::Borne));
    const QString journal = QString::fromLocal8Bit(caché.readAllStandardError());
    QVERIFY2(caché.exitCode() == 0, qPrintable(journal));
    QVERIFY(!MarqueurAlbumPrésent());
    QVERIFY2(journal.contains(disque + "plugins/platforms/libqoffscreen.so"), qPrintable(journal));
    QVERIFY2(!journal.contains(modules + "/platforms/libq"), qPrintable(journal));
    // The photo readers it would use are the disc's too.
    for (const char *format : {"libqjpeg.so", "libqgif.so"})
      QVERIFY2(journal.contains("Found metadata in lib " + disque + "plugins/imageformats/" + format), format);
    QVERIFY2(!journal.contains(modules + "/imageformats/"), qPrintable(journal));
  }
};

QTEST_MAIN(TestDossierLecteur)
#include "tst_dossierlecteur.moc"

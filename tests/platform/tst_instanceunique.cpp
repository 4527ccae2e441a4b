// One copy at a time: the first start holds the lock, a later one is sent
// back after asking the first to come forward, a dead holder's lock is taken
// over, and a holder that does not answer gives "already open". The other
// copy is this program itself, started with --premier or --second.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <ctime>

#include "platform/instanceunique.h"
#include "support/support.h"

namespace {

const QString Nom = QStringLiteral("essai");

const char *nomDépart(InstanceUnique::Départ d) {
  switch (d) {
    case InstanceUnique::Départ::Premier: return "premier";
    case InstanceUnique::Départ::Relayé: return "relaye";
    case InstanceUnique::Départ::Injoignable: return "injoignable";
  }
  return "?";
}

// The other copy: its start's outcome on a line, then (the first) a line for
// each request to come forward, until it is killed.
int autreCopie(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  InstanceUnique instance(QString::fromLocal8Bit(argv[2]), Nom);
  QObject::connect(&instance, &InstanceUnique::premierPlanDemande, [] {
    std::puts("premier-plan");
    std::fflush(stdout);
  });
  const InstanceUnique::Départ d = instance.démarrer();
  std::puts(nomDépart(d));
  std::fflush(stdout);
  if (qstrcmp(argv[1], "--premier") != 0 || d != InstanceUnique::Départ::Premier) return 0;
  return app.exec();
}

// Every entry of the folder, the folder included: name, size, modification
// time to the nanosecond (a file made and removed changes the folder's).
QStringList étatDossier(const QString &dossier) {
  QStringList r;
  const QStringList noms =
      QStringList{QStringLiteral(".")} + QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                 QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &n : noms) {
    struct stat s {};
    if (::lstat(QFile::encodeName(dossier + QLatin1Char('/') + n).constData(), &s) != 0) continue;
    r << QStringLiteral("%1 %2 %3.%4").arg(n).arg(s.st_size).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec);
  }
  return r;
}

}  // namespace

class TestInstanceUnique : public QObject {
  Q_OBJECT
  QProcess autre;

  QString dossierDe(const DossierTest &d) const { return d.chemin() + QLatin1Char('/'); }
  // Starts the other copy and waits for its outcome's line.
  QByteArray lancer(const char *rôle, const DossierTest &d) {
    autre.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(rôle), dossierDe(d)});
    if (!autre.waitForStarted(attente::Borne)) return {};
    if (!QTest::qWaitFor([this] { return autre.canReadLine() || autre.state() == QProcess::NotRunning; }, attente::Borne))
      return {};
    return autre.readLine().trimmed();
  }

 private slots:
  void init() { réinitialiserPourTests(); }
  void cleanup() {
    if (autre.state() != QProcess::NotRunning) {
      autre.kill();
      autre.waitForFinished(5000);
    }
  }

  // The first copy runs in another process; this one is sent back once the
  // first heard its request, and writes nothing, nor does its end. A lock
  // taken long ago is no stale one while its holder lives.
  void secondRelayeAuPremier_data() {
    QTest::addColumn<int>("âge");
    QTest::newRow("verrou récent") << 0;
    QTest::newRow("verrou d'une longue séance") << 3600;
  }
  void secondRelayeAuPremier() {
    QFETCH(int, âge);
    DossierTest d;
    QCOMPARE(lancer("--premier", d), QByteArray("premier"));
    const QByteArray verrou = QFile::encodeName(dossierDe(d) + Nom + ".verrou");
    QVERIFY(QFileInfo::exists(QFile::decodeName(verrou)));
    if (âge > 0) {
      const timespec quand{::time(nullptr) - âge, 0};
      const timespec dates[2] = {quand, quand};
      QCOMPARE(::utimensat(AT_FDCWD, verrou.constData(), dates, 0), 0);
    }
    const QStringList avant = étatDossier(d.chemin());
    for (int i = 0; i < 2; ++i) {
      // However slow the first one is to answer, the second waits for its answer.
      InstanceUnique second(dossierDe(d), Nom);
      second.fixerAttente(attente::Borne);
      QCOMPARE(second.démarrer(), InstanceUnique::Départ::Relayé);
      QVERIFY(QTest::qWaitFor([this] { return autre.canReadLine(); }, attente::Borne));
      QCOMPARE(autre.readLine().trimmed(), QByteArray("premier-plan"));
    }
    QCOMPARE(étatDossier(d.chemin()), avant);
  }

  // A first copy killed leaves its lock and socket: the next start takes
  // them over and answers the later ones; its end removes both.
  void verrouDUnMortRepris() {
    DossierTest d;
    QCOMPARE(lancer("--premier", d), QByteArray("premier"));
    autre.kill();
    QVERIFY(autre.waitForFinished(attente::Borne));
    InstanceUnique premier(dossierDe(d), Nom);
    QVERIFY(QFileInfo::exists(premier.cheminVerrou()));
    QVERIFY(QFileInfo::exists(premier.cheminPrise()));
    QCOMPARE(premier.démarrer(), InstanceUnique::Départ::Premier);

    QSignalSpy demandes(&premier, &InstanceUnique::premierPlanDemande);
    QCOMPARE(lancer("--second", d), QByteArray("relaye"));
    // The events run meanwhile: the second's end may wait on this first's socket.
    QVERIFY(QTest::qWaitFor([this] { return autre.state() == QProcess::NotRunning; }, attente::Borne));
    QCOMPARE(autre.exitCode(), 0);
    QCOMPARE(demandes.count(), 1);

    premier.libérer();
    QVERIFY(!QFileInfo::exists(premier.cheminVerrou()));
    QVERIFY(!QFileInfo::exists(premier.cheminPrise()));
  }

  // The lock held by a live process that does not answer on the socket.
  void injoignable_data() {
    QTest::addColumn<bool>("priseMuette");
    QTest::newRow("sans prise") << false;
    QTest::newRow("prise qui ne répond pas") << true;
  }
  void injoignable() {
    QFETCH(bool, priseMuette);
    DossierTest d;
    QLockFile tenu(dossierDe(d) + Nom + ".verrou");
    QVERIFY(tenu.tryLock(0));
    QLocalServer muet;
    if (priseMuette) QVERIFY(muet.listen(dossierDe(d) + Nom + ".prise"));
    const QStringList avant = étatDossier(d.chemin());

    InstanceUnique second(dossierDe(d), Nom);
    second.fixerAttente(600);
    QElapsedTimer durée;
    durée.start();
    QCOMPARE(second.démarrer(), InstanceUnique::Départ::Injoignable);
    // It gave the holder its whole wait first.
    QVERIFY2(durée.elapsed() >= 600, qPrintable(QString::number(durée.elapsed())));
    QCOMPARE(étatDossier(d.chemin()), avant);
  }
};

int main(int argc, char **argv) {
  if (argc == 3 && (qstrcmp(argv[1], "--premier") == 0 || qstrcmp(argv[1], "--second") == 0))
    return autreCopie(argc, argv);
  QCoreApplication app(argc, argv);
  TestInstanceUnique essai;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&essai, argc, argv);
}

#include "tst_instanceunique.moc"

#include "platform/instanceunique.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// What a later start asks, and what the first answers once it came forward.
const QByteArray Demande = QByteArrayLiteral("premier-plan\n");
const QByteArray Réponse = QByteArrayLiteral("ok\n");
// A longer line is no request of ours.
constexpr qint64 LongueurMax = 64;

int restant(const QDeadlineTimer &fin) { return int(qMax<qint64>(0, fin.remainingTime())); }

}  // namespace

InstanceUnique::InstanceUnique(const QString &dossier, const QString &nom, QObject *parent)
    : QObject(parent), m_dossier(dossier), m_nom(nom), m_verrou(cheminVerrou()) {
  // Only a dead holder makes the lock stale: a long run keeps it, and a later
  // start never writes the removal lock Qt puts beside a stale one.
  m_verrou.setStaleLockTime(0);
}

InstanceUnique::~InstanceUnique() { libérer(); }

InstanceUnique::Départ InstanceUnique::démarrer() {
  const QDeadlineTimer fin(qMax(0, m_attente));
  for (;;) {
    if (m_verrou.tryLock(0)) {
      // The socket of a holder that died stays behind and would refuse the listen.
      QLocalServer::removeServer(cheminPrise());
      m_serveur = new QLocalServer(this);
      m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
      connect(m_serveur, &QLocalServer::newConnection, this, &InstanceUnique::servir);
      // Not listening, the program still runs: later starts are told it is open.
      m_serveur->listen(cheminPrise());
      return Départ::Premier;
    }
    // No lock can be made here (no such folder, not writable): only a first
    // one that answers keeps this one from running.
    if (m_verrou.error() != QLockFile::LockFailedError) return demanderAuPremier(restant(fin)) ? Départ::Relayé : Départ::Premier;
    if (demanderAuPremier(restant(fin))) return Départ::Relayé;
    // The holder may be between its lock and its listen, or have just died.
    if (fin.hasExpired()) return Départ::Injoignable;
    QThread::msleep(50);
  }
}

bool InstanceUnique::demanderAuPremier(int délai) {
  const QDeadlineTimer fin(délai);
  QLocalSocket prise;
  prise.connectToServer(cheminPrise());
  if (!prise.waitForConnected(restant(fin))) return false;
  prise.write(Demande);
  if (!prise.waitForBytesWritten(restant(fin))) return false;
  QByteArray reçu;
  while (!reçu.contains('\n') && reçu.size() <= LongueurMax) {
    if (!prise.waitForReadyRead(restant(fin))) return false;
    reçu += prise.readAll();
  }
  return reçu == Réponse;
}

void InstanceUnique::servir() {
  while (QLocalSocket *prise = m_serveur->nextPendingConnection()) {
    connect(prise, &QLocalSocket::disconnected, prise, &QObject::deleteLater);
    connect(prise, &QLocalSocket::readyRead, this, [this, prise] {
      if (!prise->canReadLine() && prise->bytesAvailable() <= LongueurMax) return;
      if (prise->readLine(LongueurMax + 1) == Demande) {
        emit premierPlanDemande();
        prise->write(Réponse);
      }
      prise->disconnectFromServer();
    });
  }
}

void InstanceUnique::libérer() {
  if (m_serveur) {
    m_serveur->close();  // removes the socket
    delete m_serveur;
    m_serveur = nullptr;
  }
  m_verrou.unlock();  // only the holder's lock goes
}

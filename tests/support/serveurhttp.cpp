#include "support/serveurhttp.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Each connection in TLS with the certificate; its reads are the clear bytes.
class ServeurTls : public QTcpServer {
 public:
  ServeurTls(const ServeurHttp::Tls &tls, QObject *parent)
      : QTcpServer(parent), m_certificat(tls.certificat), m_clé(tls.clé, QSsl::Ec) {}

 protected:
  void incomingConnection(qintptr descripteur) override {
    auto *s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descripteur)) {
      delete s;
      return;
    }
    s->setLocalCertificate(m_certificat);
    s->setPrivateKey(m_clé);
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    addPendingConnection(s);
    s->startServerEncryption();
  }

 private:
  QSslCertificate m_certificat;
  QSslKey m_clé;
};
}  // namespace

ServeurHttp::ServeurHttp() : ServeurHttp(Tls{}) {}

ServeurHttp::ServeurHttp(const Tls &tls)
    : m_serveur(tls.certificat.isEmpty() ? new QTcpServer(this) : new ServeurTls(tls, this)),
      m_tls(!tls.certificat.isEmpty()) {
  m_serveur->listen(QHostAddress::LocalHost, 0);
  connect(m_serveur, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *s = m_serveur->nextPendingConnection()) {
      connect(s, &QTcpSocket::readyRead, this, [this, s] { lire(s); });
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}

ServeurHttp::~ServeurHttp() = default;

quint16 ServeurHttp::port() const { return m_serveur->serverPort(); }
QByteArray ServeurHttp::base() const {
  return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + QByteArray::number(port());
}

void ServeurHttp::servir(const QByteArray &cible, const Page &page) { m_pages.insert(cible, page); }

void ServeurHttp::lire(QTcpSocket *s) {
  if (auto *vers = s->property("tunnel").value<QTcpSocket *>()) {
    vers->write(s->readAll());
    return;
  }
  QByteArray reçu = s->property("reçu").toByteArray() + s->readAll();
  s->setProperty("reçu", reçu);
  if (!reçu.contains("\r\n\r\n") || s->property("servi").toBool()) return;
  s->setProperty("servi", true);
  const QList<QByteArray> ligne = reçu.left(reçu.indexOf("\r\n")).split(' ');
  const QByteArray cible = ligne.value(1);
  m_requêtes.append(cible);
  if (!m_identifiant.isEmpty() &&
      !reçu.left(reçu.indexOf("\r\n\r\n") + 2).contains("\r\nProxy-Authorization: Basic " + m_identifiant + "\r\n")) {
    envoyer(s, "HTTP/1.1 407 Autre\r\nProxy-Authenticate: Basic realm=\"essai\"\r\nContent-Length: 7\r\n\r\nrefusé", 0);
    return;
  }
  if (ligne.value(0) == "CONNECT" && m_tunnel) return relayer(s, reçu.mid(reçu.indexOf("\r\n\r\n") + 4));
  Page page{"absent", 404};
  if (auto it = m_pages.constFind(cible); it != m_pages.constEnd()) page = *it;
  else if (auto jt = m_pages.constFind(cible.left(cible.indexOf('?'))); cible.contains('?') && jt != m_pages.constEnd())
    page = *jt;
  QByteArray réponse = page.octetsBruts;
  if (!page.brut) {
    réponse = "HTTP/1.1 " + QByteArray::number(page.statut) + (page.statut < 300 ? " OK" : " Autre") + "\r\n";
    if (!page.redirection.isEmpty()) réponse += "Location: " + page.redirection + "\r\n";
    réponse += "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.corps.size()) +
               "\r\nConnection: close\r\n\r\n" + page.corps;
  }
  QPointer<QTcpSocket> p(s);
  QTimer::singleShot(page.délaiMs, this, [this, p, réponse, morceau = page.morceau] {
    if (p) envoyer(p, réponse, morceau);
  });
}

void ServeurHttp::envoyer(QTcpSocket *s, const QByteArray &réponse, int morceau) {
  if (morceau <= 0) {
    s->write(réponse);
    s->disconnectFromHost();
    return;
  }
  // The socket owns the timer: a client that leaves stops the trickle.
  auto *minuterie = new QTimer(s);
  connect(minuterie, &QTimer::timeout, s, [s, minuterie, réponse, morceau, envoyés = qsizetype(0)]() mutable {
    s->write(réponse.mid(envoyés, morceau));
    envoyés += morceau;
    if (envoyés >= réponse.size()) {
      s->disconnectFromHost();
      minuterie->stop();
    }
  });
  minuterie->start(5);
}

// The tunnel of a CONNECT: answered once the far end is reached, then both
// ways byte for byte until either closes.
void ServeurHttp::relayer(QTcpSocket *s, const QByteArray &reste) {
  auto *vers = new QTcpSocket(s);
  connect(vers, &QTcpSocket::connected, s, [s, vers, reste] {
    s->setProperty("tunnel", QVariant::fromValue(vers));
    s->write("HTTP/1.1 200 Connection established\r\n\r\n");
    vers->write(reste + s->readAll());
  });
  connect(vers, &QTcpSocket::readyRead, s, [s, vers] { s->write(vers->readAll()); });
  connect(vers, &QTcpSocket::disconnected, s, [s] { s->disconnectFromHost(); });
  connect(vers, &QTcpSocket::errorOccurred, s, [s] { s->disconnectFromHost(); });
  connect(s, &QTcpSocket::disconnected, vers, [vers] { vers->disconnectFromHost(); });
  vers->connectToHost(QHostAddress::LocalHost, m_tunnel);
}

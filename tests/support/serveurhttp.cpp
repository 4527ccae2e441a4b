/*
 * Answers test clients on the loopback address as a plain or TLS web server, an HTTP proxy or a
 * SOCKS5 proxy. Bytes from each connection reach lire, which gathers them in properties of the
 * socket until a request head is complete, logs the target and picks a page for envoyer to write.
 * A CONNECT or a SOCKS request goes to relayer instead, and once the far end is reached lire
 * merely passes the client's bytes on. Everything runs on signals and timers, so the event loop
 * must turn for an answer to leave.
 */
#include "support/serveurhttp.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Each connection in TLS with the certificate; its reads are the clear bytes.
class ServeurTls : public QTcpServer {
 public:
  // The key is read as an elliptic-curve one, so tls.clé must hold an EC key in PEM.
  ServeurTls(const ServeurHttp::Tls &tls, QObject *parent)
      : QTcpServer(parent), m_certificat(tls.certificat), m_clé(tls.clé, QSsl::Ec) {}

 protected:
  // Certificate and key must be in place before startServerEncryption. The handshake then goes on
  // in the event loop, while the socket is handed out like a plain one through
  // nextPendingConnection.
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
  // Port 0 lets the system pick a free port, which port() reads back.
  m_serveur->listen(QHostAddress::LocalHost, 0);
  connect(m_serveur, &QTcpServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, hence the loop.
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

// Serving a target again replaces its page. An answer already prepared keeps its own copy of the
// bytes.
void ServeurHttp::servir(const QByteArray &cible, const Page &page) { m_pages.insert(cible, page); }

void ServeurHttp::lire(QTcpSocket *s) {
  // Set by relayer once the far end is connected; from then on nothing is parsed.
  if (auto *vers = s->property("tunnel").value<QTcpSocket *>()) {
    vers->write(s->readAll());
    return;
  }
  QByteArray reçu = s->property("reçu").toByteArray() + s->readAll();
  s->setProperty("reçu", reçu);
  if (m_socks) return lireSocks(s, reçu);
  // Waits for the blank line that ends the head. One request is answered per connection: whatever
  // comes after it is gathered but starts no second answer.
  if (!reçu.contains("\r\n\r\n") || s->property("servi").toBool()) return;
  s->setProperty("servi", true);
  const QList<QByteArray> ligne = reçu.left(reçu.indexOf("\r\n")).split(' ');
  const QByteArray cible = ligne.value(1);
  m_requêtes.append(cible);
  // The +2 keeps the line end of the last header, so the login is found between two line ends even
  // when it comes last.
  if (!m_identifiant.isEmpty() &&
      !reçu.left(reçu.indexOf("\r\n\r\n") + 2).contains("\r\nProxy-Authorization: Basic " + m_identifiant + "\r\n")) {
    // The length counts UTF-8 bytes: "refusé" has six letters, but its é takes two bytes, which
    // makes 7.
    envoyer(s, "HTTP/1.1 407 Autre\r\nProxy-Authenticate: Basic realm=\"essai\"\r\nContent-Length: 7\r\n\r\nrefusé", 0);
    return;
  }
  // Without a tunnel port a CONNECT falls through to the page lookup. Bytes that came after the
  // head belong to the tunnel and are handed on as its first data.
  if (ligne.value(0) == "CONNECT" && m_tunnel)
    return relayer(s, "HTTP/1.1 200 Connection established\r\n\r\n", reçu.mid(reçu.indexOf("\r\n\r\n") + 4));
  Page page{"absent", 404};
  // The exact target wins over its path: "/a?x=1" looks for "/a?x=1", then "/a", then stays at the
  // 404.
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
  // The answer may run after the client has left and the socket is deleted; the pointer is then
  // null and the answer is dropped.
  QPointer<QTcpSocket> p(s);
  auto répondre = [this, p, réponse, morceau = page.morceau] {
    if (p) envoyer(p, réponse, morceau);
  };
  // Once libérer has run, a Retenue page comes here with -1, which max turns into 0. Even with no
  // delay the answer leaves from the event loop, not from within lire.
  if (page.délaiMs == Retenue && !m_libéré)
    m_retenues.append(répondre);
  else
    QTimer::singleShot(std::max(0, page.délaiMs), this, répondre);
}

void ServeurHttp::libérer() {
  m_libéré = true;
  // The list is emptied before the answers run, so a second call sends nothing twice.
  const QList<std::function<void()>> retenues = std::exchange(m_retenues, {});
  for (const auto &répondre : retenues) répondre();
}

void ServeurHttp::envoyer(QTcpSocket *s, const QByteArray &réponse, int morceau) {
  if (morceau <= 0) {
    s->write(réponse);
    s->disconnectFromHost();
    return;
  }
  // The socket owns the timer: a client that leaves stops the trickle.
  auto *minuterie = new QTimer(s);
  // The count envoyés lives in the lambda from tick to tick. For 10 bytes by 4 it writes 4, 4 and
  // 2 bytes and reaches 12, which ends the sending; mid cuts the last piece to what is left.
  connect(minuterie, &QTimer::timeout, s, [this, s, minuterie, réponse, morceau, envoyés = qsizetype(0)]() mutable {
    s->write(réponse.mid(envoyés, morceau));
    envoyés += morceau;
    if (envoyés >= réponse.size()) {
      ++m_gouttesFinies;
      s->disconnectFromHost();
      minuterie->stop();
    }
  });
  minuterie->start(5);
}

// The tunnel of a CONNECT: answered once the far end is reached, then both
// ways byte for byte until either closes.
void ServeurHttp::relayer(QTcpSocket *s, const QByteArray &réponse, const QByteArray &reste) {
  auto *vers = new QTcpSocket(s);
  connect(vers, &QTcpSocket::connected, s, [s, vers, réponse, reste] {
    // Set before the client is told the tunnel is open, so that its next bytes go through lire
    // straight to vers.
    s->setProperty("tunnel", QVariant::fromValue(vers));
    s->write(réponse);
    vers->write(reste + s->readAll());
  });
  connect(vers, &QTcpSocket::readyRead, s, [s, vers] { s->write(vers->readAll()); });
  connect(vers, &QTcpSocket::disconnected, s, [s] { s->disconnectFromHost(); });
  // A far end that cannot be reached closes the client without any answer, since réponse is
  // written only on connection.
  connect(vers, &QTcpSocket::errorOccurred, s, [s] { s->disconnectFromHost(); });
  connect(s, &QTcpSocket::disconnected, vers, [vers] { vers->disconnectFromHost(); });
  vers->connectToHost(QHostAddress::LocalHost, m_tunnel);
}

// SOCKS5 (RFC 1928, 1929): the methods, the login when one is asked, then
// a CONNECT to a host name, logged as "host:port".
void ServeurHttp::lireSocks(QTcpSocket *s, QByteArray reçu) {
  // Gives -1 past the bytes received, so a message still incomplete is recognised and left for the
  // next read.
  const auto octet = [&](qsizetype i) { return i < reçu.size() ? int(uchar(reçu[i])) : -1; };
  // An unset property reads as 0, the greeting; 1 is the login and 2 the request.
  const int étape = s->property("étape").toInt();
  qsizetype lu = 0;
  if (étape == 0) {
    if (octet(1) < 0 || reçu.size() < 2 + octet(1)) return;
    // Method 0 is no login, 2 a name and password. A client that does not offer the one needed is
    // turned away with 0xff.
    const int méthode = m_identifiant.isEmpty() ? 0 : 2;
    if (octet(0) != 5 || !reçu.mid(2, octet(1)).contains(char(méthode))) {
      envoyer(s, QByteArray("\x05\xff", 2), 0);
      return;
    }
    s->write(QByteArray("\x05") + char(méthode));
    lu = 2 + octet(1);
    s->setProperty("étape", méthode == 2 ? 1 : 2);
  } else if (étape == 1) {
    // Name and password each follow their length. For "ab" and "xyz", u is 2, p is read at index 4
    // and is 3, and the message takes 3 + 2 + 3 = 8 bytes.
    const int u = octet(1), p = octet(2 + u);
    if (u < 0 || p < 0 || reçu.size() < 3 + u + p) return;
    if ((reçu.mid(2, u) + ':' + reçu.mid(3 + u, p)).toBase64() != m_identifiant) {
      envoyer(s, QByteArray("\x01\x01", 2), 0);
      return;
    }
    s->write(QByteArray("\x01\x00", 2));
    lu = 3 + u + p;
    s->setProperty("étape", 2);
  } else {
    // The host's length is at index 4, the host from 5, then two port bytes, high one first.
    // "a.test" makes 13 bytes, and port bytes 1 and 187 give 1 * 256 + 187 = 443, logged as
    // "a.test:443".
    const int n = octet(4);
    if (n < 0 || reçu.size() < 7 + n) return;
    if (octet(3) != 3) {
      envoyer(s, QByteArray("\x05\x08\x00\x01\x00\x00\x00\x00\x00\x00", 10), 0);
      return;
    }
    m_requêtes.append(reçu.mid(5, n) + ':' + QByteArray::number(octet(5 + n) * 256 + octet(6 + n)));
    s->setProperty("reçu", QByteArray());
    return relayer(s, QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10), reçu.mid(7 + n));
  }
  // Only the unread bytes stay, since lire puts them before the next read. A client may send its
  // next message without waiting for the reply, so a remainder is parsed at once at the new step.
  s->setProperty("reçu", reçu.mid(lu));
  if (lu < reçu.size()) lireSocks(s, reçu.mid(lu));
}

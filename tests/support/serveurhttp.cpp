#include "support/serveurhttp.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

ServeurHttp::ServeurHttp() : m_serveur(new QTcpServer(this)) {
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
QByteArray ServeurHttp::base() const { return "http://127.0.0.1:" + QByteArray::number(port()); }

void ServeurHttp::servir(const QByteArray &cible, const Page &page) { m_pages.insert(cible, page); }

void ServeurHttp::lire(QTcpSocket *s) {
  QByteArray reçu = s->property("reçu").toByteArray() + s->readAll();
  s->setProperty("reçu", reçu);
  if (!reçu.contains("\r\n\r\n") || s->property("servi").toBool()) return;
  s->setProperty("servi", true);
  const QList<QByteArray> ligne = reçu.left(reçu.indexOf("\r\n")).split(' ');
  const QByteArray cible = ligne.value(1);
  m_requêtes.append(cible);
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

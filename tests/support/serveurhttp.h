#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for the tests: it serves
// fixture pages by path and query, logs every request line, and can answer
// slowly, with an empty body, with any status and a body, with a body of
// any size, with a redirect, or with raw bytes of any kind, at once or a
// few at a time. It serves https with a certificate of its own, and plays
// an HTTP proxy: a page asked by its whole address is served by it
// (servir("http://host/path", ...)), a CONNECT is tunnelled to a port of
// 127.0.0.1, and a login may be asked; or a SOCKS5 proxy, tunnelling the same way.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

class ServeurHttp : public QObject {
  Q_OBJECT
 public:
  // A delay that holds the answer until the test calls libérer(): the request
  // is still on its way whatever the machine's load.
  static constexpr int Retenue = -1;
  struct Page {
    Page(QByteArray c = {}, int s = 200, int d = 0, QByteArray r = {})
        : corps(std::move(c)), statut(s), délaiMs(d), redirection(std::move(r)) {}
    QByteArray corps;
    int statut;
    int délaiMs;             // the answer waits this long (Retenue: until libérer())
    QByteArray redirection;  // Location of a 302
    // These bytes as the whole answer, in place of a composed one (empty:
    // the connection is closed without a word), after délaiMs.
    static Page brute(QByteArray octets, int délai = 0) {
      Page p({}, 200, délai);
      p.octetsBruts = std::move(octets);
      p.brut = true;
      return p;
    }
    // These bytes as the whole answer, `morceau` bytes every 5 ms.
    static Page goutteÀGoutte(QByteArray octets, int morceau) {
      Page p = brute(std::move(octets));
      p.morceau = morceau;
      return p;
    }
    QByteArray octetsBruts;
    bool brut = false;
    int morceau = 0;  // 0: all at once
  };
  // A certificate and its key in PEM (tests/support/certificats.h).
  struct Tls {
    QByteArray certificat, clé;
  };
  ServeurHttp();
  explicit ServeurHttp(const Tls &tls);
  ~ServeurHttp() override;
  // "http://127.0.0.1:port", "https://..." with a certificate
  QByteArray base() const;
  quint16 port() const;
  // The page of a target ("/path?query" as the request line has it; a
  // target without its own page falls back to its path, else 404 "absent").
  void servir(const QByteArray &cible, const Page &page);
  void servir(const QByteArray &cible, const QByteArray &corps) { servir(cible, Page{corps}); }
  // As a proxy: every CONNECT goes to 127.0.0.1:port (its target, as
  // "host:port", is logged as a request).
  void tunnelVers(quint16 port) { m_tunnel = port; }
  // As a SOCKS5 proxy: every connection is a SOCKS5 one, tunnelled as a
  // CONNECT is (its login checked as the one below).
  void jouerSocks5() { m_socks = true; }
  // As a proxy: a request without this Basic login gets a 407 "refusé".
  void exigerIdentifiant(const QByteArray &utilisateur, const QByteArray &motDePasse) {
    m_identifiant = (utilisateur + ':' + motDePasse).toBase64();
  }
  // The request targets received, in order.
  QList<QByteArray> requêtes() const { return m_requêtes; }
  void oublierRequêtes() { m_requêtes.clear(); }
  // Sends the answers held so far (pages served with Retenue); those asked
  // afterwards are no longer held.
  void libérer();
  // How many answers sent a few bytes at a time reached their last byte.
  int gouttesFinies() const { return m_gouttesFinies; }

 private:
  void lire(QTcpSocket *s);
  void envoyer(QTcpSocket *s, const QByteArray &réponse, int morceau);
  void relayer(QTcpSocket *s, const QByteArray &réponse, const QByteArray &reste);
  void lireSocks(QTcpSocket *s, QByteArray reçu);
  QTcpServer *m_serveur;
  bool m_tls = false;
  quint16 m_tunnel = 0;
  bool m_socks = false;
  QByteArray m_identifiant;
  QHash<QByteArray, Page> m_pages;
  QList<QByteArray> m_requêtes;
  QList<std::function<void()>> m_retenues;
  bool m_libéré = false;
  int m_gouttesFinies = 0;
};

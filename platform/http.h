#pragma once
// Inet: one HTTP GET at a time, the whole answer kept as bytes.
//
// * Execute starts a GET and returns at once; false (nothing started) while
//   the previous request runs. terminee() is emitted once per request, from
//   the event loop, with the page ready in Page().
// * Only http and https addresses are fetched; any other (file:, data:, ...)
//   gives an empty page at once, as a failed request does.
// * The body counts whatever the HTTP status. A refused connection, a name
//   that does not resolve, a TLS error (never ignored), the deadline, Cancel,
//   a redirect to another scheme than http or https (or from https to http),
//   more than 10 redirects, a connection lost before the body is whole, a
//   malformed status line, header or chunk, a header block over
//   LectureHttp::MaxOctetsEntête bytes or LectureHttp::MaxLignesEntête lines,
//   or a body over TailleMaximale gives an empty page, as soon as it shows.
// * RequestTimeout (seconds) may change while a request runs: the deadline
//   is counted from the request's start.
// * The system proxy is used.
#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <utility>

class QNetworkProxy;
class QTcpSocket;

// One HTTP/1.1 answer read as its bytes come: the status line and the
// header block (at most MaxOctetsEntête bytes up to the empty line, at most
// MaxLignesEntête header lines), then the body by its Content-Length, its
// chunks (the one transfer coding read) or up to the close, at most maxCorps
// bytes. 1xx answers are skipped; anything else out of form fails at once.
class LectureHttp {
 public:
  enum class État { EnCours, Finie, Échec };
  static constexpr qsizetype MaxOctetsEntête = 64 * 1024;
  static constexpr int MaxLignesEntête = 100;

  explicit LectureHttp(qint64 maxCorps) : m_maxCorps(maxCorps) {}
  État ajouter(QByteArrayView octets);
  // The peer closed: a body read up to the close is whole, any other unfinished answer fails.
  État fermer();
  État état() const;
  // The final answer's status line and header block are in.
  bool entêteLue() const { return m_entêteLue; }
  int statut() const { return m_statut; }
  const QByteArray &location() const { return m_location; }
  // The body so far; empty once the answer failed.
  const QByteArray &corps() const { return m_corps; }

 private:
  // Fermeture: a body read up to the close.
  enum class Phase {
    Statut, Champs, Longueur, TailleMorceau, Morceau, FinMorceau, Remorques, Fermeture, Finie, Échec
  };
  std::optional<QByteArray> ligne(qsizetype &budget);
  bool avancer();
  bool lireStatut();
  bool lireChamp();
  bool finEntête();
  bool lireTailleMorceau();
  bool lireFinMorceau();
  bool lireRemorque();
  bool prendreCorps();
  QList<QByteArray> valeurs(const QByteArray &nom) const;
  bool changer(Phase p);

  qint64 m_maxCorps;
  Phase m_phase = Phase::Statut;
  QByteArray m_tampon;
  qsizetype m_pos = 0;      // bytes of m_tampon already read
  qsizetype m_sansFin = 0;  // bytes after m_pos known to hold no line end
  qsizetype m_resteEntête = MaxOctetsEntête;
  int m_resteLignes = MaxLignesEntête;
  QList<std::pair<QByteArray, QByteArray>> m_champs;  // name in lower case, value
  int m_statut = 0;
  bool m_entêteLue = false;
  QByteArray m_location;
  qint64 m_reste = 0;  // bytes of the body or of the chunk still to come
  QByteArray m_corps;
};

class Inet : public QObject {
  Q_OBJECT
 public:
  // 4 MiB: far above any quote page.
  static constexpr qint64 TailleMaximale = 4 * 1024 * 1024;

  explicit Inet(QObject *parent = nullptr);
  ~Inet() override;

  bool Execute(const QByteArray &adresse);
  bool StillExecuting() const { return !m_socket.isNull() || m_refusée; }
  // Ends the request under way at once: empty page, terminee() emitted.
  void Cancel();
  // The last answer (empty on failure).
  const QByteArray &Page() const { return m_page; }
  int RequestTimeout() const { return m_délai; }
  void setRequestTimeout(int secondes);

 signals:
  void terminee();

 private:
  void connecter(const QUrl &url);
  QByteArray requête(const QNetworkProxy *mandataire) const;
  void lire();
  void fermée(bool parLePair);
  void suivre(LectureHttp::État état);
  void rediriger();
  void lâcherSocket();
  void finir(bool échec);
  void armerDélai();

  QPointer<QTcpSocket> m_socket;
  LectureHttp m_lecture{TailleMaximale};
  QUrl m_url;
  int m_redirections = 0;
  QByteArray m_page;
  QTimer m_minuterie;
  QElapsedTimer m_début;
  int m_délai = 90;
  // An address that is not fetched, its failure not yet told.
  bool m_refusée = false;
  quint64 m_numéro = 0;
};

// An address Inet fetches: http or https, with a host.
bool adresseWeb(const QUrl &adresse);
// A redirect from one address to another is followed only between http and
// https, never from https to http.
bool redirectionPermise(const QUrl &depuis, const QUrl &vers);

namespace http_essai {
// Milliseconds of one second of RequestTimeout (1000 unless a test shortens it).
void fixerMillisecondesParSeconde(int ms);
int millisecondesParSeconde();
}  // namespace http_essai

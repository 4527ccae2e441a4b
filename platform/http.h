#pragma once
// Inet: one HTTP GET at a time, the whole answer kept as bytes; libcurl does
// the transfer, driven from the event loop (its library, platform_internet,
// is linked by the quotes alone).
//
// * Execute starts a GET and returns at once; false (nothing started) while
//   the previous request runs. terminee() is emitted once per request, from
//   the event loop, with the page ready in Page().
// * Only http and https addresses are fetched; any other (file:, data:, ...)
//   gives an empty page at once, as a failed request does.
// * The body counts whatever the HTTP status. A refused connection, a name
//   that does not resolve, a TLS error (the certificate and the host name are
//   always checked), the deadline, Cancel, a redirect to another scheme than
//   http or https (or from https to http), more than 10 redirects, a
//   connection lost before the body is whole, a malformed status line,
//   header or chunk, a header block over MaxOctetsEntête bytes or
//   MaxLignesEntête lines, or a body over TailleMaximale gives an empty
//   page, as soon as it shows.
// * RequestTimeout (seconds) may change while a request runs: the deadline
//   is counted from the request's start.
// * The system proxy is used, with its login.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

class Inet : public QObject {
  Q_OBJECT
 public:
  // 4 MiB: far above any quote page.
  static constexpr qint64 TailleMaximale = 4 * 1024 * 1024;
  // The header block of an answer, from its status line to the empty line
  // (an interim 1xx answer and the trailers of chunks counted in).
  static constexpr qsizetype MaxOctetsEntête = 64 * 1024;
  static constexpr int MaxLignesEntête = 100;

  explicit Inet(QObject *parent = nullptr);
  ~Inet() override;

  bool Execute(const QByteArray &adresse);
  bool StillExecuting() const;
  // Ends the request under way at once: empty page, terminee() emitted.
  void Cancel();
  // The last answer (empty on failure).
  const QByteArray &Page() const { return m_page; }
  int RequestTimeout() const { return m_délai; }
  void setRequestTimeout(int secondes);

 signals:
  void terminee();

 private:
  struct Transfert;
  void lancer(const QUrl &url);
  void transfertFini(bool réussi);
  void finir(bool échec);
  void armerDélai();

  std::unique_ptr<Transfert> m_transfert;
  QByteArray m_page;
  QTimer m_minuterie;
  QElapsedTimer m_début;
  int m_délai = 90;
  int m_redirections = 0;
  bool m_enCours = false;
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
// The authorities https servers are checked against, in PEM (empty: the
// system's store).
void fixerAutorités(const QByteArray &pem);
}  // namespace http_essai

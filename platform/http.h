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
//   or a body over TailleMaximale gives an empty page.
// * RequestTimeout (seconds) may change while a request runs: the deadline
//   is counted from the request's start.
// * The system proxy is used.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class Inet : public QObject {
  Q_OBJECT
 public:
  // 4 MiB: far above any quote page.
  static constexpr qint64 TailleMaximale = 4 * 1024 * 1024;

  explicit Inet(QObject *parent = nullptr);
  ~Inet() override;

  bool Execute(const QByteArray &adresse);
  bool StillExecuting() const { return !m_réponse.isNull() || m_refusée; }
  // Ends the request under way at once: empty page, terminee() emitted.
  void Cancel();
  // The last answer (empty on failure).
  const QByteArray &Page() const { return m_page; }
  int RequestTimeout() const { return m_délai; }
  void setRequestTimeout(int secondes);

 signals:
  void terminee();

 private:
  void lire();
  void finir(bool échec);
  void armerDélai();

  QNetworkAccessManager *m_réseau = nullptr;
  QPointer<QNetworkReply> m_réponse;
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

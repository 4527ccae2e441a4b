#include "platform/http.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {
int g_msParSeconde = 1000;
}

namespace http_essai {
void fixerMillisecondesParSeconde(int ms) { g_msParSeconde = ms > 0 ? ms : 1000; }
int millisecondesParSeconde() { return g_msParSeconde; }
}  // namespace http_essai

namespace {
bool schémaWeb(const QString &s) { return s == QLatin1String("http") || s == QLatin1String("https"); }
}  // namespace

bool adresseWeb(const QUrl &adresse) {
  return adresse.isValid() && schémaWeb(adresse.scheme().toLower()) && !adresse.host().isEmpty();
}

bool redirectionPermise(const QUrl &depuis, const QUrl &vers) {
  const QString a = depuis.scheme().toLower(), b = vers.scheme().toLower();
  if (!schémaWeb(a) || !adresseWeb(vers)) return false;
  return !(a == QLatin1String("https") && b == QLatin1String("http"));
}

Inet::Inet(QObject *parent) : QObject(parent) {
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  m_réseau = new QNetworkAccessManager(this);
  m_minuterie.setSingleShot(true);
  connect(&m_minuterie, &QTimer::timeout, this, [this] { finir(true); });
}

Inet::~Inet() {
  if (m_réponse) {
    m_réponse->disconnect(this);
    m_réponse->abort();
  }
}

bool Inet::Execute(const QByteArray &adresse) {
  if (StillExecuting()) return false;
  m_page.clear();
  const QUrl url = QUrl::fromEncoded(adresse, QUrl::TolerantMode);
  if (!adresseWeb(url)) {
    // Nothing is read: the request fails from the event loop, as one refused would.
    m_refusée = true;
    const quint64 numéro = ++m_numéro;
    QMetaObject::invokeMethod(
        this, [this, numéro] { if (m_refusée && numéro == m_numéro) finir(true); }, Qt::QueuedConnection);
    return true;
  }
  QNetworkRequest requête(url);
  requête.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  requête.setMaximumRedirectsAllowed(10);
  // The page is compared byte for byte: no content coding the server picks.
  requête.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply *r = m_réseau->get(requête);
  m_réponse = r;
  m_début.start();
  armerDélai();
  connect(r, &QNetworkReply::readyRead, this, [this] { lire(); });
  connect(r, &QNetworkReply::redirected, this, [this, r](const QUrl &vers) {
    if (redirectionPermise(r->url(), vers)) emit r->redirectAllowed();
    else finir(true);
  });
  connect(r, &QNetworkReply::finished, this, [this] { finir(false); });
  return true;
}

void Inet::lire() {
  if (!m_réponse) return;
  m_page += m_réponse->readAll();
  if (m_page.size() > TailleMaximale) finir(true);
}

void Inet::finir(bool échec) {
  QNetworkReply *r = m_réponse.data();
  if (!r && !m_refusée) return;
  m_refusée = false;
  m_minuterie.stop();
  m_réponse.clear();
  if (r) r->disconnect(this);
  if (!r) {
    échec = true;
  } else if (échec) {
    r->abort();
  } else {
    m_page += r->readAll();
    // A status line was read: the body counts whatever the status. Without
    // one (refused, unresolved, TLS, aborted) the page is empty.
    const bool réponseHttp = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const auto e = r->error();
    const bool coupée = e == QNetworkReply::OperationCanceledError || e == QNetworkReply::SslHandshakeFailedError ||
                        e == QNetworkReply::InsecureRedirectError || e == QNetworkReply::TooManyRedirectsError ||
                        e == QNetworkReply::TimeoutError;
    // A redirect that was not followed gives no page.
    const bool redirigée = r->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
    // A connection lost or a protocol broken midway, or a body shorter than
    // its announced length: the page is not whole.
    const bool perdue = (e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied) ||
                        (e >= QNetworkReply::ProtocolUnknownError && e < QNetworkReply::InternalServerError);
    const QVariant annoncée = r->header(QNetworkRequest::ContentLengthHeader);
    const bool courte = annoncée.isValid() && m_page.size() < annoncée.toLongLong();
    if (!réponseHttp || coupée || perdue || courte || redirigée || m_page.size() > TailleMaximale) échec = true;
  }
  if (échec) m_page.clear();
  if (r) r->deleteLater();
  // Always from the event loop, never inside the caller of Cancel.
  QMetaObject::invokeMethod(this, [this] { emit terminee(); }, Qt::QueuedConnection);
}

void Inet::Cancel() { finir(true); }

void Inet::setRequestTimeout(int secondes) {
  m_délai = secondes;
  if (StillExecuting()) armerDélai();
}

void Inet::armerDélai() {
  const qint64 reste = qint64(m_délai) * http_essai::millisecondesParSeconde() - m_début.elapsed();
  m_minuterie.start(static_cast<int>(std::clamp<qint64>(reste, 0, 24LL * 3600 * 1000)));
}

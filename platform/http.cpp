#include "platform/http.h"

#include "platform/modules.h"

#include <algorithm>

namespace {
int g_msParSeconde = 1000;
}

namespace http_essai {
void fixerMillisecondesParSeconde(int ms) { g_msParSeconde = ms > 0 ? ms : 1000; }
int millisecondesParSeconde() { return g_msParSeconde; }
}  // namespace http_essai

bool redirectionPermise(const QUrl &depuis, const QUrl &vers) {
  const QString a = depuis.scheme().toLower(), b = vers.scheme().toLower();
  const auto web = [](const QString &s) { return s == QLatin1String("http") || s == QLatin1String("https"); };
  if (!web(a) || !web(b) || !vers.isValid() || vers.host().isEmpty()) return false;
  return !(a == QLatin1String("https") && b == QLatin1String("http"));
}

Inet::Inet(QObject *parent) : QObject(parent) {
  m_minuterie.setSingleShot(true);
  connect(&m_minuterie, &QTimer::timeout, this, [this] { finir(true); });
}

Inet::~Inet() {
  if (m_réseau) m_réseau->abandonner();
}

bool Inet::Execute(const QByteArray &adresse) {
  if (StillExecuting()) return false;
  m_page.clear();
  if (!m_réseau) m_réseau = modulesPlateforme().http();
  m_enCours = true;
  m_début.start();
  armerDélai();
  m_réseau->démarrer(
      QUrl::fromEncoded(adresse, QUrl::TolerantMode), [this](const QByteArray &octets) { lire(octets); },
      redirectionPermise, [this](bool entière) { finir(!entière); });
  return true;
}

void Inet::lire(const QByteArray &octets) {
  if (!m_enCours) return;
  m_page += octets;
  if (m_page.size() > TailleMaximale) finir(true);
}

void Inet::finir(bool échec) {
  if (!m_enCours) return;
  m_minuterie.stop();
  m_enCours = false;
  m_réseau->abandonner();
  if (échec || m_page.size() > TailleMaximale) m_page.clear();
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

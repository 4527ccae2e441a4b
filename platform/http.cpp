#include "platform/http.h"

#include <QLocale>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>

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

bool chiffre(char c) { return c >= '0' && c <= '9'; }

int valeurHexa(char c) {
  if (chiffre(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A header name: letters, digits and the few signs a token allows.
bool jeton(const QByteArray &nom) {
  static const QByteArray signes = "!#$%&'*+-.^_`|~";
  return !nom.isEmpty() && std::all_of(nom.begin(), nom.end(), [](char c) {
    return chiffre(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || signes.contains(c);
  });
}

// "HTTP/1.x NNN reason", the reason possibly empty.
std::optional<int> statutDeLigne(const QByteArray &l) {
  if (l.size() < 12 || !l.startsWith("HTTP/1.") || !chiffre(l[7]) || l[8] != ' ') return std::nullopt;
  if (!chiffre(l[9]) || !chiffre(l[10]) || !chiffre(l[11]) || (l.size() > 12 && l[12] != ' ')) return std::nullopt;
  const int statut = l.mid(9, 3).toInt();
  if (statut < 100 || statut > 599) return std::nullopt;
  return statut;
}

std::optional<qint64> longueur(const QByteArray &v) {
  if (v.isEmpty() || v.size() > 18 || !std::all_of(v.begin(), v.end(), chiffre)) return std::nullopt;
  return v.toLongLong();
}

constexpr int MaxRedirections = 10;

bool estRedirection(int statut) {
  return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}
}  // namespace

// ---- Reading an answer

LectureHttp::État LectureHttp::état() const {
  if (m_phase == Phase::Finie) return État::Finie;
  if (m_phase == Phase::Échec) return État::Échec;
  return État::EnCours;
}

LectureHttp::État LectureHttp::ajouter(QByteArrayView octets) {
  if (état() != État::EnCours) return état();
  m_tampon.append(octets);
  while (avancer()) {
  }
  m_tampon.remove(0, m_pos);
  m_pos = 0;
  return état();
}

LectureHttp::État LectureHttp::fermer() {
  if (m_phase == Phase::Fermeture) changer(Phase::Finie);
  else if (m_phase != Phase::Finie) changer(Phase::Échec);
  return état();
}

bool LectureHttp::changer(Phase p) {
  m_phase = p;
  if (p == Phase::Échec) m_corps.clear();
  return p != Phase::Finie && p != Phase::Échec;
}

// One step of the current phase; false when it needs more bytes or is over.
bool LectureHttp::avancer() {
  switch (m_phase) {
    case Phase::Statut: return lireStatut();
    case Phase::Champs: return lireChamp();
    case Phase::TailleMorceau: return lireTailleMorceau();
    case Phase::FinMorceau: return lireFinMorceau();
    case Phase::Remorques: return lireRemorque();
    case Phase::Longueur:
    case Phase::Morceau:
    case Phase::Fermeture: return prendreCorps();
    case Phase::Finie:
    case Phase::Échec: return false;
  }
  return false;
}

// The next line without its LF or CR LF once it is whole; a line that
// would take more than `budget` bytes with its end fails at once.
std::optional<QByteArray> LectureHttp::ligne(qsizetype &budget) {
  const qsizetype fin = m_tampon.indexOf('\n', m_pos + m_sansFin);
  const qsizetype longueurLigne = (fin < 0 ? m_tampon.size() : fin + 1) - m_pos;
  if (longueurLigne > budget || (fin < 0 && longueurLigne >= budget)) {
    changer(Phase::Échec);
    return std::nullopt;
  }
  if (fin < 0) {
    m_sansFin = longueurLigne;
    return std::nullopt;
  }
  QByteArray l = m_tampon.mid(m_pos, fin - m_pos);
  if (l.endsWith('\r')) l.chop(1);
  m_pos = fin + 1;
  m_sansFin = 0;
  budget -= longueurLigne;
  return l;
}

bool LectureHttp::lireStatut() {
  const std::optional<QByteArray> l = ligne(m_resteEntête);
  if (!l) return false;
  const std::optional<int> statut = statutDeLigne(*l);
  if (!statut) return changer(Phase::Échec);
  m_statut = *statut;
  m_champs.clear();
  return changer(Phase::Champs);
}

bool LectureHttp::lireChamp() {
  const std::optional<QByteArray> l = ligne(m_resteEntête);
  if (!l) return false;
  if (l->isEmpty()) return finEntête();
  if (--m_resteLignes < 0) return changer(Phase::Échec);
  if (l->front() == ' ' || l->front() == '\t') {
    // A folded line goes on the value above it.
    if (m_champs.isEmpty()) return changer(Phase::Échec);
    m_champs.last().second = (m_champs.last().second + ' ' + l->trimmed()).trimmed();
    return true;
  }
  const qsizetype deuxPoints = l->indexOf(':');
  if (deuxPoints <= 0 || !jeton(l->left(deuxPoints))) return changer(Phase::Échec);
  m_champs.append({l->left(deuxPoints).toLower(), l->mid(deuxPoints + 1).trimmed()});
  return true;
}

// The elements of every field of that name, in lower case.
QList<QByteArray> LectureHttp::valeurs(const QByteArray &nom) const {
  QList<QByteArray> v;
  for (const auto &[n, valeur] : m_champs) {
    if (n != nom) continue;
    for (const QByteArray &élément : valeur.split(','))
      if (const QByteArray e = élément.trimmed().toLower(); !e.isEmpty()) v.append(e);
  }
  return v;
}

bool LectureHttp::finEntête() {
  // An interim answer: the final one follows, within the same bounds.
  if (m_statut < 200) return changer(m_statut == 101 ? Phase::Échec : Phase::Statut);
  m_entêteLue = true;
  for (const auto &[nom, valeur] : m_champs)
    if (nom == "location") {
      m_location = valeur;
      break;
    }
  if (m_statut == 204 || m_statut == 304) return changer(Phase::Finie);
  // Chunks are the one transfer coding read ("identity" is none); any other would leave the body coded.
  QList<QByteArray> codages = valeurs("transfer-encoding");
  codages.removeAll("identity");
  if (!codages.isEmpty())
    return changer(codages == QList<QByteArray>{"chunked"} ? Phase::TailleMorceau : Phase::Échec);
  const QList<QByteArray> longueurs = valeurs("content-length");
  if (longueurs.isEmpty()) return changer(Phase::Fermeture);
  const std::optional<qint64> n = longueur(longueurs.first());
  if (!n || *n > m_maxCorps || longueurs.count(longueurs.first()) != longueurs.size()) return changer(Phase::Échec);
  m_reste = *n;
  return changer(m_reste == 0 ? Phase::Finie : Phase::Longueur);
}

bool LectureHttp::prendreCorps() {
  const qsizetype dispo = m_tampon.size() - m_pos;
  const qsizetype n = m_phase == Phase::Fermeture ? dispo : qsizetype(std::min<qint64>(m_reste, dispo));
  m_corps.append(m_tampon.constData() + m_pos, n);
  m_pos += n;
  m_reste -= n;
  if (m_phase == Phase::Fermeture) return m_corps.size() > m_maxCorps ? changer(Phase::Échec) : false;
  if (m_reste > 0) return false;
  return changer(m_phase == Phase::Longueur ? Phase::Finie : Phase::FinMorceau);
}

bool LectureHttp::lireTailleMorceau() {
  qsizetype budget = MaxOctetsEntête;
  const std::optional<QByteArray> l = ligne(budget);
  if (!l) return false;
  qint64 taille = 0;
  qsizetype i = 0;
  for (; i < l->size() && valeurHexa(l->at(i)) >= 0; ++i) {
    if (i == 15) return changer(Phase::Échec);
    taille = taille * 16 + valeurHexa(l->at(i));
  }
  // Extensions after ';' are not read.
  const QByteArray suite = l->mid(i).trimmed();
  if (i == 0 || (!suite.isEmpty() && !suite.startsWith(';')) || taille > m_maxCorps - m_corps.size())
    return changer(Phase::Échec);
  m_reste = taille;
  return changer(taille == 0 ? Phase::Remorques : Phase::Morceau);
}

bool LectureHttp::lireFinMorceau() {
  qsizetype budget = 2;
  const std::optional<QByteArray> l = ligne(budget);
  if (!l) return false;
  return changer(l->isEmpty() ? Phase::TailleMorceau : Phase::Échec);
}

// Trailer lines are skipped, within what the header block left.
bool LectureHttp::lireRemorque() {
  const std::optional<QByteArray> l = ligne(m_resteEntête);
  if (!l) return false;
  if (l->isEmpty()) return changer(Phase::Finie);
  return changer(--m_resteLignes < 0 ? Phase::Échec : Phase::Remorques);
}

// ---- Addresses

bool adresseWeb(const QUrl &adresse) {
  return adresse.isValid() && schémaWeb(adresse.scheme().toLower()) && !adresse.host().isEmpty();
}

bool redirectionPermise(const QUrl &depuis, const QUrl &vers) {
  const QString a = depuis.scheme().toLower(), b = vers.scheme().toLower();
  if (!schémaWeb(a) || !adresseWeb(vers)) return false;
  return !(a == QLatin1String("https") && b == QLatin1String("http"));
}

namespace {
bool sécurisée(const QUrl &url) { return url.scheme().toLower() == QLatin1String("https"); }

QNetworkProxy mandataireSystème(const QUrl &url) {
  const QList<QNetworkProxy> l = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
  return l.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : l.first();
}

bool mandataireHttp(const QNetworkProxy &m) {
  return m.type() == QNetworkProxy::HttpProxy || m.type() == QNetworkProxy::HttpCachingProxy;
}

// The user's language first, as the pages were asked for so far.
QByteArray languesAcceptées() {
  const QString l = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
  if (l == QLatin1String("C")) return "en,*";
  if (l.startsWith(QLatin1String("en-"))) return l.toLatin1() + ",*";
  return l.toLatin1() + ",en,*";
}
}  // namespace

// ---- The request

Inet::Inet(QObject *parent) : QObject(parent) {
  m_minuterie.setSingleShot(true);
  connect(&m_minuterie, &QTimer::timeout, this, [this] { finir(true); });
}

Inet::~Inet() { lâcherSocket(); }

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
  m_début.start();
  m_redirections = 0;
  armerDélai();
  connecter(url);
  return true;
}

void Inet::connecter(const QUrl &url) {
  m_url = url;
  m_lecture = LectureHttp(TailleMaximale);
  const bool tls = sécurisée(url);
  const QNetworkProxy m = mandataireSystème(url);
  // Plain http through an HTTP proxy asks the proxy itself; anything else
  // goes through the socket (an HTTP proxy then tunnels with CONNECT).
  const bool formeAbsolue = !tls && mandataireHttp(m);
  QTcpSocket *s = tls ? new QSslSocket(this) : new QTcpSocket(this);
  m_socket = s;
  // The socket holds little: the answer is judged as it comes.
  s->setReadBufferSize(LectureHttp::MaxOctetsEntête);
  if (tls && mandataireHttp(m))
    s->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m.hostName(), m.port(), m.user(), m.password()));
  else if (m.type() == QNetworkProxy::Socks5Proxy) s->setProxy(m);
  else s->setProxy(QNetworkProxy::NoProxy);
  connect(s, &QIODevice::readyRead, this, [this] { lire(); });
  connect(s, &QAbstractSocket::errorOccurred, this,
          [this](QAbstractSocket::SocketError e) { fermée(e == QAbstractSocket::RemoteHostClosedError); });
  connect(s, &QAbstractSocket::disconnected, this, [this] { fermée(true); });
  const QString hôte = url.host(QUrl::FullyEncoded);
  const quint16 port = quint16(url.port(tls ? 443 : 80));
  if (tls) {
    auto *ssl = static_cast<QSslSocket *>(s);
    ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
    connect(ssl, &QSslSocket::encrypted, this, [this, s] { s->write(requête(nullptr)); });
    ssl->connectToHostEncrypted(hôte, port);
  } else if (formeAbsolue) {
    connect(s, &QAbstractSocket::connected, this, [this, s, m] { s->write(requête(&m)); });
    s->connectToHost(m.hostName(), m.port());
  } else {
    connect(s, &QAbstractSocket::connected, this, [this, s] { s->write(requête(nullptr)); });
    s->connectToHost(hôte, port);
  }
}

// The request of m_url; through an HTTP proxy, with the whole address.
QByteArray Inet::requête(const QNetworkProxy *mandataire) const {
  QByteArray hôte = m_url.host(QUrl::FullyEncoded).toLatin1();
  if (hôte.contains(':')) hôte = '[' + hôte + ']';
  if (m_url.port() != -1) hôte += ':' + QByteArray::number(m_url.port());
  QByteArray cible = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (!cible.startsWith('/')) cible.prepend('/');
  if (mandataire) cible = "http://" + hôte + cible;
  QByteArray r = "GET " + cible + " HTTP/1.1\r\nHost: " + hôte + "\r\n";
  if (mandataire && !mandataire->user().isEmpty())
    r += "Proxy-Authorization: Basic " +
         (mandataire->user() + QLatin1Char(':') + mandataire->password()).toUtf8().toBase64() + "\r\n";
  // The page is compared byte for byte: no content coding the server picks.
  return r + "User-Agent: Mozilla/5.0\r\nAccept-Language: " + languesAcceptées() +
         "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

void Inet::lire() {
  if (m_socket) suivre(m_lecture.ajouter(m_socket->readAll()));
}

void Inet::fermée(bool parLePair) {
  if (!m_socket) return;
  m_lecture.ajouter(m_socket->readAll());
  suivre(parLePair ? m_lecture.fermer() : LectureHttp::État::Échec);
}

void Inet::suivre(LectureHttp::État état) {
  if (m_lecture.entêteLue() && estRedirection(m_lecture.statut()) && !m_lecture.location().isEmpty())
    return rediriger();
  if (état != LectureHttp::État::EnCours) finir(état == LectureHttp::État::Échec);
}

void Inet::rediriger() {
  const QUrl vers = m_url.resolved(QUrl::fromEncoded(m_lecture.location(), QUrl::TolerantMode));
  if (++m_redirections > MaxRedirections || !redirectionPermise(m_url, vers)) return finir(true);
  lâcherSocket();
  connecter(vers);
}

void Inet::lâcherSocket() {
  QTcpSocket *s = m_socket.data();
  m_socket.clear();
  if (!s) return;
  s->disconnect(this);
  s->abort();
  s->deleteLater();
}

void Inet::finir(bool échec) {
  if (!m_socket && !m_refusée) return;
  échec = échec || m_refusée;
  m_refusée = false;
  m_minuterie.stop();
  lâcherSocket();
  m_page = échec ? QByteArray() : m_lecture.corps();
  m_lecture = LectureHttp(TailleMaximale);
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

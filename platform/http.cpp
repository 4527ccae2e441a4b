#include "platform/http.h"

#include <QList>
#include <QLocale>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSocketNotifier>

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {
int g_msParSeconde = 1000;
QByteArray g_autorités;
}  // namespace

namespace http_essai {
void fixerMillisecondesParSeconde(int ms) { g_msParSeconde = ms > 0 ? ms : 1000; }
int millisecondesParSeconde() { return g_msParSeconde; }
void fixerAutorités(const QByteArray &pem) { g_autorités = pem; }
}  // namespace http_essai

namespace {
bool schémaWeb(const QString &s) { return s == QLatin1String("http") || s == QLatin1String("https"); }

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// "HTTP/1.x NNN reason", the reason possibly empty.
std::optional<int> statutDeLigne(QByteArrayView l) {
  if (l.size() < 12 || !l.startsWith("HTTP/1.") || !chiffre(l[7]) || l[8] != ' ') return std::nullopt;
  if (!chiffre(l[9]) || !chiffre(l[10]) || !chiffre(l[11]) || (l.size() > 12 && l[12] != ' ')) return std::nullopt;
  const int statut = (l[9] - '0') * 100 + (l[10] - '0') * 10 + (l[11] - '0');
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

QNetworkProxy mandataireSystème(const QUrl &url) {
  const QList<QNetworkProxy> l = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
  return l.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : l.first();
}

// The proxy as libcurl names it; empty: none (curl's own reading of the
// environment is never used).
QByteArray adresseMandataire(const QNetworkProxy &m) {
  QByteArray schéma;
  if (m.type() == QNetworkProxy::HttpProxy || m.type() == QNetworkProxy::HttpCachingProxy) schéma = "http://";
  else if (m.type() == QNetworkProxy::Socks5Proxy) schéma = "socks5h://";
  else return {};
  QByteArray hôte = QUrl::toAce(m.hostName());
  if (hôte.isEmpty()) hôte = m.hostName().toLatin1();
  if (hôte.contains(':')) hôte = '[' + hôte + ']';
  return schéma + hôte + ':' + QByteArray::number(m.port());
}

// The user's language first, as the pages were asked for so far.
QByteArray languesAcceptées() {
  const QString l = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
  if (l == QLatin1String("C")) return "en,*";
  if (l.startsWith(QLatin1String("en-"))) return l.toLatin1() + ",*";
  return l.toLatin1() + ",en,*";
}
}  // namespace

// ---- Addresses

bool adresseWeb(const QUrl &adresse) {
  return adresse.isValid() && schémaWeb(adresse.scheme().toLower()) && !adresse.host().isEmpty();
}

bool redirectionPermise(const QUrl &depuis, const QUrl &vers) {
  const QString a = depuis.scheme().toLower(), b = vers.scheme().toLower();
  if (!schémaWeb(a) || !adresseWeb(vers)) return false;
  return !(a == QLatin1String("https") && b == QLatin1String("http"));
}

// ---- One transfer of libcurl, its sockets watched by the event loop

struct Inet::Transfert {
  explicit Transfert(Inet *inet);
  ~Transfert();
  Transfert(const Transfert &) = delete;
  Transfert &operator=(const Transfert &) = delete;

  // Sets the handle for this address, its answer not begun.
  void préparer(const QUrl &adresse);
  bool ajouter();
  void retirer();

  bool ligneEntête(QByteArrayView ligne);
  bool finEntête();
  QList<QByteArray> valeurs(const QByteArray &nom) const;
  bool prendreCorps(QByteArrayView octets);

  void surveiller(curl_socket_t s, int quoi);
  void agir(curl_socket_t s, int masque);

  static size_t rappelEntête(char *octets, size_t taille, size_t n, void *t);
  static size_t rappelCorps(char *octets, size_t taille, size_t n, void *t);
  static int rappelPrise(CURL *, curl_socket_t s, int quoi, void *t, void *);
  static int rappelHorloge(CURLM *, long ms, void *t);

  Inet *inet;
  CURLM *multi = nullptr;
  CURL *easy = nullptr;
  curl_slist *entêtes = nullptr;
  bool actif = false;  // the handle is in the multi
  QTimer horloge;      // libcurl's own timeouts
  struct Prise {
    QSocketNotifier *lecture = nullptr, *écriture = nullptr;
  };
  std::map<curl_socket_t, Prise> prises;

  // The answer of the current address.
  enum class Phase { Statut, Champs, Remorques };
  QUrl url;
  Phase phase = Phase::Statut;
  int statut = 0;
  qsizetype resteOctets = MaxOctetsEntête;
  int resteLignes = MaxLignesEntête;
  QList<std::pair<QByteArray, QByteArray>> champs;  // name in lower case, value
  std::optional<QUrl> redirection;
  QByteArray corps;
};

Inet::Transfert::Transfert(Inet *i) : inet(i) {
  static std::once_flag global;
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi = curl_multi_init();
  easy = curl_easy_init();
  curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &rappelPrise);
  curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &rappelHorloge);
  curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  horloge.setSingleShot(true);
  QObject::connect(&horloge, &QTimer::timeout, inet, [this] { agir(CURL_SOCKET_TIMEOUT, 0); });

  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, each one checked (redirectionPermise).
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  // One connection a request, closed after it.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Reads of 256 KiB: a page at the bound in half the time of 16 KiB ones.
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &rappelEntête);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &rappelCorps);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

Inet::Transfert::~Transfert() {
  retirer();
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  // After the handles: their closing may still tell of a socket.
  for (auto &[s, p] : prises) {
    delete p.lecture;
    delete p.écriture;
  }
  curl_slist_free_all(entêtes);
}

void Inet::Transfert::préparer(const QUrl &adresse) {
  url = adresse;
  phase = Phase::Statut;
  statut = 0;
  resteOctets = MaxOctetsEntête;
  resteLignes = MaxLignesEntête;
  champs.clear();
  redirection.reset();
  corps = QByteArray();
  curl_easy_setopt(easy, CURLOPT_URL, url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment).constData());
  const QNetworkProxy m = mandataireSystème(url);
  const QByteArray mandataire = adresseMandataire(m);
  const QByteArray utilisateur = m.user().toUtf8(), motDePasse = m.password().toUtf8();
  curl_easy_setopt(easy, CURLOPT_PROXY, mandataire.constData());
  const bool login = !mandataire.isEmpty() && !utilisateur.isEmpty();
  curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, login ? utilisateur.constData() : nullptr);
  curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, login ? motDePasse.constData() : nullptr);
  if (g_autorités.isEmpty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, nullptr);
  } else {
    curl_blob b{const_cast<char *>(g_autorités.constData()), size_t(g_autorités.size()), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &b);
  }
  // The page is compared byte for byte: no content coding the server picks.
  curl_slist_free_all(entêtes);
  entêtes = nullptr;
  for (const QByteArray &e : {QByteArray("Accept:"), "Accept-Language: " + languesAcceptées(),
                              QByteArray("Accept-Encoding: identity"), QByteArray("Connection: close")})
    entêtes = curl_slist_append(entêtes, e.constData());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, entêtes);
}

bool Inet::Transfert::ajouter() {
  actif = curl_multi_add_handle(multi, easy) == CURLM_OK;
  return actif;
}

void Inet::Transfert::retirer() {
  if (!actif) return;
  actif = false;
  curl_multi_remove_handle(multi, easy);
}

// Each line of the header blocks, its line end included; false stops the transfer.
bool Inet::Transfert::ligneEntête(QByteArrayView l) {
  resteOctets -= l.size();
  if (resteOctets < 0) return false;
  if (l.endsWith('\n')) l.chop(1);
  if (l.endsWith('\r')) l.chop(1);
  switch (phase) {
    case Phase::Statut: {
      const std::optional<int> s = statutDeLigne(l);
      if (!s) return false;
      statut = *s;
      champs.clear();
      phase = Phase::Champs;
      return true;
    }
    case Phase::Champs: {
      if (l.isEmpty()) return finEntête();
      if (--resteLignes < 0) return false;
      if (l.front() == ' ' || l.front() == '\t') {
        // A folded line goes on the value above it.
        if (champs.isEmpty()) return false;
        champs.last().second = (champs.last().second + ' ' + l.trimmed().toByteArray()).trimmed();
        return true;
      }
      // A line that is no field (libcurl refuses it first).
      const qsizetype deuxPoints = l.indexOf(':');
      if (deuxPoints <= 0) return false;
      champs.append({l.first(deuxPoints).toByteArray().toLower(), l.sliced(deuxPoints + 1).trimmed().toByteArray()});
      return true;
    }
    case Phase::Remorques:
      // Trailer lines are skipped, within what the header block left.
      return l.isEmpty() || --resteLignes >= 0;
  }
  return false;
}

// The elements of every field of that name, in lower case.
QList<QByteArray> Inet::Transfert::valeurs(const QByteArray &nom) const {
  QList<QByteArray> v;
  for (const auto &[n, valeur] : champs) {
    if (n != nom) continue;
    for (const QByteArray &élément : valeur.split(','))
      if (const QByteArray e = élément.trimmed().toLower(); !e.isEmpty()) v.append(e);
  }
  return v;
}

bool Inet::Transfert::finEntête() {
  // An interim answer: the final one follows, within the same bounds.
  if (statut < 200) {
    phase = Phase::Statut;
    return statut != 101;
  }
  phase = Phase::Remorques;
  for (const auto &[nom, valeur] : champs)
    if (nom == "location") {
      if (estRedirection(statut) && !valeur.isEmpty()) {
        // Not read further: the address it names is asked next, when it may be.
        redirection = url.resolved(QUrl::fromEncoded(valeur, QUrl::TolerantMode));
        return false;
      }
      break;
    }
  // libcurl reads chunks, refuses any other transfer coding, and lets a
  // length it cannot read, or two that differ, through.
  if (!valeurs("transfer-encoding").isEmpty()) return true;
  const QList<QByteArray> longueurs = valeurs("content-length");
  if (longueurs.isEmpty()) return true;
  const std::optional<qint64> n = longueur(longueurs.first());
  if (!n || *n > TailleMaximale || longueurs.count(longueurs.first()) != longueurs.size()) return false;
  corps.reserve(qsizetype(*n));
  return true;
}

bool Inet::Transfert::prendreCorps(QByteArrayView octets) {
  if (corps.size() + octets.size() > TailleMaximale) return false;
  corps.append(octets);
  return true;
}

size_t Inet::Transfert::rappelEntête(char *octets, size_t taille, size_t n, void *t) {
  const size_t lu = taille * n;
  return static_cast<Transfert *>(t)->ligneEntête(QByteArrayView(octets, qsizetype(lu))) ? lu : 0;
}

size_t Inet::Transfert::rappelCorps(char *octets, size_t taille, size_t n, void *t) {
  const size_t lu = taille * n;
  if (lu == 0) return 0;
  return static_cast<Transfert *>(t)->prendreCorps(QByteArrayView(octets, qsizetype(lu))) ? lu : 0;
}

int Inet::Transfert::rappelPrise(CURL *, curl_socket_t s, int quoi, void *t, void *) {
  static_cast<Transfert *>(t)->surveiller(s, quoi);
  return 0;
}

int Inet::Transfert::rappelHorloge(CURLM *, long ms, void *t) {
  QTimer &h = static_cast<Transfert *>(t)->horloge;
  if (ms < 0) h.stop();
  else h.start(int(std::min<long>(ms, INT_MAX)));
  return 0;
}

// What libcurl waits for on a socket; a notifier that is no longer wanted is
// turned off at once and deleted later (it may be the one being served).
void Inet::Transfert::surveiller(curl_socket_t s, int quoi) {
  Prise &p = prises[s];
  const auto régler = [&](QSocketNotifier *&n, QSocketNotifier::Type type, int masque, bool voulu) {
    if (voulu && !n) {
      n = new QSocketNotifier(s, type);
      QObject::connect(n, &QSocketNotifier::activated, inet, [this, s, masque] { agir(s, masque); });
    } else if (!voulu && n) {
      n->setEnabled(false);
      n->deleteLater();
      n = nullptr;
    }
  };
  régler(p.lecture, QSocketNotifier::Read, CURL_CSELECT_IN, quoi == CURL_POLL_IN || quoi == CURL_POLL_INOUT);
  régler(p.écriture, QSocketNotifier::Write, CURL_CSELECT_OUT, quoi == CURL_POLL_OUT || quoi == CURL_POLL_INOUT);
  if (!p.lecture && !p.écriture) prises.erase(s);
}

void Inet::Transfert::agir(curl_socket_t s, int masque) {
  if (!actif) return;
  int enCours = 0;
  curl_multi_socket_action(multi, s, masque, &enCours);
  int reste = 0;
  while (CURLMsg *m = curl_multi_info_read(multi, &reste))
    if (m->msg == CURLMSG_DONE && m->easy_handle == easy) {
      const bool réussi = m->data.result == CURLE_OK;
      retirer();
      inet->transfertFini(réussi);
      return;
    }
}

// ---- The request

Inet::Inet(QObject *parent) : QObject(parent), m_transfert(std::make_unique<Transfert>(this)) {
  m_minuterie.setSingleShot(true);
  connect(&m_minuterie, &QTimer::timeout, this, [this] { finir(true); });
}

Inet::~Inet() { m_transfert.reset(); }

bool Inet::StillExecuting() const { return m_enCours; }

bool Inet::Execute(const QByteArray &adresse) {
  if (m_enCours) return false;
  m_page.clear();
  m_enCours = true;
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
  lancer(url);
  return true;
}

void Inet::lancer(const QUrl &url) {
  m_transfert->préparer(url);
  if (!m_transfert->ajouter()) finir(true);
}

void Inet::transfertFini(bool réussi) {
  Transfert &t = *m_transfert;
  if (t.redirection) {
    const QUrl vers = *t.redirection;
    if (++m_redirections > MaxRedirections || !redirectionPermise(t.url, vers)) return finir(true);
    return lancer(vers);
  }
  finir(!réussi);
}

void Inet::finir(bool échec) {
  if (!m_enCours) return;
  m_enCours = false;
  échec = échec || m_refusée;
  m_refusée = false;
  m_minuterie.stop();
  m_transfert->retirer();
  m_page = échec ? QByteArray() : std::exchange(m_transfert->corps, QByteArray());
  m_transfert->corps = QByteArray();
  // Always from the event loop, never inside the caller of Cancel.
  QMetaObject::invokeMethod(this, [this] { emit terminee(); }, Qt::QueuedConnection);
}

void Inet::Cancel() { finir(true); }

void Inet::setRequestTimeout(int secondes) {
  m_délai = secondes;
  if (m_enCours && !m_refusée) armerDélai();
}

void Inet::armerDélai() {
  const qint64 reste = qint64(m_délai) * http_essai::millisecondesParSeconde() - m_début.elapsed();
  m_minuterie.start(static_cast<int>(std::clamp<qint64>(reste, 0, 24LL * 3600 * 1000)));
}

// libfoyalis_modules.so: what the platform needs of Qt's network, printing
// and serial-port modules and of libsodium (platform/modules.h). It uses Qt only, so that it
// carries no copy of the program's own state.
#include "platform/modules.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSerialPort>

#include <sodium.h>

namespace {

// Each signal handler compares its reply with m_réponse before acting, so that a signal from a
// request already ended or replaced has no effect. The network manager is kept from one request to
// the next.
class HttpQt final : public modules::Http {
 public:
  // The handlers hold a pointer to this object, so the reply is disconnected before the members
  // go.
  ~HttpQt() override { abandonner(); }

  void démarrer(const QUrl &adresse, std::function<void(const QByteArray &)> reçu,
                std::function<bool(const QUrl &, const QUrl &)> permise, std::function<void(bool)> fini) override {
    // A request still under way is dropped without its `fini` being called.
    abandonner();
    // Made at the first request, not with the object. The proxy setting holds for the whole
    // application, not just for this manager.
    if (!m_réseau) {
      QNetworkProxyFactory::setUseSystemConfiguration(true);
      m_réseau = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkRequest requête(adresse);
    // Under this policy the reply stops at each redirect until redirectAllowed() is emitted.
    requête.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // One redirect too many ends in TooManyRedirectsError, which the finished handler counts as a
    // cut.
    requête.setMaximumRedirectsAllowed(10);
    // The page is compared byte for byte: no content coding the server picks.
    requête.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *r = m_réseau->get(requête);
    m_réponse = r;
    m_reçus = 0;
    m_reçu = std::move(reçu);
    m_fini = std::move(fini);
    QObject::connect(r, &QNetworkReply::readyRead, r, [this, r] {
      if (r == m_réponse) transmettre(r->readAll());
    });
    QObject::connect(r, &QNetworkReply::redirected, r, [this, r, permise = std::move(permise)](const QUrl &vers) {
      if (r != m_réponse) return;
      if (permise(r->url(), vers)) emit r->redirectAllowed();
      else terminer(false);
    });
    QObject::connect(r, &QNetworkReply::finished, r, [this, r] {
      if (r != m_réponse) return;
      // Bytes may remain that no readyRead announced; they must be passed on and counted before
      // the length is compared below.
      transmettre(r->readAll());
      // The receiver of those last bytes may have abandoned the request or started another.
      if (r != m_réponse) return;
      // A status line was read: the body counts whatever the status. Without
      // one (refused, unresolved, TLS, aborted) there is no page.
      const bool réponseHttp = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
      // The ranges tested below follow the numbering of Qt's error codes. A 404 gives
      // ContentNotFoundError, which lies in neither range, so its body still counts as a page;
      // RemoteHostClosedError lies in the first and makes the page incomplete.
      const auto e = r->error();
      const bool coupée = e == QNetworkReply::OperationCanceledError || e == QNetworkReply::SslHandshakeFailedError ||
                          e == QNetworkReply::InsecureRedirectError || e == QNetworkReply::TooManyRedirectsError ||
                          e == QNetworkReply::TimeoutError;
      // A redirect that was not followed gives no page.
      const bool redirigée = r->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
      // A connection lost or a protocol broken midway, or a body shorter
      // than its announced length: the page is not whole.
      const bool perdue = (e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied) ||
                          (e >= QNetworkReply::ProtocolUnknownError && e < QNetworkReply::InternalServerError);
      const QVariant annoncée = r->header(QNetworkRequest::ContentLengthHeader);
      // With 1000 bytes announced and 600 received the page is short. When no length was
      // announced, this test cannot fail the page.
      const bool courte = annoncée.isValid() && m_reçus < annoncée.toLongLong();
      terminer(réponseHttp && !coupée && !perdue && !courte && !redirigée);
    });
  }

  // The members are emptied before abort(), which can emit finished() at once: nothing may reach
  // the callbacks from there. The reply is deleted later because this may be running inside one of
  // its own signals.
  void abandonner() override {
    QNetworkReply *r = m_réponse.data();
    m_réponse.clear();
    m_reçu = nullptr;
    m_fini = nullptr;
    if (!r) return;
    r->disconnect();
    r->abort();
    r->deleteLater();
  }

 private:
  void transmettre(const QByteArray &octets) {
    if (octets.isEmpty() || !m_reçu) return;
    // Counted before the call, since the receiver may start a new request, whose count begins
    // again at 0.
    m_reçus += octets.size();
    const auto reçu = m_reçu;  // the call may end the request
    reçu(octets);
  }
  // `fini` is taken out first because abandonner() empties it, and called last, when no request is
  // held any more, so that it may start the next one.
  void terminer(bool entière) {
    const auto fini = std::exchange(m_fini, nullptr);
    abandonner();
    if (fini) fini(entière);
  }

  std::unique_ptr<QNetworkAccessManager> m_réseau;
  QPointer<QNetworkReply> m_réponse;
  qint64 m_reçus = 0;
  std::function<void(const QByteArray &)> m_reçu;
  std::function<void(bool)> m_fini;
};

class PortQt final : public modules::Port {
 public:
  PortQt() {
    // Reported by the reads of the event loop as well as by ours, whose
    // callers clear the error afterwards.
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port, [this](QSerialPort::SerialPortError e) {
      // Kept apart from the port's own error, which the other methods clear; it lasts until
      // fermer() or a new opening.
      if (e == QSerialPort::ResourceError && m_port.isOpen()) m_perdu = true;
    });
  }

  bool ouvert() const override { return m_port.isOpen(); }
  bool perdu() const override { return m_perdu; }

  ÉchecPort ouvrir(const QString &chemin) override {
    if (m_port.isOpen()) return ÉchecPort::DéjàOuvert;
    m_perdu = false;
    if (!QFileInfo::exists(chemin)) return ÉchecPort::Absent;
    m_port.setPortName(chemin);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
      // Read before clearError(), which resets it.
      const QSerialPort::SerialPortError e = m_port.error();
      m_port.clearError();
      switch (e) {
        case QSerialPort::DeviceNotFoundError:
          return ÉchecPort::Absent;
        // Qt gives this error both for a device held by another program and for one the user has
        // no right to open, so the two get the same answer.
        case QSerialPort::PermissionError:
          return ÉchecPort::DéjàOuvert;
        default:
          return ÉchecPort::Autre;
      }
    }
    // A pseudo-terminal or a bare adapter may refuse the line: the port still serves.
    m_port.setDataTerminalReady(true);
    m_port.clearError();
    return ÉchecPort::Aucun;
  }

  void fermer() override {
    if (m_port.isOpen()) m_port.close();
    m_perdu = false;
  }

  // Success means that no byte is left in Qt's buffer. waitForBytesWritten() also returns false
  // when there was nothing to write, so bytesToWrite() decides: an empty array gives Aucun.
  ÉchecPort envoyer(const QByteArray &octets) override {
    if (!m_port.isOpen()) return ÉchecPort::NonOuvert;
    if (m_port.write(octets) != octets.size()) {
      m_port.clearError();
      return ÉchecPort::Autre;
    }
    // The command leaves before the waits that follow it.
    if (!m_port.waitForBytesWritten(2000) && m_port.bytesToWrite() > 0) {
      m_port.clearError();
      return ÉchecPort::Autre;
    }
    return ÉchecPort::Aucun;
  }

  QByteArray lireTout() override {
    if (!m_port.isOpen()) return {};
    // Bytes the event loop has not fetched yet come too.
    m_port.waitForReadyRead(0);
    // A wait of zero that finds nothing leaves a timeout error, which is no failure here.
    m_port.clearError();
    return m_port.readAll();
  }

  // The result keeps Qt's own bit values, with the other signals masked out: CTS (0x80) and DSR
  // (0x10) raised give 0x90. Zero means a closed port as well as no line raised.
  int lignes() const override {
    if (!m_port.isOpen()) return 0;
    const QSerialPort::PinoutSignals s = m_port.pinoutSignals();
    m_port.clearError();
    return static_cast<int>(s & (QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal |
                                 QSerialPort::DataCarrierDetectSignal | QSerialPort::RingIndicatorSignal));
  }

 private:
  // Mutable because lignes() is const, yet reading the signals and clearing the error are not.
  mutable QSerialPort m_port;
  bool m_perdu = false;
};

class ModulesQt final : public modules::Modules {
 public:
  // Each call makes a new object that belongs to the caller, so separate requests share no state.
  std::unique_ptr<modules::Http> http() const override { return std::make_unique<HttpQt>(); }
  std::unique_ptr<modules::Port> port() const override { return std::make_unique<PortQt>(); }
  bool imprimanteParDéfaut() const override { return !QPrinterInfo::defaultPrinter().isNull(); }
  QPageSize formatParDéfaut() const override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QPageSize() : info.defaultPageSize();
  }
  modules::Sortie sortie(const QString &fichierPdf, const QString &titre) const override {
    std::unique_ptr<QPrinter> p;
    if (!fichierPdf.isEmpty()) {
      p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(fichierPdf);
    } else {
      p = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    p->setFullPage(true);
    p->setDocName(titre);
    // Read before `p` is moved into the result, which leaves it null.
    const int résolution = p->resolution();
    return {std::move(p), résolution};
  }

  bool sodiumPrêt() const override {
    // sodium_init() returns 1 when it had already run, so only a negative value is a failure. The
    // static keeps the first answer.
    static const bool prêt = sodium_init() >= 0;
    return prêt;
  }
  QByteArray empreinte(const QByteArray &motPasse, unsigned long long opérations, std::size_t mémoire) const override {
    char sortie[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(sortie, motPasse.constData(), static_cast<unsigned long long>(motPasse.size()),
                              opérations, mémoire, crypto_pwhash_ALG_ARGON2ID13) != 0)
      return {};
    // Copies up to the first NUL, without the padding that fills the rest of the buffer.
    QByteArray e(sortie);
    sodium_memzero(sortie, sizeof sortie);
    return e;
  }
  bool empreinteCorrespond(const QByteArray &empreinte, const QByteArray &motPasse) const override {
    // The salt and costs are read from the digest itself, so digests made at other costs can still
    // be checked.
    return crypto_pwhash_str_verify(empreinte.constData(), motPasse.constData(),
                                    static_cast<unsigned long long>(motPasse.size())) == 0;
  }
  // For n of 0 or 1 the result is 0.
  quint32 auHasard(quint32 n) const override { return randombytes_uniform(n); }
  void condensé(unsigned char *sortie, std::size_t taille, const QByteArray &message) const override {
    // The null key of length 0 asks for the keyless digest. `taille` must be from 16 to 64, the
    // range crypto_generichash() accepts.
    crypto_generichash(sortie, taille, reinterpret_cast<const unsigned char *>(message.constData()),
                       static_cast<unsigned long long>(message.size()), nullptr, 0);
  }
};

}  // namespace

// C linkage keeps the name unmangled, so that dlsym() finds it, and the visibility attribute
// exports it even in a build that hides symbols. The object is static: the caller must not delete
// it.
extern "C" __attribute__((visibility("default"))) const modules::Modules *foyalis_modules() {
  static const ModulesQt m;
  return &m;
}

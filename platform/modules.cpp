/*
 * Gives the program a single modules::Modules object, loaded from a shared library at most once.
 * modulesPlateforme() runs charger() under a once flag: the first caller loads, and callers that
 * come meanwhile wait for it. commencerModules() makes that same call from its own thread, so that
 * the load is often over when the object is first needed. If the library or its entry point cannot
 * be had, an object whose parts report failure is given out instead, and callers need no null
 * test.
 */
#include "platform/modules.h"

#include <QDebug>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

constexpr const char *NomBibliothèque = "libfoyalis_modules.so";

// Without the library: no page comes, no port opens, no printer answers.
class HttpAbsent final : public modules::Http {
 public:
  // The failure is queued, so that `fini` runs from the event loop and not inside this call. With
  // m_contexte as its receiver, the queued call is dropped if this object is destroyed first.
  void démarrer(const QUrl &, std::function<void(const QByteArray &)>, std::function<bool(const QUrl &, const QUrl &)>,
                std::function<void(bool)> fini) override {
    m_fini = std::move(fini);
    QMetaObject::invokeMethod(
        &m_contexte,
        [this] {
          if (auto f = std::exchange(m_fini, nullptr)) f(false);
        },
        Qt::QueuedConnection);
  }
  void abandonner() override { m_fini = nullptr; }

 private:
  QObject m_contexte;
  std::function<void(bool)> m_fini;
};

class PortAbsent final : public modules::Port {
 public:
  bool ouvert() const override { return false; }
  ÉchecPort ouvrir(const QString &) override { return ÉchecPort::Autre; }
  void fermer() override {}
  ÉchecPort envoyer(const QByteArray &) override { return ÉchecPort::NonOuvert; }
  QByteArray lireTout() override { return {}; }
  int lignes() const override { return 0; }
  bool perdu() const override { return false; }
};

class ModulesAbsents final : public modules::Modules {
 public:
  std::unique_ptr<modules::Http> http() const override { return std::make_unique<HttpAbsent>(); }
  std::unique_ptr<modules::Port> port() const override { return std::make_unique<PortAbsent>(); }
  bool imprimanteParDéfaut() const override { return false; }
  QPageSize formatParDéfaut() const override { return {}; }
  modules::Sortie sortie(const QString &, const QString &) const override { return {}; }
  bool sodiumPrêt() const override { return false; }
  QByteArray empreinte(const QByteArray &, unsigned long long, std::size_t) const override { return {}; }
  bool empreinteCorrespond(const QByteArray &, const QByteArray &) const override { return false; }
  // Zero is answered here and does not reach bounded(); n = 6 gives 0 to 5.
  quint32 auHasard(quint32 n) const override { return n ? QRandomGenerator::system()->bounded(n) : 0; }
  void condensé(unsigned char *sortie, std::size_t taille, const QByteArray &) const override {
    std::fill(sortie, sortie + taille, 0);
  }
};

// `une` covers the writing of `modules`, `verrou` covers `fil`. The loading thread does not take
// `verrou`, so the destructor can join it while holding the lock.
struct Chargement {
  std::once_flag une;
  const modules::Modules *modules = nullptr;
  std::thread fil;
  std::mutex verrou;
  ~Chargement() {
    // The program does not end while the library is being loaded.
    std::lock_guard g(verrou);
    if (fil.joinable()) fil.join();
  }
};

Chargement &chargement() {
  static Chargement c;
  return c;
}

// Beside the program; a program of the build tree (a test, a benchmark)
// takes the build tree's.
QByteArray cheminBibliothèque() {
  char programme[4096];
  // readlink() writes no final NUL, hence the length given to QByteArray below.
  const ssize_t n = readlink("/proc/self/exe", programme, sizeof programme - 1);
  if (n <= 0) return NomBibliothèque;
  const QByteArray exe(programme, n);
  // The slash is kept: "/opt/jeu/prog" gives "/opt/jeu/".
  const QByteArray dossier = exe.left(exe.lastIndexOf('/') + 1);
  const QByteArray voisine = dossier + NomBibliothèque;
  if (access(voisine.constData(), R_OK) == 0) return voisine;
#ifdef FOYALIS_DOSSIER_CONSTRUCTION
  const QByteArray construction = FOYALIS_DOSSIER_CONSTRUCTION "/";
  if (exe.startsWith(construction)) return construction + NomBibliothèque;
#endif
  return voisine;
}

void charger() {
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call. The handle stays
  // open, since the object given out and its code live in the library.
  void *h = dlopen(cheminBibliothèque().constData(), RTLD_NOW | RTLD_LOCAL);
  using Entrée = const modules::Modules *(*)();
  const auto entrée = h ? reinterpret_cast<Entrée>(dlsym(h, "foyalis_modules")) : nullptr;
  if (entrée) {
    chargement().modules = entrée();
    return;
  }
  // Holds the reason whether dlopen() or dlsym() failed.
  const char *erreur = dlerror();
  qCritical("%s", qPrintable(QStringLiteral("La bibliothèque %1 ne peut pas être chargée (%2) : "
                                            "ni page Internet, ni impression, ni modem, ni mot de passe.")
                                 .arg(QString::fromLatin1(NomBibliothèque), QString::fromLocal8Bit(erreur ? erreur : ""))));
  static const ModulesAbsents absents;
  chargement().modules = &absents;
}

}  // namespace

const modules::Modules &modulesPlateforme() {
  std::call_once(chargement().une, charger);
  return *chargement().modules;
}

void commencerModulesAprèsPeinture() {
  // Waits for the first paint of a widget, then starts the load once the
  // event loop has shown it.
  class Guet final : public QObject {
   public:
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::Paint && !m_vu) {
        // deleteLater() acts only back in the event loop; until then further paints may pass
        // through, and this flag keeps them from starting another timer.
        m_vu = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { commencerModules(); });
        deleteLater();
      }
      return false;
    }

   private:
    bool m_vu = false;
  };
  if (QCoreApplication *a = QCoreApplication::instance()) a->installEventFilter(new Guet);
  else commencerModules();
}

void commencerModules() {
  Chargement &c = chargement();
  std::lock_guard g(c.verrou);
  // Assigning over a thread that is still joinable would end the program, so a second call does
  // nothing.
  if (!c.fil.joinable()) c.fil = std::thread([] { modulesPlateforme(); });
}

#pragma once
// The platform's parts built on Qt's network, printing and serial-port
// modules, and on libsodium, live in a library of their own, libfoyalis_modules.so
// (platform/modules/), which the programs load beside their first window
// instead of before main: those Qt modules and the libraries they bring
// (Kerberos, libproxy, udev, ...) cost the start-up a tenth of its time,
// libsodium a few hundredths more.
// The program reaches them through these interfaces; the first call waits
// for the load that commencerModules() started, or loads the library itself.
#include "platform/portserie.h"

#include <QByteArray>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace modules {

// One HTTP GET at a time (platform/http.h says what Inet makes of it).
class Http {
 public:
  virtual ~Http() = default;
  // Starts a GET of `adresse` and returns at once. `reçu` is given each
  // piece of the body as it comes; a redirect is followed where `permise`
  // allows it (from, to). `fini` is called once, from the event loop, after
  // the last piece: true when a whole HTTP answer came (a status line, the
  // whole announced length, no redirect left unfollowed, no cut), false
  // otherwise. Neither is called any more once abandonner() returned.
  virtual void démarrer(const QUrl &adresse, std::function<void(const QByteArray &)> reçu,
                        std::function<bool(const QUrl &, const QUrl &)> permise,
                        std::function<void(bool entière)> fini) = 0;
  // Ends the request under way (if any) at once, without calling back.
  virtual void abandonner() = 0;
};

// A serial port at 9600 bauds, 8 data bits, no parity, one stop bit, no flow
// control (platform/portserie.h).
class Port {
 public:
  virtual ~Port() = default;
  virtual bool ouvert() const = 0;
  virtual ÉchecPort ouvrir(const QString &périphérique) = 0;
  virtual void fermer() = 0;
  virtual ÉchecPort envoyer(const QByteArray &octets) = 0;
  virtual QByteArray lireTout() = 0;
  virtual int lignes() const = 0;
  virtual bool perdu() const = 0;
};

// A printed document's destination: a PDF file, or the default printer
// when `fichierPdf` is empty; full page, at the printer's high resolution.
struct Sortie {
  std::unique_ptr<QPagedPaintDevice> page;
  int résolution = 1200;  // dots per inch
};

class Modules {
 public:
  virtual ~Modules() = default;
  virtual std::unique_ptr<Http> http() const = 0;
  virtual std::unique_ptr<Port> port() const = 0;
  virtual bool imprimanteParDéfaut() const = 0;
  // The default printer's page size; invalid without a printer.
  virtual QPageSize formatParDéfaut() const = 0;
  virtual Sortie sortie(const QString &fichierPdf, const QString &titre) const = 0;

  // libsodium. prêt(): it started (nothing else is asked of it otherwise).
  virtual bool sodiumPrêt() const = 0;
  // The Argon2id digest of the password (crypto_pwhash_str_alg) at these
  // costs, NUL-terminated text; empty on failure.
  virtual QByteArray empreinte(const QByteArray &motPasse, unsigned long long opérations,
                               std::size_t mémoire) const = 0;
  // crypto_pwhash_str_verify of a NUL-terminated digest.
  virtual bool empreinteCorrespond(const QByteArray &empreinte, const QByteArray &motPasse) const = 0;
  // A random whole number 0 to n - 1 (randombytes_uniform).
  virtual quint32 auHasard(quint32 n) const = 0;
  // The keyless BLAKE2b digest of `taille` bytes (crypto_generichash).
  virtual void condensé(unsigned char *sortie, std::size_t taille, const QByteArray &message) const = 0;
};

}  // namespace modules

// The library's interfaces, loaded at the first call (or waited for).
const modules::Modules &modulesPlateforme();
// Starts loading the library on a thread of its own.
void commencerModules();
// The same, once the first widget painted has been shown: the load then
// takes nothing from the first screen.
void commencerModulesAprèsPeinture();

// A modem's answers as the dialing and the port search read them: the bytes
// come through a pseudo-terminal in the pieces the input cuts, one piece at
// each pause of the program's waits. The first byte chooses tone or pulse
// dialing and the dial or the search.
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "organizer/modem.h"
#include "platform/boites.h"
#include "platform/portserie.h"

#include <QDir>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace {

// The modem's side: what the program sends is read and dropped.
struct Terminal {
  int maître = -1;
  QString esclave;
  Terminal() {
    maître = posix_openpt(O_RDWR | O_NOCTTY);
    if (maître < 0 || grantpt(maître) != 0 || unlockpt(maître) != 0) return;
    esclave = QString::fromLocal8Bit(ptsname(maître));
    termios t{};
    tcgetattr(maître, &t);
    cfmakeraw(&t);
    tcsetattr(maître, TCSANOW, &t);
    fcntl(maître, F_SETFL, fcntl(maître, F_GETFL) | O_NONBLOCK);
  }
  ~Terminal() {
    if (maître >= 0) close(maître);
  }
  void vider() const {
    char b[512];
    while (read(maître, b, sizeof b) > 0) {
    }
  }
  void envoyer(const QByteArray &o) const {
    if (!o.isEmpty() && write(maître, o.constData(), static_cast<size_t>(o.size())) < 0) {
    }
  }
};

}  // namespace

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const int choix = static_cast<unsigned char>(entrée[0]);
  const QList<QByteArray> p = fuzz::parts(entrée.mid(1), 12);
  const Terminal t;
  if (t.esclave.isEmpty()) return;
  portserie_essai::substituer(1, t.esclave);
  for (int i = 2; i <= 16; ++i) portserie_essai::substituer(i, fuzz::dossier() + QStringLiteral("absent"));
  int suivant = 1;
  modem_essai::horlogeVirtuelle(0.5);
  modem_essai::àChaquePause([&](double) {
    t.vider();
    if (suivant < p.size()) t.envoyer(p[suivant++]);
  });
  Paramètres &r = paramètres();
  r.PortModem = 1;
  r.ModeNumérotation = choix & 1;
  état().DateConfirmée = true;
  {
    const std::shared_ptr<Modem> m = std::make_shared<Modem>();
    m->avis = montrerAvis;
    if (choix & 2) m->ChercherPort();
    else m->Composer(p[0], 0);
    m->raccrocher();
  }
  modem_essai::réinitialiser();
  portserie_essai::réinitialiser();
  r = Paramètres();
  état().DateConfirmée = false;
}

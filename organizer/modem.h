#pragma once
// Dialing a contact's telephone through a modem: the dial string, the call's
// waits and answers, the port search and the dialing mode of Telephon.ini.
// The screen gives its side of a call through RappelsAppel.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/avis.h"
#include "platform/portserie.h"

struct ChaîneComposée {
  QByteArray chaîne;  // digits and commas only: nothing else reaches the port
  int chiffres = 0;
  int impulsions = 0;  // a 0 counts ten
  int virgules = 0;
};
ChaîneComposée ChaîneNumérotation(const QByteArray &numéro);
// The dialing wait in seconds: none by tone (mode 0); by pulse (mode 1)
// 2.5 + 0.68 per digit + 0.095 per pulse + 2 per comma.
double AttenteNumérotation(const ChaîneComposée &c, int mode);
// The dialing mode that Telephon.ini gives (0 tone, 1 pulse); 0 when the
// text holds no "Location0=" with a 0 or 1 after its tenth comma.
int ModeTelephonIni(const QByteArray &contenu);
// The mode of Telephon.ini in the program folder (its name in any case); 0 without it.
int LireModeTelephonIni();
// The message of a modem answer ("BUSY", "NO DIALTONE"); empty for any other.
QString MessageRéponseModem(const QByteArray &reçu);
// The modem went away during a call (port n).
QString MessageModemPerdu(int port);

// The program's title of the call's boxes.
inline const QString TitreAppel = QStringLiteral("Foyalis");

struct RappelsAppel {
  std::function<void(bool)> ligne;            // "Fermer la ligne" shown or hidden
  std::function<void(bool)> combiné;          // the "pick up the handset" balloon
  std::function<void()> composerPermis;       // the first "Composer" button enabled again
  std::function<void()> aprèsRaccrocher;      // the screen's part of a hang-up
  std::function<void()> retourChamp;          // the focus back after a modem's answer
  std::function<void(int)> bulleRecherche;    // the search's balloon for port j; 0 hides it
  std::function<void()> raccrocherInternet;   // frees the line held by a dial-up connection
};

// Made with std::make_shared: a call keeps its modem alive while its waits
// let events run, even when the screen that owns it goes (it empties rappels).
class Modem : public std::enable_shared_from_this<Modem> {
 public:
  RappelsAppel rappels;
  // Shows the call's failures and its one question; kept when rappels is
  // emptied, so a call that outlives its screen still tells its end.
  Montrer avis;
  PortSérie &port() { return m_port; }

  // Dials numéro (as typed) for the contact record at position (below 1000:
  // none): port PortModem, tone or pulse by ModeNumérotation. The waits let
  // events run; a hang-up ends them.
  void Composer(const QByteArray &numéro, int position);
  // Closing the port is the hang-up: no command is sent.
  void raccrocher();
  bool appelEnCours() const { return m_échéance != 0; }
  // Finds the modem's port and reads the dialing mode: PortModem, ModeNumérotation.
  void ChercherPort();
  // True when "OK" came within the ticks (500 ms each) given.
  bool AttendreOK(int maximum);
  const QByteArray &RéponsesModem() const { return m_réponses; }

 private:
  bool attendre(double secondes);
  void sonder(double secondes);
  bool lire();
  void échecAppel(const QString &message);
  void échecCommunication();

  PortSérie m_port;
  QByteArray m_réponses;
  QByteArray m_reçu;  // everything received since the dial command
  double m_échéance = 0;
  bool m_raccroché = false;
  bool m_sondage = false;
  bool m_douteux = false;
  bool m_enAppel = false;
  bool m_échecAppel = false;  // a busy line or a lost modem ended the call
};

namespace modem_essai {
// The waits run on a virtual clock: each pause lets events run, sleeps a
// little and adds pas seconds.
void horlogeVirtuelle(double pas);
double maintenant();  // seconds, virtual or real
// Called at every pause with the clock's time (a test's user acts there).
void àChaquePause(std::function<void(double)> f);
void réinitialiser();
}  // namespace modem_essai

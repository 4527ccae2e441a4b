/*
 * Places a telephone call through a modem on a serial port and, in a separate search, finds which
 * port has one. A call opens the port, watches its lines for a second, sends the dial command,
 * then waits while events run and the modem's replies are read. Failures found on the way show a
 * message, hang up and set flags that the waiting code tests when it resumes. Waits read one
 * process-wide clock, real or virtual, so a long call can be played through quickly. The search
 * tries for an answer first and settles for a port that merely opens.
 */
#include "organizer/modem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <thread>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/bottin.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

// The clock behind the waits. With pas at 0.5, a 5-second attendre ends after ten pauses of about
// 2 ms each, since time advances only when a pause adds to virtuel.
struct Horloge {
  double pas = 0;  // virtual seconds a pause adds; 0: real time
  double virtuel = 0;
  QElapsedTimer réel;
  std::function<void(double)> àPause;
};
Horloge &horloge() {
  static Horloge h;
  return h;
}

void dormir(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// One step of a wait that lets events run.
void pauseAttente() {
  // Events run before the clock moves, so a hang-up can happen in here; callers must test
  // m_raccroché again afterwards.
  QCoreApplication::processEvents();
  Horloge &h = horloge();
  if (h.pas > 0) {
    dormir(2);
    h.virtuel += h.pas;
  } else {
    dormir(10);
  }
  if (h.àPause) h.àPause(modem_essai::maintenant());
}

QString texteCom(const PortSérie &p) { return QStringLiteral("COM") + QString::number(p.CommPort()); }

}  // namespace

namespace modem_essai {
void horlogeVirtuelle(double pas) {
  horloge().pas = pas;
  horloge().virtuel = 0;
}
double maintenant() {
  Horloge &h = horloge();
  if (h.pas > 0) return h.virtuel;
  // The real clock starts at its first reading, so only differences between two readings mean
  // anything.
  if (!h.réel.isValid()) h.réel.start();
  return static_cast<double>(h.réel.elapsed()) / 1000.0;
}
void àChaquePause(std::function<void(double)> f) { horloge().àPause = std::move(f); }
void réinitialiser() {
  horloge().pas = 0;
  horloge().virtuel = 0;
  horloge().àPause = nullptr;
}
}  // namespace modem_essai

// Keeps digits and commas and drops the rest, while counting what the pulse timing needs. A 0 is
// sent as ten pulses. "9,555-0123" gives "9,5550123" with 8 digits, 1 comma and 40 pulses.
ChaîneComposée ChaîneNumérotation(const QByteArray &numéro) {
  ChaîneComposée c;
  for (char x : numéro) {
    if (x >= '0' && x <= '9') {
      c.chaîne += x;
      ++c.chiffres;
      c.impulsions += x == '0' ? 10 : x - '0';
    } else if (x == ',') {
      c.chaîne += x;
      ++c.virgules;
    }
  }
  return c;
}

// Seconds to let the modem finish dialling, non-zero only for pulse mode (1). For 8 digits, 40
// pulses and 1 comma: 2.5 + 5.44 + 3.8 + 2 = 13.74.
double AttenteNumérotation(const ChaîneComposée &c, int mode) {
  if (mode != 1) return 0;
  return 2.5 + 0.68 * c.chiffres + 0.095 * c.impulsions + 2.0 * c.virgules;
}

// Takes the character right after the tenth comma that follows "LOCATION0=": "1" gives 1, and
// anything else, a missing entry or too few commas gives 0.
int ModeTelephonIni(const QByteArray &contenu) {
  // The position found in the upper-cased copy is used on the original, so majuscules must keep
  // every byte at its place.
  const qsizetype début = majuscules(contenu).indexOf("LOCATION0=");
  if (début < 0) return 0;
  const QByteArray suite = contenu.mid(début + 10, 500);
  qsizetype i = -1;
  for (int virgule = 0; virgule < 10; ++virgule) {
    i = suite.indexOf(',', i + 1);
    if (i < 0) return 0;
  }
  if (i + 1 >= suite.size()) return 0;
  const char mode = suite.at(i + 1);
  return mode == '1' ? 1 : 0;
}

int LireModeTelephonIni() {
  QFile f(trouverFichier(dossierLogiciel() + QStringLiteral("Telephon.ini")));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return ModeTelephonIni(f.readAll());
}

QString MessageModemPerdu(int port) {
  return QStringLiteral("La communication avec le modem du port «COM") + QString::number(port) +
         QStringLiteral("» a été perdue.\r\n\r\nL'appel n'a pas été noté.");
}

// An empty result means that no known failure has been received yet, not that the call went
// through.
QString MessageRéponseModem(const QByteArray &reçu) {
  if (reçu.contains("BUSY")) return QStringLiteral("La ligne est occupée.\r\nEssayez de rappeler plus tard.");
  if (reçu.contains("NO DIALTONE"))
    return QStringLiteral(
        "Impossible d'établir la communication.\r\n\r\nUn autre appareil est ouvert\r\nou\r\nce téléphone n'est "
        "branché pas au modem de l'ordinateur.");
  return {};
}

// ---------------------------------------------------------------------------

void Modem::raccrocher() {
  // The callback runs while the port is still open. m_raccroché is set before events run, so a
  // wait in progress or code called from those events already sees the call as ended.
  if (rappels.aprèsRaccrocher) rappels.aprèsRaccrocher();
  m_échéance = 0;
  m_raccroché = true;
  QCoreApplication::processEvents();
  m_port.fermer();
}

// True only when the whole time passed with the call still up. False covers both a hang-up and a
// failure that lire has already reported, so the caller shows nothing more.
bool Modem::attendre(double secondes) {
  if (m_raccroché) return false;
  m_échéance = modem_essai::maintenant() + secondes;
  while (!m_raccroché && modem_essai::maintenant() < m_échéance) {
    pauseAttente();
    if (lire()) return false;
  }
  return !m_raccroché;
}

// The call failed: the handset balloon goes before the box that says why.
void Modem::échecAppel(const QString &message) {
  // Composer reads this flag after its wait to tell a failed call from a plain hang-up, which
  // leaves it false.
  m_échecAppel = true;
  if (rappels.combiné) rappels.combiné(false);
  montrer(avis, {message, vbOKOnly, TitreAppel});
  raccrocher();
  if (rappels.retourChamp) rappels.retourChamp();
}

// A plain wait that only watches the lines.
void Modem::sonder(double secondes) {
  // The comparison is with the lines as they were on entry, and one difference is enough:
  // m_douteux stays set even if the lines come back. Events do not run during this wait.
  const int avant = m_port.lignes();
  Horloge &h = horloge();
  const double fin = modem_essai::maintenant() + secondes;
  while (modem_essai::maintenant() < fin) {
    if (h.pas > 0) {
      dormir(1);
      h.virtuel += h.pas;
    } else {
      dormir(10);
    }
    if (m_sondage && m_port.lignes() != avant) m_douteux = true;
  }
}

// The answers of the modem, looked for in all that came since the dial command.
bool Modem::lire() {
  // True means the call has just been ended here, message shown and port closed.
  if (!m_enAppel || !m_port.PortOpen()) return false;
  const QByteArray octets = m_port.lireTout();
  if (m_port.perdu()) {
    échecAppel(MessageModemPerdu(m_port.CommPort()));
    return true;
  }
  if (octets.isEmpty()) return false;
  // Replies are accumulated because one may arrive in pieces: "BU" then "SY" is recognised at the
  // second read.
  m_reçu += octets;
  const QString message = MessageRéponseModem(m_reçu);
  if (message.isEmpty()) return false;
  échecAppel(message);
  return true;
}

void Modem::échecCommunication() {
  const QString texte = QStringLiteral("Impossible d'établir la communication.\r\n\r\nLa ligne est déjà utilisée par "
                                       "un autre logiciel\r\nou\r\nil n'y a pas de téléphone branché à la sortie du "
                                       "port «") +
                        texteCom(m_port) +
                        QStringLiteral("».\r\n\r\nDésirez-vous fermer la communication afin de pouvoir téléphoner?");
  // No is the default button, and the Internet connection is dropped only on an explicit Yes. The
  // present call ends either way; the user has to dial again.
  if (montrer(avis, {texte, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Message")}) == vbYes &&
      rappels.raccrocherInternet)
    rappels.raccrocherInternet();
  if (rappels.composerPermis) rappels.composerPermis();
  m_sondage = false;
  raccrocher();
}

void Modem::Composer(const QByteArray &numéro, int position) {
  // Events run during the call and could release the last outside owner; this reference keeps the
  // object alive until the return. The Modem must therefore be held by a shared_ptr.
  const std::shared_ptr<Modem> garde = shared_from_this();
  Paramètres &p = paramètres();
  if (rappels.ligne) rappels.ligne(true);
  m_raccroché = false;
  m_enAppel = true;
  m_échecAppel = false;
  m_reçu.clear();
  // Each way out goes through fin, otherwise m_enAppel and the line indicator would stay on.
  auto fin = [this] {
    m_enAppel = false;
    if (rappels.ligne) rappels.ligne(false);
  };
  if (p.PortModem < 1 || p.PortModem > 16) return fin();
  m_port.fermer();
  m_port.setCommPort(p.PortModem);
  const ÉchecPort ouverture = m_port.ouvrir();
  // In this case the number is never sent: a bare dial command only serves to choose the message,
  // and the call ends without being noted.
  if (ouverture == ÉchecPort::DéjàOuvert) {
    QCoreApplication::processEvents();
    const ÉchecPort envoi = m_port.envoyer("ATDT\r");
    if (envoi == ÉchecPort::NonOuvert) {
      échecCommunication();
    } else if (envoi == ÉchecPort::Aucun) {
      if (m_douteux)
        montrer(avis, {QStringLiteral("Il est impossible d'établir la communication. Vérifier si le téléphone est "
                                      "branché à la sortie du port «") +
                           texteCom(m_port) + QStringLiteral("»."),
                       vbOKOnly, TitreAppel});
      raccrocher();
    } else {
      montrer(avis, {QStringLiteral("Il n'y a pas de téléphone à la sortie du port «") + texteCom(m_port) +
                         QStringLiteral("»."),
                     vbOKOnly, TitreAppel});
      m_sondage = false;
      raccrocher();
    }
    return fin();
  }
  if (ouverture != ÉchecPort::Aucun) {
    échecCommunication();
    return fin();
  }
  m_sondage = true;
  m_douteux = false;
  sonder(1.0);
  m_sondage = false;

  const ChaîneComposée c = ChaîneNumérotation(numéro);
  const int mode = p.ModeNumérotation == 1 ? 1 : 0;
  m_port.lireTout();  // what came before the command is no answer to it
  m_reçu.clear();
  const ÉchecPort envoi = m_port.envoyer((mode == 1 ? "ATDP" : "ATDT") + c.chaîne + '\r');
  if (envoi == ÉchecPort::NonOuvert) {
    échecCommunication();
    return fin();
  }
  if (envoi != ÉchecPort::Aucun) {
    montrer(avis, {QStringLiteral("Il n'y a pas de téléphone à la sortie du port «") + texteCom(m_port) +
                       QStringLiteral("»."),
                   vbOKOnly, TitreAppel});
    m_sondage = false;
    raccrocher();
    return fin();
  }
  QCoreApplication::processEvents();
  // In tone mode the wait is 0 and attendre never polls, so the extra lire is what catches a reply
  // that is already there.
  const bool suite = attendre(AttenteNumérotation(c, mode)) && !lire();
  if (rappels.composerPermis) rappels.composerPermis();
  if (suite && !m_raccroché) {
    if (rappels.combiné) rappels.combiné(true);
    // The new number and contact are in place during the five seconds below, when events run; the
    // old ones are kept to be put back if the call fails.
    const QByteArray numéroAvant = p.DernierNuméro;
    const int contactAvant = p.DernierContact;
    p.DernierNuméro = Trim(numéro);
    p.DernierContact = position;
    attendre(5);
    if (rappels.ligne) rappels.ligne(false);
    if (rappels.combiné) rappels.combiné(false);
    if (m_échecAppel) {
      // A busy line or a lost modem reached no one: nothing is noted.
      p.DernierNuméro = numéroAvant;
      p.DernierContact = contactAvant;
      return fin();
    }
    QByteArray &t = magasinBottin().TexteBottin;
    // Reached also when the user hung up during the five seconds: only a failure prevents the call
    // from being stamped on the contact. The position is checked after the wait, as the text may
    // have changed meanwhile.
    if (position >= 1000 && état().DateConfirmée && ContactValide(t, position)) {
      MidSet(t, position + 491, TamponDernierAppel(QDateTime(aujourdhui(), QTime::currentTime())));
      magasinBottin().BottinModifié = true;
    }
    attendre(2);
    raccrocher();
  }
  fin();
}

bool Modem::AttendreOK(int maximum) {
  m_réponses.clear();
  const double début = modem_essai::maintenant();
  for (;;) {
    pauseAttente();
    for (int i = 0; i < 10; ++i) m_réponses += m_port.lireTout();
    if (m_réponses.contains("OK")) return true;
    if (static_cast<int>((modem_essai::maintenant() - début) / 0.5) > maximum) return false;
  }
}

void Modem::ChercherPort() {
  const std::shared_ptr<Modem> garde = shared_from_this();
  Paramètres &p = paramètres();
  // 0 marks "not found" and triggers the second pass below.
  p.PortModem = 0;
  for (int j = 1; j <= 16; ++j) {
    if (rappels.bulleRecherche) rappels.bulleRecherche(j);
    m_port.fermer();
    m_port.setCommPort(j);
    if (m_port.ouvrir() != ÉchecPort::Aucun) continue;
    // A port is retained only if it answers OK to both commands; the first such port, going up
    // from 1, wins.
    if (m_port.envoyer("ATI1\r") != ÉchecPort::Aucun || !AttendreOK(2)) continue;
    if (m_port.envoyer("ATI3\r") != ÉchecPort::Aucun || !AttendreOK(2)) continue;
    p.PortModem = j;
    break;
  }
  if (rappels.bulleRecherche) rappels.bulleRecherche(0);
  if (p.PortModem == 0) {
    // No answer: the highest port that opens without a line event.
    m_sondage = true;
    for (int j = 16; j >= 2 && p.PortModem == 0; --j) {
      m_douteux = false;
      m_port.fermer();
      m_port.setCommPort(j);
      const ÉchecPort ouverture = m_port.ouvrir();
      if (ouverture != ÉchecPort::Aucun && ouverture != ÉchecPort::DéjàOuvert) continue;
      // The lines are read before the command and again after events have run, so a change caused
      // by the command rules the port out when the send succeeded.
      const int avant = m_port.lignes();
      const ÉchecPort envoi = m_port.envoyer("AT\r");
      QCoreApplication::processEvents();
      if (m_port.lignes() != avant) m_douteux = true;
      if (envoi == ÉchecPort::NonOuvert || (envoi == ÉchecPort::Aucun && !m_douteux)) p.PortModem = j;
    }
    // Port 1 is never tried in the second pass; it is the fallback, so the search always leaves a
    // port from 1 to 16.
    if (p.PortModem == 0) p.PortModem = 1;
  }
  p.ModeNumérotation = 0;
  m_sondage = false;
  m_port.fermer();
  p.ModeNumérotation = LireModeTelephonIni();
}

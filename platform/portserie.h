#pragma once
// The serial port of a modem: COM1 to COM16 at "9600,N,8,1" without flow
// control, DTR raised where the device allows it, reads that take the whole
// input. A COM number names a device only through our own table (the serial,
// USB-serial and ACM devices of Linux), which FOYALIS_COMn or
// portserie_essai::substituer override; no path is ever read from a file.
#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

// The outcomes of an opening or a sending that the callers tell apart.
enum class ÉchecPort {
  Aucun,
  DéjàOuvert,  // opened twice, or held by another program
  NonOuvert,   // sending on a closed port
  Absent,      // no such device
  Autre,
};

class PortSérie {
 public:
  PortSérie();
  ~PortSérie();
  PortSérie(const PortSérie &) = delete;
  PortSérie &operator=(const PortSérie &) = delete;

  // 1 to 16; other values are brought into that range.
  void setCommPort(int numéro);
  int CommPort() const { return m_numéro; }
  bool PortOpen() const;
  ÉchecPort ouvrir();
  void fermer();
  ÉchecPort envoyer(const QByteArray &octets);
  // The whole input received so far (empty when nothing came).
  QByteArray lireTout();
  // The modem's lines (clear-to-send, data-set-ready, carrier, ring), as
  // bits; a change between two calls is a line event. 0 where unknown.
  int lignes() const;
  // The device went away while the port was open (unplugged, or its other
  // end closed); cleared when the port is opened or closed.
  bool perdu() const { return m_perdu; }

 private:
  std::unique_ptr<QSerialPort> m_port;
  int m_numéro = 1;
  bool m_perdu = false;
};

// The device of COM n (1 to 16): COM1-4 /dev/ttyS0-3, COM5-10 /dev/ttyUSB0-5,
// COM11-16 /dev/ttyACM0-5, unless overridden.
QString PériphériqueCom(int numéro);

namespace portserie_essai {
// COM n opens chemin instead of its device (an empty path drops the override).
void substituer(int numéro, const QString &chemin);
void réinitialiser();
}  // namespace portserie_essai

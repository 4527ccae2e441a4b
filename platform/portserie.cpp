/*
 * Drives a serial port at 9600 bauds, chosen by a number from 1 to 16. ouvrir() turns the number
 * into a device path at that moment, so a new number or substitution counts from the next opening.
 * While the port is closed, sending answers NonOuvert and reading gives nothing. The loss of the
 * device is noted by a signal handler in a flag that outlives the clearing of the port's errors.
 */
#include "platform/portserie.h"

#include <QFileInfo>
#include <QHash>
#include <QSerialPort>
#include <algorithm>

namespace {

QHash<int, QString> &substitutions() {
  static QHash<int, QString> h;
  return h;
}

// 0 becomes 1 and 40 becomes 16.
int borné(int numéro) { return std::clamp(numéro, 1, 16); }

}  // namespace

// A substitution wins over the environment variable, which wins over the fixed names; an empty
// variable counts as unset. By default 4 gives /dev/ttyS3, 5 gives /dev/ttyUSB0 and 11 gives
// /dev/ttyACM0.
QString PériphériqueCom(int numéro) {
  numéro = borné(numéro);
  if (const auto it = substitutions().constFind(numéro); it != substitutions().cend()) return it.value();
  const QByteArray variable = "FOYALIS_COM" + QByteArray::number(numéro);
  if (const QString v = qEnvironmentVariable(variable.constData()); !v.isEmpty()) return v;
  if (numéro <= 4) return QStringLiteral("/dev/ttyS%1").arg(numéro - 1);
  if (numéro <= 10) return QStringLiteral("/dev/ttyUSB%1").arg(numéro - 5);
  return QStringLiteral("/dev/ttyACM%1").arg(numéro - 11);
}

namespace portserie_essai {
// An empty path removes the substitution. Numbers are clamped as in PériphériqueCom(), so 0 and 1
// name the same entry.
void substituer(int numéro, const QString &chemin) {
  if (chemin.isEmpty())
    substitutions().remove(borné(numéro));
  else
    substitutions().insert(borné(numéro), chemin);
}
void réinitialiser() { substitutions().clear(); }
}  // namespace portserie_essai

PortSérie::PortSérie() : m_port(std::make_unique<QSerialPort>()) {
  // Reported by the reads of the event loop as well as by ours, whose
  // callers clear the error afterwards.
  QObject::connect(m_port.get(), &QSerialPort::errorOccurred, m_port.get(), [this](QSerialPort::SerialPortError e) {
    if (e == QSerialPort::ResourceError && m_port->isOpen()) m_perdu = true;
  });
}
PortSérie::~PortSérie() = default;

// A port already open stays on its device.
void PortSérie::setCommPort(int numéro) { m_numéro = borné(numéro); }

bool PortSérie::PortOpen() const { return m_port->isOpen(); }

ÉchecPort PortSérie::ouvrir() {
  if (m_port->isOpen()) return ÉchecPort::DéjàOuvert;
  m_perdu = false;
  const QString chemin = PériphériqueCom(m_numéro);
  if (!QFileInfo::exists(chemin)) return ÉchecPort::Absent;
  m_port->setPortName(chemin);
  m_port->setBaudRate(QSerialPort::Baud9600);
  m_port->setDataBits(QSerialPort::Data8);
  m_port->setParity(QSerialPort::NoParity);
  m_port->setStopBits(QSerialPort::OneStop);
  m_port->setFlowControl(QSerialPort::NoFlowControl);
  if (!m_port->open(QIODevice::ReadWrite)) {
    // Must be copied before clearError() wipes it.
    const QSerialPort::SerialPortError e = m_port->error();
    m_port->clearError();
    switch (e) {
      case QSerialPort::DeviceNotFoundError:
        return ÉchecPort::Absent;
      case QSerialPort::PermissionError:
        // A device the user may not open also ends here, as Qt reports it like one in use.
        return ÉchecPort::DéjàOuvert;
      default:
        return ÉchecPort::Autre;
    }
  }
  // A pseudo-terminal or a bare adapter may refuse the line: the port still serves.
  m_port->setDataTerminalReady(true);
  m_port->clearError();
  return ÉchecPort::Aucun;
}

void PortSérie::fermer() {
  if (m_port->isOpen()) m_port->close();
  m_perdu = false;
}

// Waits up to two seconds for the bytes to go. A false return with nothing left to write is still
// a success.
ÉchecPort PortSérie::envoyer(const QByteArray &octets) {
  if (!m_port->isOpen()) return ÉchecPort::NonOuvert;
  if (m_port->write(octets) != octets.size()) {
    m_port->clearError();
    return ÉchecPort::Autre;
  }
  // The command leaves before the waits that follow it.
  if (!m_port->waitForBytesWritten(2000) && m_port->bytesToWrite() > 0) {
    m_port->clearError();
    return ÉchecPort::Autre;
  }
  return ÉchecPort::Aucun;
}

QByteArray PortSérie::lireTout() {
  if (!m_port->isOpen()) return {};
  // Bytes the event loop has not fetched yet come too.
  m_port->waitForReadyRead(0);
  // Clears the timeout that the zero wait above leaves when no byte came.
  m_port->clearError();
  return m_port->readAll();
}

// Gives the four input lines as Qt's bits, or 0 when the port is closed.
int PortSérie::lignes() const {
  if (!m_port->isOpen()) return 0;
  const QSerialPort::PinoutSignals s = m_port->pinoutSignals();
  m_port->clearError();
  return static_cast<int>(s & (QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal |
                               QSerialPort::DataCarrierDetectSignal | QSerialPort::RingIndicatorSignal));
}

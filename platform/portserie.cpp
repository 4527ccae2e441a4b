#include "platform/portserie.h"

#include "platform/modules.h"

#include <QHash>
#include <algorithm>

namespace {

QHash<int, QString> &substitutions() {
  static QHash<int, QString> h;
  return h;
}

int borné(int numéro) { return std::clamp(numéro, 1, 16); }

}  // namespace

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
void substituer(int numéro, const QString &chemin) {
  if (chemin.isEmpty())
    substitutions().remove(borné(numéro));
  else
    substitutions().insert(borné(numéro), chemin);
}
void réinitialiser() { substitutions().clear(); }
}  // namespace portserie_essai

PortSérie::PortSérie() = default;
PortSérie::~PortSérie() = default;

void PortSérie::setCommPort(int numéro) { m_numéro = borné(numéro); }

bool PortSérie::PortOpen() const { return m_port && m_port->ouvert(); }

bool PortSérie::perdu() const { return m_port && m_port->perdu(); }

ÉchecPort PortSérie::ouvrir() {
  if (!m_port) m_port = modulesPlateforme().port();
  return m_port->ouvrir(PériphériqueCom(m_numéro));
}

void PortSérie::fermer() {
  if (m_port) m_port->fermer();
}

ÉchecPort PortSérie::envoyer(const QByteArray &octets) {
  return m_port ? m_port->envoyer(octets) : ÉchecPort::NonOuvert;
}

QByteArray PortSérie::lireTout() { return m_port ? m_port->lireTout() : QByteArray(); }

int PortSérie::lignes() const { return m_port ? m_port->lignes() : 0; }

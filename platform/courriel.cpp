#include "platform/courriel.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/chemins.h"

namespace {

std::function<bool(const QUrl &)> &ouverture() {
  static std::function<bool(const QUrl &)> f;
  return f;
}

}  // namespace

QString dossierEnvois() {
  const QString d = dossierTemp() + QStringLiteral("Envois");
  if (!QFileInfo::exists(d) && QDir().mkpath(d))
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return d + QLatin1Char('/');
}

bool RemettreCourriel(const QByteArray &message) {
  const QString dossier = dossierEnvois();
  const QString base = QStringLiteral("envoi-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString chemin = dossier + base + QStringLiteral(".eml");
  for (int n = 2; QFileInfo::exists(chemin); ++n) chemin = dossier + base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".eml");
  if (!remplacerFichier(chemin, message)) return false;
  QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QUrl adresse = QUrl::fromLocalFile(chemin);
  if (ouverture()) return ouverture()(adresse);
  return QDesktopServices::openUrl(adresse);
}

void courriel_essai::fixerOuverture(std::function<bool(const QUrl &)> ouvrir) { ouverture() = std::move(ouvrir); }

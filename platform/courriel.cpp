/*
 * Writes each message to a file of its own, hands the desktop that file's address, and remembers
 * the path when the opening is refused. The prefix given to a refused message is what the cleanup
 * later recognises. Otherwise the cleanup compares modification times with the moment this program
 * started, so messages of the current run stay.
 */
#include "platform/courriel.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/chemins.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

std::function<bool(const QUrl &)> &ouverture() {
  static std::function<bool(const QUrl &)> f;
  return f;
}

QString &nonRemis() {
  static QString chemin;
  return chemin;
}

const QString PréfixeNonRemis = QStringLiteral("non-remis-");

// The start of this run: a message older than it was left by an earlier one.
const std::time_t débutDuProgramme = std::time(nullptr);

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
  // The time stamp stops at seconds: a second message within the same one gets "-2", a third "-3".
  for (int n = 2; QFileInfo::exists(chemin); ++n) chemin = dossier + base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".eml");
  // Cleared before the write, so a failed write cannot leave an earlier message's path to be
  // reported.
  nonRemis().clear();
  if (!remplacerFichier(chemin, message)) return false;
  QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QUrl adresse = QUrl::fromLocalFile(chemin);
  if (ouverture() ? ouverture()(adresse) : QDesktopServices::openUrl(adresse)) return true;
  // Nothing took it: the file stays for the user, out of the removal at start.
  const QString gardé = dossier + PréfixeNonRemis + QFileInfo(chemin).fileName();
  // If the kept name is taken or the rename fails, the original path is remembered, where the
  // message still lies.
  nonRemis() = !QFileInfo::exists(gardé) && QFile::rename(chemin, gardé) ? gardé : chemin;
  return false;
}

QString EnvoiNonRemis() { return nonRemis(); }

void OublierEnvoiNonRemis() { nonRemis().clear(); }

void RetirerEnvoisAnciens() {
  // Spelled out instead of calling dossierEnvois(), which would create the folder just to empty
  // it.
  const QString dossier = dossierTemp() + QStringLiteral("Envois/");
  // System brings in dangling links, which QDir would otherwise leave out.
  for (const QString &f : QDir(dossier).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
    if (!f.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive)) continue;
    const bool gardé = f.startsWith(PréfixeNonRemis);
    const QByteArray chemin = QFile::encodeName(dossier + f);
    struct stat s {};
    if (::lstat(chemin.constData(), &s) != 0) continue;
    // The outbox holds only our own files: a link is no message of this run.
    if (S_ISLNK(s.st_mode) || (S_ISREG(s.st_mode) && s.st_mtime < débutDuProgramme && !gardé))
      ::unlink(chemin.constData());
  }
}

void courriel_essai::fixerOuverture(std::function<bool(const QUrl &)> ouvrir) { ouverture() = std::move(ouvrir); }

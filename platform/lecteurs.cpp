#include "platform/lecteurs.h"

#include <QStorageInfo>

#include <optional>

namespace {
std::optional<QStringList> &montéesEssai() {
  static std::optional<QStringList> l;
  return l;
}
std::optional<QStringList> &optiquesEssai() {
  static std::optional<QStringList> l;
  return l;
}
QString avecBarre(QString r) {
  if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
  return r;
}
QStringList racines(bool optiques) {
  QStringList l;
  for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    if (optiques) {
      const QByteArray fs = v.fileSystemType().toLower();
      const QByteArray dev = v.device();
      if (!dev.startsWith("/dev/sr") && fs != "iso9660" && fs != "udf") continue;
    }
    l << avecBarre(v.rootPath());
  }
  l.sort();
  l.removeDuplicates();
  return l;
}
}  // namespace

QStringList racinesMontées() { return montéesEssai() ? *montéesEssai() : racines(false); }
QStringList racinesOptiques() { return optiquesEssai() ? *optiquesEssai() : racines(true); }

namespace lecteurs_essai {
void fixerRacines(const QStringList &montées, const QStringList &optiques) {
  montéesEssai() = montées;
  optiquesEssai() = optiques;
}
void réinitialiser() {
  montéesEssai().reset();
  optiquesEssai().reset();
}
}  // namespace lecteurs_essai

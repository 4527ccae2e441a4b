/*
 * Finds the folders where volumes are mounted by parsing the kernel's mount list, and picks out
 * the optical ones. racines() reads the list, has LireListeMontages cut it into volumes, drops the
 * system's own and those that do not answer, and sorts the rest. The public searches run it afresh
 * at each call, unless lecteurs_essai fixed the roots.
 */
#include "platform/lecteurs.h"

#include "platform/chemins.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <sys/statvfs.h>

namespace {
std::optional<QStringList> &montéesEssai() {
  static std::optional<QStringList> l;
  return l;
}
std::optional<QStringList> &optiquesEssai() {
  static std::optional<QStringList> l;
  return l;
}
QString &listeEssai() {
  static QString c;
  return c;
}
QString avecBarre(QString r) {
  if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
  return r;
}

// A field of the list with its \ooo escapes turned back into bytes.
QByteArray champ(const QByteArray &c) {
  QByteArray r;
  r.reserve(c.size());
  for (qsizetype i = 0; i < c.size(); ++i) {
    // The first digit stops at 3 so that the value fits a byte: \040 gives 0 * 64 + 4 * 8 + 0 =
    // 32, a blank. An incomplete escape stays as written.
    if (c[i] == '\\' && i + 3 < c.size() && c[i + 1] >= '0' && c[i + 1] <= '3' && c[i + 2] >= '0' &&
        c[i + 2] <= '7' && c[i + 3] >= '0' && c[i + 3] <= '7') {
      r += static_cast<char>((c[i + 1] - '0') * 64 + (c[i + 2] - '0') * 8 + (c[i + 3] - '0'));
      i += 3;
    } else {
      r += c[i];
    }
  }
  return r;
}

// The kernel's own file systems, mounted for the system and not for files.
bool volumeSystème(const VolumeMonté &v) {
  for (const char *d : {"/proc", "/sys", "/dev"}) {
    const QString s = QLatin1String(d);
    // The added "/" keeps a folder such as /devices from passing for /dev, while /dev/shm is left
    // out.
    if (v.racine == s || v.racine.startsWith(s + QLatin1Char('/'))) return true;
  }
  return v.type == "rootfs";
}

QStringList racines(bool optiques) {
  const QString chemin = listeEssai().isEmpty() ? QStringLiteral("/proc/self/mounts") : listeEssai();
  QByteArray liste;
  qint64 taille = 0;
  // One byte above the limit is asked for, so that an overlong list shows by its size instead of
  // being parsed cut short.
  if (lireOctetsFichier(chemin, liste, TailleMaximaleListeMontages + 1, &taille) != 0 ||
      liste.size() > TailleMaximaleListeMontages || taille > TailleMaximaleListeMontages)
    return {};
  QStringList l;
  for (const VolumeMonté &v : LireListeMontages(liste)) {
    if (volumeSystème(v)) continue;
    // Valid and ready: a folder whose file system answers.
    struct statvfs s {};
    if (!QFileInfo(v.racine).isDir() || ::statvfs(QFile::encodeName(v.racine).constData(), &s) != 0) continue;
    // Device or type is enough: an ISO image mounted from /dev/loop0 counts as optical by its
    // iso9660 type.
    if (optiques && !v.périphérique.startsWith("/dev/sr") && v.type.toLower() != "iso9660" &&
        v.type.toLower() != "udf")
      continue;
    l << avecBarre(v.racine);
  }
  l.sort();
  // A mount point is listed twice when one volume is mounted over another.
  l.removeDuplicates();
  return l;
}
}  // namespace

QList<VolumeMonté> LireListeMontages(const QByteArray &liste) {
  QList<VolumeMonté> r;
  qsizetype début = 0;
  while (début < liste.size()) {
    qsizetype fin = liste.indexOf('\n', début);
    if (fin < 0) fin = liste.size();
    // The first three fields of the line.
    QByteArray champs[3];
    int n = 0;
    qsizetype i = début;
    while (n < 3) {
      while (i < fin && (liste[i] == ' ' || liste[i] == '\t')) ++i;
      if (i == fin) break;
      const qsizetype j = i;
      while (i < fin && liste[i] != ' ' && liste[i] != '\t') ++i;
      // Decoded only once cut out, otherwise the blank of "/media/Mon\040CD" would split the mount
      // point in two.
      champs[n++] = champ(liste.mid(j, i - j));
    }
    début = fin + 1;
    if (n < 3) continue;
    VolumeMonté v{champs[0], QFile::decodeName(champs[1]), champs[2]};
    if (!v.racine.startsWith(QLatin1Char('/'))) continue;
    while (v.racine.size() > 1 && v.racine.endsWith(QLatin1Char('/'))) v.racine.chop(1);
    r.append(v);
  }
  return r;
}

// A fixed list that is empty still counts as fixed: no volume is found then.
QStringList racinesMontées() { return montéesEssai() ? *montéesEssai() : racines(false); }
QStringList racinesOptiques() { return optiquesEssai() ? *optiquesEssai() : racines(true); }

namespace lecteurs_essai {
void fixerRacines(const QStringList &montées, const QStringList &optiques) {
  montéesEssai() = montées;
  optiquesEssai() = optiques;
}
void fixerListeMontages(const QString &chemin) { listeEssai() = chemin; }
void réinitialiser() {
  montéesEssai().reset();
  optiquesEssai().reset();
  listeEssai().clear();
}
}  // namespace lecteurs_essai

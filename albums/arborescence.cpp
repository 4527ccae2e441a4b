/*
 * Examines, lists, empties, copies and renames entries on POSIX calls that do not follow a link in
 * the last level of a path. Deletion works from open folder descriptors downwards, so each name is
 * resolved inside the folder being emptied. Déplacements keeps a list of the renames that
 * succeeded, from which défaire walks back.
 */
#include "albums/arborescence.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>

#include "platform/chemins.h"

namespace {

QByteArray natif(const QString &chemin) {
  QByteArray n = QFile::encodeName(chemin);
  while (n.size() > 1 && n.endsWith('/')) n.chop(1);
  return n;
}

NatureEntrée nature(const struct stat &s) {
  if (S_ISLNK(s.st_mode)) return NatureEntrée::Lien;
  if (S_ISREG(s.st_mode)) return NatureEntrée::Fichier;
  if (S_ISDIR(s.st_mode)) return NatureEntrée::Dossier;
  return NatureEntrée::Autre;
}

// Empties the folder open as fd (closed here): each entry taken as it is.
bool viderFd(int fd) {
  // Once this succeeds, closedir also closes fd, so only the failure branch closes it by hand.
  DIR *d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return false;
  }
  // Names are gathered before anything is deleted, as POSIX leaves open what readdir returns for
  // entries removed during the walk.
  QList<QByteArray> noms;
  while (const dirent *e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") noms << n;
  }
  bool bon = true;
  for (const QByteArray &n : noms) {
    struct stat s {};
    if (::fstatat(::dirfd(d), n.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(s.st_mode)) {
      // O_NOFOLLOW makes the opening fail if a link has taken the folder's place since the check
      // above.
      const int sous = ::openat(::dirfd(d), n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sous < 0 || !viderFd(sous)) bon = false;
      if (::unlinkat(::dirfd(d), n.constData(), AT_REMOVEDIR) != 0) bon = false;
    } else if (::unlinkat(::dirfd(d), n.constData(), 0) != 0) {
      bon = false;
    }
  }
  ::closedir(d);
  return bon;
}

}  // namespace

NatureEntrée NatureDe(const QString &chemin) {
  struct stat s {};
  if (chemin.isEmpty() || ::lstat(natif(chemin).constData(), &s) != 0) return NatureEntrée::Absente;
  return nature(s);
}

EntréesDossier EntréesDe(const QString &dossier) {
  EntréesDossier r;
  const int fd = ::open(natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return r;
  DIR *d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return r;
  }
  while (const dirent *e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n == "." || n == "..") continue;
    struct stat s {};
    if (::fstatat(::dirfd(d), n.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const QString nom = QFile::decodeName(n);
    switch (nature(s)) {
      case NatureEntrée::Fichier: r.fichiers << nom; break;
      case NatureEntrée::Dossier: r.dossiers << nom; break;
      case NatureEntrée::Lien: r.liens << nom; break;
      default: r.autres << nom; break;
    }
  }
  ::closedir(d);
  // readdir gives no order. This one compares character codes, so "Z" comes before "a".
  for (QStringList *l : {&r.fichiers, &r.dossiers, &r.liens, &r.autres}) std::sort(l->begin(), l->end());
  return r;
}

bool SupprimerEntrée(const QString &chemin) {
  const QByteArray n = natif(chemin);
  switch (NatureDe(chemin)) {
    case NatureEntrée::Absente: return true;
    case NatureEntrée::Dossier: {
      const bool vidé = ViderDossierSansLiens(chemin);
      // rmdir stands first so that it is tried even after an incomplete emptying.
      return ::rmdir(n.constData()) == 0 && vidé;
    }
    default: return ::unlink(n.constData()) == 0;
  }
}

bool ViderDossierSansLiens(const QString &dossier) {
  const int fd = ::open(natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // A folder that does not exist counts as emptied; a link or a file fails.
  if (fd < 0) return errno == ENOENT;
  return viderFd(fd);
}

int CopierFichierRégulier(const QString &source, const QString &cible) {
  if (source.isEmpty() || cible.isEmpty()) return ENOENT;
  switch (NatureDe(source)) {
    case NatureEntrée::Absente: return ENOENT;
    case NatureEntrée::Lien: return ELOOP;
    case NatureEntrée::Fichier: break;
    default: return EINVAL;
  }
  // Cleared so that an older error is not returned as the reason for this failure.
  errno = 0;
  if (remplacerParCopie(source, cible)) return 0;
  return errno ? errno : EIO;
}

bool Déplacements::déplacer(const QString &de, const QString &vers) {
  // rename would silently replace an existing file, hence the check first.
  if (NatureDe(vers) != NatureEntrée::Absente) return false;
  if (::rename(natif(de).constData(), natif(vers).constData()) != 0) return false;
  m_faits.append({de, vers});
  return true;
}

void Déplacements::défaire() {
  // After a to b, then c to a, a must go back to c before b can return to a.
  for (qsizetype i = m_faits.size() - 1; i >= 0; --i)
    ::rename(natif(m_faits[i].second).constData(), natif(m_faits[i].first).constData());
  m_faits.clear();
}

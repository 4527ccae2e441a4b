#include "platform/chemins.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/texte.h"

namespace chemins_essai {
qint64 échecAprèsOctets = -1;
qint64 synchronisationsDeDossier = 0;
}

namespace {

QString avecBarre(QString d) {
  if (!d.isEmpty() && !d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
  return d;
}

QString &dossierLogicielRetenu() {
  static QString d;
  return d;
}

std::optional<QStringList> &racinesImposées() {
  static std::optional<QStringList> r;
  return r;
}

// A folder on another device than its parent is a mount point.
bool pointDeMontage(const QString &chemin) {
  struct stat ici {
  }, parent{};
  if (::stat(QFile::encodeName(chemin).constData(), &ici) != 0 || !S_ISDIR(ici.st_mode)) return false;
  if (::stat(QFile::encodeName(chemin + QStringLiteral("/..")).constData(), &parent) != 0) return false;
  return ici.st_dev != parent.st_dev;
}

}  // namespace

QString dossierLogiciel() {
  QString &d = dossierLogicielRetenu();
  if (d.isEmpty()) d = avecBarre(QDir::currentPath());
  return d;
}

void fixerDossierLogiciel(const QString &dossier) { dossierLogicielRetenu() = avecBarre(dossier); }

QString dossierTemp() {
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  // A relative value is not valid for XDG; fall back to the home folder.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
  const QString d = base + QStringLiteral("/foyalis/Temp");
  if (!QFileInfo::exists(d) && QDir().mkpath(d))
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return d + QLatin1Char('/');
}

QStringList orthographesDe(const QString &dossier, const QString &nom) {
  QStringList r;
  const QStringList entrées =
      QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &e : entrées)
    if (e.compare(nom, Qt::CaseInsensitive) == 0) r.append(e);
  return r;
}

QString trouverFichier(const QString &chemin) {
  if (chemin.isEmpty() || QFileInfo::exists(chemin)) return chemin;
  const bool absolu = chemin.startsWith(QLatin1Char('/'));
  const QStringList parties = chemin.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString trouvé = absolu ? QStringLiteral("/") : QString();
  for (int i = 0; i < parties.size(); ++i) {
    const QString &nom = parties[i];
    const QString exact = trouvé + nom;
    QString suivant;
    if (nom == QLatin1String(".") || nom == QLatin1String("..") || QFileInfo::exists(exact)) {
      suivant = exact;
    } else {
      QDir dossier(trouvé.isEmpty() ? QStringLiteral(".") : trouvé);
      const QStringList entrées =
          dossier.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
      for (const QString &e : entrées)
        if (e.compare(nom, Qt::CaseInsensitive) == 0) {
          suivant = trouvé + e;
          break;
        }
      if (suivant.isEmpty()) return chemin;
    }
    trouvé = i + 1 < parties.size() ? suivant + QLatin1Char('/') : suivant;
  }
  if (chemin.endsWith(QLatin1Char('/')) && !trouvé.endsWith(QLatin1Char('/'))) trouvé += QLatin1Char('/');
  return trouvé;
}

QStringList lieuxAmovibles() {
  const QString utilisateur = qEnvironmentVariable("USER");
  QStringList lieux;
  if (!utilisateur.isEmpty())
    lieux << QStringLiteral("/run/media/") + utilisateur << QStringLiteral("/media/") + utilisateur;
  lieux << QStringLiteral("/media") << QStringLiteral("/mnt");
  return lieux;
}

QStringList racinesAmovibles() {
  if (racinesImposées()) return *racinesImposées();
  return racinesAmoviblesSous(lieuxAmovibles());
}

QStringList racinesAmoviblesSous(const QStringList &lieux) {
  QStringList racines;
  for (const QString &lieu : lieux) {
    const QStringList entrées = QDir(lieu).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entrées) {
      const QString r = lieu + QLatin1Char('/') + e;
      if (pointDeMontage(r) && !racines.contains(r)) racines << r;
    }
  }
  return racines;
}

void fixerRacinesAmovibles(const QStringList &racines, bool actif) {
  if (actif)
    racinesImposées() = racines;
  else
    racinesImposées().reset();
}

bool estAmovible(const QString &texte) {
  return texte.size() >= 2 && texte[1] == QLatin1Char(':') &&
         (texte[0].toUpper() == QLatin1Char('A') || texte[0].toUpper() == QLatin1Char('B'));
}

QString dossierNatif(const QString &texte) {
  if (texte.isEmpty()) return {};
  QString t = texte;
  t.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (t.size() >= 2 && t[1] == QLatin1Char(':') && t[0].isLetter()) {
    if (!estAmovible(t)) return {};
    const QStringList racines = racinesAmovibles();
    const int rang = t[0].toUpper() == QLatin1Char('A') ? 0 : 1;
    if (rang >= racines.size()) return {};
    QString reste = t.mid(2);
    while (reste.startsWith(QLatin1Char('/'))) reste.remove(0, 1);
    return avecBarre(avecBarre(racines[rang]) + reste);
  }
  return avecBarre(t);
}

QString dossierNatif(const QByteArray &texte) { return dossierNatif(versÉcran(texte)); }

bool nomDeBaseSûr(const QString &nom) {
  if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..")) return false;
  for (const QChar c : nom) {
    const char16_t u = c.unicode();
    // U+007F-U+009F are controls; the code page's printable bytes 0x80-0x9F map elsewhere.
    if (u == '/' || u == '\\' || u < 0x20 || (u >= 0x7F && u < 0xA0)) return false;
  }
  return true;
}

bool nomDeBaseSûr(const QByteArray &nom) { return nomDeBaseSûr(versÉcran(nom)); }

namespace {

bool écrireTout(int fd, const char *données, qint64 taille) {
  qint64 fait = 0;
  while (fait < taille) {
    qint64 morceau = taille - fait;
    if (chemins_essai::échecAprèsOctets >= 0) {
      if (fait >= chemins_essai::échecAprèsOctets) {
        errno = ENOSPC;
        return false;
      }
      morceau = std::min(morceau, chemins_essai::échecAprèsOctets - fait);
    }
    const ssize_t n = ::write(fd, données + fait, static_cast<size_t>(morceau));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    fait += n;
  }
  return true;
}

// The start of this run: a temporary file older than it was left by a save
// that an earlier run could not finish (killed, power cut).
const std::time_t débutDuProgramme = std::time(nullptr);

// The temporary files of an interrupted replace (".name.XXXXXX" beside an
// existing "name") of a folder, removed once a run, after a save there
// succeeded. Only that pattern, and only files older than this run.
void retirerTemporairesAbandonnés(const QByteArray &dossier) {
  static QSet<QByteArray> faits;
  if (faits.contains(dossier)) return;
  faits.insert(dossier);
  DIR *d = ::opendir(dossier.constData());
  if (!d) return;
  QList<QByteArray> àRetirer;
  while (const dirent *e = ::readdir(d)) {
    const QByteArray nom(e->d_name);
    if (nom.size() < 9 || nom[0] != '.' || nom[nom.size() - 7] != '.') continue;
    bool motif = true;
    for (qsizetype i = nom.size() - 6; i < nom.size(); ++i)
      if (!std::isalnum(static_cast<unsigned char>(nom[i]))) motif = false;
    if (!motif) continue;
    const QByteArray cible = dossier + '/' + nom.mid(1, nom.size() - 8);
    const QByteArray chemin = dossier + '/' + nom;
    struct stat s {}, sc {};
    if (::lstat(chemin.constData(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_mtime >= débutDuProgramme) continue;
    if (::stat(cible.constData(), &sc) != 0) continue;
    àRetirer.append(chemin);
  }
  ::closedir(d);
  for (const QByteArray &c : àRetirer) ::unlink(c.constData());
}

}  // namespace

namespace {

struct SynchroEnFin {
  int profondeur = 0;
  QList<QByteArray> dossiers;  // in the order of their first write
};

SynchroEnFin &synchroEnFin() {
  static SynchroEnFin s;
  return s;
}

void synchroniserDossier(const QByteArray &dossier) {
  ++chemins_essai::synchronisationsDeDossier;
  const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

DossiersSynchronisésEnFin::DossiersSynchronisésEnFin() { ++synchroEnFin().profondeur; }

DossiersSynchronisésEnFin::~DossiersSynchronisésEnFin() {
  SynchroEnFin &s = synchroEnFin();
  if (--s.profondeur > 0) return;
  const QList<QByteArray> dossiers = std::exchange(s.dossiers, {});
  for (const QByteArray &d : dossiers) synchroniserDossier(d);
}

bool remplacerFichier(const QString &chemin, const char *données, qint64 taille) {
  QString cible = chemin;
  const QFileInfo info(chemin);
  if (info.isSymLink()) {
    const QString lien = info.canonicalFilePath();
    if (!lien.isEmpty()) cible = lien;  // write through the link, keep it
  }
  const QByteArray natif = QFile::encodeName(cible);
  const int barre = natif.lastIndexOf('/');
  const QByteArray dossier = barre < 0 ? QByteArray(".") : (barre == 0 ? QByteArray("/") : natif.left(barre));
  QByteArray modèle = (barre < 0 ? QByteArray() : natif.left(barre + 1)) + '.' + natif.mid(barre + 1) + ".XXXXXX";

  const int fd = ::mkstemp(modèle.data());
  if (fd < 0) return false;
  bool bon = true;
  struct stat ancien {};
  mode_t mode;
  if (::stat(natif.constData(), &ancien) == 0) {
    mode = ancien.st_mode & 07777;
  } else {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    mode = 0666 & ~masque;
  }
  if (::fchmod(fd, mode) != 0) bon = false;
  if (bon) bon = écrireTout(fd, données, taille);
  if (bon) bon = ::fsync(fd) == 0;
  if (::close(fd) != 0) bon = false;
  if (bon) bon = ::rename(modèle.constData(), natif.constData()) == 0;
  if (!bon) {
    const int erreur = errno;
    ::unlink(modèle.constData());
    errno = erreur;
    return false;
  }
  // The rename itself reaches the disk with the folder.
  SynchroEnFin &enFin = synchroEnFin();
  if (enFin.profondeur == 0)
    synchroniserDossier(dossier);
  else if (!enFin.dossiers.contains(dossier))
    enFin.dossiers.append(dossier);
  retirerTemporairesAbandonnés(dossier);
  return true;
}

bool remplacerFichier(const QString &chemin, const QByteArray &contenu) {
  return remplacerFichier(chemin, contenu.constData(), contenu.size());
}

// ---- Folder texts typed in the options window --------------------------------

QChar filtrerCaractèreDossier(QChar c) {
  if (c == QLatin1Char('\\')) return QLatin1Char('/');
  const char16_t u = c.unicode();
  if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return {};
  // The settings keep the folder in Windows-1252.
  if (versÉcran(depuisÉcran(QString(c))) != QString(c)) return {};
  return c;
}

QString filtrerTexteDossier(const QString &texte) {
  QString r;
  for (const QChar c : texte) {
    const QChar f = filtrerCaractèreDossier(c);
    if (!f.isNull()) r += f;
  }
  return r;
}

namespace {

QString racineAmovible(QChar lettre) { return QString(lettre.toUpper()) + QStringLiteral(":\\"); }

bool estLettreAmovible(QChar c) { return c.toUpper() == QLatin1Char('A') || c.toUpper() == QLatin1Char('B'); }

QString dossierAbsolu(const QString &texte) {
  QString t = texte;
  t.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!t.startsWith(QLatin1Char('/'))) return {};
  if (!t.endsWith(QLatin1Char('/'))) t += QLatin1Char('/');
  const QStringList niveaux = t.mid(1, t.size() - 2).split(QLatin1Char('/'));
  if (t != QStringLiteral("/"))
    for (const QString &n : niveaux)
      if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) return {};
  return t;
}

}  // namespace

QString normaliserDossierDonnées(const QString &texte) {
  const QString t = texte.trimmed();
  if (t.isEmpty()) return {};
  if (t.size() <= 3 && estLettreAmovible(t[0])) return racineAmovible(t[0]);
  return dossierAbsolu(t);
}

QString normaliserDossierCopie(const QString &texte) {
  const QString t = texte.trimmed();
  if (t.isEmpty()) return {};
  if (estLettreAmovible(t[0])) return racineAmovible(t[0]);
  return dossierAbsolu(t);
}

QString créerDossierSaisi(const QString &texte) {
  QString t = texte.trimmed();
  if (t.isEmpty()) return {};
  QString gardé, natif;
  if (t.size() >= 2 && t[1] == QLatin1Char(':') && estLettreAmovible(t[0])) {
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!t.endsWith(QLatin1Char('\\'))) t += QLatin1Char('\\');
    if (t.size() < 3 || t[2] != QLatin1Char('\\')) return {};
    const QStringList niveaux = t.mid(3, t.size() - 4).split(QLatin1Char('\\'));
    if (t.size() > 3)
      for (const QString &n : niveaux)
        if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) return {};
    gardé = t;
    natif = dossierNatif(t);
  } else {
    gardé = natif = dossierAbsolu(t);
  }
  if (natif.isEmpty() || !QDir().mkpath(natif) || !QFileInfo(natif).isDir()) return {};
  return gardé;
}

bool mêmeDossier(const QString &a, const QString &b) {
  const auto forme = [](const QString &d) {
    QString n = d.size() >= 2 && d[1] == QLatin1Char(':') ? dossierNatif(d) : d;
    if (n.isEmpty()) return d.toUpper();  // an unmounted medium: its letter
    const QString canonique = QFileInfo(n).canonicalFilePath();
    n = QDir::cleanPath(canonique.isEmpty() ? n : canonique);
    return n;
  };
  return forme(a) == forme(b);
}

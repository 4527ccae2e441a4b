#include "platform/chemins.h"
#include "platform/recherchegroupee.h"

#include <dirent.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "platform/texte.h"

namespace chemins_essai {
qint64 échecAprèsOctets = -1;
qint64 synchronisationsDeDossier = 0;
qint64 lecturesDeDossier = 0;
int arrêtAprèsRemplacements = -1;
int arrêtEngagementÀÉtape = -1;

namespace {
struct Panne {
  QString nom;
  Étape étape;
  int erreur;
  int fois;
};
QList<Panne> &pannes() {
  static QList<Panne> p;
  return p;
}
}  // namespace

void poserPanne(const QString &nom, Étape étape, int erreur, int fois) { pannes().append({nom, étape, erreur, fois}); }

void retirerPannes() {
  pannes().clear();
  échecAprèsOctets = -1;
  arrêtAprèsRemplacements = -1;
  arrêtEngagementÀÉtape = -1;
}

// The error a fault makes that step of the file at natif fail with, else 0.
int panne(const QByteArray &natif, Étape étape) {
  if (pannes().isEmpty()) return 0;
  const QString nom = QFile::decodeName(natif.mid(natif.lastIndexOf('/') + 1));
  for (Panne &p : pannes()) {
    if (p.étape != étape || p.fois == 0 || p.nom.compare(nom, Qt::CaseInsensitive) != 0) continue;
    if (p.fois > 0) --p.fois;
    return p.erreur;
  }
  return 0;
}
}  // namespace chemins_essai

using chemins_essai::Étape;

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
  if (d.isEmpty())
    d = avecBarre(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
  return d;
}

void fixerDossierLogiciel(const QString &dossier) { dossierLogicielRetenu() = avecBarre(dossier); }

qint64 numéroProcessus() { return static_cast<qint64>(::getpid()); }

QByteArray nomProcessus(qint64 numéro) {
  if (numéro <= 0) return {};
  const QByteArray chemin = "/proc/" + QByteArray::number(numéro) + "/comm";
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char tampon[64];
  const ssize_t n = ::read(fd, tampon, sizeof tampon);
  ::close(fd);
  return n > 0 ? QByteArray(tampon, static_cast<qsizetype>(n)).trimmed() : QByteArray();
}

QString dossierTemp() {
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  // A relative value is not valid for XDG; fall back to the home folder.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
  const QString d = base + QStringLiteral("/foyalis/Temp");
  if (!QFileInfo::exists(d) && QDir().mkpath(d))
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return d + QLatin1Char('/');
}

QString dossierRécupération() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  const QString d = base + QStringLiteral("/foyalis-recuperation");
  if (!QFileInfo::exists(d)) {
    if (!QDir().mkpath(d)) return {};
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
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

namespace {

// The names of a folder: by their case-folded spelling (the first in name
// order), and as they are spelt.
struct NomsDossier {
  QHash<QString, QString> pliés;
  QSet<QString> exacts;
};

// What the living RechercheGroupée, if any, has found: the folders listed,
// and each folder path as given, as found ("" when none is there).
struct Recherches {
  QHash<QString, NomsDossier> dossiers;
  QHash<QString, QString> parents;
};
std::optional<Recherches> &recherchesGroupées() {
  static std::optional<Recherches> r;
  return r;
}

NomsDossier listerDossier(const QString &dossier) {
  ++chemins_essai::lecturesDeDossier;
  // Read as the system gives the names, no file information made nor list
  // sorted: of the names alike regardless of case, the first in name order
  // is kept.
  NomsDossier noms;
  DIR *d = ::opendir(QFile::encodeName(dossier).constData());
  if (!d) return noms;
  while (const dirent *entrée = ::readdir(d)) {
    const char *n = entrée->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    const QString e = QFile::decodeName(n);
    const QString clé = e.toCaseFolded();
    if (const auto p = noms.pliés.find(clé); p == noms.pliés.end())
      noms.pliés.insert(clé, e);
    else if (e < *p)
      *p = e;
    noms.exacts.insert(e);
  }
  ::closedir(d);
  return noms;
}

// The names of dossier as the living grouped lookup listed it.
const NomsDossier &nomsListés(Recherches &r, const QString &dossier) {
  auto d = r.dossiers.find(dossier);
  if (d == r.dossiers.end()) d = r.dossiers.insert(dossier, listerDossier(dossier));
  return *d;
}

// The name in dossier equal to nom regardless of case, "" when none.
QString nomDansDossier(const QString &dossier, const QString &nom) {
  const QString clé = nom.toCaseFolded();
  if (auto &r = recherchesGroupées()) return nomsListés(*r, dossier).pliés.value(clé);
  ++chemins_essai::lecturesDeDossier;
  const QStringList entrées = QDir(dossier).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &e : entrées)
    if (e.compare(nom, Qt::CaseInsensitive) == 0) return e;
  return {};
}

}  // namespace

RechercheGroupée::RechercheGroupée() : m_première(!recherchesGroupées()) {
  if (m_première) recherchesGroupées().emplace();
}

RechercheGroupée::~RechercheGroupée() {
  if (m_première) recherchesGroupées().reset();
}

QString trouverFichier(const QString &chemin) {
  if (chemin.isEmpty()) return chemin;
  // Grouped: the folder of the name is found once, then the name in its list;
  // once the folder is listed, its names need no look at the disk of their own.
  const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
  if (auto &r = recherchesGroupées(); r && barre > 0 && barre + 1 < chemin.size()) {
    const QString nom = chemin.mid(barre + 1);
    if (nom != QLatin1String(".") && nom != QLatin1String("..")) {
      const QString donné = chemin.left(barre + 1);
      if (const auto p = r->parents.constFind(donné); p != r->parents.cend() && !p->isEmpty()) {
        if (const auto d = r->dossiers.constFind(*p); d != r->dossiers.cend()) {
          if (d->exacts.contains(nom)) return *p + nom;
          const QString e = d->pliés.value(nom.toCaseFolded());
          return e.isEmpty() ? chemin : *p + e;
        }
      }
      if (QFileInfo::exists(chemin)) return chemin;
      auto p = r->parents.find(donné);
      if (p == r->parents.end()) {
        const QString trouvé = trouverFichier(donné);
        p = r->parents.insert(donné, QFileInfo::exists(trouvé) ? trouvé : QString());
      }
      const QString parent = *p;
      if (parent.isEmpty()) return chemin;
      if (parent != donné && QFileInfo::exists(parent + nom)) return parent + nom;
      const QString e = nomDansDossier(parent, nom);
      return e.isEmpty() ? chemin : parent + e;
    }
  }
  if (QFileInfo::exists(chemin)) return chemin;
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
      const QString e = nomDansDossier(trouvé.isEmpty() ? QStringLiteral(".") : trouvé, nom);
      if (e.isEmpty()) return chemin;
      suivant = trouvé + e;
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

bool caractèreDeNomSûr(QChar c) {
  const char16_t u = c.unicode();
  // U+007F-U+009F are controls; the code page's printable bytes 0x80-0x9F map elsewhere.
  return u != '/' && u != '\\' && u >= 0x20 && !(u >= 0x7F && u < 0xA0);
}

bool nomDeBaseSûr(const QString &nom) {
  if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..")) return false;
  return std::all_of(nom.begin(), nom.end(), caractèreDeNomSûr);
}

bool nomDeBaseSûr(const QByteArray &nom) { return nomDeBaseSûr(versÉcran(nom)); }

namespace {

// Writes the bytes at the file's offset déjà (what was written to it before).
bool écrireTout(int fd, const char *données, qint64 taille, const QByteArray &cible, qint64 déjà = 0) {
  if (const int e = chemins_essai::panne(cible, Étape::Écriture)) {
    errno = e;
    return false;
  }
  qint64 fait = 0;
  while (fait < taille) {
    qint64 morceau = taille - fait;
    if (chemins_essai::échecAprèsOctets >= 0) {
      if (déjà + fait >= chemins_essai::échecAprèsOctets) {
        errno = ENOSPC;
        return false;
      }
      morceau = std::min(morceau, chemins_essai::échecAprèsOctets - déjà - fait);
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
    // An unfinished commit still needs its files.
    if (nom.startsWith(".~engagement.")) {
      ::closedir(d);
      faits.remove(dossier);
      return;
    }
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

namespace {

// One file being replaced: its target (through a link of its folder, which
// stays), its folder and its temporary file.
struct Remplacement {
  QByteArray natif, dossier, temporaire;
  int fd = -1;
};

// A regular file without any write permission (a link is not followed).
bool enLectureSeule(const QByteArray &natif) {
  struct stat s {};
  return ::lstat(natif.constData(), &s) == 0 && S_ISREG(s.st_mode) && (s.st_mode & 0222) == 0;
}

// Where a replace of chemin writes: through a link only to a file of the
// link's own folder; else the link itself, which the rename replaces.
QString cibleÉcrite(const QString &chemin, Liens liens) {
  const QFileInfo info(chemin);
  if (liens == Liens::Aucun || !info.isSymLink()) return chemin;
  const QString lien = info.canonicalFilePath();
  if (lien.isEmpty()) return chemin;
  const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
  return QFileInfo(lien).absolutePath() == dossier ? lien : chemin;
}

// Opens the temporary file beside the target, with the permissions droits says.
bool ouvrirTemporaire(const QString &chemin, Remplacement &r, Droits droits, Liens liens) {
  const QString cible = cibleÉcrite(chemin, liens);
  r.natif = QFile::encodeName(cible);
  const int barre = r.natif.lastIndexOf('/');
  r.dossier = barre < 0 ? QByteArray(".") : (barre == 0 ? QByteArray("/") : r.natif.left(barre));
  r.temporaire = (barre < 0 ? QByteArray() : r.natif.left(barre + 1)) + '.' + r.natif.mid(barre + 1) + ".XXXXXX";
  if (const int e = chemins_essai::panne(r.natif, Étape::Ouverture)) {
    errno = e;
    return false;
  }
  // A file the user made read-only is not replaced, nor its mode changed.
  if (enLectureSeule(r.natif)) {
    errno = EACCES;
    return false;
  }
  r.fd = ::mkstemp(r.temporaire.data());
  if (r.fd < 0) return false;
  struct stat ancien {};
  mode_t mode;
  if (droits == Droits::Personnels) {
    mode = S_IRUSR | S_IWUSR;
  } else if (::lstat(r.natif.constData(), &ancien) == 0 && !S_ISLNK(ancien.st_mode)) {
    // A link left where it stands gives nothing: the file is new.
    mode = ancien.st_mode & 07777;
  } else {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    mode = 0666 & ~masque;
  }
  if (::fchmod(r.fd, mode) == 0) return true;
  const int erreur = errno;
  ::close(r.fd);
  ::unlink(r.temporaire.constData());
  errno = erreur;
  return false;
}

// Flushes and closes the temporary file; false (and the file gone) on failure.
bool fermerTemporaire(Remplacement &r, bool bon) {
  int erreur = bon ? 0 : (errno ? errno : EIO);
  if (!erreur) erreur = chemins_essai::panne(r.natif, Étape::Vidage);
  if (!erreur && ::fsync(r.fd) != 0) erreur = errno;
  if (::close(r.fd) != 0 && !erreur) erreur = errno;
  r.fd = -1;
  if (!erreur) return true;
  ::unlink(r.temporaire.constData());
  errno = erreur;
  return false;
}

// Renames the temporary file over its target.
bool renommer(Remplacement &r) {
  int e = 0;
  if (chemins_essai::arrêtAprèsRemplacements == 0) e = EINTR;
  if (!e) e = chemins_essai::panne(r.natif, Étape::Renommage);
  if (!e && ::rename(r.temporaire.constData(), r.natif.constData()) != 0) e = errno;
  if (e) {
    ::unlink(r.temporaire.constData());
    errno = e;
    return false;
  }
  if (chemins_essai::arrêtAprèsRemplacements > 0) --chemins_essai::arrêtAprèsRemplacements;
  return true;
}

// The rename itself reaches the disk with the folder.
void aprèsRemplacement(const Remplacement &r) {
  SynchroEnFin &enFin = synchroEnFin();
  if (enFin.profondeur == 0)
    synchroniserDossier(r.dossier);
  else if (!enFin.dossiers.contains(r.dossier))
    enFin.dossiers.append(r.dossier);
  retirerTemporairesAbandonnés(r.dossier);
}

}  // namespace

bool remplacerFichier(const QString &chemin, const char *données, qint64 taille, Droits droits, Liens liens) {
  Remplacement r;
  if (!ouvrirTemporaire(chemin, r, droits, liens)) return false;
  if (!fermerTemporaire(r, écrireTout(r.fd, données, taille, r.natif))) return false;
  if (!renommer(r)) return false;
  aprèsRemplacement(r);
  return true;
}

bool remplacerFichier(const QString &chemin, const QByteArray &contenu, Droits droits, Liens liens) {
  return remplacerFichier(chemin, contenu.constData(), contenu.size(), droits, liens);
}

// ---- Files saved together ------------------------------------------------------
//
// A commit of several files of one folder: every new file is written and
// flushed under its temporary name, then the record of what to do is written,
// flushed and put in place under its final name (the commit point), then the
// renames and removals are made in order, and the record goes. The record
// ".~engagement.XXXXXX.pret" holds one line a file, names in hexadecimal:
//   FOYALIS ENGAGEMENT 1
//   R <temporary name> <target name>     (replace)
//   S <target name>                      (remove)
//   FIN <count of lines above>
// Its writer holds a lock on it while it lives; a record nobody holds is
// finished by whoever reads the folder next (terminerEngagements).

namespace {

constexpr char PréfixeEngagement[] = ".~engagement.";
constexpr char SuffixeEngagementPrêt[] = ".pret";

QByteArray nomDe(const QByteArray &natif) { return natif.mid(natif.lastIndexOf('/') + 1); }
QByteArray dossierDe(const QByteArray &natif) {
  const int barre = natif.lastIndexOf('/');
  return barre < 0 ? QByteArray(".") : (barre == 0 ? QByteArray("/") : natif.left(barre));
}

// One step of a commit killed by the test seam: everything is left as a kill leaves it.
bool tuéÀÉtape(int étape) {
  if (chemins_essai::arrêtEngagementÀÉtape != étape) return false;
  chemins_essai::arrêtEngagementÀÉtape = -1;
  errno = EINTR;
  return true;
}

// Folders found without an unfinished commit, with the state they had then.
QHash<QByteArray, std::pair<qint64, qint64>> &dossiersSansEngagement() {
  static QHash<QByteArray, std::pair<qint64, qint64>> h;
  return h;
}

std::pair<qint64, qint64> étatDossier(const QByteArray &dossier) {
  struct stat s {};
  if (::stat(dossier.constData(), &s) != 0) return {-1, -1};
  return {qint64(s.st_ino), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

struct LigneEngagement {
  bool remplacer = true;
  QByteArray temporaire, cible;  // base names
};

// The lines of a whole record; false when it is not one.
bool lireEngagement(int fd, QList<LigneEngagement> &lignes) {
  QByteArray t;
  char tampon[4096];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    t.append(tampon, n);
    if (t.size() > (1 << 20)) return false;
  }
  const QList<QByteArray> l = t.split('\n');
  if (l.size() < 3 || l[0] != "FOYALIS ENGAGEMENT 1" || !l.last().isEmpty()) return false;
  const QByteArray fin = l[l.size() - 2];
  if (fin != "FIN " + QByteArray::number(l.size() - 3)) return false;
  for (qsizetype i = 1; i + 2 < l.size(); ++i) {
    const QList<QByteArray> m = l[i].split(' ');
    LigneEngagement e;
    if (m.size() == 3 && m[0] == "R") {
      e.temporaire = QByteArray::fromHex(m[1]);
      e.cible = QByteArray::fromHex(m[2]);
    } else if (m.size() == 2 && m[0] == "S") {
      e.remplacer = false;
      e.cible = QByteArray::fromHex(m[1]);
    } else {
      return false;
    }
    // Names of files of this folder only.
    auto nomSûr = [](const QByteArray &n) { return !n.isEmpty() && n != "." && n != ".." && !n.contains('/') && !n.contains('\0'); };
    if (!nomSûr(e.cible) || (e.remplacer && !nomSûr(e.temporaire))) return false;
    lignes.append(e);
  }
  return true;
}

// Acts on the lines of a record: the renames not made yet, the removals.
bool finirEngagement(const QByteArray &dossier, const QList<LigneEngagement> &lignes) {
  bool bon = true;
  for (const LigneEngagement &e : lignes) {
    const QByteArray cible = dossier + '/' + e.cible;
    if (!e.remplacer) {
      if (::unlink(cible.constData()) != 0 && errno != ENOENT) bon = false;
      continue;
    }
    const QByteArray temporaire = dossier + '/' + e.temporaire;
    struct stat s {};
    // Gone: renamed before the stop.
    if (::lstat(temporaire.constData(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
    if (::rename(temporaire.constData(), cible.constData()) != 0) bon = false;
    // A move stopped between its link and its unlink: two names of one file.
    struct stat c {};
    if (::lstat(temporaire.constData(), &s) == 0 && ::lstat(cible.constData(), &c) == 0 && s.st_ino == c.st_ino &&
        s.st_dev == c.st_dev && ::unlink(temporaire.constData()) != 0)
      bon = false;
  }
  return bon;
}

// Writes a commit's record of lignes in dossier, flushed and locked, and puts
// it under its final name: the commit point. fd keeps the lock until the
// commit ends.
bool poserEngagement(const QByteArray &dossier, const QList<QByteArray> &lignes, const QByteArray &pourPanne, int &fd,
                     QByteArray &prêt) {
  QByteArray texte = "FOYALIS ENGAGEMENT 1\n";
  for (const QByteArray &l : lignes) texte += l + '\n';
  texte += "FIN " + QByteArray::number(lignes.size()) + '\n';
  QByteArray enCours = dossier + '/' + PréfixeEngagement + "XXXXXX";
  fd = ::mkstemp(enCours.data());
  if (fd < 0) return false;
  prêt = enCours + SuffixeEngagementPrêt;
  if (::flock(fd, LOCK_EX) != 0 || !écrireTout(fd, texte.constData(), texte.size(), pourPanne) || ::fsync(fd) != 0 ||
      ::rename(enCours.constData(), prêt.constData()) != 0) {
    const int erreur = errno;
    ::unlink(enCours.constData());
    ::close(fd);
    errno = erreur;
    return false;
  }
  synchroniserDossier(dossier);
  return true;
}

// Moves a file to a name that must not exist: never replaces a file.
bool déplacerSansRemplacer(const QByteArray &a, const QByteArray &b) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  // A hard link fails when the target exists; file systems without links get
  // the plain rename after a last look.
  if (::link(a.constData(), b.constData()) == 0) {
    if (::unlink(a.constData()) == 0) return true;
    const int erreur = errno;
    ::unlink(b.constData());
    errno = erreur;
    return false;
  }
  if (errno == EEXIST) return false;
  struct stat s {};
  if (::lstat(b.constData(), &s) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(a.constData(), b.constData()) == 0;
}

}  // namespace

bool fichierEnLectureSeule(const QString &chemin) { return enLectureSeule(QFile::encodeName(chemin)); }

void terminerEngagements(const QString &dossierTexte) {
  QByteArray dossier = QFile::encodeName(dossierTexte);
  while (dossier.size() > 1 && dossier.endsWith('/')) dossier.chop(1);
  if (dossier.isEmpty()) return;
  const auto avant = étatDossier(dossier);
  if (avant.first < 0) return;
  if (const auto p = dossiersSansEngagement().constFind(dossier); p != dossiersSansEngagement().cend() && *p == avant)
    return;
  DIR *d = ::opendir(dossier.constData());
  if (!d) return;
  QList<QByteArray> noms;
  while (const dirent *e = ::readdir(d))
    if (std::strncmp(e->d_name, PréfixeEngagement, sizeof PréfixeEngagement - 1) == 0) noms.append(e->d_name);
  ::closedir(d);
  std::sort(noms.begin(), noms.end());
  bool reste = false;
  for (const QByteArray &nom : noms) {
    const QByteArray chemin = dossier + '/' + nom;
    const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      reste = true;
      continue;
    }
    struct stat s {};
    // Held: its writer lives and is at work.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
      ::close(fd);
      reste = true;
      continue;
    }
    if (!nom.endsWith(SuffixeEngagementPrêt)) {
      // A record its writer never finished: nothing was renamed. Removed
      // once it is surely not one being started.
      if (s.st_mtime < std::time(nullptr) - 60) ::unlink(chemin.constData());
      else reste = true;
      ::close(fd);
      continue;
    }
    QList<LigneEngagement> lignes;
    if (lireEngagement(fd, lignes) && finirEngagement(dossier, lignes)) {
      synchroniserDossier(dossier);
      ::unlink(chemin.constData());
      synchroniserDossier(dossier);
    } else {
      reste = true;
    }
    ::close(fd);
  }
  if (reste) dossiersSansEngagement().remove(dossier);
  else dossiersSansEngagement().insert(dossier, étatDossier(dossier));
}

bool engagerFichiers(const QList<FichierEnsemble> &fichiers, Droits droits, int *enÉchec) {
  if (enÉchec) *enÉchec = -1;
  const qsizetype n = fichiers.size();
  if (n == 0) return true;
  QList<Remplacement> r(n);
  auto abandonner = [&](int fichier, qsizetype prêts) {
    const int erreur = errno ? errno : EIO;
    for (qsizetype k = 0; k < prêts; ++k)
      if (r[k].fd == -1 && !r[k].temporaire.isEmpty()) ::unlink(r[k].temporaire.constData());
    if (enÉchec) *enÉchec = fichier;
    errno = erreur;
    return false;
  };
  // Each file's place; all in one folder.
  QByteArray dossier;
  for (qsizetype i = 0; i < n; ++i) {
    const QString cible = cibleÉcrite(fichiers[i].chemin, Liens::DuDossier);
    r[i].natif = QFile::encodeName(cible);
    r[i].dossier = dossierDe(r[i].natif);
    if (i == 0) dossier = r[0].dossier;
    if (r[i].dossier != dossier) {
      errno = EXDEV;
      return abandonner(int(i), 0);
    }
  }
  terminerEngagements(QFile::decodeName(dossier));

  // The new files, flushed.
  for (qsizetype i = 0; i < n; ++i) {
    if (!fichiers[i].contenu) {
      if (const int e = chemins_essai::panne(r[i].natif, Étape::Ouverture)) errno = e;
      else if (enLectureSeule(r[i].natif)) errno = EACCES;
      else continue;
      return abandonner(int(i), i);
    }
    const QByteArray natif = r[i].natif;
    if (!ouvrirTemporaire(QFile::decodeName(natif), r[i], droits, Liens::Aucun)) {
      r[i].temporaire.clear();
      return abandonner(int(i), i);
    }
    const QByteArray &c = *fichiers[i].contenu;
    bool écrit = écrireTout(r[i].fd, c.constData(), c.size(), r[i].natif);
    if (écrit && fichiers[i].date) {
      const qint64 ms = fichiers[i].date->toMSecsSinceEpoch();
      const struct timespec dates[2] = {{0, UTIME_OMIT},
                                        {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000}};
      écrit = ::futimens(r[i].fd, dates) == 0;
    }
    if (!fermerTemporaire(r[i], écrit)) {
      r[i].temporaire.clear();
      return abandonner(int(i), i);
    }
  }
  // What each target held, to put back when a later rename fails.
  QList<std::optional<QByteArray>> anciens(n);
  for (qsizetype i = 0; i + 1 < n; ++i) {
    QByteArray avant;
    const int e = lireOctetsFichier(QFile::decodeName(r[i].natif), avant);
    if (e == 0) anciens[i] = avant;
    else if (!erreurAbsence(e)) {
      errno = e;
      return abandonner(int(i), n);
    }
  }
  if (tuéÀÉtape(0)) return false;

  // The record, whole on disk before anything is renamed.
  QList<QByteArray> lignes;
  for (qsizetype i = 0; i < n; ++i)
    lignes.append(fichiers[i].contenu ? "R " + nomDe(r[i].temporaire).toHex() + ' ' + nomDe(r[i].natif).toHex()
                                      : "S " + nomDe(r[i].natif).toHex());
  int fd = -1;
  QByteArray prêt;
  if (!poserEngagement(dossier, lignes, r[0].natif, fd, prêt)) return abandonner(0, n);
  auto sansEngagement = [&](const QByteArray &chemin) {
    const int erreur = errno;
    ::unlink(chemin.constData());
    ::close(fd);
    errno = erreur;
  };
  if (tuéÀÉtape(1)) {
    ::close(fd);
    return false;
  }

  for (qsizetype i = 0; i < n; ++i) {
    int e = chemins_essai::arrêtAprèsRemplacements == 0 ? EINTR : chemins_essai::panne(r[i].natif, Étape::Renommage);
    if (!e && fichiers[i].contenu && ::rename(r[i].temporaire.constData(), r[i].natif.constData()) != 0) e = errno;
    if (!e && !fichiers[i].contenu && ::unlink(r[i].natif.constData()) != 0 && errno != ENOENT) e = errno;
    if (!e) {
      if (chemins_essai::arrêtAprèsRemplacements > 0) --chemins_essai::arrêtAprèsRemplacements;
      r[i].temporaire.clear();
      if (tuéÀÉtape(int(2 + i))) {
        ::close(fd);
        return false;
      }
      continue;
    }
    const int erreur = e;
    // A stop of the test seam is a kill: what is done stays, the record finishes it.
    if (erreur == EINTR && chemins_essai::arrêtAprèsRemplacements == 0 && i > 0) {
      ::close(fd);
      if (enÉchec) *enÉchec = int(i);
      errno = erreur;
      return false;
    }
    // A true failure: the record goes first, so that nothing finishes it,
    // then the files already replaced get their old content back.
    sansEngagement(prêt);
    synchroniserDossier(dossier);
    for (qsizetype k = i; k < n; ++k)
      if (!r[k].temporaire.isEmpty()) ::unlink(r[k].temporaire.constData());
    for (qsizetype k = 0; k < i; ++k) {
      const QString cible = QFile::decodeName(r[k].natif);
      if (anciens[k]) remplacerFichier(cible, *anciens[k], droits, Liens::Aucun);
      else ::unlink(r[k].natif.constData());
    }
    if (enÉchec) *enÉchec = int(i);
    errno = erreur;
    return false;
  }
  synchroniserDossier(dossier);
  ::unlink(prêt.constData());
  ::close(fd);
  for (const Remplacement &f : r)
    if (!f.natif.isEmpty()) aprèsRemplacement(f);
  return true;
}

bool déplacerFichiers(const QList<QPair<QString, QString>> &déplacements, int *enÉchec) {
  if (enÉchec) *enÉchec = -1;
  const qsizetype n = déplacements.size();
  if (n == 0) return true;
  auto échouer = [&](int i, int erreur) {
    if (enÉchec) *enÉchec = i;
    errno = erreur;
    return false;
  };
  QList<QByteArray> de(n), vers(n);
  QByteArray dossier;
  for (qsizetype i = 0; i < n; ++i) {
    de[i] = QFile::encodeName(QDir::cleanPath(déplacements[i].first));
    vers[i] = QFile::encodeName(QDir::cleanPath(déplacements[i].second));
    if (i == 0) dossier = dossierDe(de[0]);
    if (dossierDe(de[i]) != dossier || dossierDe(vers[i]) != dossier) return échouer(int(i), EXDEV);
  }
  terminerEngagements(QFile::decodeName(dossier));
  for (qsizetype i = 0; i < n; ++i) {
    struct stat s {};
    if (::lstat(de[i].constData(), &s) != 0) return échouer(int(i), errno);
    if (::lstat(vers[i].constData(), &s) == 0) return échouer(int(i), EEXIST);
  }
  if (tuéÀÉtape(0)) return false;

  // The record: a move is a replace whose new file is the old one.
  QList<QByteArray> lignes;
  for (qsizetype i = 0; i < n; ++i) lignes.append("R " + nomDe(de[i]).toHex() + ' ' + nomDe(vers[i]).toHex());
  int fd = -1;
  QByteArray prêt;
  if (!poserEngagement(dossier, lignes, vers[0], fd, prêt)) return échouer(0, errno);
  if (tuéÀÉtape(1)) {
    ::close(fd);
    return false;
  }
  for (qsizetype i = 0; i < n; ++i) {
    int e = chemins_essai::panne(de[i], Étape::Renommage);
    if (!e && !déplacerSansRemplacer(de[i], vers[i])) e = errno;
    if (!e) {
      if (tuéÀÉtape(int(2 + i))) {
        ::close(fd);
        return false;
      }
      continue;
    }
    // The record goes first, so that nothing finishes it; then the files
    // already moved go back.
    ::unlink(prêt.constData());
    ::close(fd);
    synchroniserDossier(dossier);
    for (qsizetype k = i - 1; k >= 0; --k) déplacerSansRemplacer(vers[k], de[k]);
    synchroniserDossier(dossier);
    return échouer(int(i), e);
  }
  synchroniserDossier(dossier);
  ::unlink(prêt.constData());
  ::close(fd);
  return true;
}

bool remplacerFichiers(const QList<QPair<QString, QByteArray>> &fichiers, Droits droits, int *enÉchec) {
  QList<FichierEnsemble> e;
  for (const auto &f : fichiers) e.append({f.first, f.second});
  return engagerFichiers(e, droits, enÉchec);
}

namespace {
// Opens a file to read, its status in s (-1 and errno on failure). ordinaire:
// a regular file itself, no link followed and no fifo waited for; anything
// else is opened but refused (refus = EINVAL), for the caller to close.
int ouvrirEnLecture(const QByteArray &natif, bool ordinaire, struct stat &s, int &refus) {
  const int drapeaux = ordinaire ? O_NOFOLLOW | O_NONBLOCK : 0;
  const int fd = ::open(natif.constData(), O_RDONLY | O_CLOEXEC | drapeaux);
  if (fd < 0) return -1;
  refus = ::fstat(fd, &s) != 0 ? errno : 0;
  if (!refus && ordinaire && !S_ISREG(s.st_mode)) refus = EINVAL;
  if (!refus && ordinaire) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
}  // namespace

bool remplacerParCopie(const QString &source, const QString &cible, const FaçonCopie &façon) {
  const QByteArray natifSource = QFile::encodeName(source);
  if (const int e = chemins_essai::panne(natifSource, Étape::Ouverture)) {
    errno = e;
    return false;
  }
  struct stat s {};
  int refus = 0;
  const int entrée = ouvrirEnLecture(natifSource, façon.sourceOrdinaire, s, refus);
  if (entrée < 0) return false;
  Remplacement r;
  if (refus || !ouvrirTemporaire(cible, r, façon.droits, façon.cible)) {
    const int e = refus ? refus : errno;
    ::close(entrée);
    errno = e;
    return false;
  }
  bool bon = chemins_essai::panne(natifSource, Étape::Lecture) == 0;
  if (!bon) errno = EIO;
  QByteArray tampon(1 << 16, Qt::Uninitialized);
  qint64 copié = 0;
  while (bon) {
    const ssize_t lu = ::read(entrée, tampon.data(), static_cast<size_t>(tampon.size()));
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) {
      bon = lu == 0;
      break;
    }
    bon = écrireTout(r.fd, tampon.constData(), lu, r.natif, copié);
    copié += lu;
  }
  // An empty file is written too: its write faults hold as for any other.
  if (bon && copié == 0) bon = écrireTout(r.fd, tampon.constData(), 0, r.natif);
  if (bon && façon.dateDeLaSource) {
    const struct timespec dates[2] = {{0, UTIME_OMIT}, s.st_mtim};
    bon = ::futimens(r.fd, dates) == 0;
  }
  const int e = errno;
  ::close(entrée);
  errno = e;
  if (!fermerTemporaire(r, bon) || !renommer(r)) return false;
  aprèsRemplacement(r);
  return true;
}

bool fichierOrdinaire(const QString &chemin) {
  struct stat s {};
  return !chemin.isEmpty() && ::lstat(QFile::encodeName(chemin).constData(), &s) == 0 && S_ISREG(s.st_mode);
}

bool dossierOrdinaire(const QString &chemin) {
  QString c = chemin;
  while (c.size() > 1 && c.endsWith(QLatin1Char('/'))) c.chop(1);
  struct stat s {};
  return !c.isEmpty() && ::lstat(QFile::encodeName(c).constData(), &s) == 0 && S_ISDIR(s.st_mode);
}

// ---- Reading -----------------------------------------------------------------

int lireOctetsFichier(const QString &chemin, QByteArray &contenu, qint64 limite, qint64 *taille) {
  contenu.clear();
  if (taille) *taille = 0;
  if (chemin.isEmpty()) return ENOENT;
  const QByteArray natif = QFile::encodeName(chemin);
  // A commit a killed program left in the folder is finished before anything of it is read.
  terminerEngagements(QFile::decodeName(dossierDe(natif)));
  if (const int e = chemins_essai::panne(natif, Étape::Ouverture)) return e;
  const int fd = ::open(natif.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat s {};
  int erreur = 0;
  if (::fstat(fd, &s) != 0) erreur = errno;
  else if (S_ISDIR(s.st_mode)) erreur = EISDIR;
  else if (const int e = chemins_essai::panne(natif, Étape::Lecture)) erreur = e;
  if (!erreur) {
    if (taille) *taille = s.st_size;
    const qint64 plafond = limite >= 0 ? limite : std::numeric_limits<qint64>::max();
    // One byte more than the file's length: the end shows in the same read.
    const qint64 prévu = S_ISREG(s.st_mode) ? s.st_size + 1 : 4096;
    QByteArray t(static_cast<qsizetype>(std::min(plafond, prévu)), Qt::Uninitialized);
    qint64 fait = 0;
    while (fait < plafond) {
      if (fait == t.size()) t.resize(static_cast<qsizetype>(std::min<qint64>(plafond, 2 * fait + 4096)));
      const ssize_t n = ::read(fd, t.data() + fait, static_cast<size_t>(t.size() - fait));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) erreur = errno;
      if (n <= 0) break;
      fait += n;
    }
    t.truncate(static_cast<qsizetype>(fait));
    if (!erreur) contenu = t;
  }
  ::close(fd);
  return erreur;
}

int lireFichierOrdinaire(const QString &chemin, QByteArray &contenu, QDateTime *date) {
  contenu.clear();
  if (chemin.isEmpty()) return ENOENT;
  const QByteArray natif = QFile::encodeName(chemin);
  if (const int e = chemins_essai::panne(natif, Étape::Ouverture)) return e;
  struct stat s {};
  int erreur = 0;
  const int fd = ouvrirEnLecture(natif, true, s, erreur);
  if (fd < 0) return errno;
  if (!erreur) erreur = chemins_essai::panne(natif, Étape::Lecture);
  QByteArray t;
  if (!erreur) {
    char tampon[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, tampon, sizeof tampon);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) erreur = errno;
      if (n <= 0) break;
      t.append(tampon, n);
    }
  }
  ::close(fd);
  if (erreur) return erreur;
  contenu = t;
  if (date) *date = QDateTime::fromMSecsSinceEpoch(qint64(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000);
  return 0;
}

bool erreurAbsence(int erreur) { return erreur == ENOENT || erreur == ENOTDIR; }

QByteArray signatureFichier(const QString &chemin) {
  struct stat s {};
  if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &s) != 0) return {};
  return QByteArray::number(qulonglong(s.st_ino)) + ' ' + QByteArray::number(qlonglong(s.st_mtim.tv_sec)) + '.' +
         QByteArray::number(qlonglong(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qlonglong(s.st_size));
}

QString raisonErreur(int erreur) {
  switch (erreur) {
    case 0: return {};
    case ENOENT:
    case ENOTDIR: return QStringLiteral("le fichier n'existe pas");
    case EACCES:
    case EPERM: return QStringLiteral("l'accès en est refusé");
    case EISDIR: return QStringLiteral("c'est un dossier");
    case ENOSPC: return QStringLiteral("le disque est plein");
    case EDQUOT: return QStringLiteral("le quota du disque est dépassé");
    case EROFS: return QStringLiteral("le disque est en lecture seule");
    case EIO: return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    case ENAMETOOLONG: return QStringLiteral("le nom est trop long");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers sont ouverts");
    case ENOMEM: return QStringLiteral("la mémoire manque");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("le fichier est occupé");
    case EINTR: return QStringLiteral("l'opération a été interrompue");
    default: return QStringLiteral("erreur système %1").arg(erreur);
  }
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

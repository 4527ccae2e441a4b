#include "core/conteneur.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/chemins.h"

namespace {

constexpr char OctetTête = 22;
constexpr qint64 RapportMaximalDeflate = 1032;
qint32 longueurDernierFichier = 0;
int erreurDernièreLecture = 0;

// n × 1.01 + 12, rounded half to even: the buffer of a partial read.
qint64 tampon(qint64 n) { return static_cast<qint64>(std::nearbyint(static_cast<double>(n) * 1.01 + 12.0)); }

// The head's length field: hexadecimal digits, trailing blanks removed; -1 when it is not that.
qint64 longueurDeTête(const char *champ) {
  int fin = 7;
  while (fin > 0 && champ[fin - 1] == ' ') --fin;
  if (fin == 0) return -1;
  qint64 v = 0;
  for (int i = 0; i < fin; ++i) {
    const char c = champ[i];
    int chiffre;
    if (c >= '0' && c <= '9')
      chiffre = c - '0';
    else if (c >= 'A' && c <= 'F')
      chiffre = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      chiffre = c - 'a' + 10;
    else
      return -1;
    v = v * 16 + chiffre;
  }
  return v;
}

}  // namespace

qint32 LongueurFichier() { return longueurDernierFichier; }

int ErreurLecture() { return erreurDernièreLecture; }

bool CréerDossier(const QString &chemin) {
  bool bon = true;
  for (int i = chemin.indexOf(QLatin1Char('/'), 1); i > 0; i = chemin.indexOf(QLatin1Char('/'), i + 1)) {
    const QString niveau = chemin.left(i);
    if (niveau.endsWith(QLatin1Char('/'))) continue;  // "//"
    const QByteArray natif = QFile::encodeName(niveau);
    if (::mkdir(natif.constData(), 0777) == 0) continue;
    struct stat s {};
    if (errno == EEXIST && ::stat(natif.constData(), &s) == 0 && S_ISDIR(s.st_mode)) continue;
    bon = false;
  }
  return bon;
}

RésultatÉcriture EcrireFichierCompressé(QByteArray &texte, const QString &chemin, const QString &dossier,
                                        Droits droits) {
  QByteArray t;
  t.swap(texte);
  if (!dossier.isEmpty()) CréerDossier(dossier);

  if (t.isEmpty()) {
    // The reader finds the store regardless of case: every spelling of it goes.
    const QFileInfo info(chemin);
    const QString nom = info.fileName();
    bool bon = true;
    const QStringList orthographes = orthographesDe(info.path(), nom);
    // A file the user made read-only is not removed either.
    for (const QString &e : orthographes)
      if (fichierEnLectureSeule(info.path() + QLatin1Char('/') + e)) {
        errno = EACCES;
        return RésultatÉcriture::Échec;
      }
    for (const QString &e : orthographes) {
      const QByteArray natif = QFile::encodeName(info.path() + QLatin1Char('/') + e);
      if (::unlink(natif.constData()) != 0 && errno != ENOENT) bon = false;
    }
    return bon ? RésultatÉcriture::Effacé : RésultatÉcriture::Échec;
  }
  QByteArray sortie;
  if (!ContenuCompressé(t, sortie)) return RésultatÉcriture::Échec;
  return remplacerFichier(chemin, sortie, droits) ? RésultatÉcriture::Écrit : RésultatÉcriture::Échec;
}

RésultatÉcriture EcrireFichiersCompressés(const QList<TexteÀÉcrire> &textes, const QString &dossier, Droits droits,
                                          int *enÉchec) {
  if (enÉchec) *enÉchec = -1;
  if (!dossier.isEmpty()) CréerDossier(dossier);
  QList<FichierEnsemble> fichiers;
  QList<int> rangs;  // the text of each file of the commit
  for (int i = 0; i < textes.size(); ++i) {
    const TexteÀÉcrire &t = textes[i];
    if (t.texte.isEmpty()) {
      const QFileInfo info(t.chemin);
      for (const QString &e : orthographesDe(info.path(), info.fileName())) {
        fichiers.append({info.path() + QLatin1Char('/') + e, std::nullopt});
        rangs.append(i);
      }
      continue;
    }
    QByteArray sortie;
    if (!ContenuCompressé(t.texte, sortie)) {
      if (enÉchec) *enÉchec = i;
      return RésultatÉcriture::Échec;
    }
    fichiers.append({t.chemin, sortie});
    rangs.append(i);
  }
  int échec = -1;
  if (engagerFichiers(fichiers, droits, &échec)) return RésultatÉcriture::Écrit;
  if (enÉchec) *enÉchec = échec >= 0 && échec < rangs.size() ? rangs[échec] : 0;
  return RésultatÉcriture::Échec;
}

bool ContenuCompressé(const QByteArray &t, QByteArray &sortie) {
  sortie.clear();
  // A longer text would be written but could not be read back.
  if (t.isEmpty() || t.size() > LongueurMaximaleTexte) return false;
  uLongf taille = compressBound(static_cast<uLong>(t.size()));
  sortie.resize(static_cast<qsizetype>(8 + taille));
  char *d = sortie.data();
  d[0] = OctetTête;
  const QByteArray hex = QByteArray::number(static_cast<qlonglong>(t.size()), 16).toUpper();
  std::memset(d + 1, ' ', 7);
  std::memcpy(d + 1, hex.constData(), static_cast<size_t>(hex.size()));
  if (compress(reinterpret_cast<Bytef *>(d + 8), &taille, reinterpret_cast<const Bytef *>(t.constData()),
               static_cast<uLong>(t.size())) != Z_OK) {
    sortie.clear();
    return false;
  }
  sortie.truncate(static_cast<qsizetype>(8 + taille));
  return true;
}

ÉtatLecture LireFichierCompressé(QByteArray &texte, const QString &chemin, qint32 limite, qint16 &format) {
  texte.clear();
  format = -1;
  erreurDernièreLecture = 0;
  const QString fichier = trouverFichier(chemin);
  // The first byte and the length, then what is read of it.
  QByteArray premier;
  qint64 longueur = 0;
  if (const int e = lireOctetsFichier(fichier, premier, 1, &longueur)) {
    erreurDernièreLecture = e;
    return erreurAbsence(e) ? ÉtatLecture::Absent : ÉtatLecture::Illisible;
  }
  longueurDernierFichier = static_cast<qint32>(std::min<qint64>(longueur, INT32_MAX));

  const qint64 m = limite > 0 ? limite : longueur;
  if (m <= 7) {
    // A cut head is a damaged container; anything else this short is just empty.
    if (longueur == 0) return ÉtatLecture::Vide;
    if (premier.startsWith(OctetTête)) return ÉtatLecture::Endommagé;
    return ÉtatLecture::Vide;
  }
  // A whole file of more than the longest text can hold is not one of ours.
  if (limite <= 0 && longueur > 8 + static_cast<qint64>(compressBound(LongueurMaximaleTexte))) {
    if (premier.isEmpty()) return ÉtatLecture::Endommagé;
    if (premier.at(0) != OctetTête) {
      format = 0;
      return ÉtatLecture::HorsFormat;
    }
    return ÉtatLecture::Endommagé;
  }
  QByteArray contenu;
  if (const int e = lireOctetsFichier(fichier, contenu, m)) {
    erreurDernièreLecture = e;
    return erreurAbsence(e) ? ÉtatLecture::Absent : ÉtatLecture::Illisible;
  }
  if (contenu.size() != std::min(m, longueur)) return ÉtatLecture::Endommagé;
  if (contenu.isEmpty()) return ÉtatLecture::Vide;
  if (contenu.at(0) != OctetTête) {
    format = 0;
    return ÉtatLecture::HorsFormat;
  }

  if (contenu.size() <= 7) return ÉtatLecture::Endommagé;  // a short file read with a limit: the head is cut

  const auto *flux = reinterpret_cast<const Bytef *>(contenu.constData() + 8);
  uLong tailleFlux = static_cast<uLong>(contenu.size() - 8);

  if (limite > 0) {
    // The beginning of the text: as much as the cut stream gives before the buffer is full.
    uLongf produit = static_cast<uLongf>(tampon(limite));
    QByteArray sortie(static_cast<qsizetype>(produit), Qt::Uninitialized);
    if (tailleFlux == 0) return ÉtatLecture::Vide;
    const int r = uncompress2(reinterpret_cast<Bytef *>(sortie.data()), &produit, flux, &tailleFlux);
    if (r == Z_MEM_ERROR) return ÉtatLecture::Endommagé;
    sortie.truncate(static_cast<qsizetype>(produit));
    if (sortie.isEmpty()) return r == Z_OK ? ÉtatLecture::Vide : ÉtatLecture::Endommagé;
    texte = sortie;
    return ÉtatLecture::Lu;
  }

  const qint64 attendu = longueurDeTête(contenu.constData() + 1);
  if (attendu == 0 && tailleFlux == 0) return ÉtatLecture::Vide;
  if (attendu <= 0 || attendu > LongueurMaximaleTexte || tailleFlux == 0) return ÉtatLecture::Endommagé;
  // Deflate gives at most 1032 bytes a byte of stream: a longer head is not
  // believed, and sizes no buffer.
  if (attendu > RapportMaximalDeflate * static_cast<qint64>(tailleFlux)) return ÉtatLecture::Endommagé;
  uLongf produit = static_cast<uLongf>(attendu);
  QByteArray sortie(static_cast<qsizetype>(attendu), Qt::Uninitialized);
  const int r = uncompress2(reinterpret_cast<Bytef *>(sortie.data()), &produit, flux, &tailleFlux);
  if (r != Z_OK || static_cast<qint64>(produit) != attendu) return ÉtatLecture::Endommagé;
  texte = sortie;
  return ÉtatLecture::Lu;
}

ÉtatLecture LireFichierCompressé(QByteArray &texte, const QString &chemin, qint32 limite) {
  qint16 format;
  return LireFichierCompressé(texte, chemin, limite, format);
}

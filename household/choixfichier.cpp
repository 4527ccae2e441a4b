/*
 * Lists the base names of a folder's ".ACH" files, filtered and sorted with AvantDansLaListe, and
 * decides which keys a file name field accepts.
 */
#include "household/choixfichier.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/gfichier.h"
#include "platform/chemins.h"
#include "platform/texte.h"

bool AvantDansLaListe(const QByteArray &a, const QByteArray &b) {
  const int c = QString::localeAwareCompare(versÉcran(majuscules(a)), versÉcran(majuscules(b)));
  // Names equal apart from case fall back to byte order, so the order stays definite.
  return c != 0 ? c < 0 : a < b;
}

QList<QByteArray> NomsDesFichiersDonnées(const QString &dossier) {
  QList<QByteArray> noms;
  if (dossier.isEmpty()) return noms;
  const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo &fi : fichiers) {
    if (!représentable(fi.fileName())) continue;
    const QByteArray nom = Trim(depuisÉcran(fi.fileName()));
    // Searching from position 2 refuses a bare ".ACH".
    if (!majuscules(nom).endsWith(".ACH") || InStr(2, nom, ".") == 0) continue;
    // Cut at the first point: "a.b.ACH" gives "a", so two files can share a base and the second is
    // dropped.
    const QByteArray base = Trim(Left(nom, InStr(nom, ".") - 1));
    // A name that cannot make a path would be listed but never open.
    if (base.isEmpty() || !nomDeBaseSûr(base) || noms.contains(base)) continue;
    noms.append(base);
  }
  std::stable_sort(noms.begin(), noms.end(), AvantDansLaListe);
  return noms;
}

bool ToucheNomFichierAcceptée(int code, int longueur) {
  // Backspace passes even when the name is full.
  if (code == 8) return true;
  if (longueur >= LongueurMaxNomFichier && code > 30) return false;
  return CaractèreNomPermis(code);
}

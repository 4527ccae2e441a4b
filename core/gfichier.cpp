/*
 * Judges names of data files, and lists, finds, deletes and renames the files, each data file
 * being up to six that share a base name. ListeFichiers fills the one list that NomsFichiers and
 * NomFichierListé read, so it must run first, and again after the folder changes. Renaming checks
 * the six targets, then hands its moves over as a single commit; deleting goes file by file and
 * carries on past a failure.
 */
#include "core/gfichier.h"

#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

QList<QByteArray> &noms() {
  static QList<QByteArray> l;
  return l;
}

}  // namespace

void gfichier_essai::réinitialiser() {
  noms().clear();
}

namespace {

QString extension(int i) { return QString::fromLatin1(ExtensionsFichierDonnées[i]); }
// Must equal the number of entries in ExtensionsFichierDonnées, which extension() indexes without
// a check.
constexpr int NombreExtensions = 6;

QString cheminDe(const QByteArray &nom, int i) { return cheminDeBase(dossierDonnéesNatif(), nom, extension(i)); }

}  // namespace

// ---- Names ----------------------------------------------------------------

bool CaractèreNomPermis(int code) {
  if (code < 32 || code == 127 || code > 255) return false;
  // These five codes stand for no character in cp1252.
  if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D) return false;
  // From the no-break space to « Ç »: « É » (201) passes, « À » (192) does not.
  if (code >= 160 && code <= 199) return false;
  static const QByteArray refusés = QByteArrayLiteral(".,:;&?%$#!/^`*\\\"");
  return !refusés.contains(static_cast<char>(code));
}

bool NomFichierAcceptable(const QByteArray &nom) {
  const QByteArray t = Trim(nom);
  if (t.isEmpty() || t.size() > LongueurMaxNomFichier) return false;
  for (char c : t)
    if (!CaractèreNomPermis(static_cast<unsigned char>(c))) return false;
  return nomDeBaseSûr(t);
}

bool NomFichierAcceptable(const QString &nom) { return représentable(nom) && NomFichierAcceptable(depuisÉcran(nom)); }

QString MessageNomRefusé(const QString &nom) {
  QString montré = nom.trimmed();
  // A control character such as a line break would upset the message, so it shows as "?".
  for (QChar &c : montré)
    if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
  if (montré.size() > 40) montré = montré.left(40) + QStringLiteral("...");
  return QStringLiteral("Le nom « ") + montré + QStringLiteral(" » ne peut pas servir de nom de fichier.") +
         QStringLiteral("\r\n\r\nUn nom de fichier compte de 1 à 30 caractères et ne contient aucun des caractères "
                        ". , : ; & ? % $ # ! / ^ ¸ ` * \\ \" ni aucun caractère de « ¡ » à « Ç ».");
}

// ---- The list of data files -----------------------------------------------------

void ListeFichiers() {
  QList<QByteArray> &l = noms();
  l.clear();
  const QString dossier = dossierDonnéesNatif();
  if (dossier.isEmpty()) return;
  // A rename or save a kill left half done is finished first.
  terminerEngagements(dossier);
  struct Entrée {
    QByteArray nom;
    QString heure;
  };
  QList<Entrée> trouvés;
  const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QFileInfo &fi : fichiers) {
    if (!représentable(fi.fileName())) continue;
    const QByteArray nom = Trim(depuisÉcran(fi.fileName()));
    // The dot is sought from position 2, so a file named just ".ACH" is left out.
    if (!majuscules(nom).endsWith(".ACH") || InStr(2, nom, ".") == 0) continue;
    const QByteArray base = Left(nom, InStr(nom, ".") - 1);
    // A name that cannot make a path would be listed but never open.
    if (base.isEmpty() || !nomDeBaseSûr(base)) continue;
    // Year first and fixed widths, so comparing the texts compares the times.
    trouvés.append({base, fi.lastModified().toString(QStringLiteral("yyyy MM dd hh:mm:ss"))});
  }
  std::stable_sort(trouvés.begin(), trouvés.end(), [](const Entrée &a, const Entrée &b) { return a.heure > b.heure; });
  for (const Entrée &e : trouvés) {
    // Cut after the sort, so the oldest files are the ones left out.
    if (l.size() >= NombreMaxNomsFichiers) break;
    l.append(e.nom);
  }
}

const QList<QByteArray> &NomsFichiers() { return noms(); }

// An index out of range gives an empty name.
QByteArray NomFichierListé(int i) { return noms().value(i); }

// ---- The six files ---------------------------------------------------------------------

bool FichierDonnéesExiste(const QByteArray &nom) {
  // One file is enough: a leftover .BUD alone makes the name taken.
  for (int i = 0; i < NombreExtensions; ++i) {
    const QString c = cheminDe(nom, i);
    if (!c.isEmpty() && QFileInfo::exists(c)) return true;
  }
  return false;
}

bool SupprimerSixFichiers(const QByteArray &nom) {
  bool tout = true;
  for (int i = 0; i < NombreExtensions; ++i) {
    const QString c = cheminDe(nom, i);
    if (c.isEmpty()) continue;
    // Every spelling goes ("MAISON.ACH" and "Maison.ACH"): the readers find
    // the files regardless of case, so one left behind would still open.
    const QFileInfo info(c);
    for (const QString &e : orthographesDe(info.path(), info.fileName()))
      if (!QFile::remove(info.path() + QLatin1Char('/') + e)) tout = false;
    // The folder is looked at again: success means no spelling is left, and a file that was never
    // there is no failure.
    if (!orthographesDe(info.path(), info.fileName()).isEmpty()) tout = false;
  }
  return tout;
}

RésultatRenommage RenommerFichierDonnées(const QByteArray &ancien, const QByteArray &nouveau) {
  const QByteArray de = Trim(ancien), vers = Trim(nouveau);
  // The old name needs only to make a path, so a file whose name breaks the typing rules can still
  // be renamed.
  if (!NomFichierAcceptable(vers) || de.isEmpty() || !nomDeBaseSûr(de)) return RésultatRenommage::NomRefusé;
  const QString dossier = dossierDonnéesNatif();
  if (dossier.isEmpty()) return RésultatRenommage::AucunFichier;

  QList<QPair<QString, QString>> àFaire;
  for (int i = 0; i < NombreExtensions; ++i) {
    const QString source = cheminDe(de, i);
    const QString existante = cheminDe(vers, i);  // found regardless of case
    const bool sourceLà = !source.isEmpty() && QFileInfo::exists(source);
    // A change of case only finds the source itself: that is no other file.
    if (QFileInfo::exists(existante) && !(sourceLà && QFileInfo(existante) == QFileInfo(source)))
      return RésultatRenommage::CibleExiste;
    // The target is built from the new name, not from the path found, or a change from "maison" to
    // "Maison" would do nothing.
    if (sourceLà) àFaire.append({source, QDir(dossier).filePath(versÉcran(vers) + extension(i))});
  }
  if (àFaire.isEmpty()) return RésultatRenommage::AucunFichier;

  // One commit: after any stop, the six files have the old name or the new.
  if (déplacerFichiers(àFaire)) return RésultatRenommage::Renommé;
  // errno is read before anything else can change it; EEXIST covers a target that appeared after
  // the checks above.
  return errno == EEXIST ? RésultatRenommage::CibleExiste : RésultatRenommage::Échec;
}

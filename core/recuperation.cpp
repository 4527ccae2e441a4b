/*
 * Saves modified data that could not be stored under its own name, and tells of it at a later run.
 * garderModificationsNonEnregistrées goes through the stores and passes each text to
 * garderCopieDeSecours, which writes a compressed copy and notes the pair of paths in a small
 * record. PrendreRécupérations later reads that record and deletes it, and MessageRécupérations
 * words the notice. The record is the only link between the two runs.
 */
#include "core/recuperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/conteneur.h"
#include "core/magasins.h"
#include "platform/chemins.h"

namespace {

// The record is small: a line a copy kept at one end.
constexpr qint64 LimiteRegistre = 64 * 1024;

QString affiché(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// The tab parts the two paths and the line end parts the records: a name holding one of them would
// be split wrongly by LireRécupérations.
bool tientSurUneLigne(const QByteArray &nom) {
  return !nom.isEmpty() && !nom.contains('\t') && !nom.contains('\r') && !nom.contains('\n');
}

// Adds the copy to the record; a path the line cannot carry is left out
// (the end's notice still names the copy).
void noter(const QString &fichier, const QString &copie) {
  const QByteArray a = QFile::encodeName(fichier), b = QFile::encodeName(copie);
  if (!tientSurUneLigne(a) || !tientSurUneLigne(b)) return;
  QByteArray registre;
  const QString chemin = FichierRécupérations();
  // A record that cannot be read is started anew, so the new copy is noted even if older lines are
  // lost.
  if (lireOctetsFichier(chemin, registre, LimiteRegistre) != 0) registre.clear();
  // Without a final line end, the new pair would join the last line: "a, tab, b" and "c, tab, d"
  // would make three fields, and the reading would drop both.
  if (!registre.isEmpty() && !registre.endsWith('\n')) registre += "\r\n";
  registre += a + '\t' + b + "\r\n";
  remplacerFichier(chemin, registre, Droits::Personnels);
}

// The first free name of a copy of nom in dossier, written there; "" when
// that folder takes none.
QString écrireCopie(const QString &dossier, const QString &nom, const QByteArray &octets) {
  // The first copy has no number, the next ones 2 to 999: earlier copies are not replaced.
  for (int n = 1; n < 1000; ++n) {
    const QString chemin =
        dossier + nom + QLatin1String(SuffixeRécupération) + (n > 1 ? QString::number(n) : QString());
    const QFileInfo i(chemin);
    // exists() follows a link and is false when its target is gone, so the link itself is tested
    // too.
    if (i.exists() || i.isSymLink()) continue;
    // Only the first free name is tried: a failed writing returns "", and the caller goes on to
    // its next folder.
    return remplacerFichier(chemin, octets, Droits::Personnels, Liens::Aucun) ? chemin : QString();
  }
  return {};
}

}  // namespace

QString FichierRécupérations() { return dossierLogiciel() + QStringLiteral("Recuperation.dat"); }

// Gives the path of the copy, or "" when there is nothing to keep, compression fails or no folder
// takes it.
QString garderCopieDeSecours(const QString &fichier, const QByteArray &texte) {
  if (fichier.isEmpty() || texte.isEmpty()) return {};
  QByteArray octets;
  if (!ContenuCompressé(texte, octets)) return {};
  const QFileInfo f(fichier);
  const QString nom = f.fileName();
  if (nom.isEmpty()) return {};
  // The file's own folder comes first, then the recovery folder, for instance when the first is
  // write-protected or gone.
  QStringList dossiers;
  if (QFileInfo(f.absolutePath()).isDir()) dossiers << f.absolutePath() + QLatin1Char('/');
  if (const QString d = dossierRécupération(); !d.isEmpty()) dossiers << d;
  for (const QString &d : dossiers) {
    const QString copie = écrireCopie(d, nom, octets);
    if (copie.isEmpty()) continue;
    // The absolute path keeps its meaning in a later run with another current folder.
    noter(f.absoluteFilePath(), copie);
    return copie;
  }
  return {};
}

QStringList garderModificationsNonEnregistrées() {
  QStringList copies;
  // Relies on Symboles being the last value of the enumeration: a store added after it would not
  // be visited.
  for (int i = 0; i <= static_cast<int>(NomMagasin::Symboles); ++i) {
    const EntréeMagasin &m = magasin(static_cast<NomMagasin>(i));
    if (!m.modifié || !m.modifié()) continue;
    QList<TexteÀÉcrire> textes;
    // A store with several files gives them through textes, which takes precedence; otherwise the
    // single text is used, if there is one.
    if (m.textes)
      textes = m.textes();
    else if (m.texte && m.fichier && m.texte())
      textes.append({m.fichier(), *m.texte()});
    for (const TexteÀÉcrire &t : textes)
      if (const QString c = garderCopieDeSecours(t.chemin, t.texte); !c.isEmpty()) copies << c;
  }
  return copies;
}

// The wording follows the number of copies, which may be lower than that of the files.
QString MessageCopiesGardées(const QStringList &fichiers, const QStringList &copies) {
  QString texte = FichiersNonEnregistrés(fichiers) + QStringLiteral("\r\n\r\n");
  if (copies.isEmpty()) return texte + QStringLiteral("Aucune copie n'a pu en être gardée.");
  texte += copies.size() == 1 ? QStringLiteral("Elles sont gardées dans le fichier")
                              : QStringLiteral("Elles sont gardées dans ces fichiers :");
  for (const QString &c : copies) texte += QStringLiteral("\r\n« ") + affiché(c) + QStringLiteral(" »");
  return texte;
}

QList<CopieGardée> LireRécupérations() {
  QList<CopieGardée> l;
  QByteArray registre;
  if (lireOctetsFichier(FichierRécupérations(), registre, LimiteRegistre) != 0) return l;
  // The piece after the last line end is empty, gives one field and is skipped like a damaged
  // line.
  for (QByteArray ligne : registre.split('\n')) {
    if (ligne.endsWith('\r')) ligne.chop(1);
    const QList<QByteArray> champs = ligne.split('\t');
    if (champs.size() != 2 || champs[0].isEmpty() || champs[1].isEmpty()) continue;
    l.append({QFile::decodeName(champs[0]), QFile::decodeName(champs[1])});
  }
  return l;
}

// Reads before it deletes: afterwards the returned list is the only trace of where the copies are,
// so the caller must show it. If the deletion fails, the same copies come back at the next
// reading.
QList<CopieGardée> PrendreRécupérations() {
  const QList<CopieGardée> l = LireRécupérations();
  const QString chemin = FichierRécupérations();
  if (QFileInfo(chemin).exists() || QFileInfo(chemin).isSymLink()) QFile::remove(chemin);
  return l;
}

// An empty list gives an empty text, meaning nothing to show.
QString MessageRécupérations(const QList<CopieGardée> &copies) {
  if (copies.isEmpty()) return {};
  if (copies.size() == 1)
    return QStringLiteral("À la fin de la dernière séance, les modifications du fichier\r\n« ") +
           affiché(copies[0].fichier) +
           QStringLiteral(" »\r\nn'ont pas pu être enregistrées. Elles sont gardées dans le fichier\r\n« ") +
           affiché(copies[0].copie) +
           QStringLiteral(" ».\r\n\r\nPour les reprendre, remplacer le fichier par cette copie, le logiciel fermé.");
  QString texte = QStringLiteral("À la fin de la dernière séance, les modifications de ces fichiers n'ont pas pu être "
                                 "enregistrées. Elles sont gardées dans ces copies :");
  for (const CopieGardée &c : copies)
    texte += QStringLiteral("\r\n« ") + affiché(c.fichier) + QStringLiteral(" »\r\n    dans « ") + affiché(c.copie) +
             QStringLiteral(" »");
  texte += QStringLiteral("\r\n\r\nPour les reprendre, remplacer chaque fichier par sa copie, le logiciel fermé.");
  return texte;
}

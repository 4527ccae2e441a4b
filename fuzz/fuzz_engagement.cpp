// A commit's record left in the data folder (by a killed program, or made by
// hand), finished by the next reading: nothing outside the folder changes.
#include <QDir>

#include <cstdlib>

#include "fuzz/commun.h"
#include "platform/chemins.h"

void cible(const QByteArray &entrée) {
  const QString d = fuzz::données();
  fuzz::écrire(d + QStringLiteral("a"), "ancien a");
  fuzz::écrire(d + QStringLiteral(".a.Zz0Zz0"), "nouveau a");
  fuzz::écrire(d + QStringLiteral(".~engagement.Zz0Zz0.pret"), entrée);
  const QStringList avant = QDir(fuzz::dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  QByteArray lu;
  lireOctetsFichier(d + QStringLiteral("a"), lu);
  terminerEngagements(d);
  if (QDir(fuzz::dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) != avant) std::abort();
  for (const QString &n : QDir(d).entryList(QDir::Files | QDir::Hidden)) QFile::remove(d + n);
}

// The container, read whole and partially.
#include "core/conteneur.h"
#include "fuzz/commun.h"

void cible(const QByteArray &entrée) {
  const QString chemin = fuzz::données() + QStringLiteral("F.foy");
  fuzz::écrire(chemin, entrée);
  QByteArray texte;
  qint16 format = 0;
  LireFichierCompressé(texte, chemin, 0, format);
  // Partial reads as the head checks do, of a few lengths.
  for (qint32 limite : {1, 7, 8, 9, 64, 1500})
    LireFichierCompressé(texte, chemin, limite, format);
}

// The mount list (/proc/self/mounts) of the search for discs and removable media.
#include "fuzz/commun.h"
#include "platform/lecteurs.h"

void cible(const QByteArray &entrée) {
  LireListeMontages(entrée);
  const QString liste = fuzz::dossier() + QStringLiteral("mounts");
  fuzz::écrire(liste, entrée);
  lecteurs_essai::fixerListeMontages(liste);
  racinesMontées();
  racinesOptiques();
}

// The settings files: defaut with its fallback defaut1, defaut2 of the data
// folder and defaut3, each followed by its repairs.
#include "core/parametres.h"
#include "fuzz/commun.h"

#include <QFile>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 4);
  const QString prog = fuzz::programme();
  if (!p[0].isEmpty()) fuzz::écrire(prog + QStringLiteral("defaut"), p[0]);
  if (!p[1].isEmpty()) fuzz::écrire(prog + QStringLiteral("defaut1"), p[1]);
  paramètres() = Paramètres();
  ChargerParamètres();
  RéparerParamètres();
  paramètres().DossierDonnées = QFile::encodeName(fuzz::données());
  fuzz::écrire(fuzz::données() + QStringLiteral("defaut2"), p[2]);
  LireParamètresAffichage();
  fuzz::écrire(prog + QStringLiteral("defaut3"), p[3]);
  LireParamètresAlbum();
  paramètres() = Paramètres();
}

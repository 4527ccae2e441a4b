#include "support/support.h"

#include "platform/boites.h"

#include <QFile>

void préparerBoîtesDeTest() {
  Boites::activerModeTest(true);
  Boites::effacer();
}

bool DossierTest::écrire(const QString &nom, const QByteArray &contenu) const {
  QFile f(chemin(nom));
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(contenu) == contenu.size();
}

QByteArray DossierTest::lire(const QString &nom) const {
  QFile f(chemin(nom));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

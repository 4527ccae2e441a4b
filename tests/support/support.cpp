#include "support/support.h"

#include "platform/boites.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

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

void frapper(QWidget *w, const QString &texte) {
  for (QChar c : texte) {
    const int touche = c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relâche(QEvent::KeyRelease, touche, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &relâche);
  }
}

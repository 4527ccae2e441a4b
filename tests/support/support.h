#pragma once
// Shared pieces of the test programs.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Turns the message and input boxes to test mode: answers come from the
// queues of Boites, and a box with no queued answer fails the test program.
void préparerBoîtesDeTest();

// A fresh folder for one test, removed afterwards.
struct DossierTest {
  QTemporaryDir dossier;
  QString chemin(const QString &nom = QString()) const {
    return nom.isEmpty() ? dossier.path() : dossier.path() + QLatin1Char('/') + nom;
  }
  bool écrire(const QString &nom, const QByteArray &contenu) const;
  QByteArray lire(const QString &nom) const;
};

class QWidget;
// Key presses carrying any character (QTest::keyClicks takes only ASCII).
void frapper(QWidget *w, const QString &texte);

#pragma once
// Shared pieces of every test program, the engine tests' included: no
// widget (the screen tests' helpers are support/controles.h).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include "support/attente.h"

// Turns the message and input boxes to test mode: answers come from the
// queues of Boites, and a box with no queued answer fails the test program.
void préparerBoîtesDeTest();

// Puts every piece of shared state and every test seam back, for the start of
// each test (every test program's init() calls it first): the program's
// values (état(), settings, stores, portfolio, data-file block and lines,
// valuation, the albums' exchange text), the agenda's services unplugged,
// the random generator at its starting seed, the engines' seams
// (<file>_essai), today unfixed, the boxes in test mode with no answer
// queued, the portfolio plugged into the core and no screen open for the
// stores; then what the test program's widget side added with
// ajouterÀRéinitialisation (tests/support/reinitialisationecrans.cpp: the
// screens' seams and services).
void réinitialiserPourTests();
// f runs at the end of every réinitialiserPourTests(), after those added before.
void ajouterÀRéinitialisation(std::function<void()> f);

// A fresh folder for one test, removed afterwards.
struct DossierTest {
  QTemporaryDir dossier;
  QString chemin(const QString &nom = QString()) const {
    return nom.isEmpty() ? dossier.path() : dossier.path() + QLatin1Char('/') + nom;
  }
  bool écrire(const QString &nom, const QByteArray &contenu) const;
  QByteArray lire(const QString &nom) const;
};

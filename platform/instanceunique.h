#pragma once
// One running copy of a program for one user. The first start holds a lock
// file and listens on a local socket beside it; a later start finds the lock
// held, asks the first through the socket to come to the front and learns
// that it was heard. A lock left by a program that died (killed, crashed) is
// taken over. A start that is not the first writes nothing.
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

class InstanceUnique : public QObject {
  Q_OBJECT
 public:
  enum class Départ {
    Premier,      // this one runs: it holds the lock and answers the later ones
    Relayé,       // another one runs and was asked to come to the front
    Injoignable,  // another one holds the lock but did not answer in time
  };

  // dossier: a folder of the user's alone, with its final "/"; nom: the base
  // name of the lock file (nom + ".verrou") and of the socket (nom + ".prise").
  InstanceUnique(const QString &dossier, const QString &nom, QObject *parent = nullptr);
  ~InstanceUnique() override;

  // Takes the lock, or asks the one that holds it. A start that finds the
  // first one just starting (lock taken, not yet listening) tries again until
  // attente() milliseconds have passed.
  Départ démarrer();
  // The lock and the socket let go (the first one only); the destructor does it too.
  void libérer();

  QString cheminVerrou() const { return m_dossier + m_nom + QStringLiteral(".verrou"); }
  QString cheminPrise() const { return m_dossier + m_nom + QStringLiteral(".prise"); }
  // How long a later start waits for an answer (tests shorten it).
  int attente() const { return m_attente; }
  void fixerAttente(int millisecondes) { m_attente = millisecondes; }

 signals:
  // A later start asked this one (the first) to come to the front.
  void premierPlanDemande();

 private:
  bool demanderAuPremier(int délai);
  void servir();

  QString m_dossier, m_nom;
  int m_attente = 3000;
  QLockFile m_verrou;
  QLocalServer *m_serveur = nullptr;
};

#pragma once
// A modem played on the master side of a pseudo-terminal (tests only).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// It reads the commands up to their carriage return and answers from its
// script when served (at the pauses of the program's waits).
class ModemSimulé {
 public:
  struct Réplique {
    Réplique(const QByteArray &c, const QByteArray &r, const QByteArray &s = {}, int n = 0)
        : commande(c), réponse(r), suite(s), pausesAvantSuite(n) {}
    QByteArray commande;  // the start of the command answered
    QByteArray réponse;
    QByteArray suite;      // sent pausesAvantSuite pauses later
    int pausesAvantSuite = 0;
  };
  QList<Réplique> script;
  QByteArray reçu;             // every byte the program sent
  QList<QByteArray> commandes;
  QList<double> moments;       // clock time each command was seen
  double raccrochéÀ = -1;      // clock time the port was seen closed

  ModemSimulé() {
    m_maître = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_maître < 0 || grantpt(m_maître) != 0 || unlockpt(m_maître) != 0) return;
    m_esclave = QString::fromLocal8Bit(ptsname(m_maître));
    termios t{};
    tcgetattr(m_maître, &t);
    cfmakeraw(&t);
    tcsetattr(m_maître, TCSANOW, &t);
    fcntl(m_maître, F_SETFL, fcntl(m_maître, F_GETFL) | O_NONBLOCK);
  }
  ~ModemSimulé() {
    if (m_maître >= 0) close(m_maître);
  }
  QString esclave() const { return m_esclave; }
  // The modem goes away: its end of the line is closed.
  void débrancher() {
    if (m_maître >= 0) close(m_maître);
    m_maître = -1;
  }

  void servir(double maintenant) {
    if (m_maître < 0) return;
    if (m_attente > 0 && --m_attente == 0) écrire(m_suite);
    char b[512];
    for (;;) {
      const ssize_t n = read(m_maître, b, sizeof b);
      if (n > 0) {
        m_ouvert = true;
        reçu.append(b, n);
        m_ligne.append(b, n);
        qsizetype cr;
        while ((cr = m_ligne.indexOf('\r')) >= 0) {
          const QByteArray c = m_ligne.left(cr);
          m_ligne.remove(0, cr + 1);
          commandes << c;
          moments << maintenant;
          répondre(c);
        }
        continue;
      }
      // The program closed the slave: its hang-up.
      if (n < 0 && errno == EIO && m_ouvert && raccrochéÀ < 0) raccrochéÀ = maintenant;
      return;
    }
  }

 private:
  void répondre(const QByteArray &c) {
    for (const Réplique &r : script)
      if (c.startsWith(r.commande)) {
        écrire(r.réponse);
        m_suite = r.suite;
        m_attente = r.suite.isEmpty() ? 0 : r.pausesAvantSuite;
        return;
      }
  }
  void écrire(const QByteArray &o) {
    if (!o.isEmpty() && write(m_maître, o.constData(), static_cast<size_t>(o.size())) < 0) qWarning("écriture");
  }
  int m_maître = -1;
  QString m_esclave;
  QByteArray m_ligne;
  QByteArray m_suite;
  int m_attente = 0;
  bool m_ouvert = false;
};


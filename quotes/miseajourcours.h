#pragma once
// The quote update run: the configuration of its two passes, the batches of
// symbols, the search of a page, and the run itself as a state machine
// (connection test, pass 1, pass 2, end) that waits on timers and on the
// HTTP answer without nested event loops. The screen that owns it stores
// each value found.
#include "platform/http.h"
#include "quotes/connexioncotes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>
#include <optional>

// One request series.
struct PasseCotes {
  QByteArray adresse, début, marqueur, fin = "<", séparateur, préfixe, suffixe;
  int nombre = 1;   // symbols per request, at least 1
  int pause = 5;    // seconds before every request but the first
  bool coupe = false;  // symbols lose their first three characters
};

struct ConfigCotes {
  // Filter: -1 none (no pass 2); 0 begins with, 4 contains, 9 ends with;
  // any other digit: every symbol in both passes.
  int filtre = -1;
  QByteArray texteFiltre;
  PasseCotes passes[2];
};
// The configuration of a market from AdressesInternet().
ConfigCotes LireConfigCotes(int marché);
// The symbol (in capitals) is taken by pass 2 (passe = 1) or pass 1 (passe = 0).
bool PourLaPasse(const ConfigCotes &c, int passe, const QByteArray &symbole);

struct TitreLot {
  int rangée;
  QByteArray symbole;  // in capitals, cut for pass 2 when asked
};
struct LotCotes {
  QByteArray adresse;  // without a trailing separator
  QVector<TitreLot> titres;
  int rangéeSuivante = 0;  // first row of the next batch
};
// The next batch of a pass from row `depuis` of `symboles` (index = grid row,
// "" = no symbol). Each symbol is percent-encoded in the address only.
LotCotes ProchainLot(const ConfigCotes &c, int passe, const QVector<QByteArray> &symboles, int depuis);

// The value of each title of the batch in a page already in capitals
// (nothing when the start marker is missing, or for a title not found, or a
// value of 0 or more than 15 characters); a value written with a superscript
// numerator and a subscript denominator becomes its decimal text.
QVector<std::optional<QByteArray>> ValeursDeLaPage(const QByteArray &page, const PasseCotes &p,
                                                   const QVector<TitreLot> &titres);

// The price of a value found in a page: the value (its first comma already a
// point) must read whole as a number, blanks aside ("1.234.50", "-3.25",
// "12 EUR" do not), and be above 0; nothing otherwise.
std::optional<double> PrixDeLaPage(const QByteArray &valeur);

// The run. Callbacks are the screen's; none is called after arrêterNet().
// (No Q_OBJECT: no signal of its own, and moc reads no accents.)
class MiseAJourCours : public QObject {
 public:
  enum class Issue {
    Terminée,         // both passes done (or an error past the test)
    ÉchecConnexion,   // empty connection-test page
    ArrêtéePendantTest,
    Arrêtée,          // stopped later: noticed before the next request
  };
  struct Rappels {
    // The connection test succeeded.
    std::function<void()> connexionOuverte;
    // A value was found for a row; true when a price was stored.
    std::function<bool(int rangée, const QByteArray &valeur)> stocker;
    // The count of stored prices changed.
    std::function<void(int misÀJour)> progression;
    // The run has ended; the program is no longer busy. May delete the run.
    std::function<void(Issue, int misÀJour)> finie;
  };

  explicit MiseAJourCours(QObject *parent = nullptr);
  ~MiseAJourCours() override;

  Rappels rappels;
  // Starts on a market with the symbols by grid row: the connection test
  // (quotes/connexioncotes.h) goes out, the program busy.
  void démarrer(int marché, const QVector<QByteArray> &symboles);
  // "&Arrêter": during the test the run waits for it (deadline 40); later
  // the run ends before its next request (deadline 1).
  void arrêter();
  // Ends at once without callbacks (the screen closes, the program ends).
  void arrêterNet();
  bool enCours() const { return m_étape != Étape::Repos; }
  bool pendantTest() const { return m_étape == Étape::Test; }
  Inet &inet() { return m_inet; }
  int misÀJour() const { return m_misÀJour; }

 private:
  enum class Étape { Repos, Test, Pause, Requête };
  void aprèsPage();
  void lotSuivant();
  void envoyer();
  void finir(Issue issue);

  Inet m_inet;
  ConnexionCotes m_connexion{m_inet};
  QTimer m_pause;
  QElapsedTimer m_débutPause;
  int m_attente = 0;
  Étape m_étape = Étape::Repos;
  ConfigCotes m_config;
  QVector<QByteArray> m_symboles;
  int m_passe = 0, m_rangée = 1, m_lotsDeLaPasse = 0, m_misÀJour = 0;
  bool m_arrêt = false;
  LotCotes m_lot;
};

namespace miseajourcours_essai {
// Milliseconds of one second of pause (1000 unless a test shortens it).
void fixerMillisecondesParSeconde(int ms);
}  // namespace miseajourcours_essai

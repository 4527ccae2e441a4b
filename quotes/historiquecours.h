#pragma once
// The price history download: the market's history fields, the request
// address, and the reading of a history page into weekly quotes.
#include "platform/http.h"
#include "quotes/connexioncotes.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <functional>

// Fields 17 to 23 of a market, read for the history.
struct ConfigHistorique {
  bool utilisable = false;  // usable date order and markers
  QByteArray modèle;        // address template
  QByteArray mois;          // month replacements
  int ordre[3] = {0, 0, 0};  // component of each date part: 1 year, 2 month, 3 day
  QByteArray a, b, c, d;    // date markers A/B, column markers C/D (offsets removed)
  int colonnes = 1;         // column separators between a date and its price
};
ConfigHistorique LireConfigHistorique(int marché);
ConfigHistorique ConfigHistoriqueDeChamps(const QByteArray &champ17, const QByteArray &champ18,
                                          const QByteArray &champ19, const QByteArray &champ20,
                                          const QByteArray &champ21, const QByteArray &champ23);

// The address: the template's placeholders replaced from today's date
// (j1, m1, aaa2, aaa1, a2, a1, every occurrence), then the symbol, percent-encoded.
QByteArray AdresseHistorique(const QByteArray &modèle, QDate aujourdhui, const QByteArray &symbole);

// Month names of a page in capitals replaced by the field's pairs of width
// length / 24 (none when 0); each search resumes twice the width further on.
void RemplacerMois(QByteArray &page, const QByteArray &mois);

struct CoursHistorique {
  QByteArray date;  // "yyyy-mm-dd"
  QByteArray prix;  // with a point, at most 9 characters
};
struct LectureHistorique {
  bool marqueurTrouvé = false;  // the page holds at least one date marker
  QList<CoursHistorique> cours;
};
// The quotes of a history page (upper-cased and its months replaced here).
// Years below 96 gain 2000, then below 100 gain 1900; dates before 1996 or
// after `annéeCourante`, or with a month or day of 0, are passed over.
LectureHistorique LirePageHistorique(QByteArray page, const ConfigHistorique &config, int annéeCourante);

// The history switch (field 22, "XY"): X = 1 allows a symbol that fails the
// market's symbol filter (any symbol when there is none), Y = 1 one that passes it.
bool HistoriqueAutorisé(int marché, const QByteArray &symbole);
bool HistoriqueAutorisé(const QByteArray &champ22, int filtre, bool passeLeFiltre);

// Shown count of the points entered: at most 155.
inline constexpr int MaxPointsHistorique = 155;
// "Nombre de cotes entrées : n sur 155", n at most 155.
QByteArray MessageCotesEntrées(int points);

// ---- The download run (connection test, then the history page) ------------
// (No Q_OBJECT: no signal of its own, and moc reads no accents.)
class TelechargementHistorique : public QObject {
 public:
  enum class Départ { Rien, SansSymbole, Lancé };
  enum class Issue {
    Terminée,            // the page was read; the count says how many prices
    ÉchecConnexion,      // empty connection-test page
    ArrêtéePendantTest,
    Arrêtée,             // stopped during the history request
    SansMarqueur,        // the page holds no date marker (a failed page is empty)
  };
  struct Rappels {
    std::function<void()> connexionOuverte;
    // One price of the page, in page order.
    std::function<void(const QByteArray &date, const QByteArray &prix)> ajouter;
    // The request no longer counts and the program is still busy, so that
    // the screen can end the session (the hang-up question); the session is
    // over after it. May delete the run.
    std::function<void(Issue, int points)> finie;
  };

  explicit TelechargementHistorique(QObject *parent = nullptr);
  ~TelechargementHistorique() override;

  Rappels rappels;
  // Nothing starts for a market outside 1 to 20 or an unusable
  // configuration, nor without a symbol (record 93-103, trimmed). Otherwise
  // the connection test (quotes/connexioncotes.h) goes out, the program busy.
  Départ démarrer(int marché, const QByteArray &symbole);
  // "&Arrêter": during the test the run waits for it (deadline 40); later
  // the history request is cancelled and the run ends as stopped.
  void arrêter();
  // Ends at once without callbacks (the screen closes); the program is no longer busy.
  void arrêterNet();
  bool enCours() const { return m_étape != Étape::Repos; }
  bool pendantTest() const { return m_étape == Étape::Test; }
  Inet &inet() { return m_inet; }

 private:
  enum class Étape { Repos, Test, Historique };
  void aprèsPage();
  void finir(Issue issue, int points = 0);

  Inet m_inet;
  ConnexionCotes m_connexion{m_inet};
  Étape m_étape = Étape::Repos;
  ConfigHistorique m_config;
  QByteArray m_adresse;
  bool m_arrêt = false;
};

#pragma once
// The connection step of the quote runs (the quote update, the history
// download): the test request to the market's first address, its wait and
// its stop, and the busy state of the runs, which this step holds.
#include "platform/http.h"

// One quote run at a time in the program. The core reads this state through
// servicesCotes() (core/occupation.h), which brancherCotes plugs in.
struct ÉtatConnexionCotes {
  bool MiseÀJourEnCours = false;  // a run is under way: the program is busy
  bool RequêteEnCours = false;    // the connection test's request is out
};
const ÉtatConnexionCotes &étatConnexionCotes();
// Plugs that state into the core's seam.
void brancherConnexionCotes();
// The run's session is over: the program is no longer busy. The history
// screen ends it after its hang-up question.
void FinirSessionCotes();

// The connection test of one run, over the run's Inet.
class ConnexionCotes {
 public:
  enum class Réponse { Ouverte, Échec, Arrêtée };
  explicit ConnexionCotes(Inet &inet) : m_inet(inet) {}
  // The run starts: busy, the request out (deadline 90 s) to field 2 of the
  // market followed by "zzz9zzz".
  void ouvrir(int marché);
  // "&Arrêter" during the test: the request no longer counts and the run
  // still waits for its page (deadline 40 s).
  void arrêter();
  // The test's page has come; the request no longer counts. Arrêtée after a
  // stop, Échec for an empty page.
  Réponse réponse();
  // The run ends: the request no longer counts (deadline 1 s), and the
  // session with it unless the caller ends it later (FinirSessionCotes).
  void fermer(bool sessionEnsuite = false);
  // The run ends at once: the request cancelled, both flags clear.
  void couper();

 private:
  Inet &m_inet;
  bool m_arrêt = false;
};

namespace connexioncotes_essai {
// The state itself, for tests that set it.
ÉtatConnexionCotes &état();
}  // namespace connexioncotes_essai

#pragma once
// What the quote runs tell the core: a quote update or history download
// runs, so the program refuses to leave it; the request of its connection
// test is out. The state is theirs (quotes/connexioncotes.h), plugged in by
// brancherCotes; unset, no run.
#include <functional>

struct ServicesCotes {
  std::function<bool()> MiseÀJourEnCours;
  std::function<bool()> RequêteEnCours;
};
ServicesCotes &servicesCotes();
// What the seam answers (false when unset).
bool MiseÀJourEnCours();
bool RequêteEnCours();

/*
 * Draws and seeding share one Mersenne Twister, so a seeding call restarts the sequence that later
 * draws continue.
 */
#include "platform/hasard.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64 &générateur() {
  // Built on first use: draws before any seeding give the same sequence each run.
  static std::mt19937_64 g(GraineHasardDépart);
  return g;
}

}  // namespace

double Rnd() {
  // 53 random bits: every value is exact and below 1.
  return static_cast<double>(générateur()() >> 11) * 0x1.0p-53;
}

void Randomize() {
  const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
  générateur().seed(static_cast<quint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant).count()));
}

void fixerGraineHasard(quint64 graine) { générateur().seed(graine); }

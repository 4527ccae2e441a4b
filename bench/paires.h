#pragma once
// Ratios measured side by side: the work and its baseline run in pairs, the
// order alternating from one pair to the next, and the median of the pairs'
// ratios is kept, so a load that comes and goes weighs on both sides alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

struct MesurePaires {
  double ratio = 0;           // median of travail / base over the pairs
  double travail = 0, base = 0;  // median times, in milliseconds
};

// Each function does its own preparation and returns the seconds of the part
// that counts (see chronométrer).
inline MesurePaires mesurerPaires(int paires, const std::function<double()> &travail,
                                  const std::function<double()> &base) {
  std::vector<double> ratios, t, b;
  travail();  // warm-up of both sides
  base();
  for (int i = 0; i < paires; ++i) {
    double x, y;
    if (i % 2 == 0) {
      x = travail();
      y = base();
    } else {
      y = base();
      x = travail();
    }
    t.push_back(x * 1e3);
    b.push_back(y * 1e3);
    ratios.push_back(x / y);
  }
  const auto médiane = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  return {médiane(ratios), médiane(t), médiane(b)};
}

// Seconds taken by f.
template <typename F>
double chronométrer(F &&f) {
  const auto début = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - début).count();
}

inline void afficherPaires(const char *quoi, const MesurePaires &m, double but) {
  std::printf("%-72s %6.2f x  (%.2f ms / %.2f ms, goal <= %.2f x)%s\n", quoi, m.ratio, m.travail, m.base, but,
              m.ratio <= but ? "" : "  NOT MET");
}

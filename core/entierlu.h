#pragma once
// The one conversion from a number read in a file to an integer. A hand-edited
// field may read as 1E+30, 9E99 or worse: such a value does not fit and the
// field "does not read" (nullopt), as a field without digits would not.
#include <cmath>
#include <limits>
#include <optional>

// The value cut to an integer of type Entier; nullopt when it is not finite
// or its integer part lies outside Entier's range.
template <typename Entier = long long>
std::optional<Entier> EntierLu(double valeur) {
  if (!std::isfinite(valeur)) return std::nullopt;
  const double t = std::trunc(valeur);
  // The bounds are powers of two (or one less), exact as doubles once 1 is added.
  if (t < static_cast<double>(std::numeric_limits<Entier>::min()) ||
      t >= static_cast<double>(std::numeric_limits<Entier>::max()) + 1.0)
    return std::nullopt;
  return static_cast<Entier>(t);
}

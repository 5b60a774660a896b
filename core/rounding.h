#pragma once

#include <cmath>

namespace nuberika {

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever
// the floating-point rounding mode is.
inline double RoundHalfEven(double x) {
  const double down = std::floor(x);
  const double fraction = x - down;
  if (fraction > 0.5) return down + 1;
  if (fraction < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1;
}

}  // namespace nuberika

#include "core/font_metrics.h"

#include <cstdlib>

#include "core/rounding.h"

namespace nuberika {
namespace {

// 0.75 at 96 DPI, exactly: 72 / 96 is a binary fraction.
double PointsPerLogFontUnit(uint32_t dpi) { return 72.0 / (dpi ? dpi : 96); }

}  // namespace

int32_t LogFontHeightForPoints(int32_t points, uint32_t dpi) {
  return static_cast<int32_t>(RoundHalfEven(points / PointsPerLogFontUnit(dpi)));
}

int32_t PointsForLogFontHeight(int32_t height, uint32_t dpi) {
  // Through a double: the absolute value of INT32_MIN does not fit in an int32_t.
  const double magnitude = std::abs(static_cast<double>(height));
  return static_cast<int32_t>(RoundHalfEven(magnitude * PointsPerLogFontUnit(dpi)));
}

int32_t PointsForPixelHeight(int32_t height, uint32_t dpi) {
  if (dpi == 0) return 0;
  const double magnitude = std::abs(static_cast<double>(height));
  return static_cast<int32_t>(RoundHalfEven(magnitude * 72.0 / dpi));
}

}  // namespace nuberika

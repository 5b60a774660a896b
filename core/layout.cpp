#include "core/layout.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"

namespace nuberika {

std::optional<SizeTwips> ListSizeForWindow(double outerWidth, double outerHeight) {
  if (outerHeight < 1260) return std::nullopt;
  if (outerWidth < 1000) return std::nullopt;
  const double x = RoundHalfEven(outerHeight - 1020);
  const double r = std::fmod(x - 60, 180);
  const double b = 180 - r;
  return SizeTwips{outerWidth - 135, (outerHeight - 1020) - b};
}

std::optional<SizeTwips> EditBoxSizeForDialog(double outerWidth, double outerHeight) {
  if (outerHeight < 750) return std::nullopt;
  if (outerWidth < 60) return std::nullopt;
  return SizeTwips{outerWidth - 60, outerHeight - 750};
}

SizePixels LimitToClientArea(SizePixels wanted, int left, int top, SizePixels client) {
  const int roomWidth = std::max(client.width - left, 0);
  const int roomHeight = std::max(client.height - top, 0);
  return {std::clamp(wanted.width, 0, roomWidth), std::clamp(wanted.height, 0, roomHeight)};
}

}  // namespace nuberika

#include "platform/dpi.h"

#include <cmath>

namespace nuberika {

UINT WindowDpi(HWND window) {
  const UINT dpi = window ? ::GetDpiForWindow(window) : 0;
  return dpi ? dpi : ::GetDpiForSystem();
}

int TwipsToPixels(double twips, UINT dpi) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

double PixelsToTwips(int pixels, UINT dpi) {
  return static_cast<double>(pixels) * kTwipsPerInch / dpi;
}

int PointsToFontHeight(double points, UINT dpi) {
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}

}  // namespace nuberika

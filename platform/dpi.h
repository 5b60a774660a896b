#pragma once

#include <windows.h>

namespace nuberika {

// 1440 twips to the inch: 15 to a pixel at 96 DPI.
inline constexpr int kTwipsPerInch = 1440;

UINT WindowDpi(HWND window);
int TwipsToPixels(double twips, UINT dpi);
double PixelsToTwips(int pixels, UINT dpi);
// A font height in pixels for a size in points at the given DPI (negative: the character height).
int PointsToFontHeight(double points, UINT dpi);

}  // namespace nuberika

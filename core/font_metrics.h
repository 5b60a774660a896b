#pragma once

#include <cstdint>

namespace nuberika {

// The font dialog's arithmetic. A LOGFONT height counts pixels: at 96 DPI 0.75 points each, at
// other DPIs 72 / DPI points, so the dialog shows the same sizes on every display. The factor is a
// double, and both directions round a half to the even neighbour.

// The lfHeight the dialog starts from for a size in points: size / 0.75 at 96 DPI, rounded.
int32_t LogFontHeightForPoints(int32_t points, uint32_t dpi = 96);

// The size in points of a returned lfHeight, whatever its sign: |height| * 0.75 at 96 DPI, rounded.
int32_t PointsForLogFontHeight(int32_t height, uint32_t dpi = 96);

// A returned weight means bold unless it is exactly 400 (FW_NORMAL): 0, 300 and 700 are all bold.
inline bool WeightIsBold(int32_t weight) { return weight != 400; }

// A font's size in points from its character height in pixels at the given DPI, rounded to a whole
// point (a half to the even neighbour).
int32_t PointsForPixelHeight(int32_t height, uint32_t dpi);

}  // namespace nuberika

#pragma once

#include <optional>

namespace nuberika {

// A control's size in twips.
struct SizeTwips {
  double width = 0;
  double height = 0;
};

// The list's size for a main window of the given outer size (twips), or nothing when the window is
// too small (height < 1260 or width < 1000) and the list keeps its last size. The width leaves
// 135 twips of frame; the height leaves 1020 twips for the title, menu and buttons, less a
// remainder of 1 to 180 twips.
std::optional<SizeTwips> ListSizeForWindow(double outerWidth, double outerHeight);

// The edit box's size for an edit dialog of the given outer size (twips), or nothing when the
// dialog is too small (height < 750 or width < 60).
std::optional<SizeTwips> EditBoxSizeForDialog(double outerWidth, double outerHeight);

// A control's size in pixels.
struct SizePixels {
  int width = 0;
  int height = 0;
  bool operator==(const SizePixels&) const = default;
};

// The rules above work on the outer size, which the frame and title bar take part of: with thick
// frames the size they give would reach past the client area. This is that size limited to the
// room that a control whose top left corner lies at (left, top) has in a client area of that size,
// and never below 0. A size that fits is kept exactly.
SizePixels LimitToClientArea(SizePixels wanted, int left, int top, SizePixels client);

}  // namespace nuberika

#pragma once

#include <windows.h>

namespace nuberika {

// The window's outer rectangle in screen pixels to remember: its normal (restored) place when it
// is minimised, since a minimised window reports a place far outside every monitor.
RECT RememberedWindowRect(HWND window);

// One edge or size of a window's outer rectangle.
enum class WindowEdge { kTop, kLeft, kHeight, kWidth };
// Sets that edge (screen pixels) or size (pixels) at once, the others staying as they are.
void SetWindowEdge(HWND window, WindowEdge edge, int pixels);

// Moves the window onto the nearest monitor's work area when its title bar lies outside every
// monitor's work area, so a window remembered on a monitor that is gone can still be reached.
void KeepTitleBarReachable(HWND window);

}  // namespace nuberika

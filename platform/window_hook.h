#pragma once

#include <windows.h>

namespace nuberika {

// Keeps the main window from being made smaller than 400 x 200 pixels by putting a window procedure
// in front of its own. UnhookWindow puts the previous procedure back; calling it again is harmless.
void HookWindow(HWND window);
LONG_PTR UnhookWindow(HWND window);

// The procedure that was in place before HookWindow; 0 until a hook has been installed. It keeps
// its value after UnhookWindow, so that a second unhook puts back the same procedure.
extern LONG_PTR oldWindowProc;

// The smallest outer size the hooked window can be given, in pixels whatever the DPI.
inline constexpr LONG kMinimumWindowWidth = 400;
inline constexpr LONG kMinimumWindowHeight = 200;

}  // namespace nuberika

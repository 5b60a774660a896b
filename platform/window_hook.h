#pragma once

#include <windows.h>

namespace nuberika {

// Keeps the main window from being made smaller than 400 x 200 pixels by putting a window procedure
// in front of its own. UnhookWindow puts the previous procedure back; calling it again is harmless.
void HookWindow(HWND window);
LONG_PTR UnhookWindow(HWND window);

}  // namespace nuberika

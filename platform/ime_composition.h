#pragma once

#include <windows.h>

namespace nuberika {

// Whether the input method of the window holds text not confirmed yet (a composition under way).
bool CompositionOpen(HWND window);

// The key of a WM_KEYDOWN that the input method took (wParam VK_PROCESSKEY): the virtual key it
// stands for, as the input method tells it or, failing that, from the key's scan code in lParam.
UINT KeyTakenByIme(HWND window, LPARAM keyData);

}  // namespace nuberika

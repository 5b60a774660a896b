#pragma once

#include <string_view>

#include "core/paste_method.h"

namespace nuberika {

// Whether the user holds Ctrl, Alt, Shift or a Windows key now (the keys' physical state).
bool ModifierKeysHeld();

// Sends the paste to the window that has the keyboard, on the calling thread. A chord (Ctrl+V,
// Shift+Insert, Ctrl+Shift+V) goes as fingers press it: the modifiers down, the key down and up
// 30 ms later, the modifiers up 30 ms after that. kTypeIt types `text`, each character as a key
// press of its own and each line break as Enter. True when Windows took every key.
bool SendPasteKeys(PasteMethod method, std::wstring_view text);

}  // namespace nuberika

#pragma once

#include <cstddef>
#include <span>

#include "core/paste_method.h"

namespace nuberika {

// Whether the user holds Ctrl, Alt, Shift or a Windows key now (the keys' physical state).
bool ModifierKeysHeld();

// Sends a paste chord (Ctrl+V, Shift+Insert, Ctrl+Shift+V) to the window that has the keyboard,
// on the calling thread, as fingers press it: the modifiers down, the key down and up 30 ms later,
// the modifiers up 30 ms after that; then, for a clip with {カーソル}, `caretStepsBack` Left keys
// (SendCaretBack), while the user's keys still wait. True when Windows took every key of the
// chord.
bool SendPasteKeys(const PasteChord& chord, size_t caretStepsBack = 0);
// Types keys of "Type" in one batch: each character as a key press of its own (KEYEVENTF_UNICODE),
// an Enter as the Enter key. True when Windows took every key.
bool SendTypedKeys(std::span<const TypedKey> keys);

}  // namespace nuberika

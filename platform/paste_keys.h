#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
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

// What sends a batch of key events: SendInput, or a stand-in that refuses some. Gives how many of
// them Windows took.
using KeySender = std::function<UINT(std::span<INPUT>)>;
// The same through `send`, for the tests of what happens when Windows refuses keys: a modifier
// that may have gone down always gets its key-up, tried again when refused.
bool SendPasteKeys(const PasteChord& chord, size_t caretStepsBack, const KeySender& send);
// Types keys of "Type" in one batch: each character as a key press of its own (KEYEVENTF_UNICODE),
// an Enter as the Enter key. True when Windows took every key.
bool SendTypedKeys(std::span<const TypedKey> keys);

}  // namespace nuberika

#pragma once

namespace nuberika {

// Whether the user holds Ctrl, Alt, Shift or a Windows key now (the keys' physical state).
bool ModifierKeysHeld();

// Sends Ctrl+V to the window that has the keyboard: Ctrl down, then V down and up, then Ctrl up,
// with a short gap (30 ms) after Ctrl and after V, on the calling thread. True when Windows took
// Ctrl and V.
bool SendPasteKeys();

}  // namespace nuberika

#pragma once

namespace nuberika {

// Whether the user holds Ctrl, Alt, Shift or a Windows key now (the keys' physical state).
bool ModifierKeysHeld();

// Sends Ctrl+V to the window that has the keyboard, as one batch of input (Ctrl down, V down,
// V up, Ctrl up), so that no key of the user's can fall between. True when Windows took all four.
bool SendPasteKeys();

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <optional>

#include "core/summon_placement.h"

namespace nuberika {

// Another program's window as the summoned window and the paste see it.

// The text cursor (caret) of the window's thread, on the screen, when that thread shows one;
// nothing for programs that draw their own cursor.
std::optional<ScreenRect> CaretOnScreen(HWND window);
// The mouse pointer's place on the screen.
ScreenPoint PointerOnScreen();
// The work area (the monitor without the taskbar) of the monitor at, or nearest to, a point.
ScreenRect WorkAreaAt(ScreenPoint point);

// The window is in front and its thread has given the keyboard focus to it or one of its
// controls: keys sent now reach it.
bool ReadyForKeys(HWND window);

// Whether keys this program sends can reach the window: Windows drops them for a program that
// runs at a higher integrity level (as administrator, while this one does not). A window whose
// level cannot be read because its process is closed to this one is taken for such a window.
bool TakesKeysFromThisProgram(HWND window);

// Whether the keyboard's input goes to this program's desktop: not while the secure desktop (a
// UAC prompt, the Ctrl+Alt+Del screen) or the lock screen has it, when keys sent go nowhere.
bool InputGoesToThisDesktop();

}  // namespace nuberika

#pragma once

#include <windows.h>

#include "core/paste_method.h"

namespace nuberika {

// What decides the paste key for a window: its program's file name (QueryFullProcessImageNameW),
// its class, and for a console whether the user chose the legacy console. A program whose process
// this one may not look into has an empty name (it gets Ctrl+V, or what its class calls for).
PasteTarget PasteTargetOf(HWND window);

}  // namespace nuberika

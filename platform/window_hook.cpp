#include "platform/window_hook.h"

namespace nuberika {

void HookWindow(HWND) {}

LONG_PTR UnhookWindow(HWND) { return 0; }

}  // namespace nuberika

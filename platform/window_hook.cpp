#include "platform/window_hook.h"

#include <cstdint>
#include <cstring>

namespace nuberika {

LONG_PTR oldWindowProc = 0;

namespace {

static_assert(sizeof(MINMAXINFO) == 40, "five points of two 32-bit coordinates");

// Answers WM_GETMINMAXINFO with the minimum tracking size and passes every other message on.
LRESULT CALLBACK MinSizeWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // True (-1) only while this procedure handles a message itself; a nested call passes straight on.
  static int16_t inWindowProc = 0;
  if (!inWindowProc) {
    inWindowProc = -1;
    if (uMsg == WM_GETMINMAXINFO) {
      MINMAXINFO limits;
      std::memcpy(&limits, reinterpret_cast<const void*>(lParam), sizeof(limits));
      limits.ptMinTrackSize.x = kMinimumWindowWidth;
      limits.ptMinTrackSize.y = kMinimumWindowHeight;
      std::memcpy(reinterpret_cast<void*>(lParam), &limits, sizeof(limits));
      inWindowProc = 0;
      return 0;
    }
    inWindowProc = 0;
  }
  return ::CallWindowProcW(reinterpret_cast<WNDPROC>(oldWindowProc), hwnd, uMsg, wParam, lParam);
}

}  // namespace

void HookWindow(HWND window) {
  // The W form keeps our Unicode window Unicode.
  oldWindowProc =
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MinSizeWindowProc));
}

LONG_PTR UnhookWindow(HWND window) {
  if (oldWindowProc == 0) return 0;
  return ::SetWindowLongPtrW(window, GWLP_WNDPROC, oldWindowProc);
}

}  // namespace nuberika

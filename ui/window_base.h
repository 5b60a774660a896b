#pragma once

#include <windows.h>

#include "ui/unexpected_error.h"

namespace nuberika {

// Routes a window's messages to its C++ object: the object's address arrives with WM_NCCREATE and
// is kept in GWLP_USERDATA; Derived::HandleMessage does the work, and an exception it lets out ends
// in a message to the user, never in the system's code.
template <typename Derived>
class WindowBase {
 public:
  HWND hwnd() const { return hwnd_; }

 protected:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      self = static_cast<Derived*>(create->lpCreateParams);
      self->hwnd_ = hwnd;
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<Derived*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    RunGuarded(hwnd, [&] { result = self->HandleMessage(message, wParam, lParam); });
    return result;
  }

  HWND hwnd_ = nullptr;
};

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>

#include "core/layout.h"
#include "platform/dpi.h"
#include "platform/unique_handle.h"
#include "ui/unexpected_error.h"
#include "ui/window_parts.h"

namespace nuberika {

// Routes a window's messages to its C++ object: the object's address arrives with WM_NCCREATE and
// is kept in GWLP_USERDATA; Derived::HandleMessage does the work, and an exception it lets out ends
// in a message to the user, never in the system's code. It also holds what both of the program's
// windows keep: the DPI their pixels are measured in, the control font and the focus memory.
template <typename Derived>
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The DPI the window's pixels are measured in; twips convert with it.
  UINT dpi() const { return dpi_; }

 protected:
  WindowBase() = default;
  // The window goes with its object. By now Derived's members are destroyed, so the object lets
  // go of the window first: the messages of its end reach DefWindowProcW, not HandleMessage.
  ~WindowBase() {
    if (!hwnd_) return;
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }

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

  // Creates the top-level window, unowned, with a client area of its design size (in twips) at the
  // system's DPI, with room for the menu bar when it has one. False when Windows did not make it.
  bool CreateAtDesignSize(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                          DWORD style, HMENU menu, int designWidthTwips, int designHeightTwips) {
    const UINT dpi = ::GetDpiForSystem();
    RECT outer{0, 0, TwipsToPixels(designWidthTwips, dpi), TwipsToPixels(designHeightTwips, dpi)};
    ::AdjustWindowRectExForDpi(&outer, style, menu != nullptr, 0, dpi);
    return ::CreateWindowExW(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                             outer.right - outer.left, outer.bottom - outer.top, nullptr, menu,
                             instance, static_cast<Derived*>(this)) != nullptr;
  }

  // At WM_CREATE: the window's DPI, and the control font made for it.
  void TakeWindowDpi() {
    dpi_ = WindowDpi(hwnd_);
    controlFont_ = CreateControlFont(dpi_);
  }

  // Gives each control the control font, without redrawing it.
  void SetControlFont(std::initializer_list<HWND> controls) const {
    for (HWND control : controls) {
      ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont_.get()), FALSE);
    }
  }

  // At WM_DPICHANGED: the new DPI, a control font for it, and the controls at their places.
  void FollowDpi(UINT dpi, const RECT& suggested, std::initializer_list<PlacedControl> controls) {
    dpi_ = dpi;
    FollowDpiChange(hwnd_, dpi_, suggested, controlFont_, controls);
  }

  // Sizes a control (when there is one) by its layout rule, which works on the window's outer
  // size in twips, frame and title bar included; the control stays within the client area.
  void SizeByLayoutRule(HWND control,
                        std::optional<SizeTwips> (*rule)(double outerWidth, double outerHeight),
                        int reservedBelow = 0) const {
    if (!control) return;
    RECT outer{};
    ::GetWindowRect(hwnd_, &outer);
    const auto size = rule(PixelsToTwips(outer.right - outer.left, dpi_),
                           PixelsToTwips(outer.bottom - outer.top, dpi_));
    SizeChildWithinClientArea(hwnd_, control, size, dpi_, reservedBelow);
  }

  // WM_ACTIVATE and WM_SETFOCUS: a window going inactive remembers its focused control, which
  // takes the focus back when the window has it again; `fallback` takes it when none is kept.
  LRESULT HandleFocusMessage(UINT message, WPARAM wParam, LPARAM lParam, HWND fallback) {
    if (message == WM_SETFOCUS) {
      focus_.Restore(fallback);
      return 0;
    }
    focus_.OnActivate(hwnd_, wParam);
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
  }

  HWND hwnd_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  // The font of the window's buttons (and text box), made for dpi_.
  UniqueFont controlFont_;
  FocusMemory focus_;
};

}  // namespace nuberika

#pragma once

#include <windows.h>

#include "core/topmost.h"

namespace nuberika {

// A real window and the checkable item of its menu bar, as the always-on-top toggle changes them.
class WindowTopmost final : public TopmostWindow {
 public:
  WindowTopmost(HWND window, UINT checkItemId) : window_(window), checkItemId_(checkItemId) {}

  // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST and flags 0x43 (no size, no move, show);
  // its result is not looked at.
  void SetTopmost(bool insertTopmost) override;
  void SetCheck(bool checked) override;

 private:
  HWND window_;
  UINT checkItemId_;
};

}  // namespace nuberika

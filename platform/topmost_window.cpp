#include "platform/topmost_window.h"

namespace nuberika {

void WindowTopmost::SetTopmost(bool insertTopmost) {
  constexpr UINT kFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
  static_assert(kFlags == 0x43);
  ::SetWindowPos(window_, insertTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
}

void WindowTopmost::SetCheck(bool checked) {
  ::CheckMenuItem(::GetMenu(window_), checkItemId_,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace nuberika

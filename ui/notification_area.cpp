// The program's icon in the notification area: added at start-up with the tip "ヌベリカ", added
// again when Explorer starts again; a left click shows the window or minimises it, its menu shows
// or closes it. And 表示 > 最小化時は通知領域に入れる, which hides a minimised window until the
// icon brings it back.
#include "ui/notification_area.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cwchar>
#include <iterator>

#include "platform/unique_handle.h"
#include "res/resource_ids.h"
#include "ui/control_ids.h"

namespace nuberika {
namespace {

// The windows of the taskbar where the icons sit (the overflow of hidden icons included).
bool IsTaskbarWindow(HWND window) {
  if (!window) return false;
  wchar_t className[64] = {};
  ::GetClassNameW(::GetAncestor(window, GA_ROOT), className,
                  static_cast<int>(std::size(className)));
  return std::wcscmp(className, L"Shell_TrayWnd") == 0 ||
         std::wcscmp(className, L"Shell_SecondaryTrayWnd") == 0 ||
         std::wcscmp(className, L"NotifyIconOverflowWindow") == 0;
}

HICON ProgramSmallIcon() {
  // A shared icon: it lives as long as the module and is never destroyed.
  auto* icon = static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(NUBERIKA_ICON_ID), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  return icon ? icon : ::LoadIconW(nullptr, IDI_APPLICATION);
}

void ShowIconMenu(HWND window, WPARAM anchor) {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return;
  // While a dialog of the window is up, the close box does nothing and neither does 終了.
  const UINT closeFlags = ::IsWindowEnabled(window) ? 0 : MF_GRAYED;
  ::AppendMenuW(menu.get(), MF_STRING, ids::kShowFromNotificationArea, L"表示(&S)");
  ::AppendMenuW(menu.get(), MF_STRING | closeFlags, ids::kCloseFromNotificationArea, L"終了(&X)");
  ::SetMenuDefaultItem(menu.get(), ids::kShowFromNotificationArea, FALSE);
  // The menu closes when the user clicks elsewhere only if the window is in the foreground
  // while it is up, and the message after it lets the menu end properly.
  ::SetForegroundWindow(window);
  const UINT align = ::GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  ::TrackPopupMenuEx(menu.get(), align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, GET_X_LPARAM(anchor),
                     GET_Y_LPARAM(anchor), window, nullptr);
  ::PostMessageW(window, WM_NULL, 0, 0);
}

}  // namespace

void NotificationArea::AddIcon(HWND window, const std::wstring& tip) {
  icon_.Add(window, kIconMessage, ProgramSmallIcon(), tip);
}

NotificationArea::Request NotificationArea::OnIconMessage(HWND window, UINT event, WPARAM anchor) {
  switch (event) {
    case NIN_SELECT:
      return Request::kToggle;
    case NIN_KEYSELECT:
      return Request::kShow;
    case WM_CONTEXTMENU:
      ShowIconMenu(window, anchor);
      return Request::kNone;
    default:
      return Request::kNone;
  }
}

bool NotificationArea::OnTaskbarCreated(UINT message) {
  if (message != taskbarCreatedMessage_ || message == 0) return false;
  icon_.AddAgain();
  return true;
}

bool NotificationArea::WindowInFront(HWND window) const {
  const HWND foreground = ::GetForegroundWindow();
  return ::IsWindowVisible(window) && !::IsIconic(window) &&
         (foreground == window || (lostFrontToTaskbar_ && IsTaskbarWindow(foreground)));
}

void NotificationArea::OnActivate(WPARAM wParam, LPARAM lParam) {
  // lParam is the window taking the activation; another process's may not be given.
  const HWND next = lParam ? reinterpret_cast<HWND>(lParam) : ::GetForegroundWindow();
  lostFrontToTaskbar_ = LOWORD(wParam) == WA_INACTIVE && IsTaskbarWindow(next);
}

void NotificationArea::OnMinimized(HWND window) const {
  // Only with the icon there: a hidden window without it could not be brought back.
  if (hideWhenMinimized_ && icon_.shown()) ::ShowWindow(window, SW_HIDE);
}

void NotificationArea::SetHideWhenMinimized(HWND window, bool on) {
  hideWhenMinimized_ = on;
  ::CheckMenuItem(::GetMenu(window), ids::kHideWhenMinimized,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace nuberika

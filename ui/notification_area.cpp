// The program's icon in the notification area: added at start-up with the tip "ヌベリカ", added
// again when Explorer starts again; a left click shows the window or minimises it, its menu shows
// or closes it. And 表示 > 最小化時は通知領域に入れる, which hides a minimised window until the
// icon brings it back, kept in the settings file's section [NotificationArea].
#include <windows.h>

#include <shellapi.h>
#include <windowsx.h>

#include <array>
#include <cwchar>
#include <iterator>
#include <vector>

#include "core/notification_area_option.h"
#include "platform/message_box.h"
#include "platform/settings_section.h"
#include "res/resource_ids.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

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

}  // namespace

void MainWindow::AddNotificationAreaIcon() {
  // Without a taskbar yet (a start at logon), TaskbarCreated adds it when there is one.
  notifyIcon_.Add(hwnd_, kNotifyIconMessage, ProgramSmallIcon(), NotificationAreaTip());
}

void MainWindow::OnNotifyIconEvent(UINT event, WPARAM anchor) {
  switch (event) {
    case NIN_SELECT:
      ToggleFromNotificationArea();
      break;
    case NIN_KEYSELECT:
      // The icon chosen with the keyboard (Enter may report it twice): the window only shows.
      ShowFromNotificationArea();
      break;
    case WM_CONTEXTMENU: {
      UniqueMenu menu(::CreatePopupMenu());
      if (!menu) return;
      // While a dialog of the window is up, the close box does nothing and neither does 終了.
      const UINT closeFlags = ::IsWindowEnabled(hwnd_) ? 0 : MF_GRAYED;
      ::AppendMenuW(menu.get(), MF_STRING, ids::kShowFromNotificationArea, L"表示(&S)");
      ::AppendMenuW(menu.get(), MF_STRING | closeFlags, ids::kCloseFromNotificationArea,
                    L"終了(&X)");
      ::SetMenuDefaultItem(menu.get(), ids::kShowFromNotificationArea, FALSE);
      // The menu closes when the user clicks elsewhere only if the window is in the foreground
      // while it is up, and the message after it lets the menu end properly.
      ::SetForegroundWindow(hwnd_);
      const UINT align = ::GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
      ::TrackPopupMenuEx(menu.get(), align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON,
                         GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor), hwnd_, nullptr);
      ::PostMessageW(hwnd_, WM_NULL, 0, 0);
      break;
    }
    default:
      break;
  }
}

void MainWindow::ToggleFromNotificationArea() {
  // Summoned by the chord: the click sends it back, as the chord again would.
  if (summoned_) {
    SendBack();
    return;
  }
  const HWND foreground = ::GetForegroundWindow();
  const bool inFront =
      ::IsWindowVisible(hwnd_) && !::IsIconic(hwnd_) &&
      (foreground == hwnd_ || (lostFrontToTaskbar_ && IsTaskbarWindow(foreground)));
  if (inFront && ::IsWindowEnabled(hwnd_)) {
    // As the taskbar minimises it, so that the option's hiding follows too.
    ::SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  ShowFromNotificationArea();
}

void MainWindow::ShowFromNotificationArea() {
  if (!::IsWindowEnabled(hwnd_)) {
    // A dialog of the window is up: it comes to the front, as the window's taskbar button does.
    ::SetForegroundWindow(::GetLastActivePopup(hwnd_));
    return;
  }
  if (::IsIconic(hwnd_) || !::IsWindowVisible(hwnd_)) ::ShowWindow(hwnd_, SW_RESTORE);
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(clipList_.hwnd());
}

void MainWindow::OnActivationChange(WPARAM wParam, LPARAM lParam) {
  // lParam is the window taking the activation; another process's may not be given.
  const HWND next = lParam ? reinterpret_cast<HWND>(lParam) : ::GetForegroundWindow();
  lostFrontToTaskbar_ = LOWORD(wParam) == WA_INACTIVE && IsTaskbarWindow(next);
}

void MainWindow::OnMinimized() {
  // Only with the icon there: a hidden window without it could not be brought back.
  if (hideWhenMinimized_ && notifyIcon_.shown()) ::ShowWindow(hwnd_, SW_HIDE);
}

void MainWindow::ToggleHideWhenMinimized() { SetHideWhenMinimized(!hideWhenMinimized_); }

void MainWindow::SetHideWhenMinimized(bool on) {
  hideWhenMinimized_ = on;
  ::CheckMenuItem(::GetMenu(hwnd_), ids::kHideWhenMinimized,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

bool MainWindow::HideWhenMinimizedChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::kHideWhenMinimized, MF_BYCOMMAND) & MF_CHECKED) !=
         0;
}

void MainWindow::LoadNotificationAreaOption(const std::wstring& settingsPath) {
  std::vector<char> buffer(1024);
  SetHideWhenMinimized(HideWhenMinimizedFromText(
      ReadSettingValue(kNotificationAreaSection, kHideWhenMinimizedKey, settingsPath, buffer)));
}

bool MainWindow::SaveNotificationAreaOption(const std::wstring& settingsPath) const {
  std::vector<char> buffer(1024);
  // A settings file that never had the option is left as it is while the option stays off.
  if (!hideWhenMinimized_ &&
      ReadSettingValue(kNotificationAreaSection, kHideWhenMinimizedKey, settingsPath, buffer)
          .empty()) {
    return true;
  }
  // The section writer leaves out the last slot.
  const std::array<std::string, 2> lines = {HideWhenMinimizedLine(hideWhenMinimized_), ""};
  return WriteSettingsSection(kNotificationAreaSection, settingsPath, lines);
}

}  // namespace nuberika

#pragma once

// The icons of the desktop's notification area as Wine 8's explorer shows them: its taskbar
// "Shell_TrayWnd" draws the icons itself, right to left in the order they were added (a removed
// icon's followers move up), each SM_CXSMICON + 4 pixels square, and gives each icon a tooltip
// window owned by the taskbar (one more each time an icon is shown; Wine keeps the old ones).
#include <windows.h>

#include <cstddef>
#include <string>

namespace nuberika {

inline HWND NotificationAreaWindow() { return ::FindWindowW(L"Shell_TrayWnd", nullptr); }

namespace notification_area_detail {

struct TipSearch {
  HWND tray;
  HWND shown = nullptr;
};

inline BOOL CALLBACK FindShownTip(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<TipSearch*>(context);
  wchar_t className[32] = {};
  ::GetClassNameW(window, className, 32);
  if (std::wstring(className) != L"tooltips_class32") return TRUE;
  if (::GetWindow(window, GW_OWNER) != search.tray || !::IsWindowVisible(window)) return TRUE;
  search.shown = window;
  return FALSE;
}

}  // namespace notification_area_detail

// The text of the icon tip that is up now, or the empty text when none is.
inline std::wstring ShownNotificationAreaTip() {
  notification_area_detail::TipSearch search{NotificationAreaWindow()};
  if (!search.tray) return {};
  ::EnumWindows(notification_area_detail::FindShownTip, reinterpret_cast<LPARAM>(&search));
  if (!search.shown) return {};
  wchar_t text[256] = {};
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(search.shown, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                        2000, &copied);
  return text;
}

// The place of the icon added `index`th among those shown (0 for the first), in screen pixels.
inline RECT NotificationAreaIconRect(size_t index) {
  RECT tray{};
  ::GetWindowRect(NotificationAreaWindow(), &tray);
  const int width = ::GetSystemMetrics(SM_CXSMICON) + 4;
  const int height = ::GetSystemMetrics(SM_CYSMICON) + 4;
  const int right = tray.right - width * static_cast<int>(index);
  const int top = tray.top + (tray.bottom - tray.top - height) / 2;
  return {right - width, top, right, top + height};
}

// How many icons the notification area draws: the places from the right that show anything but
// the taskbar's background, read from the screen.
inline size_t NotificationAreaIconCount() {
  if (!NotificationAreaWindow()) return 0;
  HDC screen = ::GetDC(nullptr);
  size_t count = 0;
  for (;; ++count) {
    const RECT place = NotificationAreaIconRect(count);
    if (place.left < 0) break;
    // The place's corner lies in the icon's border, which shows the background.
    const COLORREF background = ::GetPixel(screen, place.left, place.top);
    bool drawn = false;
    for (int y = place.top + 2; y < place.bottom - 2 && !drawn; ++y) {
      for (int x = place.left + 2; x < place.right - 2 && !drawn; ++x) {
        drawn = ::GetPixel(screen, x, y) != background;
      }
    }
    if (!drawn) break;
  }
  ::ReleaseDC(nullptr, screen);
  return count;
}

}  // namespace nuberika

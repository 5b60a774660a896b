#include "platform/window_placement.h"

#include <algorithm>

#include "platform/dpi.h"

namespace nuberika {
namespace {

struct WorkAreaSearch {
  RECT titleBar;
  bool reachable;
};

BOOL CALLBACK CheckMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  auto* search = reinterpret_cast<WorkAreaSearch*>(param);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  RECT overlap{};
  if (::GetMonitorInfoW(monitor, &info) &&
      ::IntersectRect(&overlap, &search->titleBar, &info.rcWork)) {
    search->reachable = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

RECT RememberedWindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  if (!::IsIconic(window)) return rect;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!::GetWindowPlacement(window, &placement)) return rect;
  // The normal place is in workspace coordinates: relative to the primary monitor's work area.
  MONITORINFO primary{};
  primary.cbSize = sizeof(primary);
  ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  rect = placement.rcNormalPosition;
  ::OffsetRect(&rect, primary.rcWork.left - primary.rcMonitor.left,
               primary.rcWork.top - primary.rcMonitor.top);
  return rect;
}

void KeepTitleBarReachable(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const UINT dpi = WindowDpi(window);
  const int titleHeight =
      ::GetSystemMetricsForDpi(SM_CYCAPTION, dpi) + ::GetSystemMetricsForDpi(SM_CYSIZEFRAME, dpi);
  WorkAreaSearch search{{rect.left, rect.top, rect.right, rect.top + titleHeight}, false};
  ::EnumDisplayMonitors(nullptr, nullptr, CheckMonitor, reinterpret_cast<LPARAM>(&search));
  if (search.reachable) return;

  MONITORINFO nearest{};
  nearest.cbSize = sizeof(nearest);
  if (!::GetMonitorInfoW(::MonitorFromRect(&search.titleBar, MONITOR_DEFAULTTONEAREST), &nearest)) {
    return;
  }
  const RECT& work = nearest.rcWork;
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const LONG x = std::clamp(rect.left, work.left, std::max(work.left, work.right - width));
  const LONG y = std::clamp(rect.top, work.top, std::max(work.top, work.bottom - height));
  ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetWindowEdge(HWND window, WindowEdge edge, int pixels) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  int x = rect.left, y = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (edge) {
    case WindowEdge::kTop:
      y = pixels;
      flags |= SWP_NOSIZE;
      break;
    case WindowEdge::kLeft:
      x = pixels;
      flags |= SWP_NOSIZE;
      break;
    case WindowEdge::kHeight:
      height = pixels;
      flags |= SWP_NOMOVE;
      break;
    case WindowEdge::kWidth:
      width = pixels;
      flags |= SWP_NOMOVE;
      break;
  }
  ::SetWindowPos(window, nullptr, x, y, width, height, flags);
}

}  // namespace nuberika

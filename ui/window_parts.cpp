// What the main window and the edit dialog do alike: creating and placing controls in twips, the
// control font, following a DPI change, and remembering the focused control.
#include "ui/window_parts.h"

#include <algorithm>

#include "platform/dpi.h"
#include "res/resource_ids.h"

namespace nuberika {

HWND CreateChild(HWND parent, const ChildControl& child, UINT dpi) {
  const ControlPlace& place = child.place;
  return ::CreateWindowExW(
      child.exStyle, child.className, child.caption, WS_CHILD | WS_VISIBLE | child.style,
      TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
      TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi), parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)),
      reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void PlaceChild(HWND control, const ControlPlace& place, UINT dpi, UINT extraFlags) {
  ::SetWindowPos(control, nullptr, TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
                 TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE | extraFlags);
}

bool RegisterProgramWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                                UINT style) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(NUBERIKA_ICON_ID));
  windowClass.hIconSm = static_cast<HICON>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(NUBERIKA_ICON_ID), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

UniqueFont CreateControlFont(UINT dpi) {
  return UniqueFont(::CreateFontW(PointsToFontHeight(9, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ ゴシック"));
}

void SizeChildWithinClientArea(HWND window, HWND control, const std::optional<SizeTwips>& ruleSize,
                               UINT dpi, int reservedBelow) {
  if (::IsIconic(window)) return;
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  const SizePixels current{place.right - place.left, place.bottom - place.top};
  const SizePixels wanted = ruleSize ? SizePixels{TwipsToPixels(ruleSize->width, dpi),
                                                  TwipsToPixels(ruleSize->height, dpi)}
                                     : current;
  RECT client{};
  ::GetClientRect(window, &client);
  const SizePixels size =
      LimitToClientArea(wanted, place.left, place.top,
                        {client.right, std::max<int>(client.bottom - reservedBelow, 0)});
  if (size == current) return;
  ::SetWindowPos(control, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void FollowDpiChange(HWND window, UINT dpi, const RECT& suggested, UniqueFont& controlFont,
                     std::initializer_list<PlacedControl> controls) {
  UniqueFont font = CreateControlFont(dpi);
  for (const PlacedControl& placed : controls) {
    PlaceChild(placed.control, placed.place, dpi, placed.sizedByLayout ? SWP_NOSIZE : 0);
    if (font && placed.usesControlFont) {
      ::SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
  }
  if (font) controlFont = std::move(font);
  ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FocusMemory::OnActivate(HWND window, WPARAM activateState) {
  if (LOWORD(activateState) != WA_INACTIVE) return;
  const HWND focus = ::GetFocus();
  if (focus && ::IsChild(window, focus)) control_ = focus;
}

void FocusMemory::Restore(HWND fallback) const {
  ::SetFocus(control_ && ::IsWindow(control_) ? control_ : fallback);
}

}  // namespace nuberika

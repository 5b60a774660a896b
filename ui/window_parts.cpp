#include "ui/window_parts.h"

#include "platform/dpi.h"

namespace nuberika {

HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* caption, DWORD style,
                 DWORD exStyle, int id, const ControlPlace& place, UINT dpi) {
  return ::CreateWindowExW(
      exStyle, className, caption, WS_CHILD | WS_VISIBLE | style, TwipsToPixels(place.left, dpi),
      TwipsToPixels(place.top, dpi), TwipsToPixels(place.width, dpi),
      TwipsToPixels(place.height, dpi), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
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
  windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        ::GetSystemMetrics(SM_CXSMICON),
                                                        ::GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace nuberika

// A small program for the paste tests to paste into: one text box that pastes on Shift+Insert only
// (Ctrl+V and Ctrl+Shift+V do nothing there, as in a terminal), and a second, read-only box that
// lists every key chord the first one got, one a line ("Ctrl+V", "Shift+Insert", "Ctrl+Shift+V",
// "Key 65"...). The tests start it under the file name they need (putty.exe, say).
#include <windows.h>

#include <string>

namespace {

constexpr int kTextId = 1;
constexpr int kLogId = 2;
constexpr wchar_t kClassName[] = L"NuberikaPasteTarget";
constexpr wchar_t kTextProperty[] = L"NuberikaPasteTargetEditProc";

bool Down(int key) { return ::GetKeyState(key) < 0; }

// The chord as the log writes it.
std::wstring ChordName(WPARAM key) {
  std::wstring name;
  if (Down(VK_CONTROL)) name += L"Ctrl+";
  if (Down(VK_MENU)) name += L"Alt+";
  if (Down(VK_SHIFT)) name += L"Shift+";
  if (key == VK_INSERT) return name + L"Insert";
  if (key >= 'A' && key <= 'Z') return name + static_cast<wchar_t>(key);
  return name + L"Key " + std::to_wstring(key);
}

void AppendToLog(HWND text, const std::wstring& line) {
  const HWND log = ::GetDlgItem(::GetParent(text), kLogId);
  const int end = ::GetWindowTextLengthW(log);
  ::SendMessageW(log, EM_SETSEL, end, end);
  ::SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((line + L"\r\n").c_str()));
}

LRESULT CALLBACK TextProc(HWND text, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(::GetPropW(text, kTextProperty));
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wParam == VK_CONTROL || wParam == VK_SHIFT || wParam == VK_MENU) break;
      AppendToLog(text, ChordName(wParam));
      // Ctrl+V (with Shift or not) is no paste here.
      if (wParam == 'V' && Down(VK_CONTROL)) return 0;
      break;
    case WM_CHAR:
      if (wParam == 0x16) return 0;  // Ctrl+V's character
      break;
    default:
      break;
  }
  return ::CallWindowProcW(original, text, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance;
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
      const HWND text =
          ::CreateWindowExW(0, L"EDIT", L"", style | WS_TABSTOP, 10, 10, 360, 120, window,
                            reinterpret_cast<HMENU>(kTextId), instance, nullptr);
      ::CreateWindowExW(0, L"EDIT", L"", style | ES_READONLY, 10, 140, 360, 120, window,
                        reinterpret_cast<HMENU>(kLogId), instance, nullptr);
      ::SetPropW(text, kTextProperty,
                 reinterpret_cast<HANDLE>(::SetWindowLongPtrW(
                     text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TextProc))));
      return 0;
    }
    case WM_SETFOCUS:
      ::SetFocus(::GetDlgItem(window, kTextId));
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  if (!::RegisterClassW(&windowClass)) return 1;
  const HWND window = ::CreateWindowExW(0, kClassName, L"paste target", WS_OVERLAPPEDWINDOW, 200,
                                        150, 400, 320, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, showCommand);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

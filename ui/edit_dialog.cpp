#include "ui/edit_dialog.h"

#include <string>

#include "core/edit_buffer.h"
#include "core/layout.h"
#include "platform/dpi.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kDialogStyle = WS_OVERLAPPEDWINDOW;
constexpr wchar_t kControlFontFace[] = L"ＭＳ ゴシック";
constexpr int kControlFontPoints = 9;

// Where each control stands, in twips from the client area's corner.
constexpr ControlPlace kText1Place{0, 360, 5400, 3615};
constexpr ControlPlace kCommand1Place{120, 0, 1095, 375};
constexpr ControlPlace kCommand2Place{1200, 0, 1095, 375};
constexpr ControlPlace kCommand3Place{2280, 0, 975, 375};

// The text box overlaps the buttons by one pixel; clipping siblings keeps each drawn whole.
HWND CreateDialogChild(HWND parent, const wchar_t* className, const wchar_t* caption, DWORD style,
                       DWORD exStyle, int id, const ControlPlace& place, UINT dpi) {
  return CreateChild(parent, className, caption, WS_CLIPSIBLINGS | WS_TABSTOP | style, exStyle, id,
                     place, dpi);
}

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

}  // namespace

Form2::~Form2() {
  if (hwnd_) ::DestroyWindow(hwnd_);
}

bool Form2::Create() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The same icon as the main window.
  if (!RegisterProgramWindowClass(instance, kClassName, WindowProc, 0)) return false;
  const UINT dpi = ::GetDpiForSystem();
  RECT outer{0, 0, TwipsToPixels(kDesignClientWidth, dpi), TwipsToPixels(kDesignClientHeight, dpi)};
  ::AdjustWindowRectExForDpi(&outer, kDialogStyle, FALSE, 0, dpi);
  // No owner: the dialog is a top-level window of its own.
  return ::CreateWindowExW(0, kClassName, kTitle, kDialogStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           instance, this) != nullptr;
}

void Form2::CreateControlFont() {
  font_.reset(::CreateFontW(PointsToFontHeight(kControlFontPoints, dpi_), 0, 0, 0, FW_NORMAL, FALSE,
                            FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kControlFontFace));
}

void Form2::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  CreateControlFont();
  const std::pair<int, const ControlPlace*> controls[] = {{kText1Id, &kText1Place},
                                                          {kCommand1Id, &kCommand1Place},
                                                          {kCommand2Id, &kCommand2Place},
                                                          {kCommand3Id, &kCommand3Place}};
  for (const auto& [id, place] : controls) {
    HWND control = ::GetDlgItem(hwnd_, id);
    // The text box keeps its size until the layout rule gives it one for the new window size.
    const UINT keepSize = id == kText1Id ? SWP_NOSIZE : 0;
    PlaceChild(control, *place, dpi_, keepSize);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
  ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Form_Resize();
}

void Form2::CreateControls() {
  dpi_ = WindowDpi(hwnd_);
  const UINT dpi = dpi_;
  CreateControlFont();
  // Creation order is the tab order: the text box first, so it takes the focus.
  text1_ = CreateDialogChild(hwnd_, L"EDIT", L"Text1",
                             ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
                             WS_EX_CLIENTEDGE, kText1Id, kText1Place, dpi);
  // Lines wrap (no horizontal scrolling), and a clip may be longer than the default limit.
  ::SendMessageW(text1_, EM_SETLIMITTEXT, 0, 0);
  const HWND buttons[] = {
      CreateDialogChild(hwnd_, L"BUTTON", L"ＯＫ", BS_PUSHBUTTON, 0, kCommand1Id, kCommand1Place,
                        dpi),
      CreateDialogChild(hwnd_, L"BUTTON", L"クリア", BS_PUSHBUTTON, 0, kCommand2Id, kCommand2Place,
                        dpi),
      CreateDialogChild(hwnd_, L"BUTTON", L"中止", BS_PUSHBUTTON, 0, kCommand3Id, kCommand3Place,
                        dpi),
  };
  ::SendMessageW(text1_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  for (HWND button : buttons) {
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  focusedControl_ = text1_;
}

void Form2::ShowModal(HWND caller) {
  if (!hwnd_ && !Create()) {
    EditBuffer.clear();  // no dialog, no result
    return;
  }
  // Every showing, before the dialog is visible, the text box takes the caller's text.
  ::SetWindowTextW(text1_, EditBuffer.c_str());
  focusedControl_ = text1_;
  caller_ = caller;
  if (caller_) ::EnableWindow(caller_, FALSE);
  ::ShowWindow(hwnd_, SW_SHOW);
  ::SetForegroundWindow(hwnd_);

  // The main loop sends keys of the main window through the dialog manager; this loop must not
  // (it would make Enter and Escape act), so it handles only Tab itself.
  MSG message{};
  bool quitting = false;
  while (hwnd_ && ::IsWindowVisible(hwnd_)) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quitting = got == 0;
      break;
    }
    if (MovesFocusByTab(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  if (hwnd_ && ::IsWindowVisible(hwnd_)) {
    // The program is ending under the dialog: no result.
    EditBuffer.clear();
    EndModal();
  }
  ReleaseCaller();
  // The outer loop must see the quit too.
  if (quitting) ::PostQuitMessage(static_cast<int>(message.wParam));
}

bool Form2::MovesFocusByTab(const MSG& message) const {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (message.hwnd != hwnd_ && !::IsChild(hwnd_, message.hwnd)) return false;
  const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
  if (HWND next = ::GetNextDlgTabItem(hwnd_, ::GetFocus(), backwards)) ::SetFocus(next);
  return true;
}

void Form2::ReleaseCaller() {
  if (caller_) ::EnableWindow(caller_, TRUE);
  caller_ = nullptr;
}

void Form2::EndModal() {
  // Enabled before the dialog goes, the caller is the window the system activates next.
  ReleaseCaller();
  ::ShowWindow(hwnd_, SW_HIDE);
}

void Form2::Command1_Click() {
  EditBuffer = WindowText(text1_);
  EndModal();
}

void Form2::Command2_Click() { ::SetWindowTextW(text1_, L""); }

void Form2::Command3_Click() {
  EditBuffer.clear();
  EndModal();
}

void Form2::Form_Unload() {
  EditBuffer.clear();
  ReleaseCaller();
  ::DestroyWindow(hwnd_);
}

void Form2::Form_Resize() {
  if (!text1_) return;
  RECT outer{};
  ::GetWindowRect(hwnd_, &outer);
  const UINT dpi = dpi_;
  // The rule works on the outer size, frame and title bar included.
  const auto size = EditBoxSizeForDialog(PixelsToTwips(outer.right - outer.left, dpi),
                                         PixelsToTwips(outer.bottom - outer.top, dpi));
  if (!size) return;
  ::SetWindowPos(text1_, nullptr, 0, 0, TwipsToPixels(size->width, dpi),
                 TwipsToPixels(size->height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

LRESULT Form2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_SIZE:
      Form_Resize();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case kCommand1Id:
          Command1_Click();
          return 0;
        case kCommand2Id:
          Command2_Click();
          return 0;
        case kCommand3Id:
          Command3_Click();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus)) focusedControl_ = focus;
      }
      break;
    case WM_SETFOCUS:
      // The text box holds the focus at every opening; later the last focused control.
      ::SetFocus(focusedControl_ && ::IsWindow(focusedControl_) ? focusedControl_ : text1_);
      return 0;
    case WM_CLOSE:
      Form_Unload();
      return 0;
    case WM_DESTROY:
      text1_ = nullptr;
      focusedControl_ = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace nuberika

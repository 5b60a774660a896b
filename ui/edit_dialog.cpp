// The edit dialog of Add and Edit: ＯＫ (OnOk), クリア (OnClear), 中止 (OnCancel), the close box
// (CloseWithoutResult) and its modal run (ShowModal).
#include "ui/edit_dialog.h"

#include <string>
#include <utility>

#include "core/layout.h"
#include "platform/message_box.h"
#include "ui/messages.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kDialogStyle = WS_OVERLAPPEDWINDOW;

// Where each control stands, in twips from the client area's corner.
constexpr ControlPlace kTextBoxPlace{0, 360, 5400, 3615};
constexpr ControlPlace kOkButtonPlace{120, 0, 1095, 375};
constexpr ControlPlace kClearButtonPlace{1200, 0, 1095, 375};
constexpr ControlPlace kCancelButtonPlace{2280, 0, 975, 375};

// The text box overlaps the buttons by one pixel; clipping siblings keeps each drawn whole.
HWND CreateDialogChild(HWND parent, ChildControl child, UINT dpi) {
  child.style |= WS_CLIPSIBLINGS | WS_TABSTOP;
  return CreateChild(parent, child, dpi);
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

bool EditDialog::Create() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The same icon as the main window.
  if (!RegisterProgramWindowClass(instance, kClassName, WindowProc, 0)) return false;
  // No owner: the dialog is a top-level window of its own.
  return CreateAtDesignSize(instance, kClassName, kTitle, kDialogStyle, nullptr, kDesignClientWidth,
                            kDesignClientHeight);
}

bool EditDialog::CreateControls() {
  TakeWindowDpi();
  const UINT dpi = dpi_;
  // The text box's name for screen readers comes from the label just before it: a label kept
  // hidden, since the dialog shows none. It takes no focus, so the text box still comes first
  // in the tab order.
  ::CreateWindowExW(0, L"STATIC", kTextBoxName, WS_CHILD | SS_LEFT, 0, 0, 0, 0, hwnd_, nullptr,
                    ::GetModuleHandleW(nullptr), nullptr);
  // Creation order is the tab order: the text box first, so it takes the focus.
  // The text comes with every showing (ShowModal), so the box starts empty.
  textBox_ = CreateDialogChild(hwnd_,
                               {.className = L"EDIT",
                                .style = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
                                .exStyle = WS_EX_CLIENTEDGE,
                                .id = kTextBoxId,
                                .place = kTextBoxPlace},
                               dpi);
  // Lines wrap (no horizontal scrolling), and a clip may be longer than the default limit.
  ::SendMessageW(textBox_, EM_SETLIMITTEXT, 0, 0);
  const auto button = [&](const wchar_t* caption, int id, const ControlPlace& place) {
    return CreateDialogChild(hwnd_,
                             {.className = L"BUTTON",
                              .caption = caption,
                              .style = BS_PUSHBUTTON,
                              .id = id,
                              .place = place},
                             dpi);
  };
  okButton_ = button(L"ＯＫ", kOkButtonId, kOkButtonPlace);
  clearButton_ = button(L"クリア", kClearButtonId, kClearButtonPlace);
  cancelButton_ = button(L"中止", kCancelButtonId, kCancelButtonPlace);
  if (!textBox_ || !okButton_ || !clearButton_ || !cancelButton_) return false;
  SetControlFont({textBox_, okButton_, clearButton_, cancelButton_});
  focus_.Remember(textBox_);
  return true;
}

std::optional<std::wstring> EditDialog::ShowModal(HWND caller, const std::wstring& text) {
  result_.reset();
  if (!hwnd_ && !Create()) {
    // No dialog, no result: the user hears why nothing opened.
    TellUser(caller, messages::kEditDialogNotCreated);
    return std::nullopt;
  }
  // Every showing, before the dialog is visible, the text box takes the caller's text.
  ::SetWindowTextW(textBox_, text.c_str());
  focus_.Remember(textBox_);
  // The main loop sends keys of the main window through the dialog manager; this loop must not
  // (it would make Enter and Escape act), so it handles only Tab itself.
  modal_.Run(hwnd_, caller, [this](MSG& message) { return MovesFocusByTab(message); });
  return std::exchange(result_, std::nullopt);
}

bool EditDialog::MovesFocusByTab(const MSG& message) const {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (message.hwnd != hwnd_ && !::IsChild(hwnd_, message.hwnd)) return false;
  const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
  if (HWND next = ::GetNextDlgTabItem(hwnd_, ::GetFocus(), backwards)) ::SetFocus(next);
  return true;
}

void EditDialog::EndModal(std::optional<std::wstring> result) {
  result_ = std::move(result);
  modal_.End(hwnd_);
}

void EditDialog::OnOk() { EndModal(WindowText(textBox_)); }

void EditDialog::OnClear() { ::SetWindowTextW(textBox_, L""); }

void EditDialog::OnCancel() { EndModal(std::nullopt); }

void EditDialog::CloseWithoutResult() {
  result_.reset();
  modal_.Release();
  ::DestroyWindow(hwnd_);
}

void EditDialog::FitTextBoxToWindow() { SizeByLayoutRule(textBox_, EditBoxSizeForDialog); }

LRESULT EditDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A dialog without its text box or buttons could take no text: its creation fails.
      if (!CreateControls()) return -1;
      // Within the client area from the start, whether or not a WM_SIZE follows.
      FitTextBoxToWindow();
      return 0;
    case WM_SIZE:
      FitTextBoxToWindow();
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another DPI: font and control places follow it.
      FollowDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam),
                {{textBox_, kTextBoxPlace, /*sizedByLayout=*/true},
                 {okButton_, kOkButtonPlace},
                 {clearButton_, kClearButtonPlace},
                 {cancelButton_, kCancelButtonPlace}});
      FitTextBoxToWindow();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case kOkButtonId:
          OnOk();
          return 0;
        case kClearButtonId:
          OnClear();
          return 0;
        case kCancelButtonId:
          OnCancel();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      // The text box holds the focus at every opening; later the last focused control.
      return HandleFocusMessage(message, wParam, lParam, textBox_);
    case WM_CLOSE:
      CloseWithoutResult();
      return 0;
    case WM_DESTROY:
      textBox_ = okButton_ = clearButton_ = cancelButton_ = nullptr;
      focus_.Forget();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace nuberika

// The dialog of 編集 > ホットキーの設定: ＯＫ (OnOk), クリア (OnClear), 中止 and the close box
// (OnCancel), and its modal run (ShowModal).
#include "ui/hotkey_dialog.h"

#include <commctrl.h>

#include <utility>

#include "core/hotkey_control_value.h"
#include "platform/message_box.h"
#include "ui/messages.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

constexpr ControlPlace kLabelPlace{120, 120, 4080, 255};
constexpr ControlPlace kHotkeyPlace{120, 420, 4080, 345};
constexpr ControlPlace kOkButtonPlace{120, 930, 1095, 375};
constexpr ControlPlace kClearButtonPlace{1320, 930, 1095, 375};
constexpr ControlPlace kCancelButtonPlace{2520, 930, 975, 375};

// The dialog's centre on the caller's, or where Windows puts a new window.
void CentreOn(HWND dialog, HWND caller) {
  if (!caller) return;
  RECT outer{}, callerRect{};
  ::GetWindowRect(dialog, &outer);
  ::GetWindowRect(caller, &callerRect);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  ::SetWindowPos(dialog, nullptr, (callerRect.left + callerRect.right - width) / 2,
                 (callerRect.top + callerRect.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool HotkeyDialog::CreateControls() {
  TakeWindowDpi();
  const auto child = [&](const wchar_t* className, const wchar_t* caption, DWORD style, int id,
                         const ControlPlace& place, DWORD exStyle = 0) {
    return CreateChild(hwnd_,
                       {.className = className,
                        .caption = caption,
                        .style = style,
                        .exStyle = exStyle,
                        .id = id,
                        .place = place},
                       dpi_);
  };
  // The label names the control for screen readers and gives it its access key.
  HWND label = child(L"STATIC", L"ヌベリカを呼び出すキー(&K):", SS_LEFT, 0, kLabelPlace);
  hotkeyControl_ =
      child(HOTKEY_CLASSW, L"", WS_TABSTOP, kHotkeyControlId, kHotkeyPlace, WS_EX_CLIENTEDGE);
  HWND ok = child(L"BUTTON", L"ＯＫ", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kOkButtonPlace);
  HWND clear =
      child(L"BUTTON", L"クリア", WS_TABSTOP | BS_PUSHBUTTON, kClearButtonId, kClearButtonPlace);
  HWND cancel = child(L"BUTTON", L"中止", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, kCancelButtonPlace);
  if (!label || !hotkeyControl_ || !ok || !clear || !cancel) return false;
  SetControlFont({label, hotkeyControl_, ok, clear, cancel});
  // A key alone or with Shift alone is what the user types: the control adds Ctrl+Alt to it.
  ::SendMessageW(hotkeyControl_, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                 MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
  focus_.Remember(hotkeyControl_);
  return true;
}

std::optional<ChordSetting> HotkeyDialog::ShowModal(HWND caller,
                                                    const std::optional<HotkeyChord>& current) {
  result_.reset();
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The hot-key control's class comes with the common controls, registered on demand.
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_HOTKEY_CLASS};
  ::InitCommonControlsEx(&controls);
  if (!hwnd_ && (!RegisterProgramWindowClass(instance, kClassName, WindowProc, 0) ||
                 !CreateAtDesignSize(instance, kClassName, kTitle, kDialogStyle, nullptr,
                                     kDesignClientWidth, kDesignClientHeight))) {
    return std::nullopt;
  }
  ::SendMessageW(hotkeyControl_, HKM_SETHOTKEY, current ? HotkeyControlValueOf(*current) : 0, 0);
  focus_.Remember(hotkeyControl_);
  CentreOn(hwnd_, caller);
  // Tab, Enter (ＯＫ) and Esc (中止) as in any dialog.
  modal_.Run(hwnd_, caller,
             [this](MSG& message) { return hwnd_ && ::IsDialogMessageW(hwnd_, &message); });
  return std::exchange(result_, std::nullopt);
}

void HotkeyDialog::End(std::optional<ChordSetting> result) {
  result_ = std::move(result);
  modal_.End(hwnd_);
}

void HotkeyDialog::OnOk() {
  const auto value =
      static_cast<uint16_t>(::SendMessageW(hotkeyControl_, HKM_GETHOTKEY, 0, 0) & 0xFFFF);
  const ChordSetting chord = ChordFromHotkeyControlValue(value);
  if (std::holds_alternative<UnreadableChord>(chord)) {
    TellUser(hwnd_, messages::kHotkeyKeyNotUsable);
    ::SetFocus(hotkeyControl_);
    return;
  }
  End(chord);
}

void HotkeyDialog::OnClear() {
  ::SendMessageW(hotkeyControl_, HKM_SETHOTKEY, 0, 0);
  ::SetFocus(hotkeyControl_);
}

void HotkeyDialog::OnCancel() { End(std::nullopt); }

LRESULT HotkeyDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return CreateControls() ? 0 : -1;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk();
          return 0;
        case kClearButtonId:
          OnClear();
          return 0;
        case IDCANCEL:
          OnCancel();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      return HandleFocusMessage(message, wParam, lParam, hotkeyControl_);
    case WM_CLOSE:
      OnCancel();
      return 0;
    case WM_DESTROY:
      hotkeyControl_ = nullptr;
      focus_.Forget();
      if (modal_.running()) End(std::nullopt);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace nuberika

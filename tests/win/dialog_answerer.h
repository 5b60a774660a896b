#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace nuberika::wintest {

// Answers the next system dialog (a "#32770" window) that this thread opens, from inside the
// dialog's own modal loop, as a user would: a WH_CALLWNDPROC hook sees its WM_INITDIALOG with the
// structure the dialog was given (before the dialog reads it), then a thread timer waits until the
// dialog is shown, runs the test's actions on it and presses OK or Cancel. A dialog that does not
// close within the deadline is ended, and the answerer says so.
class DialogAnswerer {
 public:
  using AtInit = std::function<void(HWND dialog, LPARAM structure)>;
  using Action = std::function<void(HWND dialog)>;

  explicit DialogAnswerer(int button, Action action = {}, AtInit atInit = {})
      : button_(button), action_(std::move(action)), atInit_(std::move(atInit)) {
    active_ = this;
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, HookProc, nullptr, ::GetCurrentThreadId());
    timer_ = ::SetTimer(nullptr, 0, 20, TimerProc);
  }
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  ~DialogAnswerer() {
    ::KillTimer(nullptr, timer_);
    ::UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }

  bool sawDialog() const { return dialog_ != nullptr; }
  bool pressed() const { return pressed_; }
  // False when the dialog had to be ended because the button press did not close it.
  bool closedByButton() const { return !forced_; }
  std::chrono::steady_clock::time_point pressedAt() const { return pressedAt_; }

 private:
  static constexpr auto kCloseDeadline = std::chrono::seconds(5);

  static bool IsDialog(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
  }

  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    DialogAnswerer* self = active_;
    if (code == HC_ACTION && self && !self->dialog_ && message->message == WM_INITDIALOG &&
        IsDialog(message->hwnd)) {
      self->dialog_ = message->hwnd;
      if (self->atInit_) self->atInit_(message->hwnd, message->lParam);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (DialogAnswerer* self = active_) self->Tick();
  }

  void Tick() {
    if (!dialog_ || !::IsWindow(dialog_)) return;
    if (acting_) return;  // an action that pumps messages brings the timer back in
    if (!pressed_) {
      if (!::IsWindowVisible(dialog_)) return;
      acting_ = true;
      if (action_) action_(dialog_);
      acting_ = false;
      pressed_ = true;
      pressedAt_ = std::chrono::steady_clock::now();
      ::PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog_, button_)));
      return;
    }
    if (forced_ || std::chrono::steady_clock::now() - pressedAt_ < kCloseDeadline) return;
    // Still open: end whatever the dialog opened over itself, then the dialog.
    forced_ = true;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM dialog) -> BOOL {
          if (window != reinterpret_cast<HWND>(dialog) && IsDialog(window) &&
              ::GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(dialog)) {
            ::EndDialog(window, IDCANCEL);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(dialog_));
    ::EndDialog(dialog_, IDCANCEL);
  }

  // Hook and timer procedures carry no context of their own.
  inline static DialogAnswerer* active_ = nullptr;

  int button_;
  Action action_;
  AtInit atInit_;
  HHOOK hook_ = nullptr;
  UINT_PTR timer_ = 0;
  HWND dialog_ = nullptr;
  bool acting_ = false;
  bool pressed_ = false;
  bool forced_ = false;
  std::chrono::steady_clock::time_point pressedAt_{};
};

}  // namespace nuberika::wintest

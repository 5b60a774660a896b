#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/edit_dialog.h"

namespace nuberika::wintest {

// This process's top-level window of that class (visible ones only unless told), or null.
inline HWND OwnTopLevelWindow(const wchar_t* className, bool visibleOnly = true) {
  for (HWND window = ::FindWindowExW(nullptr, nullptr, className, nullptr); window;
       window = ::FindWindowExW(nullptr, window, className, nullptr)) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && (!visibleOnly || ::IsWindowVisible(window))) {
      return window;
    }
  }
  return nullptr;
}

inline HWND VisibleEditDialog() { return OwnTopLevelWindow(EditDialog::kClassName); }

// A window's text, asked of the thread that owns it; safe while that thread runs a modal loop.
inline std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 2000, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_BLOCK, 2000, &copied);
  text.resize(copied);
  return text;
}

inline void SetTextOf(HWND window, const std::wstring& text) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_BLOCK,
                        2000, &ignored);
}

// Presses a dialog's button as a click does; posted, so it never waits on the dialog's thread.
inline void PressDialogButton(HWND dialog, int id) {
  ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Closes a window as its close box does.
inline void PressCloseBox(HWND window) { ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

// Plays the user's part in modal dialogs from a second thread while the test's thread runs their
// modal loops. Each step is tried every 20 ms until it reports that it is done; message boxes of
// the process are answered with OK (a question with its yesOrNo) whenever they come, their texts
// kept. When the steps are not done by the deadline the dialogs are closed, so the test ends with a
// failure instead of a hang.
class ModalScript {
 public:
  using Step = std::function<bool()>;

  // A question (Yes and No, no OK) is answered with yesOrNo.
  explicit ModalScript(std::vector<Step> steps,
                       std::chrono::milliseconds deadline = std::chrono::milliseconds(10000),
                       int yesOrNo = IDNO)
      : steps_(std::move(steps)), yesOrNo_(yesOrNo), thread_([this, deadline] { Run(deadline); }) {}
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;
  ~ModalScript() { Finish(); }

  // Stops the script; says which step never happened, or is empty when all did.
  std::string Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return failure_;
  }

  // The texts of the message boxes answered so far.
  std::vector<std::wstring> MessageTexts() {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  void Run(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    size_t next = 0;
    while (!stop_) {
      AnswerMessageBoxes();
      if (next < steps_.size() && steps_[next]()) {
        ++next;
        continue;
      }
      if (next < steps_.size() && std::chrono::steady_clock::now() >= end) {
        failure_ = "step " + std::to_string(next + 1) + " of " + std::to_string(steps_.size()) +
                   " never happened";
        if (HWND dialog = VisibleEditDialog()) PressCloseBox(dialog);
        next = steps_.size();
      }
      ::Sleep(20);
    }
  }

  void AnswerMessageBoxes() {
    HWND box = OwnTopLevelWindow(L"#32770");
    if (!box || box == answered_) return;
    wchar_t text[2048] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 2048);
    {
      std::lock_guard lock(mutex_);
      messages_.push_back(text);
    }
    answered_ = box;
    const int button = ::GetDlgItem(box, IDOK) ? IDOK : yesOrNo_;
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
  }

  std::vector<Step> steps_;
  const int yesOrNo_;
  std::atomic<bool> stop_{false};
  std::string failure_;
  std::mutex mutex_;
  std::vector<std::wstring> messages_;
  HWND answered_ = nullptr;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace nuberika::wintest

#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/clipboard.h"
#include "ui/message_ids.h"

namespace nuberika {

// Copies a row's text to the clipboard for a window. Another program may hold the clipboard open
// for a moment; then the copy is tried again on the window's timer for about a second, while the
// window goes on handling its messages, and the user is told if it never got through. A new copy
// replaces one still waiting.
class ClipboardCopy {
 public:
  // The WM_TIMER id the window hands to OnTimer.
  static constexpr UINT_PTR kTimerId = message_ids::kClipboardCopyTimer;
  static constexpr std::chrono::milliseconds kRetryInterval{20};
  static constexpr std::chrono::milliseconds kPatience{1000};

  // `copied` runs once the text is on the clipboard, and never when the copy fails.
  void Start(HWND owner, std::wstring text, std::function<void()> copied = {},
             ClipboardHistory history = ClipboardHistory::kInclude);
  void OnTimer(HWND owner);
  bool waiting() const { return waiting_; }

 private:
  void Attempt(HWND owner);

  std::wstring text_;
  ClipboardHistory history_ = ClipboardHistory::kInclude;
  std::function<void()> copied_;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point giveUpAt_;
};

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/unique_handle.h"

namespace nuberika {

// A short notice in a balloon over a window, which neither takes the keyboard nor waits for an
// answer: the user reads it and types on. It goes by itself after a while (Expire, called from a
// timer the window already runs) or when shown again.
class BalloonNotice {
 public:
  // How long the notice stays up.
  static constexpr uint64_t kShownMilliseconds = 15000;

  // Shows `text` under the title `title`, pointing at the top middle of `anchor`.
  void Show(HWND anchor, const std::wstring& title, const std::wstring& text);
  void Hide();
  // Hides the notice once it has been up for kShownMilliseconds.
  void Expire();
  // The balloon's window while it shows, else null.
  HWND ShownWindow() const;

 private:
  UniqueWindow tip_;
  HWND anchor_ = nullptr;
  std::wstring text_;
  uint64_t shownAt_ = 0;
  bool shown_ = false;
};

}  // namespace nuberika

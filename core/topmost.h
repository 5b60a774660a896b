#pragma once

#include <string_view>

namespace nuberika {

// The two things the always-on-top toggle changes besides its own state: the main window's place
// in the topmost band and the check mark of 前面に表示する.
class TopmostWindow {
 public:
  virtual ~TopmostWindow() = default;
  virtual void SetTopmost(bool insertTopmost) = 0;
  virtual void SetCheck(bool checked) = 0;
};

// The always-on-top state machine of the main window. It remembers only which way the next toggle
// goes, never the system's state or the mark, so a window that starts with the mark set but not on
// top (the "fresh" state) needs one toggle to clear the mark before the next puts it on top.
class AlwaysOnTopToggle {
 public:
  AlwaysOnTopToggle() = default;
  explicit AlwaysOnTopToggle(bool nextPutsOnTop) : nextPutsOnTop_(nextPutsOnTop) {}

  // Moves the window by the remembered direction alone: the window call, then the direction flips,
  // then the mark.
  void Toggle(TopmostWindow& window);

  // The start-up form, given the saved "Form1.mae" text: "True" ends with the window on top and
  // the mark set, any other text with the window not on top and the mark cleared.
  void ApplySaved(TopmostWindow& window, std::wstring_view saved);

  // True when the next toggle puts the window on top.
  bool nextPutsOnTop() const { return nextPutsOnTop_; }

 private:
  bool nextPutsOnTop_ = false;
};

}  // namespace nuberika

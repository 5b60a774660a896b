#pragma once

#include <cstdint>
#include <string_view>

namespace nuberika {

// Which way the next always-on-top toggle goes: 0 takes the main window out of the topmost band
// and clears the check mark, 1 puts it in and sets the mark. Only 0 and 1 are stored.
inline int16_t topmostNext = 0;

// The two things the toggle changes besides the flag: the main window's place in the topmost band
// and the check mark of 前面に表示する.
class TopmostWindow {
 public:
  virtual ~TopmostWindow() = default;
  virtual void SetTopmost(bool insertTopmost) = 0;
  virtual void SetCheck(bool checked) = 0;
};

// Moves the window by topmostNext alone (never by the system's state or the mark): the window
// call, then the flag, then the mark. Any value but 0 and 1 does nothing.
void ToggleTopmost(TopmostWindow& window);

// The start-up form of the toggle, given the saved "Form1.mae" text: "True" ends with the window
// on top and the mark set, any other text with the window not on top and the mark cleared.
void ApplySavedTopmost(TopmostWindow& window, std::wstring_view saved);

}  // namespace nuberika

#include "core/topmost.h"

namespace nuberika {

void AlwaysOnTopToggle::Toggle(TopmostWindow& window) {
  const bool putOnTop = nextPutsOnTop_;
  window.SetTopmost(putOnTop);
  nextPutsOnTop_ = !putOnTop;
  window.SetCheck(putOnTop);
}

void AlwaysOnTopToggle::ApplySaved(TopmostWindow& window, std::wstring_view saved) {
  nextPutsOnTop_ = saved == L"True";
  Toggle(window);
  // The mark once more from the saved text. A text that is neither "True" nor "False" leaves the
  // mark as the toggle set it, so the mark always agrees with the window.
  if (saved == L"True") {
    window.SetCheck(true);
  } else if (saved == L"False") {
    window.SetCheck(false);
  }
}

}  // namespace nuberika

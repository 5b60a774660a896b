#include "core/topmost.h"

namespace nuberika {

void ToggleTopmost(TopmostWindow& window) {
  if (topmostNext == 0) {
    window.SetTopmost(false);
    topmostNext = 1;
    window.SetCheck(false);
  } else if (topmostNext == 1) {
    window.SetTopmost(true);
    topmostNext = 0;
    window.SetCheck(true);
  }
}

void ApplySavedTopmost(TopmostWindow& window, std::wstring_view saved) {
  topmostNext = saved == L"True" ? 1 : 0;
  ToggleTopmost(window);
  // The mark once more from the saved text. A text that is neither "True" nor "False" leaves the
  // mark as the toggle set it, so the mark always agrees with the window.
  if (saved == L"True") {
    window.SetCheck(true);
  } else if (saved == L"False") {
    window.SetCheck(false);
  }
}

}  // namespace nuberika

#pragma once

#include <chrono>

namespace nuberika {

// What the paste into the window the user came from waits for, as seen at one moment: the
// window is still there, it is in front with its keyboard focus on one of its controls, and the
// user has let go of Ctrl, Alt, Shift and the Windows key (Ctrl+V sent while Alt is held would
// be Ctrl+Alt+V, another command in many programs).
struct PasteTargetView {
  bool exists = false;
  bool readyForKeys = false;
  bool modifiersHeld = false;
  std::chrono::milliseconds waited{0};
};

// How long the paste waits for each: the target to come to the front, then the keys to be let go.
struct PastePatience {
  std::chrono::milliseconds forFront{1500};
  std::chrono::milliseconds forModifiers{3000};
};

enum class PasteStep {
  kWait,      // ask again in a moment
  kSendKeys,  // Ctrl+V now
  kGiveUp,    // the keys cannot reach the target: the user pastes by hand
};

// The next step of the paste. A target that is gone is given up at once; one that never comes
// to the front within forFront, or whose user still holds a modifier after forModifiers, is given
// up when its time is out.
PasteStep NextPasteStep(const PasteTargetView& view, const PastePatience& patience = {});

}  // namespace nuberika

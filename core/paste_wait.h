#pragma once

#include <chrono>

namespace nuberika {

// What the paste into the window the user came from waits for, as seen at one moment: the
// window is still there, it is in front with its keyboard focus on one of its controls, the
// user has let go of Ctrl, Alt, Shift and the Windows key (Ctrl+V sent while Alt is held would
// be Ctrl+Alt+V, another command in many programs), and no program holds the clipboard open
// (clipboard histories and sync tools open it just after a copy; a paste then finds it shut and
// does nothing).
struct PasteTargetView {
  bool exists = false;
  bool readyForKeys = false;
  bool modifiersHeld = false;
  bool clipboardOpen = false;
  std::chrono::milliseconds waited{0};
};

// How long the paste waits for each: the target to come to the front, then the keys to be let go
// and the clipboard to be free.
struct PastePatience {
  // The least time between the copy and the paste: programs that watch the clipboard (its
  // history, a sync tool, Wine's bridge to X) open it just after each copy.
  std::chrono::milliseconds afterCopy{50};
  std::chrono::milliseconds forFront{1500};
  std::chrono::milliseconds forModifiers{3000};
};

enum class PasteStep {
  kWait,      // ask again in a moment
  kSendKeys,  // Ctrl+V now
  kGiveUp,    // the keys cannot reach the target: the user pastes by hand
};

// The next step of the paste, `waited` after the copy. Nothing is sent before afterCopy. A target
// that is gone is given up at once; one that never comes
// to the front within forFront, or whose user still holds a modifier (or whose clipboard stays
// open) after forModifiers, is given up when its time is out.
PasteStep NextPasteStep(const PasteTargetView& view, const PastePatience& patience = {});

}  // namespace nuberika

#pragma once

#include <windows.h>

#include "core/hotkey_chord.h"

namespace nuberika {

// The outcome of taking a chord for the whole system.
enum class HotkeyRegistration {
  kRegistered,
  kHeldElsewhere,  // another program (or window) registered the chord first
  kFailed,         // any other refusal
};

// One chord registered for a window with RegisterHotKey: pressed in any program, it reaches the
// window as WM_HOTKEY with wParam kId. The chord is let go (UnregisterHotKey) when another is
// taken, at Release, and when the holder goes.
class GlobalHotkey {
 public:
  static constexpr int kId = 0x4E42;

  GlobalHotkey() = default;
  GlobalHotkey(const GlobalHotkey&) = delete;
  GlobalHotkey& operator=(const GlobalHotkey&) = delete;
  ~GlobalHotkey() { Release(); }

  // Lets go of the chord held so far, then registers this one for the window. Held keys do not
  // repeat it (MOD_NOREPEAT).
  HotkeyRegistration Register(HWND window, const HotkeyChord& chord);
  void Release();
  bool registered() const { return window_ != nullptr; }

 private:
  HWND window_ = nullptr;
};

}  // namespace nuberika

#include "platform/global_hotkey.h"

namespace nuberika {

HotkeyRegistration GlobalHotkey::Register(HWND window, const HotkeyChord& chord) {
  Release();
  UINT modifiers = MOD_NOREPEAT;
  if (chord.ctrl) modifiers |= MOD_CONTROL;
  if (chord.alt) modifiers |= MOD_ALT;
  if (chord.shift) modifiers |= MOD_SHIFT;
  if (chord.win) modifiers |= MOD_WIN;
  if (!::RegisterHotKey(window, kId, modifiers, chord.key.virtualKey())) {
    return ::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotkeyRegistration::kHeldElsewhere
                                                               : HotkeyRegistration::kFailed;
  }
  window_ = window;
  return HotkeyRegistration::kRegistered;
}

void GlobalHotkey::Release() {
  if (!window_) return;
  // A window already destroyed took its chord with it; the call then fails harmlessly.
  ::UnregisterHotKey(window_, kId);
  window_ = nullptr;
}

}  // namespace nuberika

#include "platform/paste_keys.h"

#include <windows.h>

#include <array>

namespace nuberika {
namespace {

constexpr DWORD kKeyGapMilliseconds = 30;
// How many times a refused Ctrl key-up is sent.
constexpr int kKeyUpAttempts = 5;

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool ModifierKeysHeld() {
  for (const int key : {VK_CONTROL, VK_MENU, VK_SHIFT, VK_LWIN, VK_RWIN}) {
    if (::GetAsyncKeyState(key) < 0) return true;
  }
  return false;
}

bool SendPasteKeys() {
  // Ctrl first, V a moment later, as fingers press them: sent in one batch, the paste was lost
  // about once in four under Wine (the keys reached the target, which did not paste).
  std::array<INPUT, 1> control = {KeyInput(VK_CONTROL, false)};
  if (::SendInput(1, control.data(), sizeof(INPUT)) != 1) return false;
  ::Sleep(kKeyGapMilliseconds);
  std::array<INPUT, 2> v = {KeyInput('V', false), KeyInput('V', true)};
  const bool sent = ::SendInput(2, v.data(), sizeof(INPUT)) == 2;
  ::Sleep(kKeyGapMilliseconds);
  // Ctrl comes up whatever became of V: a lost key-up would leave Ctrl held for the user's next
  // keys. A refused key-up is tried again a few times.
  control[0] = KeyInput(VK_CONTROL, true);
  bool released = false;
  for (int attempt = 0; attempt < kKeyUpAttempts && !released; ++attempt) {
    if (attempt > 0) ::Sleep(kKeyGapMilliseconds);
    released = ::SendInput(1, control.data(), sizeof(INPUT)) == 1;
  }
  return sent && released;
}

}  // namespace nuberika

#include "platform/paste_keys.h"

#include <windows.h>

#include <array>

namespace nuberika {
namespace {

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
  std::array<INPUT, 4> keys = {KeyInput(VK_CONTROL, false), KeyInput('V', false),
                               KeyInput('V', true), KeyInput(VK_CONTROL, true)};
  return ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)) == keys.size();
}

}  // namespace nuberika

#include "platform/paste_keys.h"

#include <windows.h>

#include <vector>

#include "platform/caret_keys.h"
#include "platform/typed_keys_guard.h"

namespace nuberika {
namespace {

constexpr DWORD kKeyGapMilliseconds = 30;
// How many times a refused modifier key-up is sent.
constexpr int kKeyUpAttempts = 5;

INPUT KeyInput(PasteKey key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key.virtualKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0);
  input.ki.dwExtraInfo = TypedKeysGuard::kOwnKeyMark;
  return input;
}

UINT SendToWindows(std::span<INPUT> inputs) {
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool Send(std::vector<INPUT>& inputs, const KeySender& send = SendToWindows) {
  return inputs.empty() || send(inputs) == inputs.size();
}

}  // namespace

bool SendPasteKeys(const PasteChord& chord, size_t caretStepsBack) {
  return SendPasteKeys(chord, caretStepsBack, SendToWindows);
}

bool SendPasteKeys(const PasteChord& chord, size_t caretStepsBack, const KeySender& send) {
  // Keys the user types meanwhile wait until the modifiers are up again: between them they would
  // reach the target as Ctrl+letter.
  const TypedKeysGuard guard;
  // The modifiers first, the key a moment later: sent in one batch, the paste was lost about once
  // in four under Wine (the keys reached the target, which did not paste).
  std::vector<INPUT> down;
  for (const PasteKey& modifier : chord.modifiers) down.push_back(KeyInput(modifier, false));
  if (!Send(down, send)) {
    // Some may have gone down: none stays held.
    std::vector<INPUT> up;
    for (const PasteKey& modifier : chord.modifiers) up.push_back(KeyInput(modifier, true));
    Send(up, send);
    return false;
  }
  ::Sleep(kKeyGapMilliseconds);
  std::vector<INPUT> key = {KeyInput(chord.key, false), KeyInput(chord.key, true)};
  const bool sent = Send(key, send);
  ::Sleep(kKeyGapMilliseconds);
  // The modifiers come up whatever became of the key: a lost key-up would leave them held for the
  // user's next keys. A refused key-up is tried again a few times.
  bool released = true;
  for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend(); ++modifier) {
    std::vector<INPUT> up = {KeyInput(*modifier, true)};
    bool done = false;
    for (int attempt = 0; attempt < kKeyUpAttempts && !done; ++attempt) {
      if (attempt > 0) ::Sleep(kKeyGapMilliseconds);
      done = Send(up, send);
    }
    released = released && done;
  }
  // The paste went whatever becomes of the caret's keys.
  if (sent && caretStepsBack > 0) SendCaretBack(caretStepsBack);
  return sent && released;
}

bool SendTypedKeys(std::span<const TypedKey> keys) {
  std::vector<INPUT> inputs;
  for (const TypedKey& typed : keys) {
    for (const bool up : {false, true}) {
      if (typed.enter) {
        inputs.push_back(KeyInput({VK_RETURN}, up));
        continue;
      }
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = typed.character;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      input.ki.dwExtraInfo = TypedKeysGuard::kOwnKeyMark;
      inputs.push_back(input);
    }
  }
  return Send(inputs);
}

bool ModifierKeysHeld() {
  for (const int key : {VK_CONTROL, VK_MENU, VK_SHIFT, VK_LWIN, VK_RWIN}) {
    if (::GetAsyncKeyState(key) < 0) return true;
  }
  return false;
}

}  // namespace nuberika

#include "platform/caret_keys.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/typed_keys_guard.h"

namespace nuberika {
namespace {

// The pause between runs, and after the paste's keys before the first: the target has handled
// the paste before its caret moves.
constexpr DWORD kRunGapMilliseconds = 10;

INPUT LeftKey(bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_LEFT;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(VK_LEFT, MAPVK_VK_TO_VSC));
  // The arrow of the cursor pad, not the number pad's 4.
  input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY | (up ? KEYEVENTF_KEYUP : 0);
  // A paste's own key: a guard holding back the user's keys lets it through.
  input.ki.dwExtraInfo = TypedKeysGuard::kOwnKeyMark;
  return input;
}

}  // namespace

bool SendCaretBack(size_t steps) {
  bool sent = true;
  for (size_t done = 0; done < steps;) {
    ::Sleep(kRunGapMilliseconds);
    const size_t run = std::min(kCaretRunLength, steps - done);
    std::vector<INPUT> keys;
    keys.reserve(run * 2);
    for (size_t i = 0; i < run; ++i) {
      keys.push_back(LeftKey(false));
      keys.push_back(LeftKey(true));
    }
    sent = ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)) == keys.size() &&
           sent;
    done += run;
  }
  return sent;
}

}  // namespace nuberika

// A paste chord when Windows refuses some of its keys: every modifier that may have gone down is
// let go, a refused key-up is tried again, and the paste says whether it got through.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/paste_method.h"
#include "platform/paste_keys.h"

namespace nuberika::wintest {
namespace {

// One key event as the stand-in saw it, and whether it took it.
struct SeenKey {
  WORD key;
  bool up;
  bool taken;
};

TEST(PasteKeysRefused, EveryModifierThatMayHaveGoneDownIsLetGo) {
  const struct {
    const char* what;
    PasteMethod method;
    // Given the batch's number (from 0) and its first key, how many of its keys are taken.
    std::function<UINT(int, const INPUT&, UINT)> takes;
    bool result;
  } cases[] = {
      {"the V refused", PasteMethod::kCtrlV,
       [](int, const INPUT& first, UINT size) { return first.ki.wVk == 'V' ? 0 : size; }, false},
      {"Ctrl's key-up refused twice", PasteMethod::kCtrlV,
       [](int batch, const INPUT&, UINT size) { return batch == 2 || batch == 3 ? 0u : size; },
       true},
      {"Ctrl's key-up refused every time", PasteMethod::kCtrlV,
       [](int, const INPUT& first, UINT size) {
         return first.ki.wVk == VK_CONTROL && (first.ki.dwFlags & KEYEVENTF_KEYUP) ? 0u : size;
       },
       false},
      {"only Ctrl of Ctrl+Shift went down", PasteMethod::kCtrlShiftV,
       [](int batch, const INPUT&, UINT size) { return batch == 0 ? 1u : size; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SeenKey> seen;
    int batch = 0;
    const KeySender standIn = [&](std::span<INPUT> inputs) {
      const UINT taken = c.takes(batch++, inputs.front(), static_cast<UINT>(inputs.size()));
      for (size_t i = 0; i < inputs.size(); ++i) {
        seen.push_back(
            {inputs[i].ki.wVk, (inputs[i].ki.dwFlags & KEYEVENTF_KEYUP) != 0, i < taken});
      }
      return taken;
    };
    const PasteChord chord = *ChordOf(c.method);
    EXPECT_EQ(SendPasteKeys(chord, 0, standIn), c.result);
    // Each modifier whose key-down was offered has a key-up offered after it, and a taken one
    // unless every try was refused.
    for (const PasteKey& modifier : chord.modifiers) {
      bool downOffered = false, upOffered = false, upTaken = false;
      for (const SeenKey& key : seen) {
        if (key.key != modifier.virtualKey) continue;
        if (!key.up) downOffered = true;
        if (key.up && downOffered) {
          upOffered = true;
          upTaken = upTaken || key.taken;
        }
      }
      EXPECT_TRUE(downOffered);
      EXPECT_TRUE(upOffered) << "modifier " << modifier.virtualKey << " was never let go";
      if (std::string(c.what) != "Ctrl's key-up refused every time") {
        EXPECT_TRUE(upTaken) << "modifier " << modifier.virtualKey << " stayed down";
      }
    }
  }
}

}  // namespace
}  // namespace nuberika::wintest

// The hot-key control's value and the chord it stands for.
#include "core/hotkey_control_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

namespace nuberika {
namespace {

constexpr uint16_t Value(uint16_t flags, unsigned key) {
  return static_cast<uint16_t>(flags << 8 | key);
}

TEST(ChordFromHotkeyControlValue, ReadsTheModifiersAndTakesOnlyUsableChords) {
  const struct {
    uint16_t value;
    ChordSetting chord;
  } cases[] = {
      {0, NoChord{}},
      {Value(kHotkeyControlCtrl | kHotkeyControlAlt, 'J'),
       HotkeyChord{.ctrl = true, .alt = true, .key = ChordKey::Letter('J')}},
      {Value(kHotkeyControlCtrl | kHotkeyControlAlt, 0x20),
       HotkeyChord{.ctrl = true, .alt = true, .key = ChordKey::Space()}},
      {Value(kHotkeyControlAlt | kHotkeyControlShift, 0x7B),
       HotkeyChord{.alt = true, .shift = true, .key = ChordKey::Function(12)}},
      {Value(kHotkeyControlCtrl, '5'), HotkeyChord{.ctrl = true, .key = ChordKey::Digit(5)}},
      // The extended-key flag says nothing of the chord.
      {Value(kHotkeyControlCtrl | kHotkeyControlExtended, 'K'),
       HotkeyChord{.ctrl = true, .key = ChordKey::Letter('K')}},
      // A key without Ctrl or Alt is what the user types.
      {Value(0, 'J'), UnreadableChord{}},
      {Value(kHotkeyControlShift, 'J'), UnreadableChord{}},
      // Keys a chord does not take: ";" (VK_OEM_1), Home, numpad 5, Esc.
      {Value(kHotkeyControlCtrl | kHotkeyControlAlt, 0xBA), UnreadableChord{}},
      {Value(kHotkeyControlCtrl | kHotkeyControlAlt, 0x24), UnreadableChord{}},
      {Value(kHotkeyControlCtrl, 0x65), UnreadableChord{}},
      {Value(kHotkeyControlCtrl, 0x1B), UnreadableChord{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChordFromHotkeyControlValue(c.value), c.chord) << "value 0x" << std::hex << c.value;
  }
}

TEST(HotkeyControlValueOf, ReadsBackAsTheSameChordWithoutTheWindowsKey) {
  const HotkeyChord chords[] = {
      {.ctrl = true, .alt = true, .key = ChordKey::Space()},
      {.ctrl = true, .shift = true, .key = ChordKey::Letter('Z')},
      {.alt = true, .key = ChordKey::Function(24)},
      {.ctrl = true, .alt = true, .shift = true, .key = ChordKey::Digit(0)},
  };
  for (const HotkeyChord& chord : chords) {
    EXPECT_EQ(ChordFromHotkeyControlValue(HotkeyControlValueOf(chord)), ChordSetting(chord))
        << "0x" << std::hex << HotkeyControlValueOf(chord);
  }
  EXPECT_EQ(HotkeyControlValueOf({.ctrl = true, .alt = true, .key = ChordKey::Letter('J')}),
            Value(kHotkeyControlCtrl | kHotkeyControlAlt, 'J'));
  // The control cannot show Win: the rest of the chord is shown.
  EXPECT_EQ(HotkeyControlValueOf({.ctrl = true, .win = true, .key = ChordKey::Letter('J')}),
            Value(kHotkeyControlCtrl, 'J'));
}

}  // namespace
}  // namespace nuberika

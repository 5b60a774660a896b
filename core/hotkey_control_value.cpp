#include "core/hotkey_control_value.h"

namespace nuberika {

ChordSetting ChordFromHotkeyControlValue(uint16_t value) {
  if (value == 0) return NoChord{};
  const auto key = ChordKey::FromVirtualKey(value & 0xFFu);
  if (!key) return UnreadableChord{};
  const unsigned flags = value >> 8;
  const HotkeyChord chord{.ctrl = (flags & kHotkeyControlCtrl) != 0,
                          .alt = (flags & kHotkeyControlAlt) != 0,
                          .shift = (flags & kHotkeyControlShift) != 0,
                          .key = *key};
  if (!IsUsableChord(chord)) return UnreadableChord{};
  return chord;
}

uint16_t HotkeyControlValueOf(const HotkeyChord& chord) {
  unsigned flags = 0;
  if (chord.shift) flags |= kHotkeyControlShift;
  if (chord.ctrl) flags |= kHotkeyControlCtrl;
  if (chord.alt) flags |= kHotkeyControlAlt;
  return static_cast<uint16_t>(flags << 8 | chord.key.virtualKey());
}

}  // namespace nuberika

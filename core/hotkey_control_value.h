#pragma once

#include <cstdint>

#include "core/hotkey_chord.h"

namespace nuberika {

// The value of the Windows hot-key control (HKM_GETHOTKEY / HKM_SETHOTKEY): the key's
// virtual-key code in the low byte, the modifiers in the high byte as the control's flags.
inline constexpr uint16_t kHotkeyControlShift = 0x01;     // HOTKEYF_SHIFT
inline constexpr uint16_t kHotkeyControlCtrl = 0x02;      // HOTKEYF_CONTROL
inline constexpr uint16_t kHotkeyControlAlt = 0x04;       // HOTKEYF_ALT
inline constexpr uint16_t kHotkeyControlExtended = 0x08;  // HOTKEYF_EXT, set for some keys only

// The chord the control holds: NoChord when it is empty, UnreadableChord when its key is not one
// a chord takes (A-Z, 0-9, F1-F24, Space) or no Ctrl or Alt is held with it.
ChordSetting ChordFromHotkeyControlValue(uint16_t value);

// The control's value that shows the chord. The control has no Windows key: a chord with Win
// shows without it.
uint16_t HotkeyControlValueOf(const HotkeyChord& chord);

}  // namespace nuberika

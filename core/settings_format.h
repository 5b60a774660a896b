#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nuberika {

// The settings file's name (beside the program) and its one section.
inline constexpr char kSettingsSection[] = "Form";

// What the settings file remembers of the window and its list. Positions and sizes are twips,
// the font size points; colours are 0x00BBGGRR values or system colour references (top bit set).
// The face name is in the file's encoding.
struct WindowSettings {
  float top = 0;
  float left = 0;
  float height = 0;
  float width = 0;
  bool topmost = false;
  std::string fontName;
  float fontSize = 0;
  uint32_t foreColor = 0;
  uint32_t backColor = 0;
};

// The keys in the order they are read and applied. Two differ in letter case from the keys written;
// the profile functions compare keys without regard to case.
inline constexpr std::array<const char*, 9> kSettingKeysRead = {
    "Form1.Top",  "Form1.left",     "Form1.Height",    "Form1.Width",    "Form1.mae",
    "List1.Font", "List1.FontSize", "List1.ForeColor", "List1.BackColor"};

// The settings line array: ten slots, the nine "key=value" lines in slots 0 to 8, slot 9 empty.
inline constexpr size_t kSettingsLineSlots = 10;
using SettingsLines = std::array<std::string, kSettingsLineSlots>;
SettingsLines MakeSettingsLines(const WindowSettings& settings);

// The block handed to the section writer: lines 0 up to the array's upper bound minus 1, each
// followed by NUL, then one more NUL. The last slot is never written.
std::string SectionBlock(std::span<const std::string> lines);

// A single-precision number as its shortest decimal text of at most 7 significant digits, without
// trailing zeros or a bare decimal point (2730, 10.5, 0.3333333).
std::string FormatSingle(float value);
// The number in text as a single-precision value; nothing for an empty, malformed or out-of-range
// text.
std::optional<float> ParseSingle(std::string_view text);

// A colour as a signed 32-bit decimal (system colour references are negative).
std::string FormatColor(uint32_t color);
// The colour in a signed (or unsigned) 32-bit decimal text; nothing when it is not one.
std::optional<uint32_t> ParseColor(std::string_view text);

}  // namespace nuberika

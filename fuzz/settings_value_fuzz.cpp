// Arbitrary text as settings values, and arbitrary numbers through the formats and lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_format.h"
#include "fuzz/fuzz_check.h"

namespace nuberika::fuzz {
namespace {

// Within 1e-6 of want, relative: seven significant digits, plus the rounding of the parse.
bool Near(float got, float want) {
  return std::fabs(static_cast<double>(got) - want) <= 1e-6 * std::fabs(static_cast<double>(want));
}

// The text FormatSingle promises: at most 7 significant digits, no trailing zero after a point,
// no bare point.
void CheckSingleText(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  Require(!mantissa.empty(), "FormatSingle gave no digits");
  if (mantissa.find('.') != std::string::npos) {
    Require(mantissa.back() != '0' && mantissa.back() != '.', "a trailing zero or bare point");
  }
  std::string digits;
  for (const char c : mantissa) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  const size_t significant = first == std::string::npos ? 0 : digits.size() - first;
  Require(significant <= 7, "more than 7 significant digits");
}

void CheckSingleRoundTrip(float value) {
  if (!std::isfinite(value)) {
    (void)FormatSingle(value);  // must not crash; such values never come from ParseSingle
    return;
  }
  const std::string text = FormatSingle(value);
  CheckSingleText(text);
  const auto back = ParseSingle(text);
  Require(back.has_value(), "FormatSingle gave a text ParseSingle refuses");
  Require(Near(*back, value), "FormatSingle's text parses back too far away");
}

void CheckText(std::string_view text) {
  if (const auto value = ParseSingle(text)) {
    Require(std::isfinite(*value), "ParseSingle accepted a value that is not finite");
    CheckSingleRoundTrip(*value);
  }
  if (const auto color = ParseColor(text)) {
    Require(ParseColor(FormatColor(*color)) == color, "an accepted colour does not round trip");
  }
}

bool SameKey(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || line[key.size()] != '=') return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) !=
        std::tolower(static_cast<unsigned char>(key[i]))) {
      return false;
    }
  }
  return true;
}

std::string Block(const std::vector<std::string>& lines) {
  std::string block;
  for (size_t i = 0; i + 1 < lines.size(); ++i) block += lines[i] + '\0';
  return block + '\0';
}

void CheckLines(FuzzedDataProvider& input) {
  WindowSettings settings;
  float* const singles[] = {&settings.top, &settings.left, &settings.height, &settings.width,
                            &settings.fontSize};
  for (float* single : singles) *single = std::bit_cast<float>(input.ConsumeIntegral<uint32_t>());
  settings.topmost = input.ConsumeBool();
  settings.foreColor = input.ConsumeIntegral<uint32_t>();
  settings.backColor = input.ConsumeIntegral<uint32_t>();
  settings.fontName = input.ConsumeRandomLengthString(64);

  const SettingsLines lines = MakeSettingsLines(settings);
  Require(lines[9].empty(), "the last settings slot holds a line");
  std::vector<std::string_view> values;
  for (size_t i = 0; i < kSettingKeysRead.size(); ++i) {
    // The profile functions find a key regardless of case; the written one must match the read one.
    Require(SameKey(lines[i], kSettingKeysRead[i]), "a line's key is not the key read back");
    values.push_back(
        std::string_view(lines[i]).substr(std::string_view(kSettingKeysRead[i]).size() + 1));
  }
  const size_t singleLines[] = {0, 1, 2, 3, 6};
  for (size_t k = 0; k < std::size(singleLines); ++k) {
    if (!std::isfinite(*singles[k])) continue;
    const auto back = ParseSingle(values[singleLines[k]]);
    Require(back && Near(*back, *singles[k]), "a position or size line reads back wrong");
  }
  Require(values[4] == (settings.topmost ? "True" : "False"), "the always-on-top line is wrong");
  Require(values[5] == settings.fontName, "the font line is wrong");
  Require(ParseColor(values[7]) == settings.foreColor, "the text colour line reads back wrong");
  Require(ParseColor(values[8]) == settings.backColor, "the back colour line reads back wrong");

  const std::string block = SectionBlock(lines);
  Require(block == Block(std::vector<std::string>(lines.begin(), lines.end())),
          "the block is not lines 0 to 8, each ended by NUL, then NUL");
  Require(block.size() >= 2 && block.ends_with(std::string_view("\0\0", 2)),
          "the block does not end in two NULs");

  // Any number of arbitrary lines: the same shape.
  std::vector<std::string> loose(input.ConsumeIntegralInRange<size_t>(0, 12));
  for (auto& line : loose) line = input.ConsumeRandomLengthString(32);
  Require(SectionBlock(loose) == Block(loose), "the block of arbitrary lines has another shape");
}

}  // namespace
}  // namespace nuberika::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuberika::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);
  // The same bytes as 32-bit patterns: every finite float and every colour must round trip.
  for (size_t i = 0; i + 4 <= size; i += 4) {
    uint32_t bits = 0;
    for (size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(data[i + b]) << (8 * b);
    CheckSingleRoundTrip(std::bit_cast<float>(bits));
    Require(nuberika::ParseColor(nuberika::FormatColor(bits)) == bits,
            "a colour does not round trip");
  }
  FuzzedDataProvider input(data, size);
  CheckLines(input);
  return 0;
}

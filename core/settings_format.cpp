#include "core/settings_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace nuberika {
namespace {

constexpr std::array<const char*, 9> kSettingKeysWritten = {
    "Form1.Top=",  "Form1.Left=",     "Form1.Height=",    "Form1.Width=",    "Form1.mae=",
    "List1.Font=", "List1.FontSize=", "List1.Forecolor=", "List1.BackColor="};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Drops a leading "+", which from_chars does not take (but not from "+-5").
std::string_view WithoutPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

SettingsLines MakeSettingsLines(const WindowSettings& settings) {
  const std::array<std::string, 9> values = {
      FormatSingle(settings.top),          FormatSingle(settings.left),
      FormatSingle(settings.height),       FormatSingle(settings.width),
      settings.topmost ? "True" : "False", settings.fontName,
      FormatSingle(settings.fontSize),     FormatColor(settings.foreColor),
      FormatColor(settings.backColor)};
  SettingsLines lines;
  for (size_t i = 0; i < values.size(); ++i) lines[i] = kSettingKeysWritten[i] + values[i];
  return lines;
}

std::string SectionBlock(std::span<const std::string> lines) {
  std::string block;
  // Up to the upper bound minus 1: the array's last slot is left out.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    block += lines[i];
    block += '\0';
  }
  block += '\0';
  return block;
}

std::string FormatSingle(float value) {
  if (value == 0) return "0";  // also for -0
  char buffer[32];
  const auto result =
      std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, 7);
  // Like printf's %.7g: seven significant digits, trailing zeros and a bare point dropped.
  return std::string(buffer, result.ptr);
}

std::optional<float> ParseSingle(std::string_view text) {
  text = WithoutPlus(TrimBlanks(text));
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatColor(uint32_t color) { return std::to_string(static_cast<int32_t>(color)); }

std::optional<uint32_t> ParseColor(std::string_view text) {
  text = WithoutPlus(TrimBlanks(text));
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace nuberika

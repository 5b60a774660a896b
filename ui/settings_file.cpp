// tavec.ini beside the program: section "Form" (the window's place, always-on-top and the list's
// look), "NotificationArea" (最小化時は通知領域に入れる), "Hotkey" (the chord and
// 貼り付けずにコピーだけ), "PasteKeys" (the paste key of each program) and "Fields"
// (差し込みを使う).
#include "ui/settings_file.h"

#include <windows.h>

#include <array>
#include <variant>
#include <vector>

#include "core/notification_area_option.h"
#include "platform/code_page_codec.h"
#include "platform/files.h"
#include "platform/program_dir.h"
#include "platform/settings_face_name.h"
#include "platform/settings_section.h"

namespace nuberika {
namespace {

// Window edges and sizes beyond this many twips (about 690,000 pixels) make no sense.
constexpr float kLargestTwips = 1.0e7f;
// The font sizes a list can sensibly show, in points.
constexpr float kSmallestFontSize = 1.0f;
constexpr float kLargestFontSize = 1638.0f;

std::optional<float> ParseWithin(const std::string& text, float low, float high) {
  const auto value = ParseSingle(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

}  // namespace

SettingsFile::SettingsFile() : path_(ProgramDirectory() + L"\\tavec.ini") {}

SavedSettings SettingsFile::Read() const {
  SavedSettings saved;
  if (!OrdinaryFileExists(path_.c_str())) return saved;
  saved.found = true;
  std::vector<char> readBuffer(1024);
  const auto ReadSetting = [&](const char* key) {
    return ReadSettingValue(kSettingsSection, key, path_, readBuffer);
  };
  const auto edge = [&](const char* key, bool isSize) {
    return ParseWithin(ReadSetting(key), isSize ? 1.0f : -kLargestTwips, kLargestTwips);
  };
  saved.top = edge("Form1.Top", false);
  saved.left = edge("Form1.left", false);
  saved.height = edge("Form1.Height", true);
  saved.width = edge("Form1.Width", true);
  saved.topmost = AnsiToWide(ReadSetting("Form1.mae"));

  ListLook& look = saved.look;
  if (const std::string face = ReadSetting("List1.Font"); !face.empty()) {
    look.faceName = FaceNameFromSettingsBytes(face, ::GetACP());
  }
  if (const auto size =
          ParseWithin(ReadSetting("List1.FontSize"), kSmallestFontSize, kLargestFontSize)) {
    look.sizePoints = *size;
  }
  if (const auto color = ParseColor(ReadSetting("List1.ForeColor"))) look.foreColor = *color;
  if (const auto color = ParseColor(ReadSetting("List1.BackColor"))) look.backColor = *color;

  saved.hideWhenMinimized = HideWhenMinimizedFromText(
      ReadSettingValue(kNotificationAreaSection, kHideWhenMinimizedKey, path_, readBuffer));

  // A missing key means the default; an empty one means no chord.
  if (const auto text = ReadSettingIfPresent(kHotkeySection, kShowWindowChordKey, path_)) {
    const ChordSetting setting = ParseChord(*text);
    if (const auto* chord = std::get_if<HotkeyChord>(&setting)) {
      saved.chord = *chord;
    } else if (std::holds_alternative<NoChord>(setting)) {
      saved.chord.reset();
    } else {
      saved.unreadableChord = *text;
    }
  }
  const auto copyOnly = ReadSettingIfPresent(kHotkeySection, kCopyOnlyKey, path_);
  saved.copyOnly = copyOnly && *copyOnly == L"1";
  const auto restore = ReadSettingIfPresent(kHotkeySection, kRestoreClipboardKey, path_);
  saved.restoreClipboard = restore && *restore == L"1";
  const auto useFields = ReadSettingIfPresent(kFieldsSection, kUseFieldsKey, path_);
  saved.useFields = !useFields || *useFields != L"0";
  saved.pasteKeys = ParsePasteKeyLines(ReadSettingsSectionLines(kPasteKeysSection, path_));
  return saved;
}

bool SettingsFile::WriteAtClose(const WindowSettings& form, bool hideWhenMinimized) const {
  const SettingsLines lines = MakeSettingsLines(form);
  if (!WriteSettingsSection(kSettingsSection, path_, lines)) return false;
  std::vector<char> buffer(1024);
  // A settings file that never had the option is left as it is while the option stays off.
  if (!hideWhenMinimized &&
      ReadSettingValue(kNotificationAreaSection, kHideWhenMinimizedKey, path_, buffer).empty()) {
    return true;
  }
  // The section writer leaves out the last slot.
  const std::array<std::string, 2> option = {HideWhenMinimizedLine(hideWhenMinimized), ""};
  return WriteSettingsSection(kNotificationAreaSection, path_, option);
}

bool SettingsFile::WritePasteKey(const PasteKeyChoice& choice) const {
  return WriteSettingValue(kPasteKeysSection, choice.program,
                           std::wstring(PasteMethodName(choice.method)), path_);
}

bool SettingsFile::WriteHotkeyValue(const char* key, const std::wstring& value) const {
  return WriteSettingValue(kHotkeySection, key, value, path_);
}

bool SettingsFile::WriteUseFields(bool on) const {
  return WriteSettingValue(kFieldsSection, kUseFieldsKey, on ? L"1" : L"0", path_);
}

}  // namespace nuberika

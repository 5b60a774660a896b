// Remembering the window's place, its always-on-top state and the list's look in "tavec.ini"
// beside the program, section "Form"; the chord that summons the window and 貼り付けずにコピーだけ
// in section "Hotkey".
#include <cstdio>
#include <iterator>
#include <variant>
#include <vector>

#include "core/hotkey_chord.h"
#include "core/settings_format.h"
#include "platform/code_page_codec.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/program_dir.h"
#include "platform/settings_face_name.h"
#include "platform/settings_section.h"
#include "platform/window_placement.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

// Window edges and sizes beyond this many twips (about 690,000 pixels) make no sense.
constexpr float kLargestTwips = 1.0e7f;
// The font sizes a list can sensibly show, in points.
constexpr float kSmallestFontSize = 1.0f;
constexpr float kLargestFontSize = 1638.0f;

std::wstring SettingsPath() { return ProgramDirectory() + L"\\tavec.ini"; }

std::optional<float> ParseWithin(const std::string& text, float low, float high) {
  const auto value = ParseSingle(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

enum class Edge { kTop, kLeft, kHeight, kWidth };

// Sets one edge or size of the outer rectangle, in twips, at once.
void SetWindowEdge(HWND window, UINT dpi, Edge edge, float twips) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const int pixels = TwipsToPixels(twips, dpi);
  int x = rect.left, y = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (edge) {
    case Edge::kTop:
      y = pixels;
      flags |= SWP_NOSIZE;
      break;
    case Edge::kLeft:
      x = pixels;
      flags |= SWP_NOSIZE;
      break;
    case Edge::kHeight:
      height = pixels;
      flags |= SWP_NOMOVE;
      break;
    case Edge::kWidth:
      width = pixels;
      flags |= SWP_NOMOVE;
      break;
  }
  ::SetWindowPos(window, nullptr, x, y, width, height, flags);
}

}  // namespace

void MainWindow::LoadSettings() {
  // Read from and written to the same place, whatever the current directory is.
  const std::wstring path = SettingsPath();
  if (!OrdinaryFileExists(path.c_str())) return;
  std::vector<char> readBuffer(1024);
  const auto ReadSetting = [&](const char* key) {
    return ReadSettingValue(kSettingsSection, key, path, readBuffer);
  };
  // Each value is applied before the next is read; one that makes no sense leaves its property
  // as it was.
  const std::pair<const char*, Edge> edges[] = {{"Form1.Top", Edge::kTop},
                                                {"Form1.left", Edge::kLeft},
                                                {"Form1.Height", Edge::kHeight},
                                                {"Form1.Width", Edge::kWidth}};
  for (const auto& [key, edge] : edges) {
    const bool isSize = edge == Edge::kHeight || edge == Edge::kWidth;
    if (const auto twips =
            ParseWithin(ReadSetting(key), isSize ? 1.0f : -kLargestTwips, kLargestTwips)) {
      SetWindowEdge(hwnd_, dpi_, edge, *twips);
    }
  }
  KeepTitleBarReachable(hwnd_);

  ApplySavedTopmost(AnsiToWide(ReadSetting("Form1.mae")));

  ListLook look = listLook_;
  if (const std::string face = ReadSetting("List1.Font"); !face.empty()) {
    look.faceName = FaceNameFromSettingsBytes(face, ::GetACP());
    SetListLook(look);
  }
  if (const auto size =
          ParseWithin(ReadSetting("List1.FontSize"), kSmallestFontSize, kLargestFontSize)) {
    look.sizePoints = *size;
    SetListLook(look);
  }
  if (const auto color = ParseColor(ReadSetting("List1.ForeColor"))) {
    look.foreColor = *color;
    SetListLook(look);
  }
  if (const auto color = ParseColor(ReadSetting("List1.BackColor"))) {
    look.backColor = *color;
    SetListLook(look);
  }
  LoadNotificationAreaOption(path);
}

void MainWindow::LoadHotkeySettings() {
  chord_ = kDefaultChord;
  const std::wstring path = SettingsPath();
  if (!OrdinaryFileExists(path.c_str())) return;
  // A missing key means the default; an empty one means no chord.
  if (const auto text = ReadSettingIfPresent(kHotkeySection, kShowWindowChordKey, path)) {
    const ChordSetting setting = ParseChord(*text);
    if (const auto* chord = std::get_if<HotkeyChord>(&setting)) {
      chord_ = *chord;
    } else if (std::holds_alternative<NoChord>(setting)) {
      chord_.reset();
    } else {
      wchar_t message[512] = {};
      std::swprintf(message, std::size(message), messages::kHotkeyUnreadable,
                    text->substr(0, 100).c_str(), FormatChord(kDefaultChord).c_str());
      TellUser(hwnd_, message);
    }
  }
  const auto copyOnly = ReadSettingIfPresent(kHotkeySection, kCopyOnlyKey, path);
  copyOnly_ = copyOnly && *copyOnly == L"1";
  ::CheckMenuItem(::GetMenu(hwnd_), ids::kCopyOnly,
                  MF_BYCOMMAND | (copyOnly_ ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::SaveHotkeySetting(const char* key, const std::wstring& value) {
  // One key at once: [Form] and the file's other lines stay as they are.
  if (!WriteSettingValue(kHotkeySection, key, value, SettingsPath())) {
    TellUser(hwnd_, messages::kHotkeySaveFailed);
  }
}

void MainWindow::SaveSettings() {
  const RECT rect = RememberedWindowRect(hwnd_);
  const UINT dpi = dpi_;
  WindowSettings settings;
  settings.top = static_cast<float>(PixelsToTwips(rect.top, dpi));
  settings.left = static_cast<float>(PixelsToTwips(rect.left, dpi));
  settings.height = static_cast<float>(PixelsToTwips(rect.bottom - rect.top, dpi));
  settings.width = static_cast<float>(PixelsToTwips(rect.right - rect.left, dpi));
  settings.topmost = TopmostChecked();
  settings.fontName = FaceNameToSettingsBytes(listLook_.faceName, ::GetACP());
  settings.fontSize = listLook_.sizePoints;
  settings.foreColor = listLook_.foreColor;
  settings.backColor = listLook_.backColor;
  const SettingsLines lines = MakeSettingsLines(settings);
  if (!WriteSettingsSection(kSettingsSection, SettingsPath(), lines) ||
      !SaveNotificationAreaOption(SettingsPath())) {
    // A plain box, without the warning icon of the other messages.
    TellUser(hwnd_, messages::kSettingsSaveFailed, /*icon=*/0);
  }
}

}  // namespace nuberika

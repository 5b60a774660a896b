#pragma once

#include <optional>
#include <string>

#include "core/hotkey_chord.h"
#include "core/paste_method.h"
#include "core/settings_format.h"
#include "ui/list_look.h"

namespace nuberika {

// The default chord, used when tavec.ini names none. Ctrl+Alt+W: free in Windows, Office, the
// browsers and the Japanese IME, on JIS and US keyboards alike (README explains the choice).
inline constexpr HotkeyChord kDefaultChord{.ctrl = true, .alt = true, .key = ChordKey::Letter('W')};
// [Hotkey] CopyOnly=1: 貼り付けずにコピーだけ is checked.
inline constexpr char kCopyOnlyKey[] = "CopyOnly";
// [Hotkey] RestoreClipboard=1: 貼り付けたあとクリップボードを元に戻す is checked.
inline constexpr char kRestoreClipboardKey[] = "RestoreClipboard";
// [Fields] Use=0: 表示 > 差し込みを使う is off (clips are copied as written); on without it.
inline constexpr char kFieldsSection[] = "Fields";
inline constexpr char kUseFieldsKey[] = "Use";

// What tavec.ini holds, as read at start-up. A value that is missing or makes no sense is left
// out (or at its default), so that what it would set stays as it is.
struct SavedSettings {
  // False when there is no settings file: the window keeps its fresh state (前面に表示する
  // included, which a file's absent "Form1.mae" would set otherwise).
  bool found = false;
  // [Form]: the window's edges and sizes in twips, in the order they are applied.
  std::optional<float> top;
  std::optional<float> left;
  std::optional<float> height;
  std::optional<float> width;
  // The "Form1.mae" text as written: 前面に表示する.
  std::wstring topmost;
  ListLook look;
  // [NotificationArea] HideWhenMinimized.
  bool hideWhenMinimized = false;
  // [Hotkey]: the chord (none: no chord), and the text of a Show value that is no chord, which
  // the user is told of while the default is used.
  std::optional<HotkeyChord> chord = kDefaultChord;
  std::optional<std::wstring> unreadableChord;
  bool copyOnly = false;
  bool restoreClipboard = false;
  // [Fields] Use: fields are filled in unless it is "0".
  bool useFields = true;
  // [PasteKeys]: the paste key the user chose for each program, and the lines that could not be
  // read.
  PasteKeyChoices pasteKeys;
};

// The settings file "tavec.ini" beside the program (or at a path of the caller's): read into a
// value at start-up, written back at close ([Form] and [NotificationArea]) and one [Hotkey] or
// [Fields] key at a time when the user changes the chord, 貼り付けずにコピーだけ or 差し込みを使う.
// It knows no window.
class SettingsFile {
 public:
  // The file beside the program, read from and written to whatever the current directory is.
  SettingsFile();
  explicit SettingsFile(std::wstring path) : path_(std::move(path)) {}

  const std::wstring& path() const { return path_; }
  // Defaults for a file that is not there.
  SavedSettings Read() const;
  // The close: [Form]'s nine lines, then [NotificationArea], which a file that never had the
  // option does not get while it stays off. False when either could not be written.
  bool WriteAtClose(const WindowSettings& form, bool hideWhenMinimized) const;
  // One key of [Hotkey]; [Form] and the file's other lines stay as they are.
  bool WriteHotkeyValue(const char* key, const std::wstring& value) const;
  // [Fields] Use, written alone as the option changes; the file's other lines stay as they are.
  bool WriteUseFields(bool on) const;
  // One program's line of [PasteKeys]; the section's other lines and the other sections stay as
  // they are.
  bool WritePasteKey(const PasteKeyChoice& choice) const;

 private:
  std::wstring path_;
};

}  // namespace nuberika

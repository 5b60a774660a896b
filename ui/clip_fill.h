#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/clip_fields.h"
#include "ui/settings_file.h"

namespace nuberika {

// The clip's fields filled in at this moment: today's date and time on the user's clock, the eras
// built in and in Windows' list (read each time, so an era an update adds counts at once), and the
// clipboard's text when the clip asks for it.
FilledClip FillClipNow(HWND owner, std::wstring_view clip);

// 表示 > 差し込みを使う, saved in [Fields] as it changes, and the clip as it is copied under it:
// filled in while it is on, as written while it is off.
class ClipFill {
 public:
  explicit ClipFill(const SettingsFile& settings) : settings_(settings) {}
  ClipFill(const ClipFill&) = delete;
  ClipFill& operator=(const ClipFill&) = delete;

  bool on() const { return on_; }
  // Start-up: the option as tavec.ini has it, with its check mark.
  void ApplySaved(HWND window, bool on);
  // The menu item: the option turns over and is saved at once; the user hears when it cannot be.
  void Toggle(HWND window);

  // What a copy or a paste of the clip puts on the clipboard now.
  FilledClip ForCopy(HWND owner, std::wstring_view clip) const;
  // The clip as it would paste now when that differs from what is written (the row's tip):
  // nothing while the option is off or the clip names no field.
  std::optional<std::wstring> Preview(HWND owner, std::wstring_view clip) const;

 private:
  void SetOn(HWND window, bool on);

  const SettingsFile& settings_;
  bool on_ = true;
  // The last preview: a tip is worked out again at each move of the pointer, and must not open
  // the clipboard each time (another program may be waiting for it). It holds for the same clip,
  // within the same second and while the clipboard holds the same data.
  struct Kept {
    std::wstring clip;
    DWORD clipboardSequence = 0;
    ULONGLONG second = 0;
    std::wstring text;
  };
  mutable std::optional<Kept> kept_;
};

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <optional>

#include "core/hotkey_chord.h"
#include "ui/modal_run.h"
#include "ui/window_base.h"

namespace nuberika {

// The dialog of 編集 > ホットキーの設定: the Windows hot-key control showing the chord that
// summons the window, with ＯＫ, クリア (no chord) and 中止. Enter presses ＯＫ, Esc 中止.
class HotkeyDialog : public WindowBase<HotkeyDialog> {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaHotkeyDialog";
  static constexpr wchar_t kTitle[] = L"ホットキーの設定";
  static constexpr int kDesignClientWidth = 4320;
  static constexpr int kDesignClientHeight = 1440;
  static constexpr int kHotkeyControlId = 401;
  static constexpr int kClearButtonId = 402;
  // ＯＫ and 中止 are IDOK and IDCANCEL, so that Enter and Esc press them.

  HotkeyDialog() = default;

  // Shows the dialog with the chord now in use (none: an empty control) and returns once it is
  // closed: the chord chosen, NoChord after クリア and ＯＫ, nothing after 中止 or the close box.
  // caller (may be null) takes no input meanwhile.
  std::optional<ChordSetting> ShowModal(HWND caller, const std::optional<HotkeyChord>& current);

  HWND hotkeyControl() const { return hotkeyControl_; }
  // Event handlers, public so that tests can run them as the user's events would. ＯＫ with a
  // key a chord cannot use tells the user so and keeps the dialog open.
  void OnOk();
  void OnClear();
  void OnCancel();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<HotkeyDialog>;

  bool CreateControls();
  void End(std::optional<ChordSetting> result);

  HWND hotkeyControl_ = nullptr;
  ModalRun modal_;
  std::optional<ChordSetting> result_;
};

}  // namespace nuberika

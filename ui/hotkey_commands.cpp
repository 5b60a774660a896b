// 編集 > ホットキーの設定 (ChooseHotkey) and 編集 > 貼り付けずにコピーだけ (ToggleCopyOnly), and
// taking the chord for the whole system (TakeChord).
#include <cstdio>
#include <iterator>
#include <variant>

#include "platform/message_box.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace nuberika {

void MainWindow::TakeChord() {
  hotkey_.Release();
  const HotkeyRegistration registration =
      chord_ ? hotkey_.Register(hwnd_, *chord_) : HotkeyRegistration::kFailed;
  notifyIcon_.SetTip(NotificationAreaTip());
  if (!chord_ || registration == HotkeyRegistration::kRegistered) return;
  // The program runs on without the chord; the user hears which one and why.
  wchar_t text[512] = {};
  std::swprintf(text, std::size(text),
                registration == HotkeyRegistration::kHeldElsewhere ? messages::kHotkeyHeldElsewhere
                                                                   : messages::kHotkeyNotRegistered,
                FormatChord(*chord_).c_str());
  TellUser(hwnd_, text);
}

std::wstring MainWindow::NotificationAreaTip() const {
  // The chord, while the program has it.
  if (!chord_ || !hotkey_.registered()) return kAppTitle;
  return std::wstring(kAppTitle) + L" (" + FormatChord(*chord_) + L")";
}

void MainWindow::ChooseHotkey() {
  const std::optional<ChordSetting> choice = hotkeyDialog_.ShowModal(hwnd_, chord_);
  if (!choice) return;
  if (const auto* chord = std::get_if<HotkeyChord>(&*choice)) {
    chord_ = *chord;
  } else {
    chord_.reset();
  }
  // Saved at once, not at close: the chord is the system's as soon as it is chosen.
  SaveHotkeySetting(kShowWindowChordKey, chord_ ? FormatChord(*chord_) : std::wstring());
  TakeChord();
}

void MainWindow::ToggleCopyOnly() {
  copyOnly_ = !copyOnly_;
  ::CheckMenuItem(::GetMenu(hwnd_), ids::kCopyOnly,
                  MF_BYCOMMAND | (copyOnly_ ? MF_CHECKED : MF_UNCHECKED));
  SaveHotkeySetting(kCopyOnlyKey, copyOnly_ ? L"1" : L"0");
}

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/hotkey_chord.h"
#include "core/paste_method.h"
#include "platform/clipboard.h"
#include "platform/global_hotkey.h"
#include "ui/clipboard_restore.h"
#include "ui/hotkey_dialog.h"
#include "ui/message_ids.h"
#include "ui/settings_file.h"

namespace nuberika {

// What the summoner needs of the window it summons.
class SummonerHost {
 public:
  // The window the chord is registered for and that is summoned.
  virtual HWND window() const = 0;
  // The window takes the foreground with the list focused.
  virtual void ActivateWithListFocused() = 0;
  // No row's tip stays up, or comes up later, over the program the user goes back to.
  virtual void HideRowTips() = 0;
  // Puts the text on the clipboard (waiting for a clipboard another program holds); `copied`
  // runs once it is there, never when the copy fails. kKeepOut marks it for the clipboard
  // history to leave out.
  virtual void CopyThen(std::wstring text, std::function<void()> copied,
                        ClipboardHistory history = ClipboardHistory::kInclude) = 0;
  // The chord in use, or whether it is held, changed (the notification area's tip names it).
  virtual void ChordChanged() = 0;

 protected:
  ~SummonerHost() = default;
};

// The chord that summons the window from any program, and the paste into that program: the chord
// pressed brings the window to the front near the caret of the program the user is in; the chord
// again or Esc sends it back; Enter or a double click meanwhile copies the clip and pastes it there
// once that program is in front and the user has let go of the keys, with the key that program
// pastes on. Also 編集 > ホットキーの設定, 貼り付けずにコピーだけ and
// 貼り付けたあとクリップボードを元に戻す, saved in [Hotkey], and 貼り付けるキー, saved in
// [PasteKeys].
class Summoner {
 public:
  // The WM_TIMER id of the paste's wait.
  static constexpr UINT_PTR kPasteTimer = message_ids::kPasteTimer;

  Summoner(SummonerHost& host, const SettingsFile& settings) : host_(host), settings_(settings) {}
  Summoner(const Summoner&) = delete;
  Summoner& operator=(const Summoner&) = delete;

  // Start-up: the chord, 貼り付けずにコピーだけ and the paste keys as tavec.ini has them; a Show
  // value that is no chord, and the [PasteKeys] lines that cannot be read, are told once.
  void ApplySaved(const SavedSettings& saved);
  // Registers the chord (lets go of the one held before); tells the user when it cannot be had.
  void TakeChord();
  // The close: a paste under way ends, a summoned window goes back to where it was, the chord is
  // let go.
  void Stop();

  // WM_HOTKEY: the chord pressed.
  void OnHotkey();
  // WM_ACTIVATEAPP: the user went to another program by other means; the window stays where it
  // is now, and Enter copies only, as for a window not summoned.
  void OnOtherProgramActivated() { summoned_.reset(); }
  // Esc, a click on the icon: the summoned window goes back where and how it was, and the
  // program it was summoned from has the keyboard again.
  void SendBack();
  bool summoned() const { return summoned_.has_value(); }
  // Enter and a double click on the selected row's `text` (`rowSelected` false with none): copied;
  // when the window was summoned and 貼り付けずにコピーだけ is off, then pasted into the program
  // it was summoned from. `caretStepsBack` (a clip's {カーソル}) moves the target's caret that
  // many characters back after the paste.
  void PasteOrCopy(std::wstring text, bool rowSelected,
                   std::optional<size_t> caretStepsBack = std::nullopt);
  // kPasteTimer.
  void OnPasteTimer();
  // ClipboardRestore::kTimerId.
  void OnClipboardRestoreTimer() { restore_.OnTimer(host_.window()); }
  // 編集 > 貼り付けたあとクリップボードを元に戻す, saved at once.
  void ToggleRestoreClipboard();
  bool restoresClipboard() const { return restoreClipboard_; }
  // A paste waits for its target to come to the front and the user to let go of the keys.
  bool pasting() const { return paste_.has_value() || typing_.has_value(); }

  // 編集 > ホットキーの設定: the chord chosen in the dialog is saved and taken at once.
  void ChooseHotkey();
  // 編集 > 貼り付けずにコピーだけ, saved at once.
  void ToggleCopyOnly();
  bool copyOnly() const { return copyOnly_; }
  // The chord in use, none when the settings name none.
  const std::optional<HotkeyChord>& chord() const { return chord_; }
  bool chordRegistered() const { return hotkey_.registered(); }
  // The notification area icon's tip: the program's name, and the chord while it is held.
  std::wstring IconTip() const;
  HotkeyDialog& hotkeyDialog() { return hotkeyDialog_; }

  // 編集 > 貼り付けるキー: shown for the program the window was summoned from (WM_INITMENUPOPUP),
  // and a method chosen for it, used at once and saved in [PasteKeys].
  void UpdatePasteKeyMenu() const;
  void ChoosePasteKey(PasteMethod method);
  // The key a paste now would use, while summoned from a program.
  std::optional<PasteMethod> pasteMethod() const;

 private:
  void Summon(HWND previous);
  // The window back at its remembered place and state.
  void RestoreSummonedPlacement();
  void PasteInto(HWND target, PasteMethod method, std::wstring text, std::wstring program,
                 size_t caretStepsBack);
  // The typed keys went: the caret goes back to the clip's {カーソル}, if it had one.
  void MoveCaretBack(size_t steps);
  // "Type": the next run of keys, while the target still has the keyboard.
  void TypeNextRun();
  void EndPaste();
  void SetCopyOnly(bool on);
  void SetRestoreClipboard(bool on);
  // The paste did not reach its program: the clip stays on the clipboard, and the user is told,
  // naming the program.
  void TellNotDelivered(const std::wstring& program, PasteMethod method);
  void SaveHotkeySetting(const char* key, const std::wstring& value);

  SummonerHost& host_;
  const SettingsFile& settings_;
  HotkeyDialog hotkeyDialog_;
  std::optional<HotkeyChord> chord_ = kDefaultChord;
  GlobalHotkey hotkey_;
  bool copyOnly_ = false;
  bool restoreClipboard_ = false;
  ClipboardRestore restore_;
  PasteKeyChoices pasteKeys_;
  // While summoned: the window the user was in, and where and how this window was.
  struct SummonedFrom {
    HWND previous = nullptr;
    bool wasMinimized = false;
    RECT rect{};         // the outer rectangle, unminimised
    PasteTarget target;  // what decides the paste key
  };
  std::optional<SummonedFrom> summoned_;
  // A paste waiting for its target to come to the front and the user to let go of the keys.
  struct PendingPaste {
    HWND target = nullptr;
    std::chrono::steady_clock::time_point started;
    PasteMethod method = PasteMethod::kCtrlV;
    std::wstring text;     // typed by kTypeIt
    std::wstring program;  // named when the paste does not get through
    size_t caretStepsBack = 0;
  };
  std::optional<PendingPaste> paste_;
  // A clip being typed, one run of keys at each tick of the paste's timer.
  struct Typing {
    HWND target = nullptr;
    std::vector<TypedKey> keys;
    size_t next = 0;
    std::wstring program;
    size_t caretStepsBack = 0;
  };
  std::optional<Typing> typing_;
};

}  // namespace nuberika

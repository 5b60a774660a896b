#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/clip_search.h"
#include "core/hotkey_chord.h"
#include "core/clip_document.h"
#include "core/drag_move.h"
#include "core/ime_enter_guard.h"
#include "core/scope_exit.h"
#include "core/topmost.h"
#include "platform/notify_icon.h"
#include "platform/global_hotkey.h"
#include "platform/system_services.h"
#include "platform/unique_handle.h"
#include "ui/clipboard_copy.h"
#include "ui/data_file_keeper.h"
#include "ui/edit_dialog.h"
#include "ui/hotkey_dialog.h"
#include "ui/list_box.h"
#include "ui/list_box_rows.h"
#include "ui/list_messages.h"
#include "ui/message_ids.h"
#include "ui/row_tooltip.h"
#include "ui/window_base.h"
#include "ui/window_parts.h"

namespace nuberika {

// What the list shows its rows in: font and colours. Colours are 0x00BBGGRR values or system
// colour references.
struct ListLook {
  std::wstring faceName = L"ＭＳ ゴシック";
  float sizePoints = 9.0f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  uint32_t foreColor = kSystemWindowText;
  uint32_t backColor = kSystemWindowBackground;
};

// The main window: three buttons above the clip list, the menu bar, and the clips kept both in the
// table (what the data file receives) and in the list (what the user sees).
//
// Where each command lives (all are MainWindow members; OnCommand routes the ids of
// ui/control_ids.h to them):
//   追加 / 削除 / 編集 buttons, すべて削除      AddClip, DeleteSelectedClip, EditSelectedClip,
//                                              DeleteAllClips            ui/list_commands.cpp
//   double click or Ctrl+C on a row            CopySelectedClip          ui/main_window.cpp
//   起動時に戻す / 元に戻す                     RevertToSavedClips, AppendSavedClips
//                                                                        ui/main_window.cpp
//   前面に表示する                              ToggleAlwaysOnTop         ui/topmost_command.cpp
//   フォント / 背景                             ChooseListFont, ChooseListBackground
//                                                                        ui/appearance_commands.cpp
//   バージョン情報 / 作者のHP / ヘルプ          ShowAbout, OpenHomePage, OpenHelp
//                                                                        ui/help_commands.cpp
//   dragging a row                             OnListButtonDown, OnListButtonUp, CancelDrag
//                                                                        ui/list_drag.cpp
//   the list's messages: keys (Enter,          OnListMessage: OnListKey, OnListCharacter,
//   Delete/Insert/F2), characters, mouse       OnListMouse               ui/list_messages.cpp
//   Alt+Up/Down, typing to find a row          MoveSelectedClip, FindTypedCharacter
//                                                                        ui/list_keys.cpp
//   the notification area's icon: click,       ToggleFromNotificationArea,
//   its menu, 最小化時は通知領域に入れる          ShowFromNotificationArea, ToggleHideWhenMinimized
//                                                                        ui/notification_area.cpp
//   the chord (WM_HOTKEY), Esc when summoned   OnHotkey, Summon, SendBack ui/summon.cpp
//   Enter / double click when summoned         PasteOrCopySelectedClip   ui/summon.cpp
//   ホットキーの設定 / 貼り付けずにコピーだけ   ChooseHotkey, ToggleCopyOnly
//                                                                        ui/hotkey_commands.cpp
//   start-up and close                         RestoreSavedState, SaveClipsAndSettings
//                                              (data file: DataFileKeeper,
//                                              ui/data_file_keeper.cpp; settings:
//                                              ui/settings.cpp)
class MainWindow : public WindowBase<MainWindow> {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaMainWindow";
  // The client area's design size, in twips.
  static constexpr int kDesignClientWidth = 5700;
  static constexpr int kDesignClientHeight = 2730;

  // The window shows the clips of the data file that `dataFile` keeps, which outlives it.
  explicit MainWindow(DataFileKeeper& dataFile) : dataFile_(dataFile) {}

  static bool Register(HINSTANCE instance);
  // Creates the window, runs the start-up steps and shows it.
  bool Create(HINSTANCE instance, int showCommand);

  // The clips the list shows: the table the data file receives, and what the file held.
  ClipDocument& document() { return dataFile_.document(); }
  const ClipDocument& document() const { return dataFile_.document(); }
  // The list the user sees.
  ListBox& clipList() { return clipList_; }
  const ListBox& clipList() const { return clipList_; }
  // The font and colour dialogs, the shell and the browser of the appearance and Help commands;
  // tests may put stand-ins here.
  SystemServices& services() { return services_; }
  // The window's end ends the message loop, unless a host that runs more windows turns it off.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

  // The user's commands, as the menu, the buttons and the list's keys give them.
  // Copies the selected row's text; with the clipboard held by another program, the copy is
  // tried again for a while and the user is told if it never gets through.
  void CopySelectedClip();
  // The list shows the data file's clips again, in place of its rows.
  void RevertToSavedClips();
  // The data file's clips are added after the list's rows.
  void AppendSavedClips();
  void AddClip();
  void DeleteSelectedClip();
  void EditSelectedClip();
  void DeleteAllClips();
  // Alt+Up / Alt+Down: the selected clip moves one row (-1 up, 1 down), as a drag onto its
  // neighbour moves it, and stays selected. Nothing happens at the first / last row.
  void MoveSelectedClip(int offset);
  // ApplySavedTopmost is the start-up form of the toggle, given the saved "Form1.mae" text;
  // TopmostChecked reads the check mark of 前面に表示する.
  void ToggleAlwaysOnTop();
  void ApplySavedTopmost(const std::wstring& saved);
  bool TopmostChecked() const;
  // Add and Edit take the window out of the topmost band while their dialog is up, so that the
  // dialog is never hidden behind it, when 前面に表示する is checked; the band comes back when the
  // returned guard goes, whatever ends the dialog.
  [[nodiscard]] ScopeExit<std::function<void()>> SuspendAlwaysOnTop();
  const AlwaysOnTopToggle& alwaysOnTop() const { return alwaysOnTop_; }
  void ChooseListFont();
  void ChooseListBackground();

  // The chord that summons the window from any program, and the paste into that program
  // (ui/summon.cpp, ui/hotkey_commands.cpp).
  // The default chord, used when tavec.ini names none. Ctrl+Alt+W: free in Windows, Office, the
  // browsers and the Japanese IME, on JIS and US keyboards alike (README explains the choice).
  static constexpr HotkeyChord kDefaultChord{
      .ctrl = true, .alt = true, .key = ChordKey::Letter('W')};
  // [Hotkey] CopyOnly=1: 貼り付けずにコピーだけ is checked.
  static constexpr char kCopyOnlyKey[] = "CopyOnly";
  // The WM_TIMER id of the paste's wait.
  static constexpr UINT_PTR kPasteTimer = message_ids::kPasteTimer;
  // The chord pressed: brings the window to the front near the caret of the program the user is
  // in (remembered), or sends it back when it was summoned.
  void OnHotkey();
  // The summoned window goes back where and how it was, and the program it was summoned from
  // has the keyboard again.
  void SendBack();
  bool summoned() const { return summoned_.has_value(); }
  // Enter and a double click: copies the selected row; when the window was summoned and
  // 貼り付けずにコピーだけ is off, then pastes it into the program it was summoned from.
  void PasteOrCopySelectedClip();
  // 編集 > ホットキーの設定: the chord chosen in the dialog is saved and taken at once.
  void ChooseHotkey();
  // 編集 > 貼り付けずにコピーだけ, saved at once.
  void ToggleCopyOnly();
  bool copyOnly() const { return copyOnly_; }
  // The chord in use, none when the settings name none.
  const std::optional<HotkeyChord>& chord() const { return chord_; }
  bool chordRegistered() const { return hotkey_.registered(); }
  void ShowAbout();
  void OpenHomePage();
  void OpenHelp();

  // The list's drag, as the list's button presses and releases reach it (ui/list_drag.cpp), and
  // the loss of focus that stops it.
  void OnListButtonDown();
  void OnListButtonUp();
  void CancelDrag();
  // Every message of the list reaches OnListMessage before the list box (ui/list_messages.cpp);
  // true when the window handled it and the list box must not, with `result` the message's
  // result. It routes keys, typed characters and the mouse to the handlers below.
  bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The first step of a close: the minimum-size hook goes.
  void ReleaseMinimumSize();

  // The icon in the notification area (ui/notification_area.cpp). A left click on it shows the
  // window in front, restored, with the list focused; when the window is in front already, it is
  // minimised, as a click on its taskbar button does. Its menu's 表示 shows the window the same
  // way and 終了 closes it as the close box does.
  void ToggleFromNotificationArea();
  void ShowFromNotificationArea();
  // 表示 > 最小化時は通知領域に入れる: a minimised window leaves the taskbar and only the icon
  // brings it back. Saved in the settings file's own section.
  void ToggleHideWhenMinimized();
  bool HideWhenMinimizedChecked() const;
  NotifyIcon& notificationIcon() { return notifyIcon_; }
  // What the icon's clicks come as; LOWORD(lParam) tells the event (NOTIFYICON_VERSION_4).
  static constexpr UINT kNotifyIconMessage = message_ids::kNotifyIconMessage;

  // The list's font and colours as they are now, and a change of them (applied at once).
  const ListLook& listLook() const { return listLook_; }
  void SetListLook(const ListLook& look);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<MainWindow>;

  // False when a control the window needs could not be made.
  bool OnCreate();
  void OnCommand(int id, int notification);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  // Start-up: the minimum-size hook, the settings, then the clips of the data file.
  void RestoreSavedState();
  // The list fills the window below the buttons.
  void FitListToWindow();
  // The steps of a close, once: the minimum-size hook goes, then the clips and settings are saved.
  void RunClosingSteps();
  void SaveClipsAndSettings();
  bool CreateControls();
  // Windows moved the window to a monitor of another DPI: fonts, control places and the list's
  // size follow it, the minimum size stays in pixels.
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void ApplyListLook();
  bool OnListKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool OnListCharacter(wchar_t character);
  bool OnListMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A printable character typed on the list at `time` (the message's time): selects the next row
  // containing what was typed so far, or beeps.
  void FindTypedCharacter(wchar_t character, uint32_t time);
  // The settings file (ui/settings.cpp), read when it lies beside the program.
  void LoadSettings();
  void SaveSettings();
  // The notification area's icon and option (ui/notification_area.cpp).
  void AddNotificationAreaIcon();
  void OnNotifyIconEvent(UINT event, WPARAM anchor);
  void OnActivationChange(WPARAM wParam, LPARAM lParam);
  void OnMinimized();
  void SetHideWhenMinimized(bool on);
  void LoadNotificationAreaOption(const std::wstring& settingsPath);
  bool SaveNotificationAreaOption(const std::wstring& settingsPath) const;
  // Enter on the list: the guard keeps the Enter that confirms an input method's composition from
  // copying (ui/list_messages.cpp).
  bool OnListEnterKey(UINT message, WPARAM wParam, LPARAM lParam);
  // [Hotkey] of the settings file: the chord and 貼り付けずにコピーだけ.
  void LoadHotkeySettings();
  void SaveHotkeySetting(const char* key, const std::wstring& value);
  // Registers chord_ (lets go of the one held before); tells the user when it cannot be had.
  void TakeChord();
  // The notification area icon's tip: the program's name, and the chord while it is held.
  std::wstring NotificationAreaTip() const;
  void Summon(HWND previous);
  // The window back at its remembered place and state; `previous` is given the keyboard when
  // there is one.
  void RestoreSummonedPlacement();
  void PasteInto(HWND target);
  void OnPasteTimer();
  void EndPaste();
  void TellPasteNotDelivered();

  DataFileKeeper& dataFile_;
  bool quitOnDestroy_ = true;
  SystemServices services_;
  ListBox clipList_;
  // The list as the data file's keeper changes it.
  ListBoxRows clipRows_{clipList_};
  HWND addButton_ = nullptr;
  HWND deleteButton_ = nullptr;
  HWND editButton_ = nullptr;
  UniqueMenu menu_;
  UniqueFont listFont_;
  UniqueBrush listBrush_;
  ListLook listLook_;
  ListMessageForwarding listMessages_;
  // The press that may start a drag.
  DragPress dragPress_;
  // What was typed on the list so far, for type-to-find.
  TypeAheadSearch typeAhead_;
  // The tips of rows that do not fit on their line.
  RowTooltip rowTip_;
  AlwaysOnTopToggle alwaysOnTop_;
  bool closingStepsDone_ = false;
  // A copy of a row waiting for the clipboard that another program holds.
  ClipboardCopy clipboardCopy_;
  // The edit dialog of Add and Edit: created at its first opening, hidden between openings.
  EditDialog editDialog_;
  // The icon in the notification area, removed before the window goes.
  NotifyIcon notifyIcon_;
  const UINT taskbarCreatedMessage_ = NotifyIcon::TaskbarCreatedMessage();
  bool hideWhenMinimized_ = false;
  // The window was in front until the taskbar took the activation (a click on the icon there).
  bool lostFrontToTaskbar_ = false;
  ImeEnterGuard imeEnter_;
  HotkeyDialog hotkeyDialog_;
  std::optional<HotkeyChord> chord_ = kDefaultChord;
  GlobalHotkey hotkey_;
  bool copyOnly_ = false;
  // While summoned: the window the user was in, and where and how this window was.
  struct SummonedFrom {
    HWND previous = nullptr;
    bool wasMinimized = false;
    RECT rect{};  // the outer rectangle, unminimised
  };
  std::optional<SummonedFrom> summoned_;
  // A paste waiting for its target to come to the front and the user to let go of the keys.
  struct PendingPaste {
    HWND target = nullptr;
    std::chrono::steady_clock::time_point started;
  };
  std::optional<PendingPaste> paste_;
};

}  // namespace nuberika

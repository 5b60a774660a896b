#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/scope_exit.h"
#include "core/topmost.h"
#include "platform/system_services.h"
#include "platform/unique_handle.h"
#include "ui/clip_commands.h"
#include "ui/clip_fill.h"
#include "ui/clip_list_view.h"
#include "ui/clipboard_copy.h"
#include "ui/data_file_keeper.h"
#include "ui/notification_area.h"
#include "ui/settings_file.h"
#include "ui/start_with_windows.h"
#include "ui/summoner.h"
#include "ui/window_base.h"

namespace nuberika {

// The main window: three buttons above the clip list, and the menu bar. It hosts the parts that
// do the work, each owning its state: the clip list's view, the clip commands, the summoner (the
// chord and the paste), the notification area's icon and the settings file; the data file's
// keeper lives beside it. The window keeps its controls, layout and DPI, 前面に表示する, the look
// and help commands, the copy to the clipboard they share, the start-up and close order, and the
// decisions that involve two parts. Its messages each go to one owner.
class MainWindow final : public WindowBase<MainWindow>,
                         private SummonerHost,
                         private ClipListEvents {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaMainWindow";
  // The client area's design size, in twips.
  static constexpr int kDesignClientWidth = 5700;
  static constexpr int kDesignClientHeight = 2730;
  static constexpr HotkeyChord kDefaultChord = nuberika::kDefaultChord;
  static constexpr UINT kNotifyIconMessage = NotificationArea::kIconMessage;

  // The window shows the clips of the data file that `dataFile` keeps, which outlives it.
  explicit MainWindow(DataFileKeeper& dataFile)
      : dataFile_(dataFile), commands_(dataFile, listView_), summoner_(*this, settingsFile_) {}

  static bool Register(HINSTANCE instance);
  // Creates the window, runs the start-up steps and shows it.
  bool Create(HINSTANCE instance, int showCommand);
  // For the message loop, before the dialog keys: Ctrl+Z and Ctrl+Y pressed while a button of the
  // window has the keyboard are 取り消し and やり直し, as on the list (which takes them itself).
  // True when the message was one of them and has been carried out.
  bool TranslateUndoKeys(const MSG& message);

  // The clips the list shows: the table the data file receives, and what the file held.
  ClipDocument& document() { return dataFile_.document(); }
  const ClipDocument& document() const { return dataFile_.document(); }
  // The list the user sees.
  ListBox& clipList() { return listView_.list(); }
  const ListBox& clipList() const { return listView_.list(); }
  // The font and colour dialogs, the shell and the browser of the appearance and Help commands;
  // tests may put stand-ins here.
  SystemServices& services() { return services_; }
  // The window's end ends the message loop, unless a host that runs more windows turns it off.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

  // The user's commands, as the menu, the buttons and the list's keys give them.
  // Copies the selected row's text; with the clipboard held by another program, the copy is
  // tried again for a while and the user is told if it never gets through.
  void CopySelectedClip();
  void RevertToSavedClips() { commands_.RevertToSavedClips(hwnd_); }
  void AppendSavedClips() { commands_.AppendSavedClips(hwnd_); }
  void AddClip();
  void DeleteSelectedClip() { commands_.DeleteSelectedClip(); }
  void EditSelectedClip();
  void DeleteAllClips() { commands_.DeleteAllClips(); }
  void MoveSelectedClip(int offset) { commands_.MoveSelectedClip(offset); }
  // 編集 > 取り消し (Ctrl+Z) and やり直し (Ctrl+Y).
  void UndoChange() { commands_.UndoChange(hwnd_); }
  void RedoChange() { commands_.RedoChange(hwnd_); }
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
  void ShowAbout();
  void OpenHomePage();
  void OpenHelp();

  // The chord and the paste.
  bool copyOnly() const { return summoner_.copyOnly(); }
  const std::optional<HotkeyChord>& chord() const { return summoner_.chord(); }
  bool chordRegistered() const { return summoner_.chordRegistered(); }

  // The list's drag, as the list's button presses and releases reach it, and the loss of focus
  // that stops it.
  void OnListButtonDown() { listView_.OnButtonDown(); }
  void OnListButtonUp() { listView_.OnButtonUp(); }
  void CancelDrag() { listView_.CancelDrag(); }
  // The first step of a close: the minimum-size hook goes.
  void ReleaseMinimumSize();

  // 表示 > 最小化時は通知領域に入れる.
  bool HideWhenMinimizedChecked() const;
  // 表示 > 差し込みを使う.
  bool UseFieldsChecked() const;
  void ToggleUseFields() { clipFill_.Toggle(hwnd_); }
  NotifyIcon& notificationIcon() { return notificationArea_.icon(); }

  // The list's font and colours as they are now, and a change of them (applied at once).
  const ListLook& listLook() const { return listView_.look(); }
  void SetListLook(const ListLook& look) { listView_.SetLook(look); }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<MainWindow>;

  // False when a control the window needs could not be made.
  bool OnCreate();
  bool CreateControls();
  void OnCommand(int id, int notification);
  // Start-up: the minimum-size hook, the settings, the chord, then the clips of the data file.
  void RestoreSavedState();
  void ApplySavedPlacement(const SavedSettings& saved);
  // The list fills the window below the buttons.
  void FitListToWindow();
  // 取り消し and やり直し are greyed when there is nothing to take back or make again.
  void UpdateUndoItems();
  // Windows moved the window to a monitor of another DPI: fonts, control places and the list's
  // size follow it, the minimum size stays in pixels.
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // The steps of a close, once: a paste ends and a summoned window goes back, the chord and the
  // minimum-size hook go, then the clips and settings are saved.
  void RunClosingSteps();
  void SaveSettings();
  // The notification area's icon: a click sends a summoned window back, else shows the window or
  // minimises it; its menu's 表示 shows the window restored and in front with the list focused.
  void OnNotificationAreaRequest(NotificationArea::Request request);
  void ShowFromNotificationArea();
  void ToggleHideWhenMinimized();
  void ToggleStartWithWindows();

  // SummonerHost.
  HWND window() const override { return hwnd_; }
  void ActivateWithListFocused() override;
  void HideRowTips() override { listView_.HideRowTips(); }
  void CopyThen(std::wstring text, std::function<void()> copied, ClipboardHistory history) override;
  void ChordChanged() override { notificationArea_.SetTip(summoner_.IconTip()); }

  // ClipListEvents.
  void OnListEnter() override;
  void OnListCopy() override { CopySelectedClip(); }
  void OnListUndo() override { UndoChange(); }
  void OnListRedo() override { RedoChange(); }
  void OnListEscape() override { summoner_.SendBack(); }
  void OnListDelete() override { DeleteSelectedClip(); }
  void OnListInsert() override { AddClip(); }
  void OnListEdit() override { EditSelectedClip(); }
  void OnListMoveByOne(int offset) override { MoveSelectedClip(offset); }
  void OnListDrop(const DragPress& press) override { commands_.MoveDraggedClip(press); }

  DataFileKeeper& dataFile_;
  bool quitOnDestroy_ = true;
  bool closingStepsDone_ = false;
  SystemServices services_;
  SettingsFile settingsFile_;
  // 差し込みを使う, and the fields filled in as a clip is copied.
  ClipFill clipFill_{settingsFile_};
  ClipListView listView_{*this};
  ClipCommands commands_;
  Summoner summoner_;
  NotificationArea notificationArea_;
  // This exe and the folder it was started in, for 表示 > Windows の起動時に起動する.
  StartupProgram thisProgram_ = StartWithWindows::ThisProgram();
  HWND addButton_ = nullptr;
  HWND deleteButton_ = nullptr;
  HWND editButton_ = nullptr;
  UniqueMenu menu_;
  AlwaysOnTopToggle alwaysOnTop_;
  // A copy of a row waiting for the clipboard that another program holds.
  ClipboardCopy clipboardCopy_;
};

}  // namespace nuberika

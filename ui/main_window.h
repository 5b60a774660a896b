#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/clip_table.h"
#include "platform/ansi_codec.h"
#include "platform/system_services.h"
#include "platform/unique_handle.h"
#include "ui/edit_dialog.h"
#include "ui/list_box.h"
#include "ui/list_drag.h"
#include "ui/window_base.h"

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

// The main window, Form1: three buttons above the clip list, the menu bar, and the clips kept both
// in the table (what the data file receives) and in the list (what the user sees).
class MainWindow : public WindowBase<MainWindow> {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaMainWindow";
  // The client area's design size, in twips.
  static constexpr int kDesignClientWidth = 5700;
  static constexpr int kDesignClientHeight = 2730;

  MainWindow() = default;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  static bool Register(HINSTANCE instance);
  // Creates the window, runs the start-up steps and shows it.
  bool Create(HINSTANCE instance, int showCommand);

  // The clip table (ClipStore and scanIndex) and the list that mirrors it.
  ClipTable clips;
  ListBox List1;
  // The press that may start a drag: the row's text, its index as decimal text, and whether the
  // window lost the focus since.
  std::wstring dragText;
  std::wstring dragFromIndex;
  int32_t dragCancelled = 0;

  // Ends the message loop when the window is destroyed; tests that host the window turn it off.
  bool quitOnDestroy = true;
  // The font and colour dialogs, the shell and the browser of the appearance and Help commands;
  // tests may put stand-ins here.
  SystemServices services;

  // Event handlers, public so that tests can run them as the user's events would.
  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload();
  void Form_Unload();
  void List1_DblClick();
  void 起動時に戻す_Click();
  void 元に戻す_Click();
  // The list commands (ui/list_commands.cpp).
  void 追加_Click();
  void 削除_Click();
  void Command1_Click();
  void すべて削除_Click();
  // The always-on-top toggle (ui/topmost_command.cpp). ApplySavedTopmost is the start-up form,
  // given the saved "Form1.mae" text; TopmostChecked reads the check mark of 前面に表示する.
  void 前面に表示する_Click();
  void ApplySavedTopmost(const std::wstring& saved);
  bool TopmostChecked() const;
  // Dragging a row to another place (ui/list_drag.cpp).
  void List1_MouseDown();
  void List1_MouseUp();
  void Form_LostFocus();
  // The list's font and background colour (ui/appearance_commands.cpp).
  void フォント_Click();
  void 背景_Click();
  // The Help menu (ui/help_commands.cpp).
  void バージョン情報_Click();
  void 作者のHP_Click();
  void ヘルプ2_Click(int index);

  // The list's font and colours as they are now, and a change of them (applied at once).
  const ListLook& listLook() const { return listLook_; }
  void SetListLook(const ListLook& look);

  // The DPI the window's pixels are measured in; twips convert with it.
  UINT dpi() const { return dpi_; }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<MainWindow>;

  void OnCreate();
  void OnCommand(int id, int notification);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void RunClosingSteps();
  void CreateControls();
  void CreateWindowFont();
  // Windows moved the window to a monitor of another DPI: fonts, control places and the list's
  // size follow it, the minimum size stays in pixels.
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void ApplyListLook();

  // Reading and writing the data file, with what the user is told when it fails.
  std::optional<std::string> ReadClipFileOrTell(bool atStartup);
  void LoadClipFile(const std::string& bytes);
  void SaveClipFile();
  // The settings file (ui/settings.cpp).
  void LoadSettings();
  void SaveSettings();

  HWND button追加_ = nullptr;
  HWND button削除_ = nullptr;
  HWND buttonCommand1_ = nullptr;
  HWND focusedControl_ = nullptr;
  UniqueMenu menu_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont windowFont_;
  UniqueFont listFont_;
  UniqueBrush listBrush_;
  ListLook listLook_;
  ListButtonsForwarding listButtons_;
  AnsiCodec codec_;
  // Set when a load could not take everything the data file holds, so the save at close would
  // write less than the file had: the old file is kept as tavedata.bak first.
  bool keepBackupAtSave_ = false;
  bool closingStepsDone_ = false;
  // The edit dialog of Add and Edit: created at its first opening, hidden between openings.
  Form2 form2_;
};

}  // namespace nuberika

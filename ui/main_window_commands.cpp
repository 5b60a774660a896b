// The main window's own commands: 編集 > 前面に表示する (ToggleAlwaysOnTop, and its start-up form
// ApplySavedTopmost), 表示 > フォント / 背景 (ChooseListFont, ChooseListBackground), ヘルプ >
// バージョン情報 / 作者のHP / ヘルプ (ShowAbout, OpenHomePage, OpenHelp), and 追加 / 編集, whose
// dialog must not be hidden behind a window above the others.
#include <string>

#include "core/chosen_font.h"
#include "core/font_metrics.h"
#include "platform/dpi.h"
#include "platform/program_dir.h"
#include "platform/topmost_window.h"
#include "res/version.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace nuberika {
namespace {

constexpr wchar_t kAboutAppText[] = L"ヌベリカ Ver " NUBERIKA_VERSION_TEXT;
// The author's home page, set when the build is configured.
constexpr wchar_t kHomePage[] = L"" NUBERIKA_HOME_PAGE;
constexpr wchar_t kHelpFileName[] = L"readme.txt";

HICON WindowIcon(HWND window) {
  const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  return icon ? icon : reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON));
}

// The main window's own font as the font dialog starts from it (its colour is not read).
ChosenFont ReadFont(HFONT font, UINT dpi) {
  ChosenFont seed;
  LOGFONTW logFont{};
  if (!font || !::GetObjectW(font, sizeof(logFont), &logFont)) return seed;
  seed.faceName = logFont.lfFaceName;
  seed.size = PointsForPixelHeight(logFont.lfHeight, dpi);
  seed.bold = logFont.lfWeight >= FW_SEMIBOLD;
  seed.italic = logFont.lfItalic != 0;
  seed.strikethrough = logFont.lfStrikeOut != 0;
  seed.underline = logFont.lfUnderline != 0;
  return seed;
}

// The main window's own text colour is the system's window-text colour. The dialogs take no
// system colour reference, so they are given its plain RGB value.
uint32_t WindowTextColor() { return ::GetSysColor(COLOR_WINDOWTEXT); }

}  // namespace

// Add and Edit take the main window out of the topmost band while the dialog is up, so that the
// dialog is never hidden behind it.

void MainWindow::AddClip() {
  const auto suspension = SuspendAlwaysOnTop();
  commands_.AddClip(hwnd_);
}

void MainWindow::EditSelectedClip() {
  const auto suspension = SuspendAlwaysOnTop();
  commands_.EditSelectedClip(hwnd_);
}

void MainWindow::ToggleAlwaysOnTop() {
  WindowTopmost window(hwnd_, ids::kAlwaysOnTop);
  alwaysOnTop_.Toggle(window);
}

void MainWindow::ApplySavedTopmost(const std::wstring& saved) {
  WindowTopmost window(hwnd_, ids::kAlwaysOnTop);
  alwaysOnTop_.ApplySaved(window, saved);
}

ScopeExit<std::function<void()>> MainWindow::SuspendAlwaysOnTop() {
  // The check mark decides, not the toggle's direction: from the fresh state the dialog runs in
  // Off and the command ends in On.
  if (!TopmostChecked()) return ScopeExit<std::function<void()>>([] {});
  ToggleAlwaysOnTop();
  return ScopeExit<std::function<void()>>([this] { ToggleAlwaysOnTop(); });
}

bool MainWindow::TopmostChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::kAlwaysOnTop, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void MainWindow::ChooseListFont() {
  // Always the window's own font, whatever the list shows now.
  ChosenFont seed = ReadFont(controlFont_.get(), WindowDpi(hwnd_));
  seed.color = WindowTextColor();
  const std::optional<ChosenFont> chosen = services_.fontDialog->ChooseFontDialog(hwnd_, seed);
  if (!chosen) return;
  ListBox& list = clipList();
  {
    const auto redraw = list.PauseRedraw();
    document().RefillListFromStore(list);
  }
  // The choice reaches the list only with the rows: no row appended, no change of look. Applied
  // once for all rows, it looks as if each appended row had set it.
  if (list.Count() == 0) return;
  ListLook look = listLook();
  look.bold = chosen->bold;
  look.italic = chosen->italic;
  look.faceName = chosen->faceName;
  look.sizePoints = static_cast<float>(chosen->size);
  look.strikethrough = chosen->strikethrough;
  look.underline = chosen->underline;
  look.foreColor = chosen->color;
  SetListLook(look);
}

void MainWindow::ChooseListBackground() {
  const std::optional<uint32_t> color =
      services_.colorDialog->ChooseColorDialog(hwnd_, WindowTextColor());
  if (!color) return;
  ListLook look = listLook();
  look.backColor = *color;
  SetListLook(look);
}

void MainWindow::ShowAbout() {
  // The line break comes first: the address stands on the second line of the other text.
  const std::wstring otherText = std::wstring(L"\r\n") + kHomePage;
  services_.shell->ShellAboutW(hwnd_, kAboutAppText, otherText.c_str(), WindowIcon(hwnd_));
}

void MainWindow::OpenHomePage() {
  if (services_.browser->OpenInNewWindow(kHomePage)) return;
  // No browser could be driven by automation: the default browser shows the page instead.
  services_.shell->ShellExecuteW(hwnd_, L"open", kHomePage, nullptr, nullptr, SW_SHOWNORMAL);
}

void MainWindow::OpenHelp() {
  // The full path: a readme.txt in the current directory is never the one that opens.
  // The wide call: the program's folder may hold characters that the ANSI code page cannot.
  const std::wstring directory = ProgramDirectory();
  const std::wstring file = directory + L"\\" + kHelpFileName;
  services_.shell->ShellExecuteW(hwnd_, L"open", file.c_str(), nullptr, directory.c_str(),
                                 SW_SHOWNORMAL);
}

void MainWindow::ToggleStartWithWindows() {
  const StartWithWindows startup(thisProgram_);
  if (!startup.Set(!startup.IsOn())) TellUser(hwnd_, messages::kStartWithWindowsFailed);
}

bool MainWindow::TranslateUndoKeys(const MSG& message) {
  if (!hwnd_ || message.message != WM_KEYDOWN) return false;
  if (message.wParam != 'Z' && message.wParam != 'Y') return false;
  if (message.hwnd == listView_.hwnd() || ::GetParent(message.hwnd) != hwnd_) return false;
  const auto held = [](int key) { return ::GetKeyState(key) < 0; };
  if (!held(VK_CONTROL) || held(VK_MENU)) return false;
  if (message.wParam == 'Z') {
    UndoChange();
  } else {
    RedoChange();
  }
  return true;
}

}  // namespace nuberika

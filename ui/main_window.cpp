#include "ui/main_window.h"

#include <windowsx.h>

#include <cwchar>

#include "core/clip_file.h"
#include "core/layout.h"
#include "platform/clipboard.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/window_hook.h"
#include "ui/control_ids.h"
#include "ui/list_drag.h"
#include "ui/main_menu.h"
#include "ui/messages.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr wchar_t kSettingsFileName[] = L"tavec.ini";
constexpr wchar_t kClipBackupName[] = L"tavedata.bak";
constexpr wchar_t kWindowFontFace[] = L"ＭＳ ゴシック";
constexpr int kWindowFontPoints = 9;

constexpr ControlPlace kList1Place{0, 480, 5685, 2400};
constexpr ControlPlace k追加Place{240, 0, 855, 375};
constexpr ControlPlace k削除Place{1080, 0, 855, 375};
constexpr ControlPlace kCommand1Place{1920, 0, 855, 375};

UniqueFont CreateListFont(const ListLook& look, UINT dpi) {
  return UniqueFont(::CreateFontW(
      PointsToFontHeight(look.sizePoints, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL,
      look.italic, look.underline, look.strikethrough, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, look.faceName.c_str()));
}

int FontRowHeight(HWND window, HFONT font) {
  HDC dc = ::GetDC(window);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return metrics.tmHeight > 0 ? metrics.tmHeight : 12;
}

}  // namespace

MainWindow::~MainWindow() {
  if (hwnd_) ::DestroyWindow(hwnd_);
}

bool MainWindow::Register(HINSTANCE instance) {
  return RegisterProgramWindowClass(instance, kClassName, WindowProc, CS_DBLCLKS);
}

bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  const UINT dpi = ::GetDpiForSystem();
  RECT outer{0, 0, TwipsToPixels(kDesignClientWidth, dpi), TwipsToPixels(kDesignClientHeight, dpi)};
  ::AdjustWindowRectExForDpi(&outer, kWindowStyle, TRUE, 0, dpi);
  menu_ = BuildMainMenu();
  if (!::CreateWindowExW(0, kClassName, kAppTitle, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, menu_.get(),
                         instance, this)) {
    return false;
  }
  menu_.release();  // The window destroys its menu bar with itself.
  Form_Load();
  if (!::IsWindowVisible(hwnd_)) ::ShowWindow(hwnd_, showCommand);
  ::UpdateWindow(hwnd_);
  return true;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      Form_Resize();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
          static_cast<UINT>(FontRowHeight(hwnd_, listFont_ ? listFont_.get() : windowFont_.get()));
      return TRUE;
    case WM_VKEYTOITEM:
      // Ctrl+C on the list copies the selected row, as a double click does.
      if (LOWORD(wParam) == 'C' && ::GetKeyState(VK_CONTROL) < 0 &&
          reinterpret_cast<HWND>(lParam) == List1.hwnd()) {
        List1_DblClick();
        return -2;
      }
      return -1;
    case WM_CTLCOLORLISTBOX:
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.backColor));
      ::SetTextColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.foreColor));
      return reinterpret_cast<LRESULT>(listBrush_.get());
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Another window took the focus from this one and its controls: a drag under way ends.
        Form_LostFocus();
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus)) focusedControl_ = focus;
      }
      break;
    case WM_SETFOCUS:
      // The list holds the keyboard focus when the window opens; later the last focused control.
      ::SetFocus(focusedControl_ && ::IsWindow(focusedControl_) ? focusedControl_ : List1.hwnd());
      return 0;
    case WM_CLOSE:
      RunClosingSteps();
      ::DestroyWindow(hwnd_);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends without destroying the window: save now, since nothing follows.
      if (wParam) RunClosingSteps();
      return 0;
    case WM_DESTROY:
      if (quitOnDestroy) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::OnCreate() {
  dpi_ = WindowDpi(hwnd_);
  CreateWindowFont();
  CreateControls();
}

void MainWindow::CreateWindowFont() {
  windowFont_.reset(::CreateFontW(PointsToFontHeight(kWindowFontPoints, dpi_), 0, 0, 0, FW_NORMAL,
                                  FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  kWindowFontFace));
}

void MainWindow::CreateControls() {
  // Creation order is the tab order: the list first, so it takes the focus.
  List1.Attach(CreateChild(hwnd_, L"LISTBOX", L"", ListBox::kStyle & ~WS_CHILD & ~WS_VISIBLE,
                           WS_EX_CLIENTEDGE, ids::kList1, kList1Place, dpi_));
  ForwardListButtons(*this, listButtons_);
  button追加_ = CreateChild(hwnd_, L"BUTTON", L"追  加", WS_TABSTOP | BS_PUSHBUTTON, 0, ids::k追加,
                            k追加Place, dpi_);
  button削除_ = CreateChild(hwnd_, L"BUTTON", L"削  除", WS_TABSTOP | BS_PUSHBUTTON, 0, ids::k削除,
                            k削除Place, dpi_);
  buttonCommand1_ = CreateChild(hwnd_, L"BUTTON", L"編　集", WS_TABSTOP | BS_PUSHBUTTON, 0,
                                ids::kCommand1, kCommand1Place, dpi_);
  for (HWND button : {button追加_, button削除_, buttonCommand1_}) {
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.get()), FALSE);
  }
  ApplyListLook();
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  CreateWindowFont();
  const std::pair<HWND, const ControlPlace*> buttons[] = {
      {button追加_, &k追加Place}, {button削除_, &k削除Place}, {buttonCommand1_, &kCommand1Place}};
  for (const auto& [button, place] : buttons) {
    PlaceChild(button, *place, dpi_);
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.get()), TRUE);
  }
  PlaceChild(List1.hwnd(), kList1Place, dpi_, SWP_NOSIZE);
  ApplyListLook();
  ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The list's size in pixels changes with the DPI even when the window's does not.
  Form_Resize();
}

void MainWindow::ApplyListLook() {
  UniqueFont font = CreateListFont(listLook_, dpi_);
  if (!font) return;
  ::SendMessageW(List1.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  ::SendMessageW(List1.hwnd(), LB_SETITEMHEIGHT, 0, FontRowHeight(List1.hwnd(), font.get()));
  listFont_ = std::move(font);
  listBrush_.reset(::CreateSolidBrush(ResolveColor(listLook_.backColor)));
  ::InvalidateRect(List1.hwnd(), nullptr, TRUE);
}

void MainWindow::OnCommand(int id, int notification) {
  switch (id) {
    case ids::kList1:
      if (notification == LBN_DBLCLK) List1_DblClick();
      break;
    case ids::k起動時に戻す:
      起動時に戻す_Click();
      break;
    case ids::k元に戻す:
      元に戻す_Click();
      break;
    case ids::k追加:
      追加_Click();
      break;
    case ids::k削除:
      削除_Click();
      break;
    case ids::kCommand1:
      Command1_Click();
      break;
    case ids::kすべて削除:
      すべて削除_Click();
      break;
    case ids::k前面に表示する:
      前面に表示する_Click();
      break;
    case ids::kフォント:
      フォント_Click();
      break;
    case ids::k背景:
      背景_Click();
      break;
    case ids::kバージョン情報:
      バージョン情報_Click();
      break;
    case ids::k作者のHP:
      作者のHP_Click();
      break;
    case ids::kヘルプ2:
      // The item is element 1 of a menu-item array; the handler is given its index.
      ヘルプ2_Click(1);
      break;
    default:
      break;
  }
}

void MainWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<UINT>(ids::kList1)) return;
  DrawClipRow(item, ResolveColor(listLook_.foreColor), ResolveColor(listLook_.backColor));
}

void MainWindow::Form_Load() {
  HookWindow(hwnd_);
  if (OrdinaryFileExists(kSettingsFileName)) LoadSettings();
  if (OrdinaryFileExists(kClipFileName)) {
    if (auto bytes = ReadClipFileOrTell(/*atStartup=*/true)) LoadClipFile(*bytes);
  }
}

void MainWindow::Form_Resize() {
  if (!List1.hwnd()) return;
  RECT outer{};
  ::GetWindowRect(hwnd_, &outer);
  const auto size = ListSizeForWindow(PixelsToTwips(outer.right - outer.left, dpi_),
                                      PixelsToTwips(outer.bottom - outer.top, dpi_));
  if (!size) return;
  ::SetWindowPos(List1.hwnd(), nullptr, 0, 0, TwipsToPixels(size->width, dpi_),
                 TwipsToPixels(size->height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void MainWindow::Form_QueryUnload() { UnhookWindow(hwnd_); }

void MainWindow::Form_Unload() {
  UnhookWindow(hwnd_);
  SaveClipFile();
  SaveSettings();
}

void MainWindow::RunClosingSteps() {
  if (closingStepsDone_) return;
  closingStepsDone_ = true;
  Form_QueryUnload();
  Form_Unload();
}

void MainWindow::List1_DblClick() {
  CopyTextToClipboard(hwnd_, List1.TextAt(List1.SelectedIndex()));
}

void MainWindow::起動時に戻す_Click() {
  const auto bytes = ReadClipFileOrTell(/*atStartup=*/false);
  if (!bytes) return;
  List1.Clear();
  LoadClipFile(*bytes);
}

void MainWindow::元に戻す_Click() {
  if (const auto bytes = ReadClipFileOrTell(/*atStartup=*/false)) LoadClipFile(*bytes);
}

std::optional<std::string> MainWindow::ReadClipFileOrTell(bool atStartup) {
  DWORD error = ERROR_SUCCESS;
  auto bytes = ReadWholeFile(kClipFileName, &error);
  if (!bytes) {
    if (atStartup) keepBackupAtSave_ = true;
    TellUser(hwnd_, atStartup ? messages::kStartupUnreadable : messages::kReloadUnreadable);
  }
  return bytes;
}

void MainWindow::LoadClipFile(const std::string& bytes) {
  ::SendMessageW(List1.hwnd(), WM_SETREDRAW, FALSE, 0);
  const ClipLoadCount count = ReadClipRecords(bytes, codec_, clips, List1);
  ::SendMessageW(List1.hwnd(), WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(List1.hwnd(), nullptr, TRUE);
  if (count.notLoaded > 0) {
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text), messages::kTooManyRecords, count.notLoaded);
    TellUser(hwnd_, text);
  }
}

void MainWindow::SaveClipFile() {
  const std::string bytes = WriteClipRecords(clips, codec_);
  if (keepBackupAtSave_ && ::GetFileAttributesW(kClipFileName) != INVALID_FILE_ATTRIBUTES) {
    if (!::CopyFileW(kClipFileName, kClipBackupName, FALSE)) {
      TellUser(hwnd_, messages::kBackupFailed);
      return;
    }
  }
  if (ReplaceFileContents(kClipFileName, bytes) != ERROR_SUCCESS) {
    TellUser(hwnd_, messages::kSaveFailed);
  }
}

void MainWindow::SetListLook(const ListLook& look) {
  listLook_ = look;
  ApplyListLook();
}

}  // namespace nuberika

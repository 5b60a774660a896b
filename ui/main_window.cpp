// The main window: its controls, message routing (OnCommand maps each menu item and button to its
// command), the data file at start-up and close, copying a row, and 表示 > 起動時に戻す
// (RevertToSavedClips) and 編集 > リストの操作 > 元に戻す (AppendSavedClips).
#include "ui/main_window.h"

#include <windowsx.h>

#include <cwchar>

#include "core/clip_file.h"
#include "core/layout.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/window_hook.h"
#include "ui/characters_not_saved.h"
#include "ui/control_ids.h"
#include "ui/list_drag.h"
#include "ui/main_menu.h"
#include "ui/messages.h"
#include "ui/unexpected_error.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr wchar_t kClipBackupName[] = L"tavedata.bak";

constexpr ControlPlace kClipListPlace{0, 480, 5685, 2400};
constexpr ControlPlace kAddButtonPlace{240, 0, 855, 375};
constexpr ControlPlace kDeleteButtonPlace{1080, 0, 855, 375};
constexpr ControlPlace kEditButtonPlace{1920, 0, 855, 375};

UniqueFont CreateListFont(const ListLook& look, UINT dpi) {
  return UniqueFont(::CreateFontW(
      PointsToFontHeight(look.sizePoints, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL,
      look.italic, look.underline, look.strikethrough, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, look.faceName.c_str()));
}

int FontRowHeight(HWND window, HFONT font) {
  WindowDC dc(window);
  TEXTMETRICW metrics{};
  if (dc) {
    dc.Select(font);
    ::GetTextMetricsW(dc.get(), &metrics);
  }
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
  RunGuarded(hwnd_, [&] { RestoreSavedState(); });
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
      FitListToWindow();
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
      // With no row selected the clipboard keeps what it holds.
      if (LOWORD(wParam) == 'C' && ::GetKeyState(VK_CONTROL) < 0 &&
          reinterpret_cast<HWND>(lParam) == clipList_.hwnd()) {
        if (clipList_.SelectedIndex() > -1) CopySelectedClip();
        return -2;
      }
      return -1;
    case WM_TIMER:
      if (wParam == ClipboardCopy::kTimerId) clipboardCopy_.OnTimer(hwnd_);
      return 0;
    case WM_CTLCOLORLISTBOX:
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.backColor));
      ::SetTextColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.foreColor));
      return reinterpret_cast<LRESULT>(listBrush_.get());
    case WM_ACTIVATE:
      // Another window took the focus from this one and its controls: a drag under way ends.
      if (LOWORD(wParam) == WA_INACTIVE) CancelDrag();
      focus_.OnActivate(hwnd_, wParam);
      break;
    case WM_SETFOCUS:
      // The list holds the keyboard focus when the window opens; later the last focused control.
      focus_.Restore(clipList_.hwnd());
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
  windowFont_ = CreateControlFont(dpi_);
  CreateControls();
  // Within the client area from the start, whether or not a WM_SIZE follows.
  FitListToWindow();
}

void MainWindow::CreateControls() {
  // Creation order is the tab order: the list first, so it takes the focus.
  clipList_.Attach(CreateChild(hwnd_, L"LISTBOX", L"", ListBox::kStyle & ~WS_CHILD & ~WS_VISIBLE,
                               WS_EX_CLIENTEDGE, ids::kClipList, kClipListPlace, dpi_));
  ForwardListButtons(*this, listButtons_);
  rowTip_.Create(clipList_);
  addButton_ = CreateChild(hwnd_, L"BUTTON", L"追  加", WS_TABSTOP | BS_PUSHBUTTON, 0,
                           ids::kAddButton, kAddButtonPlace, dpi_);
  deleteButton_ = CreateChild(hwnd_, L"BUTTON", L"削  除", WS_TABSTOP | BS_PUSHBUTTON, 0,
                              ids::kDeleteButton, kDeleteButtonPlace, dpi_);
  editButton_ = CreateChild(hwnd_, L"BUTTON", L"編　集", WS_TABSTOP | BS_PUSHBUTTON, 0,
                            ids::kEditButton, kEditButtonPlace, dpi_);
  for (HWND button : {addButton_, deleteButton_, editButton_}) {
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.get()), FALSE);
  }
  ApplyListLook();
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  FollowDpiChange(hwnd_, dpi_, suggested, windowFont_,
                  {{addButton_, kAddButtonPlace},
                   {deleteButton_, kDeleteButtonPlace},
                   {editButton_, kEditButtonPlace},
                   {clipList_.hwnd(), kClipListPlace, /*sizedByLayout=*/true,
                    /*usesControlFont=*/false}});
  ApplyListLook();
  // The list's size in pixels changes with the DPI even when the window's does not.
  FitListToWindow();
}

void MainWindow::ApplyListLook() {
  UniqueFont font = CreateListFont(listLook_, dpi_);
  if (!font) return;
  ::SendMessageW(clipList_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  rowTip_.SetFont(font.get());
  ::SendMessageW(clipList_.hwnd(), LB_SETITEMHEIGHT, 0,
                 FontRowHeight(clipList_.hwnd(), font.get()));
  listFont_ = std::move(font);
  listBrush_.reset(::CreateSolidBrush(ResolveColor(listLook_.backColor)));
  ::InvalidateRect(clipList_.hwnd(), nullptr, TRUE);
}

void MainWindow::OnCommand(int id, int notification) {
  switch (id) {
    case ids::kClipList:
      if (notification == LBN_DBLCLK) CopySelectedClip();
      break;
    case ids::kRevertToSaved:
      RevertToSavedClips();
      break;
    case ids::kAppendSaved:
      AppendSavedClips();
      break;
    case ids::kAddButton:
      AddClip();
      break;
    case ids::kDeleteButton:
      DeleteSelectedClip();
      break;
    case ids::kEditButton:
      EditSelectedClip();
      break;
    case ids::kDeleteAll:
      DeleteAllClips();
      break;
    case ids::kAlwaysOnTop:
      ToggleAlwaysOnTop();
      break;
    case ids::kListFont:
      ChooseListFont();
      break;
    case ids::kListBackground:
      ChooseListBackground();
      break;
    case ids::kAbout:
      ShowAbout();
      break;
    case ids::kHomePage:
      OpenHomePage();
      break;
    case ids::kHelp:
      OpenHelp();
      break;
    default:
      break;
  }
}

void MainWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<UINT>(ids::kClipList)) return;
  clipList_.DrawRow(item, ResolveColor(listLook_.foreColor), ResolveColor(listLook_.backColor));
}

void MainWindow::RestoreSavedState() {
  HookWindow(hwnd_);
  LoadSettings();
  // A hidden or system data file is the user's clips all the same.
  if (FileExists(kClipFileName)) {
    if (auto bytes = ReadClipFileOrTell(/*atStartup=*/true))
      LoadClipFile(*bytes, ClipLoad::kStartup);
  }
}

void MainWindow::FitListToWindow() {
  if (!clipList_.hwnd()) return;
  RECT outer{};
  ::GetWindowRect(hwnd_, &outer);
  const auto size = ListSizeForWindow(PixelsToTwips(outer.right - outer.left, dpi_),
                                      PixelsToTwips(outer.bottom - outer.top, dpi_));
  SizeChildWithinClientArea(hwnd_, clipList_.hwnd(), size, dpi_);
}

void MainWindow::ReleaseMinimumSize() { UnhookWindow(hwnd_); }

void MainWindow::SaveClipsAndSettings() {
  UnhookWindow(hwnd_);
  SaveClipFile();
  SaveSettings();
}

void MainWindow::RunClosingSteps() {
  if (closingStepsDone_) return;
  closingStepsDone_ = true;
  ReleaseMinimumSize();
  SaveClipsAndSettings();
}

void MainWindow::CopySelectedClip() {
  clipboardCopy_.Start(hwnd_, clipList_.TextAt(clipList_.SelectedIndex()));
}

void MainWindow::RevertToSavedClips() {
  const auto bytes = ReadClipFileOrTell(/*atStartup=*/false);
  if (!bytes) return;
  clipList_.Clear();
  LoadClipFile(*bytes, ClipLoad::kReload);
}

void MainWindow::AppendSavedClips() {
  if (const auto bytes = ReadClipFileOrTell(/*atStartup=*/false)) {
    LoadClipFile(*bytes, ClipLoad::kReload);
  }
}

std::optional<std::string> MainWindow::ReadClipFileOrTell(bool atStartup) {
  DWORD error = ERROR_SUCCESS;
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(kClipFileName, &error);
  } catch (...) {
    // Too big to hold, say: the table may now lack clips the file has, so keep the file.
    keepBackupAtSave_ = true;
    throw;
  }
  if (!bytes) {
    if (atStartup) keepBackupAtSave_ = true;
    TellUser(hwnd_, atStartup ? messages::kStartupUnreadable : messages::kReloadUnreadable);
  }
  return bytes;
}

void MainWindow::LoadClipFile(const std::string& bytes, ClipLoad load) {
  ::SendMessageW(clipList_.hwnd(), WM_SETREDRAW, FALSE, 0);
  ClipLoadCount count;
  int32_t rowsNotTaken = 0;
  try {
    count = ReadClipRecords(bytes, codec_, clips, clipList_);
    if (load == ClipLoad::kReload) rowsNotTaken = TakeRowsIntoTable();
  } catch (...) {
    // A load cut short leaves the table with part of the file: a close must not replace it
    // without a backup.
    keepBackupAtSave_ = true;
    ::SendMessageW(clipList_.hwnd(), WM_SETREDRAW, TRUE, 0);
    throw;
  }
  ::SendMessageW(clipList_.hwnd(), WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(clipList_.hwnd(), nullptr, TRUE);
  if (count.encoding != FileEncoding::kAnsi) {
    // The close writes Shift-JIS over an editor's file: its bytes are kept as tavedata.bak.
    keepBackupAtSave_ = true;
    TellAboutForeignEncoding(count.encoding);
  }
  if (count.notLoaded > 0 || rowsNotTaken > 0) {
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text),
                  rowsNotTaken > 0 ? messages::kTooManyRows : messages::kTooManyRecords,
                  count.notLoaded + rowsNotTaken);
    TellUser(hwnd_, text);
  }
}

int32_t MainWindow::TakeRowsIntoTable() {
  int32_t removed = 0;
  while (clipList_.Count() > kClipSlots) {
    clipList_.RemoveAt(clipList_.Count() - 1);
    ++removed;
  }
  for (auto& slot : clips.ClipStore) slot.clear();
  clips.RebuildStoreFromList(clipList_);
  return removed;
}

void MainWindow::TellAboutForeignEncoding(FileEncoding encoding) {
  const wchar_t* name = encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be
                            ? L"UTF-16"
                            : L"UTF-8";
  wchar_t text[512];
  std::swprintf(text, std::size(text), messages::kForeignEncoding, name);
  std::wstring message = text;
  std::wstring allClips;
  for (int32_t i = 0; i < clipList_.Count(); ++i) allClips += clipList_.TextAt(i);
  const std::wstring lost = CharactersNotSavedList(allClips);
  if (!lost.empty()) message += messages::kForeignCharactersNotSaved + lost;
  TellUser(hwnd_, message);
}

void MainWindow::SaveClipFile() {
  const std::string bytes = WriteClipRecords(clips, codec_);
  // Nothing changed: the file keeps its bytes and its time, and no backup is needed.
  if (FileHoldsBytes(kClipFileName, bytes)) {
    RemoveAbandonedTemporaries(kClipFileName);
    return;
  }
  if (keepBackupAtSave_ && ::GetFileAttributesW(kClipFileName) != INVALID_FILE_ATTRIBUTES) {
    if (CopyFileOver(kClipFileName, kClipBackupName) != ERROR_SUCCESS) {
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

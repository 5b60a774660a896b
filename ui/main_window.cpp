// The main window: its controls, message routing (OnCommand maps each menu item and button to its
// command), start-up and close, copying a row, and 表示 > 起動時に戻す (RevertToSavedClips) and
// 編集 > リストの操作 > 元に戻す (AppendSavedClips), which the data file's keeper carries out.
#include "ui/main_window.h"

#include <windowsx.h>

#include "core/layout.h"
#include "platform/dpi.h"
#include "platform/message_box.h"
#include "platform/window_hook.h"
#include "ui/control_ids.h"
#include "ui/main_menu.h"
#include "ui/messages.h"
#include "ui/unexpected_error.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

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

bool MainWindow::Register(HINSTANCE instance) {
  return RegisterProgramWindowClass(instance, kClassName, WindowProc, CS_DBLCLKS);
}

bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  menu_ = BuildMainMenu();
  if (!CreateAtDesignSize(instance, kClassName, kAppTitle, kWindowStyle, menu_.get(),
                          kDesignClientWidth, kDesignClientHeight)) {
    // A window that failed in its creation took its menu bar with it.
    if (!::IsMenu(menu_.get())) menu_.release();
    // Nothing was read or shown, so nothing is lost: the data file stays as it is.
    TellUser(nullptr, messages::kMainWindowNotCreated);
    return false;
  }
  menu_.release();  // The window destroys its menu bar with itself.
  RunGuarded(hwnd_, [&] { RestoreSavedState(); });
  // Before the window shows: a window that starts minimised may go straight into it.
  AddNotificationAreaIcon();
  if (!::IsWindowVisible(hwnd_)) ::ShowWindow(hwnd_, showCommand);
  ::UpdateWindow(hwnd_);
  return true;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A window without its list or buttons is no use: its creation fails instead (and ends no
      // message loop, or the message telling of it would close at once).
      if (OnCreate()) return 0;
      quitOnDestroy_ = false;
      return -1;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) OnMinimized();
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
          static_cast<UINT>(FontRowHeight(hwnd_, listFont_ ? listFont_.get() : controlFont_.get()));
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
      if (wParam == kPasteTimer) OnPasteTimer();
      return 0;
    case WM_HOTKEY:
      if (wParam == GlobalHotkey::kId) OnHotkey();
      return 0;
    case WM_ACTIVATEAPP:
      // The user went to another program by other means: the window stays where it is now, and
      // Enter copies only, as for a window not summoned.
      if (!wParam) summoned_.reset();
      return 0;
    case WM_CTLCOLORLISTBOX:
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.backColor));
      ::SetTextColor(reinterpret_cast<HDC>(wParam), ResolveColor(listLook_.foreColor));
      return reinterpret_cast<LRESULT>(listBrush_.get());
    case WM_ACTIVATE:
      // Another window took the focus from this one and its controls: a drag under way ends.
      if (LOWORD(wParam) == WA_INACTIVE) CancelDrag();
      OnActivationChange(wParam, lParam);
      [[fallthrough]];
    case WM_SETFOCUS:
      // The list holds the keyboard focus when the window opens; later the last focused control.
      return HandleFocusMessage(message, wParam, lParam, clipList_.hwnd());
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
    case kNotifyIconMessage:
      OnNotifyIconEvent(LOWORD(lParam), wParam);
      return 0;
    case WM_DESTROY:
      notifyIcon_.Remove();
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    default:
      // Explorer started again: the icon goes back into the notification area.
      if (message == taskbarCreatedMessage_ && message != 0) {
        notifyIcon_.AddAgain();
        return 0;
      }
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool MainWindow::OnCreate() {
  TakeWindowDpi();
  if (!CreateControls()) return false;
  // Within the client area from the start, whether or not a WM_SIZE follows.
  FitListToWindow();
  return true;
}

bool MainWindow::CreateControls() {
  // Creation order is the tab order: the list first, so it takes the focus.
  clipList_.Attach(CreateChild(hwnd_,
                               {.className = L"LISTBOX",
                                .style = ListBox::kStyle & ~WS_CHILD & ~WS_VISIBLE,
                                .exStyle = WS_EX_CLIENTEDGE,
                                .id = ids::kClipList,
                                .place = kClipListPlace},
                               dpi_));
  if (!clipList_.hwnd() || !ForwardListMessages(*this, listMessages_)) return false;
  // The rows' tips are a help, not a need: the list works without them.
  rowTip_.Create(clipList_);
  const auto button = [this](const wchar_t* caption, int id, const ControlPlace& place) {
    return CreateChild(hwnd_,
                       {.className = L"BUTTON",
                        .caption = caption,
                        .style = WS_TABSTOP | BS_PUSHBUTTON,
                        .id = id,
                        .place = place},
                       dpi_);
  };
  addButton_ = button(L"追  加", ids::kAddButton, kAddButtonPlace);
  deleteButton_ = button(L"削  除", ids::kDeleteButton, kDeleteButtonPlace);
  editButton_ = button(L"編　集", ids::kEditButton, kEditButtonPlace);
  if (!addButton_ || !deleteButton_ || !editButton_) return false;
  SetControlFont({addButton_, deleteButton_, editButton_});
  ApplyListLook();
  return true;
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  FollowDpi(dpi, suggested,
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
      if (notification == LBN_DBLCLK) PasteOrCopySelectedClip();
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
    case ids::kShowFromNotificationArea:
      ShowFromNotificationArea();
      break;
    case ids::kCloseFromNotificationArea:
      // The close box's way, messages and saves included.
      ::PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      break;
    case ids::kHideWhenMinimized:
      ToggleHideWhenMinimized();
      break;
    case ids::kHotkeySettings:
      ChooseHotkey();
      break;
    case ids::kCopyOnly:
      ToggleCopyOnly();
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
  LoadHotkeySettings();
  TakeChord();
  dataFile_.LoadAtStartup(hwnd_, clipRows_);
}

void MainWindow::FitListToWindow() { SizeByLayoutRule(clipList_.hwnd(), ListSizeForWindow); }

void MainWindow::ReleaseMinimumSize() { UnhookWindow(hwnd_); }

void MainWindow::SaveClipsAndSettings() {
  UnhookWindow(hwnd_);
  dataFile_.SaveAtClose(hwnd_);
  SaveSettings();
}

void MainWindow::RunClosingSteps() {
  if (closingStepsDone_) return;
  closingStepsDone_ = true;
  // A window closed while summoned is remembered where the user had it.
  EndPaste();
  RestoreSummonedPlacement();
  hotkey_.Release();
  ReleaseMinimumSize();
  SaveClipsAndSettings();
}

void MainWindow::CopySelectedClip() {
  clipboardCopy_.Start(hwnd_, clipList_.TextAt(clipList_.SelectedIndex()));
}

void MainWindow::RevertToSavedClips() {
  dataFile_.LoadAgain(hwnd_, DataFileKeeper::Reload::kReplaceRows);
}

void MainWindow::AppendSavedClips() {
  dataFile_.LoadAgain(hwnd_, DataFileKeeper::Reload::kAppendRows);
}

void MainWindow::SetListLook(const ListLook& look) {
  listLook_ = look;
  ApplyListLook();
}

}  // namespace nuberika

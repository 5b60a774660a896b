// The main window: its controls, message routing (each message to one owner; OnCommand maps each
// menu item and button to its command), start-up and close, and the decisions that involve two
// parts.
#include "ui/main_window.h"

#include <windowsx.h>

#include "core/layout.h"
#include "platform/dpi.h"
#include "platform/message_box.h"
#include "platform/window_hook.h"
#include "platform/settings_face_name.h"
#include "platform/window_placement.h"
#include "ui/control_ids.h"
#include "ui/main_menu.h"
#include "ui/paste_key_menu.h"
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
  notificationArea_.AddIcon(hwnd_, summoner_.IconTip());
  // The saved topmost state shows the window as it is applied; a start minimised or maximised (a
  // shortcut's 実行時の大きさ, the Startup folder's entry) is still honoured.
  const bool minimizedOrMaximized = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                                    showCommand == SW_SHOWMINNOACTIVE ||
                                    showCommand == SW_SHOWMAXIMIZED;
  if (!::IsWindowVisible(hwnd_) || minimizedOrMaximized) ::ShowWindow(hwnd_, showCommand);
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
      if (wParam == SIZE_MINIMIZED) notificationArea_.OnMinimized(hwnd_);
      FitListToWindow();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      listView_.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
          listView_.RowHeight(hwnd_, controlFont_.get());
      return TRUE;
    case WM_VKEYTOITEM:
      return listView_.OnKeyToItem(wParam, lParam);
    case WM_INITMENUPOPUP:
      UpdateUndoItems();
      // Read from the Startup folder as the menu opens: it may have changed by hand meanwhile.
      if (reinterpret_cast<HMENU>(wParam) == ::GetSubMenu(::GetMenu(hwnd_), 0)) {
        ::CheckMenuItem(
            ::GetMenu(hwnd_), ids::kStartWithWindows,
            MF_BYCOMMAND | (StartWithWindows(thisProgram_).IsOn() ? MF_CHECKED : MF_UNCHECKED));
      }
      summoner_.UpdatePasteKeyMenu();
      return 0;
    case WM_TIMER:
      if (wParam == ClipboardCopy::kTimerId) clipboardCopy_.OnTimer(hwnd_);
      if (wParam == Summoner::kPasteTimer) summoner_.OnPasteTimer();
      if (wParam == ClipboardRestore::kTimerId) summoner_.OnClipboardRestoreTimer();
      return 0;
    case WM_HOTKEY:
      if (wParam == GlobalHotkey::kId) summoner_.OnHotkey();
      return 0;
    case WM_ACTIVATEAPP:
      if (!wParam) summoner_.OnOtherProgramActivated();
      return 0;
    case WM_CTLCOLORLISTBOX:
      return listView_.Colors(reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
      // Another window took the focus from this one and its controls: a drag under way ends.
      if (LOWORD(wParam) == WA_INACTIVE) listView_.CancelDrag();
      notificationArea_.OnActivate(wParam, lParam);
      [[fallthrough]];
    case WM_SETFOCUS:
      // The list holds the keyboard focus when the window opens; later the last focused control.
      return HandleFocusMessage(message, wParam, lParam, listView_.hwnd());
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
    case NotificationArea::kIconMessage:
      OnNotificationAreaRequest(notificationArea_.OnIconMessage(hwnd_, LOWORD(lParam), wParam));
      return 0;
    case WM_DESTROY:
      notificationArea_.RemoveIcon();
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    default:
      if (notificationArea_.OnTaskbarCreated(message)) return 0;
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
  if (!listView_.Create(hwnd_, ids::kClipList, kClipListPlace, dpi_)) return false;
  // A row with fields shows in its tip what it pastes now, below what is written.
  listView_.SetTipPreview(
      [this](std::wstring_view clip) { return clipFill_.Preview(hwnd_, clip); });
  commands_.editDialog().UseClipFill(clipFill_);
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
  listView_.SetDpi(dpi_);
  return true;
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  FollowDpi(dpi, suggested,
            {{addButton_, kAddButtonPlace},
             {deleteButton_, kDeleteButtonPlace},
             {editButton_, kEditButtonPlace},
             {listView_.hwnd(), kClipListPlace, /*sizedByLayout=*/true,
              /*usesControlFont=*/false}});
  listView_.SetDpi(dpi_);
  // The list's size in pixels changes with the DPI even when the window's does not.
  FitListToWindow();
}

void MainWindow::FitListToWindow() { SizeByLayoutRule(listView_.hwnd(), ListSizeForWindow); }

void MainWindow::UpdateUndoItems() {
  HMENU menu = ::GetMenu(hwnd_);
  ::EnableMenuItem(menu, ids::kUndo, MF_BYCOMMAND | (commands_.CanUndo() ? MF_ENABLED : MF_GRAYED));
  ::EnableMenuItem(menu, ids::kRedo, MF_BYCOMMAND | (commands_.CanRedo() ? MF_ENABLED : MF_GRAYED));
}

void MainWindow::OnCommand(int id, int notification) {
  switch (id) {
    case ids::kClipList:
      if (notification == LBN_DBLCLK) OnListEnter();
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
    case ids::kUndo:
      UndoChange();
      break;
    case ids::kRedo:
      RedoChange();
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
    case ids::kStartWithWindows:
      ToggleStartWithWindows();
      break;
    case ids::kUseFields:
      ToggleUseFields();
      break;
    case ids::kHotkeySettings:
      summoner_.ChooseHotkey();
      break;
    case ids::kCopyOnly:
      summoner_.ToggleCopyOnly();
      break;
    case ids::kRestoreClipboard:
      summoner_.ToggleRestoreClipboard();
      break;
    default:
      if (const auto method = PasteMethodOfCommand(id)) summoner_.ChoosePasteKey(*method);
      break;
  }
}

void MainWindow::RestoreSavedState() {
  HookWindow(hwnd_);
  const SavedSettings saved = settingsFile_.Read();
  if (saved.found) {
    ApplySavedPlacement(saved);
    ApplySavedTopmost(saved.topmost);
    if (!(saved.look == listView_.look())) listView_.SetLook(saved.look);
    notificationArea_.SetHideWhenMinimized(hwnd_, saved.hideWhenMinimized);
  }
  clipFill_.ApplySaved(hwnd_, saved.useFields);
  summoner_.ApplySaved(saved);
  // The icon's tip, which names the chord, is set before the icon is added.
  summoner_.TakeChord();
  dataFile_.LoadAtStartup(hwnd_, listView_);
}

void MainWindow::ApplySavedPlacement(const SavedSettings& saved) {
  // Each edge is applied before the next; one that makes no sense leaves its edge as it was.
  const std::pair<const std::optional<float>&, WindowEdge> edges[] = {
      {saved.top, WindowEdge::kTop},
      {saved.left, WindowEdge::kLeft},
      {saved.height, WindowEdge::kHeight},
      {saved.width, WindowEdge::kWidth}};
  for (const auto& [twips, edge] : edges) {
    if (twips) SetWindowEdge(hwnd_, edge, TwipsToPixels(*twips, dpi_));
  }
  KeepTitleBarReachable(hwnd_);
}

void MainWindow::ReleaseMinimumSize() { UnhookWindow(hwnd_); }

void MainWindow::RunClosingSteps() {
  if (closingStepsDone_) return;
  closingStepsDone_ = true;
  summoner_.Stop();
  ReleaseMinimumSize();
  dataFile_.SaveAtClose(hwnd_);
  SaveSettings();
}

void MainWindow::SaveSettings() {
  const RECT rect = RememberedWindowRect(hwnd_);
  const UINT dpi = dpi_;
  const ListLook& look = listView_.look();
  WindowSettings form;
  form.top = static_cast<float>(PixelsToTwips(rect.top, dpi));
  form.left = static_cast<float>(PixelsToTwips(rect.left, dpi));
  form.height = static_cast<float>(PixelsToTwips(rect.bottom - rect.top, dpi));
  form.width = static_cast<float>(PixelsToTwips(rect.right - rect.left, dpi));
  form.topmost = TopmostChecked();
  form.fontName = FaceNameToSettingsBytes(look.faceName, ::GetACP());
  form.fontSize = look.sizePoints;
  form.foreColor = look.foreColor;
  form.backColor = look.backColor;
  if (!settingsFile_.WriteAtClose(form, notificationArea_.hideWhenMinimized())) {
    // A plain box, without the warning icon of the other messages.
    TellUser(hwnd_, messages::kSettingsSaveFailed, /*icon=*/0);
  }
}

// The clip's fields are filled in as it is used; the list and the data file keep them as written.
void MainWindow::CopySelectedClip() {
  const ListBox& list = clipList();
  clipboardCopy_.Start(hwnd_, clipFill_.ForCopy(hwnd_, list.TextAt(list.SelectedIndex())).text);
}

void MainWindow::OnListEnter() {
  const ListBox& list = clipList();
  FilledClip filled = clipFill_.ForCopy(hwnd_, list.TextAt(list.SelectedIndex()));
  summoner_.PasteOrCopy(std::move(filled.text), list.SelectedIndex() > -1, filled.caretStepsBack);
}

void MainWindow::CopyThen(std::wstring text, std::function<void()> copied,
                          ClipboardHistory history) {
  clipboardCopy_.Start(hwnd_, std::move(text), std::move(copied), history);
}

void MainWindow::ActivateWithListFocused() {
  // The program that received the chord may take the foreground.
  focus_.Remember(listView_.hwnd());
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(listView_.hwnd());
}

void MainWindow::OnNotificationAreaRequest(NotificationArea::Request request) {
  switch (request) {
    case NotificationArea::Request::kToggle:
      // Summoned by the chord: the click sends it back, as the chord again would.
      if (summoner_.summoned()) {
        summoner_.SendBack();
      } else if (notificationArea_.WindowInFront(hwnd_) && ::IsWindowEnabled(hwnd_)) {
        // As the taskbar minimises it, so that the option's hiding follows too.
        ::SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      } else {
        ShowFromNotificationArea();
      }
      break;
    case NotificationArea::Request::kShow:
      ShowFromNotificationArea();
      break;
    case NotificationArea::Request::kNone:
      break;
  }
}

void MainWindow::ShowFromNotificationArea() {
  if (!::IsWindowEnabled(hwnd_)) {
    // A dialog of the window is up: it comes to the front, as the window's taskbar button does.
    ::SetForegroundWindow(::GetLastActivePopup(hwnd_));
    return;
  }
  if (::IsIconic(hwnd_) || !::IsWindowVisible(hwnd_)) ::ShowWindow(hwnd_, SW_RESTORE);
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(listView_.hwnd());
}

void MainWindow::ToggleHideWhenMinimized() {
  notificationArea_.SetHideWhenMinimized(hwnd_, !notificationArea_.hideWhenMinimized());
}

bool MainWindow::UseFieldsChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::kUseFields, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool MainWindow::HideWhenMinimizedChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::kHideWhenMinimized, MF_BYCOMMAND) & MF_CHECKED) !=
         0;
}

}  // namespace nuberika

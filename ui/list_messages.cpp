// The clip list's messages, seen by the window before the list box: keys (Enter copies, but not
// the Enter that confirms an input method's composition; Alt+Up / Alt+Down move, Delete / Insert /
// F2 run 削除 / 追加 / 編集), typed characters (type-to-find) and the mouse (the drag's press and
// release, the rows' tips).
#include "ui/list_messages.h"

#include <windows.h>

#include "platform/ime_composition.h"
#include "ui/main_window.h"
#include "ui/unexpected_error.h"

namespace nuberika {
namespace {

bool KeyHeld(int virtualKey) { return ::GetKeyState(virtualKey) < 0; }

// The alt key is held with a key press of WM_SYSKEYDOWN (bit 29 of lParam, the context code).
bool AltHeld(LPARAM lParam) { return (lParam & (1 << 29)) != 0; }

bool Printable(wchar_t c) { return c >= 0x20 && c != 0x7F; }

// Bit 30 of a key message's lParam: the key was down before (an auto-repeat).
bool Repeated(LPARAM lParam) { return (lParam & (1 << 30)) != 0; }

// Enter, also when an input method took it and Windows gives VK_PROCESSKEY in its place.
bool IsEnterKey(HWND list, WPARAM wParam, LPARAM lParam) {
  return wParam == VK_RETURN ||
         (wParam == VK_PROCESSKEY && KeyTakenByIme(list, lParam) == VK_RETURN);
}

LRESULT CALLBACK ListMessagesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the list box's own procedure back unless another one was put over this one since, and lets
// go of the list.
void StopForwarding(ListMessageForwarding& forwarding) {
  HWND list = forwarding.list;
  if (::GetWindowLongPtrW(list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ListMessagesProc)) {
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwarding.listProc));
  }
  ::SetWindowLongPtrW(list, GWLP_USERDATA, 0);
  forwarding.list = nullptr;
}

// A plain replacement of the list's procedure rather than SetWindowSubclass: that one finds its
// data through a window property on every message, which under Wine made each row a load adds
// cost 0.1 to 0.5 ms (501 rows took 60 to 500 ms instead of about 14).
LRESULT CALLBACK ListMessagesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* forwarding =
      reinterpret_cast<ListMessageForwarding*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  const WNDPROC listProc = forwarding->listProc;
  if (message == WM_NCDESTROY) {
    StopForwarding(*forwarding);
    return ::CallWindowProcW(listProc, list, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  RunGuarded(list,
             [&] { handled = forwarding->window->OnListMessage(message, wParam, lParam, result); });
  if (handled) return result;
  return ::CallWindowProcW(listProc, list, message, wParam, lParam);
}

}  // namespace

bool ForwardListMessages(MainWindow& window, ListMessageForwarding& forwarding) {
  HWND list = window.clipList().hwnd();
  forwarding.window = &window;
  forwarding.list = list;
  ::SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&forwarding));
  forwarding.listProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListMessagesProc)));
  return forwarding.listProc != nullptr;
}

ListMessageForwarding::~ListMessageForwarding() {
  if (list && ::GetWindowLongPtrW(list, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    StopForwarding(*this);
  }
}

bool MainWindow::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnListKey(message, wParam, lParam, result);
    case WM_CHAR:
    case WM_IME_CHAR:
      return OnListCharacter(static_cast<wchar_t>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return OnListMouse(message, wParam, lParam, result);
    case WM_TIMER:
      if (wParam != RowTooltip::kKeyboardTipTimer) return false;
      rowTip_.OnKeyboardTipTimer();
      return true;
    case WM_IME_STARTCOMPOSITION:
      imeEnter_.CompositionStarted();
      return false;
    case WM_IME_ENDCOMPOSITION:
      imeEnter_.CompositionEnded();
      return false;
    case WM_KEYUP:
      imeEnter_.KeyReleased(IsEnterKey(clipList_.hwnd(), wParam, lParam));
      return false;
    case WM_KILLFOCUS:
      imeEnter_.FocusLost();
      rowTip_.HideAll();
      return false;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      rowTip_.HideAll();
      return false;
    default:
      return false;
  }
}

bool MainWindow::OnListKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND list = clipList_.hwnd();
  if (message == WM_GETDLGCODE) {
    // The message loop's dialog handling would turn Enter and Esc into button presses of the
    // window; on the list they are the list's keys.
    result = listMessages_.CallList(list, message, wParam, lParam);
    const auto* pending = reinterpret_cast<const MSG*>(lParam);
    if (pending && pending->message == WM_KEYDOWN &&
        (pending->wParam == VK_RETURN || pending->wParam == VK_ESCAPE)) {
      result |= DLGC_WANTMESSAGE;
    }
    return true;
  }
  if (message == WM_SYSKEYDOWN) {
    // Handled here, then still given to the list box: the system's menu key handling must see a
    // key pressed with Alt, or releasing Alt would open the menu bar.
    if (AltHeld(lParam) && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) &&
        (wParam == VK_UP || wParam == VK_DOWN)) {
      MoveSelectedClip(wParam == VK_UP ? -1 : 1);
    }
    return false;
  }
  if (OnListEnterKey(message, wParam, lParam)) return true;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return false;
  switch (wParam) {
    case VK_ESCAPE:
      typeAhead_.Reset();
      // A summoned window goes back, and the program it came from has the keyboard again.
      SendBack();
      return true;
    case VK_DELETE:
      // The row whose tip may be up goes.
      rowTip_.HideAll();
      DeleteSelectedClip();
      return true;
    case VK_INSERT:
      AddClip();
      return true;
    case VK_F2:
      EditSelectedClip();
      return true;
    default: {
      // Arrow keys, Page Up and the like: the list box moves the selection, and the newly
      // selected row's tip follows.
      const int32_t before = clipList_.SelectedIndex();
      result = listMessages_.CallList(list, message, wParam, lParam);
      if (clipList_.SelectedIndex() != before) rowTip_.OnKeyboardSelection();
      return true;
    }
  }
}

bool MainWindow::OnListEnterKey(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = clipList_.hwnd();
  if (message != WM_KEYDOWN || !IsEnterKey(list, wParam, lParam)) return false;
  const bool takenByIme = wParam == VK_PROCESSKEY;
  const bool copies =
      imeEnter_.KeyPressed(/*enter=*/true, takenByIme, Repeated(lParam), CompositionOpen(list));
  // The input method's key goes on to the list box as before, which leaves it alone.
  if (takenByIme) return false;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return false;
  // With no row selected there is nothing to copy: the clipboard stays as it is.
  if (copies && clipList_.SelectedIndex() > -1) PasteOrCopySelectedClip();
  return true;
}

bool MainWindow::OnListCharacter(wchar_t character) {
  // The list box's own search by first letter is replaced, not added to.
  if (!Printable(character)) return false;
  FindTypedCharacter(character, static_cast<uint32_t>(::GetMessageTime()));
  return true;
}

bool MainWindow::OnListMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A selection by mouse starts a new search.
      typeAhead_.Reset();
      rowTip_.OnListMouseMessage(message, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      rowTip_.OnListMouseMessage(message, wParam, lParam);
      break;
    default:
      break;
  }
  switch (message) {
    // The drag sees a press after the list box has handled it, so the press finds the row it
    // just selected. The second press of a double click is a press too: a double click must not
    // move a row.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      result = listMessages_.CallList(clipList_.hwnd(), message, wParam, lParam);
      OnListButtonDown();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      result = listMessages_.CallList(clipList_.hwnd(), message, wParam, lParam);
      OnListButtonUp();
      return true;
    default:
      return false;
  }
}

}  // namespace nuberika

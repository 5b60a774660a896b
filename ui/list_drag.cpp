#include "ui/list_drag.h"

#include <windows.h>

#include "core/drag_move.h"
#include "ui/main_window.h"

namespace nuberika {
namespace {

// A plain replacement of the list's procedure rather than SetWindowSubclass: that one finds its
// data through a window property on every message, which under Wine made each row a load adds
// cost 0.1 to 0.5 ms (501 rows took 60 to 500 ms instead of about 14).
LRESULT CALLBACK ListButtonsProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* forwarding =
      reinterpret_cast<const ListButtonsForwarding*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  const WNDPROC listProc = forwarding->listProc;
  switch (message) {
    // The second press of a double click is a press too: a double click must not move a row.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const LRESULT result = ::CallWindowProcW(listProc, list, message, wParam, lParam);
      forwarding->window->List1_MouseDown();
      return result;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const LRESULT result = ::CallWindowProcW(listProc, list, message, wParam, lParam);
      forwarding->window->List1_MouseUp();
      return result;
    }
    case WM_NCDESTROY:
      // Put the list box's own procedure back unless another one was put over this one since.
      if (::GetWindowLongPtrW(list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ListButtonsProc)) {
        ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc));
      }
      ::SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return ::CallWindowProcW(listProc, list, message, wParam, lParam);
}

}  // namespace

void ForwardListButtons(MainWindow& window, ListButtonsForwarding& forwarding) {
  HWND list = window.List1.hwnd();
  forwarding.window = &window;
  ::SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&forwarding));
  forwarding.listProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListButtonsProc)));
}

void MainWindow::List1_MouseDown() {
  RememberDragPress(List1, dragText, dragFromIndex, dragCancelled);
}

void MainWindow::List1_MouseUp() {
  MoveDraggedRow(List1, clips, dragText, dragFromIndex, dragCancelled);
}

void MainWindow::Form_LostFocus() { dragCancelled = 1; }

}  // namespace nuberika

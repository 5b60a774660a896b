#include "ui/list_drag.h"

#include <windows.h>

#include <commctrl.h>

#include "core/drag_move.h"
#include "ui/main_window.h"

namespace nuberika {
namespace {

constexpr UINT_PTR kListButtonsSubclass = 1;

LRESULT CALLBACK ListButtonsProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR window) {
  switch (message) {
    // The second press of a double click is a press too: a double click must not move a row.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const LRESULT result = ::DefSubclassProc(list, message, wParam, lParam);
      reinterpret_cast<MainWindow*>(window)->List1_MouseDown();
      return result;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const LRESULT result = ::DefSubclassProc(list, message, wParam, lParam);
      reinterpret_cast<MainWindow*>(window)->List1_MouseUp();
      return result;
    }
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(list, ListButtonsProc, kListButtonsSubclass);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void ForwardListButtons(MainWindow& window) {
  ::SetWindowSubclass(window.List1.hwnd(), ListButtonsProc, kListButtonsSubclass,
                      reinterpret_cast<DWORD_PTR>(&window));
}

void MainWindow::List1_MouseDown() {
  RememberDragPress(List1, dragText, dragFromIndex, dragCancelled);
}

void MainWindow::List1_MouseUp() {
  MoveDraggedRow(List1, clips, dragText, dragFromIndex, dragCancelled);
}

void MainWindow::Form_LostFocus() { dragCancelled = 1; }

}  // namespace nuberika

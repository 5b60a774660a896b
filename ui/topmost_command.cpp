#include "core/topmost.h"
#include "platform/topmost_window.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace nuberika {

void MainWindow::前面に表示する_Click() {
  WindowTopmost window(hwnd_, ids::k前面に表示する);
  ToggleTopmost(window);
}

void MainWindow::ApplySavedTopmost(const std::wstring& saved) {
  WindowTopmost window(hwnd_, ids::k前面に表示する);
  nuberika::ApplySavedTopmost(window, saved);
}

bool MainWindow::TopmostChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::k前面に表示する, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

}  // namespace nuberika

// 編集 > 前面に表示する (ToggleAlwaysOnTop) and its start-up form (ApplySavedTopmost).
#include "core/topmost.h"
#include "platform/topmost_window.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace nuberika {

void MainWindow::ToggleAlwaysOnTop() {
  WindowTopmost window(hwnd_, ids::kAlwaysOnTop);
  alwaysOnTop_.Toggle(window);
}

void MainWindow::ApplySavedTopmost(const std::wstring& saved) {
  WindowTopmost window(hwnd_, ids::kAlwaysOnTop);
  alwaysOnTop_.ApplySaved(window, saved);
}

bool MainWindow::TopmostChecked() const {
  return (::GetMenuState(::GetMenu(hwnd_), ids::kAlwaysOnTop, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

}  // namespace nuberika

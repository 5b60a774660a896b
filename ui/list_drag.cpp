#include "ui/main_window.h"

namespace nuberika {

void MainWindow::List1_MouseDown() {}
void MainWindow::List1_MouseUp() {}
void MainWindow::Form_LostFocus() {}

}  // namespace nuberika

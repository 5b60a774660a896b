#include "ui/main_window.h"

namespace nuberika {

void MainWindow::フォント_Click() {}
void MainWindow::背景_Click() {}

}  // namespace nuberika

#include "ui/main_window.h"

namespace nuberika {

void MainWindow::バージョン情報_Click() {}
void MainWindow::作者のHP_Click() {}
void MainWindow::ヘルプ2_Click(int) {}

}  // namespace nuberika

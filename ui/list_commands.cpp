#include "ui/main_window.h"

namespace nuberika {

void MainWindow::追加_Click() {}
void MainWindow::削除_Click() {}
void MainWindow::Command1_Click() {}
void MainWindow::すべて削除_Click() {}

}  // namespace nuberika

#include "ui/main_window.h"

namespace nuberika {

void MainWindow::LoadSettings() {}
void MainWindow::SaveSettings() {}

}  // namespace nuberika

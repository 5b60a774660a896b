#include "ui/main_window.h"

namespace nuberika {

void MainWindow::前面に表示する_Click() {}

}  // namespace nuberika

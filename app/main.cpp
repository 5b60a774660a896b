#include <windows.h>

#include <commctrl.h>

#include "ui/main_window.h"

// Starts ヌベリカ: creates the main window and runs its messages until it has closed.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);

  if (!nuberika::MainWindow::Register(instance)) return 1;
  nuberika::MainWindow mainWindow;
  if (!mainWindow.Create(instance, showCommand)) return 1;

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab moves between the list and the buttons, as in a dialog.
    if (mainWindow.hwnd() && ::IsDialogMessageW(mainWindow.hwnd(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

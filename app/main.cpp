#include <windows.h>

#include <commctrl.h>

#include "ui/data_file_keeper.h"
#include "ui/main_window.h"

// Starts ヌベリカ: creates the main window and runs its messages until it has closed.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // DLLs loaded from here on come from System32 only, never from the current directory or the
  // program's folder, where anyone may have put a file with a system DLL's name.
  ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  ::SetDllDirectoryW(L"");

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);

  // A second copy on the same data file would undo the first one's changes at its close: it
  // hands over to the first copy's window and ends without reading or writing a file.
  nuberika::DataFileKeeper dataFile;
  if (dataFile.HeldElsewhere()) {
    dataFile.BringOtherCopyToFront(nuberika::MainWindow::kClassName);
    return 0;
  }

  if (!nuberika::MainWindow::Register(instance)) return 1;
  nuberika::MainWindow mainWindow(dataFile);
  if (!mainWindow.Create(instance, showCommand)) return 1;

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (mainWindow.TranslateUndoKeys(message)) continue;
    // Tab moves between the list and the buttons, as in a dialog.
    if (mainWindow.hwnd() && ::IsDialogMessageW(mainWindow.hwnd(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

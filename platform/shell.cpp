#include "platform/shell.h"

#include <shellapi.h>

#include "platform/com_apartment.h"

namespace nuberika {

void SystemShell::ShellAboutA(HWND owner, const char* appText, const char* otherText, HICON icon) {
  ::ShellAboutA(owner, appText, otherText, icon);
}

void SystemShell::ShellExecuteA(HWND owner, const char* operation, const char* file,
                                const char* parameters, const char* directory, int showCommand) {
  // The shell may hand the work to an extension reached through COM.
  const ComApartment apartment;
  ::ShellExecuteA(owner, operation, file, parameters, directory, showCommand);
}

}  // namespace nuberika

#include "platform/shell.h"

#include <shellapi.h>

#include "platform/com_apartment.h"

namespace nuberika {

void SystemShell::ShellAboutW(HWND owner, const wchar_t* appText, const wchar_t* otherText,
                              HICON icon) {
  ::ShellAboutW(owner, appText, otherText, icon);
}

void SystemShell::ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                                const wchar_t* parameters, const wchar_t* directory,
                                int showCommand) {
  // The shell may hand the work to an extension reached through COM.
  const ComApartment apartment;
  ::ShellExecuteW(owner, operation, file, parameters, directory, showCommand);
}

}  // namespace nuberika

#include "platform/shell.h"

#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/ansi_codec.h"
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

void Shell::ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                          const wchar_t* parameters, const wchar_t* directory, int showCommand) {
  const auto ansi = [](const wchar_t* text) {
    return text ? std::optional<std::string>(WideToAnsi(text)) : std::nullopt;
  };
  const auto pointer = [](const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
  };
  const auto operationA = ansi(operation), fileA = ansi(file), parametersA = ansi(parameters),
             directoryA = ansi(directory);
  ShellExecuteA(owner, pointer(operationA), pointer(fileA), pointer(parametersA),
                pointer(directoryA), showCommand);
}

void SystemShell::ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                                const wchar_t* parameters, const wchar_t* directory,
                                int showCommand) {
  const ComApartment apartment;
  ::ShellExecuteW(owner, operation, file, parameters, directory, showCommand);
}

}  // namespace nuberika

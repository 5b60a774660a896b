#pragma once

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"

namespace nuberika {

// Starts a program (Wine's notepad, say) in the caller's desktop; its process, or null when it
// could not start. `processId` receives its id.
inline UniqueProcess StartProcess(std::wstring commandLine, DWORD& processId) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
    return UniqueProcess();
  }
  ::CloseHandle(info.hThread);
  processId = info.dwProcessId;
  return UniqueProcess(info.hProcess);
}

}  // namespace nuberika

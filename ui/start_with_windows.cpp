#include "ui/start_with_windows.h"

#include <windows.h>

#include <utility>

#include "platform/startup_folder.h"

namespace nuberika {

StartupProgram StartWithWindows::ThisProgram() {
  StartupProgram program;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  program.exe = std::move(path);
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size > 0) {
    std::wstring folder(size, L'\0');
    folder.resize(::GetCurrentDirectoryW(size, folder.data()));
    program.folder = std::move(folder);
  }
  return program;
}

StartWithWindows::StartWithWindows(StartupProgram program, std::optional<std::wstring> folder)
    : program_(std::move(program)), folder_(folder ? std::move(folder) : StartupFolderPath()) {}

bool StartWithWindows::IsOn() const {
  if (!folder_) return false;
  const std::vector<StartupEntry> entries = ReadStartupEntries(*folder_);
  for (const size_t index : StartupEntriesOf(entries, program_)) {
    if (!entries[index].disabled) return true;
  }
  return false;
}

bool StartWithWindows::Set(bool on) const {
  if (!folder_) return false;
  const std::vector<StartupEntry> entries = ReadStartupEntries(*folder_);
  const std::vector<size_t> ours = StartupEntriesOf(entries, program_);
  if (!on) {
    bool allGone = true;
    for (const size_t index : ours) allGone &= RemoveStartupEntry(*folder_, entries[index].name);
    return allGone;
  }
  for (const size_t index : ours) {
    if (!entries[index].disabled) return true;
  }
  // An entry of ours turned off in Task Manager is written again, which turns it on.
  const std::wstring name =
      ours.empty() ? NameForNewStartupEntry(entries) : entries[ours.front()].name;
  return WriteStartupEntry(*folder_, name, program_);
}

}  // namespace nuberika

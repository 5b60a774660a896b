#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/startup_entry.h"

namespace nuberika {

// The current user's Startup folder, whose shortcuts Windows starts at sign-in; nothing when the
// shell does not know it.
std::optional<std::wstring> StartupFolderPath();

// The shortcuts (*.lnk) in `folder`, each read as the shell reads it, with whether Task Manager's
// start-up list has it turned off. A shortcut that cannot be read is left out.
std::vector<StartupEntry> ReadStartupEntries(const std::wstring& folder);

// Writes the shortcut `folder`\`name` (replacing one of that name) that starts `program` in its
// folder, minimised, and clears any mark that turned an entry of that name off. False when it
// could not be written.
bool WriteStartupEntry(const std::wstring& folder, const std::wstring& name,
                       const StartupProgram& program);

// Deletes the shortcut `folder`\`name` and its mark in Task Manager's list; true when it is gone.
bool RemoveStartupEntry(const std::wstring& folder, const std::wstring& name);

}  // namespace nuberika

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nuberika {

// A shortcut in the user's Startup folder, as read: Windows starts each at sign-in, in its working
// folder, which is where this program reads its clips.
struct StartupEntry {
  std::wstring name;  // the file's name, "ヌベリカ.lnk" say
  std::wstring target;
  std::wstring workingFolder;
  // The program it starts is still there (an entry whose program was moved or deleted starts
  // nothing).
  bool targetExists = false;
  // Turned off in Task Manager's start-up list: Windows passes it by.
  bool disabled = false;
};

// This program as its entry must start it: the exe, and the folder it was started in.
struct StartupProgram {
  std::wstring exe;
  std::wstring folder;
};

// The name of the program's own shortcuts: "ヌベリカ.lnk", then "ヌベリカ (2).lnk" and so on.
inline constexpr std::wstring_view kStartupEntryStem = L"ヌベリカ";

// The entries that start `program` in its folder, turned off or not, whatever their names: paths
// compare as Windows compares them (ASCII letters without case, a trailing separator ignored).
std::vector<size_t> StartupEntriesOf(std::span<const StartupEntry> entries,
                                     const StartupProgram& program);

// The name a new entry for the program gets: one of the program's own names whose entry starts
// nothing any more (its exe moved away) is taken over; else the first of the names that is free.
// Another copy's entry (another exe, or the same exe in another folder, for another list of clips)
// is never taken.
std::wstring NameForNewStartupEntry(std::span<const StartupEntry> entries);

}  // namespace nuberika

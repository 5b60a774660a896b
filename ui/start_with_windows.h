#pragma once

#include <optional>
#include <string>

#include "core/startup_entry.h"

namespace nuberika {

// 表示 > Windows の起動時に起動する: a shortcut in the user's Startup folder that starts this exe,
// minimised, in the folder it was started in, where it reads its clips (a program started from
// the registry's Run list would start in the system folder instead). What the menu shows is read
// from the folder each time, so an entry removed by hand, turned off in Task Manager or left by
// the exe in another folder shows as off.
class StartWithWindows {
 public:
  // This copy: its exe and the current directory it was started in.
  static StartupProgram ThisProgram();

  // `folder` is the Startup folder to use; by default the user's own.
  explicit StartWithWindows(StartupProgram program, std::optional<std::wstring> folder = {});

  // Whether Windows will start this copy at sign-in.
  bool IsOn() const;
  // Adds the entry (taking over one that starts nothing any more, turning ours on again in Task
  // Manager) or removes every entry that starts this copy. False when the folder refused.
  bool Set(bool on) const;

 private:
  StartupProgram program_;
  std::optional<std::wstring> folder_;
};

}  // namespace nuberika

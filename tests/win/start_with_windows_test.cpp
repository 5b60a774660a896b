// 表示 > Windows の起動時に起動する inside the test process: the entry in a Startup folder of the
// test's own, Task Manager's mark that turns an entry off, and the menu's check mark read from the
// real folder as the menu opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/scope_exit.h"
#include "platform/startup_folder.h"
#include "tests/win/main_window_fixture.h"
#include "ui/control_ids.h"
#include "ui/start_with_windows.h"

namespace nuberika::wintest {
namespace {

constexpr wchar_t kApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

// Marks the entry `name` as Task Manager does when the user turns it off.
void TurnOffInTaskManager(const std::wstring& name) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const BYTE off[12] = {3};
  ::RegSetValueExW(key, name.c_str(), 0, REG_BINARY, off, sizeof(off));
  ::RegCloseKey(key);
}

bool MarkedInTaskManager(const std::wstring& name) {
  return ::RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, name.c_str(), RRF_RT_ANY, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

TEST_F(MainWindowTest, StartupEntryIsMadeTurnedOnAgainAfterTaskManagerAndRemoved) {
  const std::filesystem::path folder = dir_ / L"Startup";
  std::filesystem::create_directories(folder);
  const StartupProgram program = StartWithWindows::ThisProgram();
  const StartWithWindows startup(program, folder.wstring());
  EXPECT_FALSE(startup.IsOn());

  ASSERT_TRUE(startup.Set(true));
  std::vector<StartupEntry> entries = ReadStartupEntries(folder.wstring());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, L"ヌベリカ.lnk");
  EXPECT_EQ(entries[0].target, program.exe);
  EXPECT_EQ(entries[0].workingFolder, dir_.wstring());
  EXPECT_TRUE(startup.IsOn());

  TurnOffInTaskManager(L"ヌベリカ.lnk");
  EXPECT_FALSE(startup.IsOn()) << "an entry turned off in Task Manager shows as on";
  ASSERT_TRUE(startup.Set(true));
  EXPECT_TRUE(startup.IsOn());
  EXPECT_FALSE(MarkedInTaskManager(L"ヌベリカ.lnk"));
  EXPECT_EQ(ReadStartupEntries(folder.wstring()).size(), 1u) << "a second entry was made";

  ASSERT_TRUE(startup.Set(false));
  EXPECT_TRUE(ReadStartupEntries(folder.wstring()).empty());
  EXPECT_FALSE(startup.IsOn());
}

TEST_F(MainWindowTest, StartupItemsCheckMarkShowsTheEntryAsTheMenuOpens) {
  Open();
  HMENU menuBar = ::GetMenu(window->hwnd());
  HMENU viewMenu = ::GetSubMenu(menuBar, 0);
  const auto checked = [&] {
    ::SendMessageW(window->hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(viewMenu), 0);
    return (::GetMenuState(menuBar, ids::kStartWithWindows, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  const StartWithWindows startup(StartWithWindows::ThisProgram());
  ASSERT_FALSE(startup.IsOn()) << "an entry of an earlier run is still in the Startup folder";
  // The prefix's Startup folder is left as it was, whatever fails.
  const auto removeEntry = OnScopeExit([&] { startup.Set(false); });
  EXPECT_FALSE(checked());
  // Made elsewhere (by hand, another copy's menu): the next opening shows it.
  ASSERT_TRUE(startup.Set(true));
  EXPECT_TRUE(checked());
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kStartWithWindows, 0);
  EXPECT_FALSE(startup.IsOn()) << "the command did not remove the entry";
  EXPECT_FALSE(checked());
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kStartWithWindows, 0);
  EXPECT_TRUE(startup.IsOn());
}

}  // namespace
}  // namespace nuberika::wintest

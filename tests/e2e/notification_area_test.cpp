// The icon in the notification area of Wine's explorer desktop, driven with the real mouse: its
// tip, a click that brings the minimised window to the front with the list focused and a second
// one that minimises it, its menu (closed by a click elsewhere; 終了 closes the program as the
// close box does), and 最小化時は通知領域に入れる, saved in its own section of tavec.ini.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "tests/e2e/program_icon.h"
#include "tests/support/notification_area_icons.h"
#include "tests/support/window_search.h"
#include "ui/control_ids.h"

namespace nuberika::e2e {
namespace {

using Lines = std::vector<std::string>;

const Lines kForm = {"Form1.Top=1800",    "Form1.Left=3000",     "Form1.Height=4500",
                     "Form1.Width=7500",  "Form1.mae=False",     "List1.Font=IPAGothic",
                     "List1.FontSize=12", "List1.Forecolor=255", "List1.BackColor=16777215"};

std::string FormSection() {
  std::string text = "[Form]\r\n";
  for (const auto& line : kForm) text += line + "\r\n";
  return text;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                                : nullptr;
}

bool ShownInFrontWithTheListFocused(const ProgramDriver& program) {
  HWND main = program.MainWindow();
  return ::IsWindowVisible(main) && !::IsIconic(main) && ::GetForegroundWindow() == main &&
         FocusOf(main) == program.Control(ids::kClipList);
}

void Minimise(const ProgramDriver& program) {
  ::PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

TEST(NotificationArea, TheIconShowsTheNameAndItsClicksShowAndMinimiseTheWindow) {
  ASSERT_NE(NotificationAreaWindow(), nullptr) << "the desktop has no taskbar";
  ProgramIcon icon;
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(icon.Shown()) << "no icon in the notification area";
  MoveMouseTo(icon.Center());
  // The program's name and the chord that summons it.
  EXPECT_TRUE(WaitUntil([] { return ShownNotificationAreaTip() == L"ヌベリカ (Ctrl+Alt+W)"; }))
      << "the tip under the pointer: " << ::testing::PrintToString(ShownNotificationAreaTip());

  Minimise(program);
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(program.MainWindow()) != FALSE; }));
  icon.Click();
  EXPECT_TRUE(WaitUntil([&] { return ShownInFrontWithTheListFocused(program); }))
      << "a click did not bring the minimised window to the front";
  icon.Click();
  EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(program.MainWindow()) != FALSE; }))
      << "a click on the icon of the window in front did not minimise it";
  EXPECT_TRUE(::IsWindowVisible(program.MainWindow())) << "the taskbar button stays";
  icon.Click();
  EXPECT_TRUE(WaitUntil([&] { return ShownInFrontWithTheListFocused(program); }));
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(icon.Gone()) << "the icon outlived the program";
}

TEST(NotificationArea, CloseFromTheIconsMenuSavesAsTheCloseBoxDoes) {
  ProgramIcon icon;
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(icon.Shown());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"通知領域から終了"));

  // A click elsewhere closes the menu.
  const auto menuUp = [&] { return CountWindowsOf(program.ProcessId(), L"#32768") > 0; };
  icon.Click(/*right=*/true);
  ASSERT_TRUE(WaitUntil(menuUp)) << "no menu";
  MoveMouseTo({640, 500});
  MouseButton(true);
  MouseButton(false);
  EXPECT_TRUE(WaitUntil([&] { return !menuUp(); })) << "the menu stayed up";

  // Two right clicks on the icon within the double-click time are one double click to the
  // taskbar, which opens no menu: the user's second click comes later.
  std::this_thread::sleep_for(std::chrono::milliseconds(::GetDoubleClickTime() + 200));
  icon.Click(/*right=*/true);
  ASSERT_TRUE(WaitUntil(menuUp));
  PressKey('X', true);
  PressKey('X', false);
  ASSERT_TRUE(program.WaitForExit(10000ms)) << "終了 did not end the program";
  // The settings are written at close only: the close box's steps ran.
  EXPECT_EQ(IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form").size(), 9u);
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"通知領域から終了"}));
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), std::vector<std::wstring>{L"通知領域から終了"});
  ASSERT_TRUE(program.Close());
}

// The option in tavec.ini: read at start-up, turned on and off from the menu, written in its own
// section after [Form], whose bytes stay as they were.
TEST(NotificationArea, HideWhenMinimisedIsSavedInItsOwnSection) {
  struct Case {
    const char* name;
    std::string section;  // the option's section in the file before the start
    bool toggle;          // 表示 > 最小化時は通知領域に入れる chosen once
    bool hidesMinimised;  // after the start and the toggle
    std::string sectionAfter;
  };
  const Case cases[] = {
      {"no section, left off", "", false, false, ""},
      {"no section, turned on", "", true, true, "[NotificationArea]\r\nHideWhenMinimized=1\r\n"},
      {"on, kept", "[NotificationArea]\r\nHideWhenMinimized=1\r\n", false, true,
       "[NotificationArea]\r\nHideWhenMinimized=1\r\n"},
      {"on, turned off", "[NotificationArea]\r\nHideWhenMinimized=1\r\n", true, false,
       "[NotificationArea]\r\nHideWhenMinimized=0\r\n"},
      {"a value that makes no sense is off", "[NotificationArea]\r\nHideWhenMinimized=yes\r\n",
       false, false, "[NotificationArea]\r\nHideWhenMinimized=0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramIcon icon;
    ProgramDriver program;
    program.WriteFileBytes(L"tavec.ini", FormSection() + c.section);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(icon.Shown());
    if (c.toggle) program.ChooseMenu({L'V', L'T'});
    HWND main = program.MainWindow();
    Minimise(program);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(main) != FALSE; }));
    if (c.hidesMinimised) {
      EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); })) << "still on the taskbar";
    } else {
      EXPECT_TRUE(::IsWindowVisible(main)) << "left the taskbar";
    }
    icon.Click();
    EXPECT_TRUE(WaitUntil([&] { return ShownInFrontWithTheListFocused(program); }));
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(program.ReadFileBytes(L"tavec.ini"), FormSection() + c.sectionAfter);
  }
}

// A second start on the same data file brings back the window that waits in the notification area.
TEST(NotificationArea, SecondCopyBringsBackTheWindowHiddenInTheNotificationArea) {
  ProgramIcon icon;
  ProgramDriver first;
  first.WriteFileBytes(L"tavec.ini",
                       FormSection() + "[NotificationArea]\r\nHideWhenMinimized=1\r\n");
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(icon.Shown());
  HWND main = first.MainWindow();
  Minimise(first);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }));
  ProgramDriver second;
  EXPECT_FALSE(second.Start(first.dir())) << "the second copy opened a window";
  EXPECT_TRUE(second.WaitForExit(10000ms)) << "the second copy is still running";
  EXPECT_TRUE(WaitUntil([&] {
    return ::IsWindowVisible(main) && !::IsIconic(main) && ::GetForegroundWindow() == main;
  })) << "the hidden window did not come back";
  ASSERT_TRUE(first.Close());
}

}  // namespace
}  // namespace nuberika::e2e

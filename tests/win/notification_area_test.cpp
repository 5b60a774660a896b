// The icon in the notification area on a real main window, with Wine's explorer as the shell: the
// icon is there while the window is, its clicks come as the shell sends them (NOTIFYICON_VERSION_4:
// the event in LOWORD(lParam), the anchor point in wParam), the menu's 終了 closes as the close
// box does, the icon comes back when the taskbar is made again, and the option that keeps a
// minimised window in the notification area.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/clip_file_bytes.h"
#include "tests/support/notification_area_icons.h"
#include "tests/win/main_window_fixture.h"
#include "ui/control_ids.h"

namespace nuberika::wintest {
namespace {

using tests::ClipFileBytes;

// A click on the icon as the shell reports it.
void ClickIcon(const MainWindow& window) {
  ::SendMessageW(window.hwnd(), MainWindow::kNotifyIconMessage, MAKEWPARAM(1200, 1000),
                 MAKELPARAM(NIN_SELECT, 1));
}

// The window as the user sees it after a click.
struct Seen {
  bool visible, minimised, inFront, listFocused;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* out) {
  *out << (s.visible ? "visible" : "hidden") << (s.minimised ? ", minimised" : ", restored")
       << (s.inFront ? ", in front" : ", not in front")
       << (s.listFocused ? ", list focused" : ", list not focused");
}

constexpr Seen kShownInFront{true, false, true, true};
constexpr Seen kMinimisedOnTaskbar{true, true, false, false};
constexpr Seen kInNotificationArea{false, true, false, false};

class NotificationAreaTest : public MainWindowTest {
 protected:
  // A minimised or hidden window counts as neither in front nor focused, whatever Wine leaves
  // active.
  Seen SeenNow() const {
    HWND hwnd = window->hwnd();
    const bool visible = ::IsWindowVisible(hwnd) != FALSE;
    const bool minimised = ::IsIconic(hwnd) != FALSE;
    const bool shown = visible && !minimised;
    return {visible, minimised, shown && ::GetForegroundWindow() == hwnd,
            shown && ::GetFocus() == window->clipList().hwnd()};
  }
  // Pumps until the window shows what is expected, so that activation messages have arrived.
  Seen SeenAfterMessages(const Seen& expected) const {
    PumpUntil([&] { return SeenNow() == expected; }, 2000ms);
    return SeenNow();
  }
  std::optional<std::string> FileBytes(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(NotificationAreaTest, TheIconIsThereWhileTheWindowIsAndGoesWithIt) {
  ASSERT_NE(NotificationAreaWindow(), nullptr) << "the tests run on a desktop without a taskbar";
  const size_t before = NotificationAreaIconCount();
  Open();
  EXPECT_TRUE(window->notificationIcon().shown());
  // The program's name, and the chord the window holds.
  EXPECT_EQ(window->notificationIcon().tip(), L"ヌベリカ (Ctrl+Alt+W)");
  EXPECT_TRUE(PumpUntil([&] { return NotificationAreaIconCount() == before + 1; }))
      << "the taskbar shows no new icon";
  // The tip can change while the icon is shown.
  EXPECT_TRUE(window->notificationIcon().SetTip(L"ヌベリカ (Ctrl+Shift+V)"));
  EXPECT_EQ(window->notificationIcon().tip(), L"ヌベリカ (Ctrl+Shift+V)");
  window.reset();
  EXPECT_TRUE(PumpUntil([&] { return NotificationAreaIconCount() == before; }))
      << "the icon outlived its window";
}

TEST_F(NotificationAreaTest, TaskbarMadeAgainAddsTheIconAgain) {
  const size_t before = NotificationAreaIconCount();
  Open();
  ASSERT_TRUE(PumpUntil([&] { return NotificationAreaIconCount() == before + 1; }));
  // Explorer forgets the icon, as when it ends; its new taskbar then tells every window.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window->hwnd();
  data.uID = 1;
  ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_TRUE(PumpUntil([&] { return NotificationAreaIconCount() == before; }));
  ::SendMessageW(window->hwnd(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return NotificationAreaIconCount() == before + 1; }))
      << "the icon did not come back";
  EXPECT_TRUE(window->notificationIcon().shown());
}

TEST_F(NotificationAreaTest, ClickShowsTheWindowInFrontAndASecondClickMinimisesIt) {
  Open();
  // From minimised, and from behind another program's window.
  const auto minimise = [&] { ::ShowWindow(window->hwnd(), SW_MINIMIZE); };
  const auto putBehind = [&] {
    UniqueWindow other(::CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr));
    ::SetForegroundWindow(other.get());
    PumpUntil([&] { return ::GetForegroundWindow() == other.get(); });
    ASSERT_NE(::GetForegroundWindow(), window->hwnd());
    ClickIcon(*window);
    EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "from behind";
  };
  minimise();
  ASSERT_TRUE(::IsIconic(window->hwnd()));
  ClickIcon(*window);
  EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "from minimised";
  ClickIcon(*window);
  EXPECT_EQ(SeenAfterMessages(kMinimisedOnTaskbar), kMinimisedOnTaskbar) << "second click";
  ClickIcon(*window);
  EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "third click";
  putBehind();
  // Chosen with the keyboard, the icon only shows the window, however often it is reported.
  for (int report = 0; report < 2; ++report) {
    ::SendMessageW(window->hwnd(), MainWindow::kNotifyIconMessage, MAKEWPARAM(1200, 1000),
                   MAKELPARAM(NIN_KEYSELECT, 1));
    EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "keyboard, report " << report;
  }
}

TEST_F(NotificationAreaTest, WithTheOptionAMinimisedWindowWaitsInTheNotificationArea) {
  Open();
  EXPECT_FALSE(window->HideWhenMinimizedChecked()) << "off without settings";
  ::SendMessageW(window->hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(SeenAfterMessages(kMinimisedOnTaskbar), kMinimisedOnTaskbar) << "option off";
  ClickIcon(*window);
  ASSERT_EQ(SeenAfterMessages(kShownInFront), kShownInFront);

  // The menu item turns it on.
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kHideWhenMinimized, 0);
  EXPECT_TRUE(window->HideWhenMinimizedChecked());
  for (const char* how : {"minimise box", "icon click"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "minimise box") {
      ::SendMessageW(window->hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else {
      ClickIcon(*window);
    }
    EXPECT_EQ(SeenAfterMessages(kInNotificationArea), kInNotificationArea);
    ClickIcon(*window);
    EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "brought back by the icon";
  }
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kHideWhenMinimized, 0);
  EXPECT_FALSE(window->HideWhenMinimizedChecked());
  ::SendMessageW(window->hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(SeenAfterMessages(kMinimisedOnTaskbar), kMinimisedOnTaskbar) << "turned off again";
}

TEST_F(NotificationAreaTest, MenuShowAndCloseAreTheWindowsOwn) {
  WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  Open();
  ::ShowWindow(window->hwnd(), SW_MINIMIZE);
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kShowFromNotificationArea, 0);
  EXPECT_EQ(SeenAfterMessages(kShownInFront), kShownInFront) << "表示";

  // 終了: the close box's steps, which write the clips and the settings.
  std::filesystem::remove(dir_ / L"tavedata");
  std::filesystem::remove(SettingsBesideTheProgram());
  HWND hwnd = window->hwnd();
  ::SendMessageW(hwnd, WM_COMMAND, ids::kCloseFromNotificationArea, 0);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwnd); })) << "the window did not close";
  EXPECT_EQ(FileBytes(dir_ / L"tavedata"), ClipFileBytes({L"A", L"B"}));
  EXPECT_TRUE(FileBytes(SettingsBesideTheProgram()).has_value()) << "no settings written";
}

}  // namespace
}  // namespace nuberika::wintest

// 前面に表示する on a real main window: the window's band and the item's check mark through the
// states Fresh, On and Off, and the start-up form given the saved text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/topmost.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

class TopmostCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Open();
  }
  bool Topmost() const {
    return (::GetWindowLongPtrW(window->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }
};

struct Seen {
  bool topmost, checked;
  bool nextPutsOnTop;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* out) {
  *out << (s.topmost ? "topmost" : "not topmost") << ", " << (s.checked ? "checked" : "unchecked")
       << ", next toggle " << (s.nextPutsOnTop ? "on" : "off");
}

constexpr Seen kOn{true, true, false};
constexpr Seen kOff{false, false, true};
constexpr Seen kFresh{false, true, false};

TEST_F(TopmostCommandTest, ClicksFollowTheStatesFromFresh) {
  auto seen = [&] {
    return Seen{Topmost(), window->TopmostChecked(), window->alwaysOnTop().nextPutsOnTop()};
  };
  EXPECT_EQ(seen(), kFresh) << "a window started without settings";
  // The first click only clears the mark; then each click switches between On and Off.
  for (const Seen& expected : {kOff, kOn, kOff, kOn}) {
    window->ToggleAlwaysOnTop();
    EXPECT_EQ(seen(), expected);
  }
}

TEST_F(TopmostCommandTest, SavedTextSetsTheStartUpStateAndOneClickTheOther) {
  const struct {
    const wchar_t* saved;
    Seen applied, afterClick;
  } cases[] = {{L"True", kOn, kOff}, {L"False", kOff, kOn}, {L"", kOff, kOn}, {L"true", kOff, kOn}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.saved)));
    window.reset();
    Open();
    window->ApplySavedTopmost(c.saved);
    EXPECT_EQ((Seen{Topmost(), window->TopmostChecked(), window->alwaysOnTop().nextPutsOnTop()}),
              c.applied);
    window->ToggleAlwaysOnTop();
    EXPECT_EQ((Seen{Topmost(), window->TopmostChecked(), window->alwaysOnTop().nextPutsOnTop()}),
              c.afterClick);
  }
}

TEST_F(TopmostCommandTest, TheStepShowsAHiddenWindowAndNeverMovesOrSizesIt) {
  ::SetWindowPos(window->hwnd(), nullptr, 30, 40, 420, 260, SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window->hwnd(), SW_HIDE);
  ASSERT_FALSE(::IsWindowVisible(window->hwnd()));
  window->ApplySavedTopmost(L"True");
  EXPECT_TRUE(::IsWindowVisible(window->hwnd())) << "the step shows the window";
  ::ShowWindow(window->hwnd(), SW_HIDE);
  window->ToggleAlwaysOnTop();
  EXPECT_TRUE(::IsWindowVisible(window->hwnd()));
  RECT rect{};
  ::GetWindowRect(window->hwnd(), &rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right - rect.left, 420);
  EXPECT_EQ(rect.bottom - rect.top, 260);
}

}  // namespace
}  // namespace nuberika::wintest

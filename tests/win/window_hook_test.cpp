// The minimum-size hook on the main window: installed by the load, answering the size-limit
// question with 400 x 200 pixels, and gone after the close request.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/window_hook.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

SIZE OuterSize(HWND window) {
  RECT outer{};
  ::GetWindowRect(window, &outer);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

SIZE ResizeTo(HWND window, int width, int height) {
  ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages(10ms);
  return OuterSize(window);
}

LONG_PTR ClassProcedure(HWND window) { return ::GetClassLongPtrW(window, GCLP_WNDPROC); }
LONG_PTR WindowProcedure(HWND window) { return ::GetWindowLongPtrW(window, GWLP_WNDPROC); }

class WindowHook : public MainWindowTest {};

TEST_F(WindowHook, SizeIsHeldAtTheMinimumAndFreeAboveIt) {
  Open();
  const struct {
    int width, height;
    LONG wantWidth, wantHeight;
  } cases[] = {
      {100, 50, 400, 200},  {399, 199, 400, 200}, {100, 300, 400, 300},
      {600, 120, 600, 200}, {400, 200, 400, 200}, {640, 360, 640, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked for " << c.width << " x " << c.height);
    const SIZE size = ResizeTo(window->hwnd(), c.width, c.height);
    EXPECT_EQ(size.cx, c.wantWidth);
    EXPECT_EQ(size.cy, c.wantHeight);
  }
}

TEST_F(WindowHook, SizeLimitAnswerSetsOnlyTheMinimumTrackingSize) {
  Open();
  // Whatever the system proposes (smaller or larger than the limit), the minimum is exactly
  // 400 x 200 and every other member goes back as proposed.
  for (const POINT proposedMinimum : {POINT{1, 2}, POINT{900, 700}}) {
    MINMAXINFO info{};
    info.ptReserved = {11, 12};
    info.ptMaxSize = {1300, 1000};
    info.ptMaxPosition = {-7, -8};
    info.ptMinTrackSize = proposedMinimum;
    info.ptMaxTrackSize = {3000, 2000};
    EXPECT_EQ(::SendMessageW(window->hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)),
              0);
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 200);
    EXPECT_EQ(info.ptReserved.x, 11);
    EXPECT_EQ(info.ptReserved.y, 12);
    EXPECT_EQ(info.ptMaxSize.x, 1300);
    EXPECT_EQ(info.ptMaxSize.y, 1000);
    EXPECT_EQ(info.ptMaxPosition.x, -7);
    EXPECT_EQ(info.ptMaxPosition.y, -8);
    EXPECT_EQ(info.ptMaxTrackSize.x, 3000);
    EXPECT_EQ(info.ptMaxTrackSize.y, 2000);
  }
}

TEST_F(WindowHook, CloseRequestPutsTheOwnProcedureBackAndAnotherUnhookChangesNothing) {
  Open();
  HWND hwnd = window->hwnd();
  const LONG_PTR own = ClassProcedure(hwnd);
  EXPECT_NE(WindowProcedure(hwnd), own) << "the load did not hook the window";
  EXPECT_TRUE(::IsWindowUnicode(hwnd)) << "the hook made the window an ANSI one";
  EXPECT_EQ(oldWindowProc, own);

  window->ReleaseMinimumSize();
  EXPECT_EQ(WindowProcedure(hwnd), own);
  UnhookWindow(hwnd);  // what the unload does next
  EXPECT_EQ(WindowProcedure(hwnd), own);
  EXPECT_EQ(oldWindowProc, own);
  EXPECT_TRUE(::IsWindowUnicode(hwnd));

  // Unhooked, the window is limited by the system's own minimum only.
  const SIZE size = ResizeTo(hwnd, 100, 50);
  EXPECT_LT(size.cx, 400);
  EXPECT_LT(size.cy, 200);
  // The window still works: the list follows a resize.
  ::SetWindowPos(hwnd, nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages(10ms);
  RECT list{};
  ::GetWindowRect(window->clipList().hwnd(), &list);
  EXPECT_GT(list.right - list.left, 600);
}

}  // namespace
}  // namespace nuberika::wintest

// The main window cannot be made smaller than 400 x 200 pixels, neither by a program setting its
// size nor by a person dragging its border; larger sizes are free.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

SIZE OuterSize(HWND window) {
  RECT outer{};
  ::GetWindowRect(window, &outer);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

bool SizeIs(HWND window, SIZE want) {
  const SIZE size = OuterSize(window);
  return size.cx == want.cx && size.cy == want.cy;
}

void SetSizeFromOutside(HWND window, SIZE size) {
  ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Drags the window's bottom-right corner with the mouse until the window would be `size`.
void DragCornerTo(const ProgramDriver& program, SIZE size) {
  HWND window = program.MainWindow();
  program.BringToFront();
  RECT outer{};
  ::GetWindowRect(window, &outer);
  const POINT grip{outer.right - 2, outer.bottom - 2};
  ASSERT_EQ(::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT)
      << "no sizing corner at the window's bottom-right";
  const POINT target{grip.x + size.cx - (outer.right - outer.left),
                     grip.y + size.cy - (outer.bottom - outer.top)};
  DragMouse(grip, target);
}

struct SizeCase {
  const char* how;
  bool byBorder;
  SIZE asked;
  SIZE want;
};

TEST(MinimumSize, WindowStopsAt400By200AndIsFreeAboveIt) {
  const SizeCase cases[] = {
      {"set far below", false, {100, 50}, {400, 200}},
      {"set just below", false, {399, 199}, {400, 200}},
      {"set too narrow only", false, {100, 300}, {400, 300}},
      {"set too low only", false, {600, 120}, {600, 200}},
      {"set larger", false, {640, 360}, {640, 360}},
      {"dragged far below", true, {100, 50}, {400, 200}},
      {"dragged larger", true, {560, 330}, {560, 330}},
      {"dragged too narrow only", true, {150, 280}, {400, 280}},
  };
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  HWND window = program.MainWindow();
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.how);
    // Start each case from a size that differs from the expected one, so the wait sees a change.
    SetSizeFromOutside(window, {700, 420});
    ASSERT_TRUE(WaitUntil([&] { return SizeIs(window, {700, 420}); }));
    if (c.byBorder) {
      DragCornerTo(program, c.asked);
    } else {
      SetSizeFromOutside(window, c.asked);
    }
    EXPECT_TRUE(WaitUntil([&] { return SizeIs(window, c.want); }))
        << "size: " << OuterSize(window).cx << " x " << OuterSize(window).cy;
  }
  ASSERT_TRUE(program.Close());
}

TEST(MinimumSize, SavedSizeBelowTheMinimumOpensAt400By200) {
  ProgramDriver program;
  // 300 x 150 twips: 20 x 10 pixels at 96 DPI. The hook is in place before the settings apply.
  program.WriteFileBytes(L"tavec.ini",
                         "[Form]\r\nForm1.Top=1500\r\nForm1.Left=1500\r\nForm1.Height=150\r\n"
                         "Form1.Width=300\r\nForm1.mae=False\r\nList1.Font=IPAGothic\r\n"
                         "List1.FontSize=9\r\nList1.Forecolor=0\r\nList1.BackColor=16777215\r\n");
  ASSERT_TRUE(program.Start());
  HWND window = program.MainWindow();
  const bool atMinimum = WaitUntil([&] { return SizeIs(window, {400, 200}); });
  EXPECT_TRUE(atMinimum) << "size: " << OuterSize(window).cx << " x " << OuterSize(window).cy;
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

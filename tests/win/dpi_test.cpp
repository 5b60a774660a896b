// Moving to a monitor of another DPI: the window takes the suggested rectangle, its controls and
// fonts are measured again in the new DPI's pixels, and the minimum size stays in pixels.
#include <gtest/gtest.h>

#include "tests/win/main_window_fixture.h"
#include "ui/control_ids.h"

namespace nuberika::wintest {
namespace {

RECT ClientPlace(HWND parent, int id) {
  RECT place{};
  ::GetWindowRect(::GetDlgItem(parent, id), &place);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

int FontHeight(HWND control) {
  auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  ::GetObjectW(font, sizeof(logFont), &logFont);
  return logFont.lfHeight;
}

class DpiChange : public MainWindowTest {};

TEST_F(DpiChange, ControlsFontsAndListFollowTheNewDpi) {
  Open();
  const UINT before = window->dpi();
  const UINT after = before == 96 ? 144 : 96;
  // A rectangle 7500 x 4500 twips outside at the new DPI.
  RECT suggested{50, 40, 50 + ::MulDiv(7500, after, 1440), 40 + ::MulDiv(4500, after, 1440)};
  ::SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(after, after),
                 reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window->dpi(), after);

  RECT outer{};
  ::GetWindowRect(window->hwnd(), &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.right - outer.left, suggested.right - suggested.left);
  EXPECT_EQ(outer.bottom - outer.top, suggested.bottom - suggested.top);

  const RECT button = ClientPlace(window->hwnd(), ids::kDeleteButton);
  EXPECT_EQ(button.left, ::MulDiv(1080, after, 1440));
  EXPECT_EQ(button.right - button.left, ::MulDiv(855, after, 1440));
  EXPECT_EQ(button.bottom - button.top, ::MulDiv(375, after, 1440));
  EXPECT_EQ(FontHeight(::GetDlgItem(window->hwnd(), ids::kDeleteButton)), -::MulDiv(9, after, 72));

  HWND list = ::GetDlgItem(window->hwnd(), ids::kClipList);
  EXPECT_EQ(FontHeight(list), -::MulDiv(9, after, 72));
  const RECT listPlace = ClientPlace(window->hwnd(), ids::kClipList);
  EXPECT_EQ(listPlace.top, ::MulDiv(480, after, 1440));
  // Outer 7500 x 4500 twips: the list is 7365 wide and 3300 high (remainder 0 counts as 180).
  EXPECT_EQ(listPlace.right - listPlace.left, ::MulDiv(7365, after, 1440));
  EXPECT_EQ(listPlace.bottom - listPlace.top, ::MulDiv(3300, after, 1440));

  // The minimum size is in pixels whatever the DPI.
  ::SetWindowPos(window->hwnd(), nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(window->hwnd(), &outer);
  EXPECT_EQ(outer.right - outer.left, 400);
  EXPECT_EQ(outer.bottom - outer.top, 200);
}

}  // namespace
}  // namespace nuberika::wintest

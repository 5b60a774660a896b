// Moving to a monitor of another DPI: the window takes the suggested rectangle, its controls and
// fonts are measured again in the new DPI's pixels, and the minimum size stays in pixels.
#include <gtest/gtest.h>

#include <algorithm>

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
  // Outer 7500 x 4500 twips: the rule makes the list 7365 wide and 3300 high (remainder 0 counts
  // as 180), within the client area, whose frames keep the system's DPI.
  RECT client{};
  ::GetClientRect(window->hwnd(), &client);
  EXPECT_EQ(listPlace.right - listPlace.left,
            std::min<LONG>(::MulDiv(7365, after, 1440), client.right - listPlace.left));
  EXPECT_EQ(listPlace.bottom - listPlace.top,
            std::min<LONG>(::MulDiv(3300, after, 1440), client.bottom - listPlace.top));

  // The minimum size is in pixels whatever the DPI.
  ::SetWindowPos(window->hwnd(), nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(window->hwnd(), &outer);
  EXPECT_EQ(outer.right - outer.left, 400);
  EXPECT_EQ(outer.bottom - outer.top, 200);
}

// Records, for each font a control is given, whether the font it had until then was still a live
// GDI object at that moment: a control given its new font after its old one was deleted would
// draw with a dead handle meanwhile.
class FontHandOverWatch {
 public:
  explicit FontHandOverWatch(HWND control) : control_(control) {
    ::SetPropW(control_, kProp, this);
    previous_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FontHandOverWatch::Procedure)));
  }
  ~FontHandOverWatch() {
    ::SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    ::RemovePropW(control_, kProp);
  }
  FontHandOverWatch(const FontHandOverWatch&) = delete;
  FontHandOverWatch& operator=(const FontHandOverWatch&) = delete;

  int handOvers = 0;
  int oldFontDeadAtHandOver = 0;

 private:
  static constexpr wchar_t kProp[] = L"nuberika.font-watch";
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watch = static_cast<FontHandOverWatch*>(::GetPropW(window, kProp));
    if (message == WM_SETFONT) {
      const auto old =
          reinterpret_cast<HFONT>(::CallWindowProcW(watch->previous_, window, WM_GETFONT, 0, 0));
      ++watch->handOvers;
      if (old && ::GetObjectType(old) != OBJ_FONT) ++watch->oldFontDeadAtHandOver;
    }
    return ::CallWindowProcW(watch->previous_, window, message, wParam, lParam);
  }

  HWND control_;
  WNDPROC previous_ = nullptr;
};

TEST_F(DpiChange, EachButtonKeepsALiveFontUntilItHasTheNewOne) {
  Open();
  // One change of DPI for each button, back and forth.
  for (const int id : {ids::kAddButton, ids::kDeleteButton, ids::kEditButton}) {
    SCOPED_TRACE(testing::Message() << "button " << id);
    const UINT after = window->dpi() == 96 ? 144 : 96;
    RECT suggested{50, 40, 50 + ::MulDiv(7500, after, 1440), 40 + ::MulDiv(4500, after, 1440)};
    HWND button = ::GetDlgItem(window->hwnd(), id);
    {
      FontHandOverWatch watch(button);
      ::SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(after, after),
                     reinterpret_cast<LPARAM>(&suggested));
      EXPECT_EQ(watch.handOvers, 1);
      EXPECT_EQ(watch.oldFontDeadAtHandOver, 0) << "the old font was deleted first";
    }
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
    EXPECT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(FontHeight(button), -::MulDiv(9, static_cast<int>(after), 72));
  }
}

}  // namespace
}  // namespace nuberika::wintest

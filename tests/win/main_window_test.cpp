// The main window as created: its menu bar, its controls, and the list following the window's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/main_window_fixture.h"
#include "ui/control_ids.h"

namespace nuberika::wintest {
namespace {

std::wstring MenuCaption(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

struct MenuItemCase {
  std::vector<UINT> path;  // positions from the menu bar down
  const wchar_t* caption;
  int commandId;  // 0 for a submenu
  // Greyed as the window opens: nothing to take back or make again yet.
  bool greyed = false;
};

class MainWindowShape : public MainWindowTest {};

TEST_F(MainWindowShape, MenuBarHoldsEveryItemInOrderWithItsAccessKey) {
  Open();
  const MenuItemCase cases[] = {
      {{0}, L"表示(&V)", 0},
      {{0, 0}, L"フォント(&F)", ids::kListFont},
      {{0, 1}, L"背景(&B)", ids::kListBackground},
      {{0, 2}, L"起動時に戻す(&R)", ids::kRevertToSaved},
      {{0, 3}, L"最小化時は通知領域に入れる(&T)", ids::kHideWhenMinimized},
      {{0, 4}, L"Windows の起動時に起動する(&W)", ids::kStartWithWindows},
      {{1}, L"編集(&E)", 0},
      {{1, 0}, L"取り消し(&U)\tCtrl+Z", ids::kUndo, true},
      {{1, 1}, L"やり直し(&R)\tCtrl+Y", ids::kRedo, true},
      {{1, 3}, L"リストの操作(&L)", 0},
      {{1, 3, 0}, L"すべて削除(&D)", ids::kDeleteAll},
      {{1, 3, 1}, L"元に戻す(&M)", ids::kAppendSaved},
      {{1, 4}, L"前面に表示する(&Z)", ids::kAlwaysOnTop},
      {{1, 5}, L"ホットキーの設定(&K)...", ids::kHotkeySettings},
      {{1, 6}, L"貼り付けずにコピーだけ(&O)", ids::kCopyOnly},
      {{1, 7}, L"貼り付けたあとクリップボードを元に戻す(&B)", ids::kRestoreClipboard},
      // Greyed until the window is summoned from a program, whose name it then shows.
      {{1, 8}, L"貼り付けるキー(&P)", 0, true},
      {{1, 8, 0}, L"Ctrl+V(&V)", ids::kPasteKeyFirst},
      {{1, 8, 1}, L"Shift+Insert(&I)", ids::kPasteKeyFirst + 1},
      {{1, 8, 2}, L"Ctrl+Shift+V(&S)", ids::kPasteKeyFirst + 2},
      {{1, 8, 3}, L"1文字ずつ入力する(&T)", ids::kPasteKeyFirst + 3},
      {{2}, L"ヘルプ(&H)", 0},
      {{2, 0}, L"バージョン情報(&X)", ids::kAbout},
      {{2, 1}, L"作者のHP(&C)", ids::kHomePage},
      {{2, 2}, L"ヘルプ(&H)", ids::kHelp},
  };
  HMENU bar = ::GetMenu(window->hwnd());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(::GetMenuItemCount(bar), 3);
  // A line parts 取り消し and やり直し from the rest of 編集.
  EXPECT_NE(::GetMenuState(::GetSubMenu(bar, 1), 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  for (const auto& item : cases) {
    HMENU parent = bar;
    for (size_t i = 0; i + 1 < item.path.size(); ++i) parent = ::GetSubMenu(parent, item.path[i]);
    ASSERT_NE(parent, nullptr);
    const UINT position = item.path.back();
    EXPECT_EQ(MenuCaption(parent, position), item.caption);
    const UINT state = ::GetMenuState(parent, position, MF_BYPOSITION);
    EXPECT_EQ((state & (MF_DISABLED | MF_GRAYED)) != 0, item.greyed)
        << "greyed: " << testing::PrintToString(std::wstring(item.caption));
    const bool checked = (state & MF_CHECKED) != 0;
    EXPECT_EQ(checked, item.commandId == ids::kAlwaysOnTop)
        << testing::PrintToString(std::wstring(item.caption));
    if (item.commandId) {
      EXPECT_EQ(static_cast<int>(::GetMenuItemID(parent, static_cast<int>(position))),
                item.commandId);
    } else {
      EXPECT_NE(::GetSubMenu(parent, static_cast<int>(position)), nullptr);
    }
  }
}

TEST_F(MainWindowShape, ButtonsListAndTitleAreAsDesigned) {
  Open();
  wchar_t text[64] = {};
  ::GetWindowTextW(window->hwnd(), text, 64);
  EXPECT_STREQ(text, L"ヌベリカ");
  const struct {
    int id;
    const wchar_t* caption;
    RECT twips;
  } buttons[] = {{ids::kAddButton, L"追  加", {240, 0, 1095, 375}},
                 {ids::kDeleteButton, L"削  除", {1080, 0, 1935, 375}},
                 {ids::kEditButton, L"編　集", {1920, 0, 2775, 375}}};
  const UINT dpi = ::GetDpiForWindow(window->hwnd());
  for (const auto& button : buttons) {
    HWND control = ::GetDlgItem(window->hwnd(), button.id);
    ASSERT_NE(control, nullptr);
    ::GetWindowTextW(control, text, 64);
    EXPECT_STREQ(text, button.caption);
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, ::MulDiv(button.twips.left, dpi, 1440));
    EXPECT_EQ(place.right - place.left,
              ::MulDiv(button.twips.right - button.twips.left, dpi, 1440));
    EXPECT_EQ(place.bottom - place.top, ::MulDiv(375, dpi, 1440));
  }
  HWND list = ::GetDlgItem(window->hwnd(), ids::kClipList);
  const LONG style = static_cast<LONG>(::GetWindowLongPtrW(list, GWL_STYLE));
  EXPECT_TRUE(style & LBS_NOINTEGRALHEIGHT);
  EXPECT_TRUE(style & LBS_NOTIFY);
  EXPECT_FALSE(style & LBS_SORT);
  EXPECT_FALSE(style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  EXPECT_EQ(::GetFocus(), list) << "the list holds the keyboard focus when the window opens";
  RECT client{};
  ::GetClientRect(window->hwnd(), &client);
  EXPECT_EQ(client.right, ::MulDiv(MainWindow::kDesignClientWidth, dpi, 1440));
  EXPECT_EQ(client.bottom, ::MulDiv(MainWindow::kDesignClientHeight, dpi, 1440));
}

SIZE ListSize(HWND main) {
  RECT list{};
  ::GetWindowRect(::GetDlgItem(main, ids::kClipList), &list);
  return {list.right - list.left, list.bottom - list.top};
}

// The list's place in the client area, and the client area's size.
struct ListInClient {
  RECT list;
  SIZE client;
};

ListInClient MeasureList(HWND main) {
  ListInClient measured{};
  ::GetWindowRect(::GetDlgItem(main, ids::kClipList), &measured.list);
  ::MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&measured.list), 2);
  RECT client{};
  ::GetClientRect(main, &client);
  measured.client = {client.right, client.bottom};
  return measured;
}

// The list follows the window's outer size by the layout rule, limited to the client area: its
// last row and its scroll bar's arrow are never behind the window's edge, whatever the frames
// (the layout tests also run with Windows 10/11 frame metrics), and where the rule's size fits it
// is that size exactly.
TEST_F(MainWindowShape, ListFollowsTheWindowsOuterSizeWithinTheClientArea) {
  Open();
  const UINT dpi = window->dpi();
  const auto expectInside = [&](const char* where) {
    const ListInClient at = MeasureList(window->hwnd());
    EXPECT_LE(at.list.right, at.client.cx) << where << ": the list reaches past the right edge";
    EXPECT_LE(at.list.bottom, at.client.cy) << where << ": the list reaches past the bottom";
  };
  expectInside("design size");
  // Outer sizes in twips that are whole pixels at 96 and at 144 DPI, and the list's size that the
  // layout rule gives for each.
  const struct {
    int outerWidth, outerHeight, listWidth, listHeight;
  } cases[] = {
      {7500, 3540, 7365, 2460},  // 500 x 236 at 96 DPI: 6 pixels too low with thin frames
      {6000, 3600, 5865, 2400},  // 400 x 240: 160 pixels, which fit with thin frames
      {6000, 3000, 5865, 1920},  // x = 1980, remainder 120
      {9600, 3750, 9465, 2700},  // remainder 150
      {6300, 4500, 6165, 3300},  // remainder 0 counts as 180
      {6000, 3060, 5865, 1860},  // 400 x 204: close to the smallest size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outerWidth << " x " << c.outerHeight << " twips");
    ::SetWindowPos(window->hwnd(), nullptr, 0, 0, ::MulDiv(c.outerWidth, dpi, 1440),
                   ::MulDiv(c.outerHeight, dpi, 1440), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer{};
    ::GetWindowRect(window->hwnd(), &outer);
    ASSERT_EQ(outer.bottom - outer.top, ::MulDiv(c.outerHeight, dpi, 1440));
    const ListInClient at = MeasureList(window->hwnd());
    const int roomWidth = at.client.cx - at.list.left;
    const int roomHeight = at.client.cy - at.list.top;
    EXPECT_EQ(at.list.right - at.list.left, std::min(::MulDiv(c.listWidth, dpi, 1440), roomWidth));
    EXPECT_EQ(at.list.bottom - at.list.top,
              std::min(::MulDiv(c.listHeight, dpi, 1440), roomHeight));
    expectInside("after the resize");
  }
}

TEST_F(MainWindowShape, MinimizingKeepsTheListSize) {
  Open();
  ::SetWindowPos(window->hwnd(), nullptr, 0, 0, 500, 236, SWP_NOMOVE | SWP_NOZORDER);
  const SIZE before = ListSize(window->hwnd());
  ::ShowWindow(window->hwnd(), SW_MINIMIZE);
  PumpMessages();
  ASSERT_TRUE(::IsIconic(window->hwnd()));
  const SIZE minimized = ListSize(window->hwnd());
  EXPECT_EQ(minimized.cx, before.cx);
  EXPECT_EQ(minimized.cy, before.cy);
  ::ShowWindow(window->hwnd(), SW_RESTORE);
  PumpMessages();
  const SIZE restored = ListSize(window->hwnd());
  EXPECT_EQ(restored.cy, before.cy);
}

}  // namespace
}  // namespace nuberika::wintest

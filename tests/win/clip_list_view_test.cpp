// The clip list's view on its own: its keys and mouse reach a recording sink as the user's
// requests, typed text finds a row without any request, and the rows the data file's keeper hands
// over keep the selected clip and the rows in view.
#include "ui/clip_list_view.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

class RecordingEvents final : public ClipListEvents {
 public:
  void OnListEnter() override { seen.push_back("enter"); }
  void OnListCopy() override { seen.push_back("copy"); }
  void OnListUndo() override { seen.push_back("undo"); }
  void OnListRedo() override { seen.push_back("redo"); }
  void OnListEscape() override { seen.push_back("escape"); }
  void OnListDelete() override { seen.push_back("delete"); }
  void OnListInsert() override { seen.push_back("insert"); }
  void OnListEdit() override { seen.push_back("edit"); }
  void OnListMoveByOne(int offset) override { seen.push_back("move " + std::to_string(offset)); }
  void OnListDrop(const DragPress& press) override {
    seen.push_back("drop from " + std::to_string(press.fromIndex.value_or(-9)));
    if (onDrop) onDrop(press);
  }
  std::function<void(const DragPress&)> onDrop;
  std::vector<std::string> seen;
};

std::vector<ClipText> Clips(std::initializer_list<const wchar_t*> texts) {
  return {texts.begin(), texts.end()};
}

constexpr LPARAM kAltContext = 1 << 29;
constexpr LPARAM kRepeat = 1 << 30;

class ClipListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_);
    ASSERT_TRUE(view_.Create(parent_.get(), 101, {0, 0, 4000, 2000}, 96));
    view_.AppendRows(Clips({L"alpha", L"bravo", L"charlie", L"delta"}));
  }
  // A key as the list gets it from the message loop.
  void Key(UINT message, WPARAM key, LPARAM lParam = 1) {
    ::SendMessageW(view_.hwnd(), message, key, lParam);
    ::SendMessageW(view_.hwnd(), message == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, key,
                   lParam | (1u << 31) | kRepeat);
  }

  UniqueWindow parent_{::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                         nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)};
  RecordingEvents events_;
  ClipListView view_{events_};
};

TEST_F(ClipListViewTest, EachKeyBecomesItsRequest) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    int selected;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"Enter on a row", WM_KEYDOWN, VK_RETURN, 1, 1, {"enter"}},
      {"Enter with no row", WM_KEYDOWN, VK_RETURN, 1, -1, {}},
      {"Esc", WM_KEYDOWN, VK_ESCAPE, 1, 1, {"escape"}},
      {"Delete", WM_KEYDOWN, VK_DELETE, 1, 1, {"delete"}},
      {"Insert", WM_KEYDOWN, VK_INSERT, 1, -1, {"insert"}},
      {"F2", WM_KEYDOWN, VK_F2, 1, 1, {"edit"}},
      {"Alt+Up", WM_SYSKEYDOWN, VK_UP, 1 | kAltContext, 2, {"move -1"}},
      {"Alt+Down", WM_SYSKEYDOWN, VK_DOWN, 1 | kAltContext, 2, {"move 1"}},
      {"Down alone moves the selection only", WM_KEYDOWN, VK_DOWN, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.seen.clear();
    view_.list().Select(c.selected);
    Key(c.message, c.key, c.lParam);
    EXPECT_EQ(events_.seen, c.seen);
  }
  EXPECT_EQ(view_.list().SelectedIndex(), 2) << "Down did not reach the list box";
}

TEST_F(ClipListViewTest, EntersInputMethodsHaveAndItsRepeatsRequestNothing) {
  view_.list().Select(0);
  // The Enter that confirms a composition.
  ::SendMessageW(view_.hwnd(), WM_IME_STARTCOMPOSITION, 0, 0);
  ::SendMessageW(view_.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  ::SendMessageW(view_.hwnd(), WM_IME_ENDCOMPOSITION, 0, 0);
  // Its auto-repeat, after the composition ended.
  ::SendMessageW(view_.hwnd(), WM_KEYDOWN, VK_RETURN, 1 | kRepeat);
  EXPECT_EQ(events_.seen, std::vector<std::string>{});
  // Released, the next press is the user's own.
  ::SendMessageW(view_.hwnd(), WM_KEYUP, VK_RETURN, 1 | kRepeat | (1u << 31));
  ::SendMessageW(view_.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(events_.seen, std::vector<std::string>{"enter"});
}

TEST_F(ClipListViewTest, TypingFindsARowAndRequestsNothing) {
  view_.list().Select(0);
  ::SendMessageW(view_.hwnd(), WM_CHAR, L'ｒ', 1);  // full width: found as "r"
  EXPECT_EQ(view_.list().SelectedIndex(), 1);
  ::SendMessageW(view_.hwnd(), WM_CHAR, L'l', 1);  // "rl": charlie
  EXPECT_EQ(view_.list().SelectedIndex(), 2);
  EXPECT_EQ(events_.seen, std::vector<std::string>{});
}

TEST_F(ClipListViewTest, AReleaseAfterAPressIsADropFromThePressedRow) {
  ::ShowWindow(parent_.get(), SW_SHOW);
  view_.list().Select(1);
  RECT row{};
  ::SendMessageW(view_.hwnd(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
  ::SendMessageW(view_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  view_.list().Select(3);
  ::SendMessageW(view_.hwnd(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(events_.seen, std::vector<std::string>{"drop from 1"});
}

// Another program's version shown while a row is held: the release moves the held clip, or
// nothing, and no clip is lost or doubled.
TEST_F(ClipListViewTest, RowsReplacedDuringAPressLoseAndDoubleNoClipAtTheRelease) {
  ::ShowWindow(parent_.get(), SW_SHOW);
  ClipTable table;
  events_.onDrop = [&](const DragPress& press) { MoveDraggedRow(view_.list(), table, press); };
  const auto rowPoint = [&](int row) {
    RECT rect{};
    ::SendMessageW(view_.hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&rect));
    return MAKELPARAM(rect.left + 5, (rect.top + rect.bottom) / 2);
  };
  const struct {
    const char* name;
    std::vector<ClipText> refilled;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"a clip arrives at the top",
       Clips({L"new", L"alpha", L"bravo", L"charlie", L"delta"}),
       {L"new", L"alpha", L"bravo", L"delta", L"charlie"}},
      {"the held clip now shows twice",
       Clips({L"charlie", L"alpha", L"bravo", L"charlie", L"delta"}),
       {L"charlie", L"alpha", L"bravo", L"charlie", L"delta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view_.ReplaceRows(Clips({L"alpha", L"bravo", L"charlie", L"delta"}),
                      ClipRows::Selection::kNone);
    view_.list().Select(2);
    ::SendMessageW(view_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(2));
    for (size_t i = 0; i < c.refilled.size(); ++i) table.ClipStore[i] = c.refilled[i];
    view_.ReplaceRows(c.refilled, ClipRows::Selection::kKeep);
    view_.list().Select(4);
    ::SendMessageW(view_.hwnd(), WM_LBUTTONUP, 0, rowPoint(4));
    std::vector<std::wstring> rows;
    for (int32_t i = 0; i < view_.rows().Count(); ++i) rows.push_back(view_.rows().TextAt(i));
    EXPECT_EQ(rows, c.expected);
    std::vector<std::wstring> sortedRows = rows;
    std::vector<std::wstring> shown(c.refilled.begin(), c.refilled.end());
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(sortedRows, shown) << "a clip was lost or doubled";
  }
}

TEST_F(ClipListViewTest, ReplacedRowsKeepTheSelectedClipOrSelectNone) {
  view_.list().Select(2);  // charlie
  view_.ReplaceRows(Clips({L"new", L"alpha", L"charlie", L"bravo", L"delta"}),
                    ClipRows::Selection::kKeep);
  EXPECT_EQ(view_.list().SelectedIndex(), 2);
  view_.ReplaceRows(Clips({L"new", L"alpha", L"bravo", L"delta", L"charlie"}),
                    ClipRows::Selection::kKeep);
  EXPECT_EQ(view_.list().SelectedIndex(), 4);
  EXPECT_EQ(view_.rows().Count(), 5);
  view_.ReplaceRows(Clips({L"charlie"}), ClipRows::Selection::kNone);
  EXPECT_EQ(view_.list().SelectedIndex(), -1);
  EXPECT_EQ(view_.rows().TextAt(0), L"charlie");
}

}  // namespace
}  // namespace nuberika::wintest

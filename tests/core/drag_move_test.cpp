// Dragging a row to another place: the press remembers the selected row, the release moves it to
// the row selected then, and the table follows the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clip_table.h"
#include "core/drag_move.h"
#include "core/vector_list.h"

namespace nuberika {
namespace {

using Texts = std::vector<std::wstring>;

// Four clips, one with a line break, so the moved text must come through whole.
const Texts kRows{L"A", L"B\r\nB2", L"C", L"D"};
// A text behind the first empty slot: a move must neither overwrite it nor make it a clip.
const std::wstring kBehind = L"behind";

// The press and the release as the window runs them, with the selection the list box would have
// under the pointer at each.
class DragMoveTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  void Reset() {
    list.rows = kRows;
    for (size_t i = 0; i < kRows.size(); ++i) table.ClipStore[i] = kRows[i];
    table.ClipStore[kRows.size() + 1] = kBehind;
  }

  void Press(int32_t selected) {
    list.selected = selected;
    RememberDragPress(list, press);
  }
  void Release(int32_t selected) {
    list.selected = selected;
    MoveDraggedRow(list, table, press);
  }

  Texts Slots(size_t count) const {
    return Texts(table.ClipStore.begin(), table.ClipStore.begin() + static_cast<ptrdiff_t>(count));
  }

  void ExpectNothingChanged() const {
    EXPECT_EQ(list.rows, kRows);
    EXPECT_EQ(Slots(kRows.size() + 2),
              Texts({kRows[0], kRows[1], kRows[2], kRows[3], L"", kBehind}));
  }

  ClipTable table;
  VectorList list;
  DragPress press;
};

// The rows after a move, worked out as a rotation: the moved row ends at `to` and the rows between
// shift one place toward where it was.
Texts Moved(Texts rows, size_t from, size_t to) {
  if (from < to) std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
  if (to < from) std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
  return rows;
}

TEST_F(DragMoveTest, ModelAgreesWithTheWorkedExamples) {
  EXPECT_EQ(Moved({L"A", L"B", L"C", L"D"}, 0, 2), Texts({L"B", L"C", L"A", L"D"}));
  EXPECT_EQ(Moved({L"A", L"B", L"C", L"D"}, 3, 1), Texts({L"A", L"D", L"B", L"C"}));
}

TEST_F(DragMoveTest, EveryPressAndReleasePairMovesTheRowAndTheTableFollows) {
  for (int32_t from = 0; from < 4; ++from) {
    for (int32_t to = 0; to < 4; ++to) {
      SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
      Reset();
      table.scanIndex = 3;  // every scan starts at slot 0, whatever the cursor held
      Press(from);
      Release(to);
      const Texts want = Moved(kRows, static_cast<size_t>(from), static_cast<size_t>(to));
      EXPECT_EQ(list.rows, want);
      // Same texts in the new order, the first empty slot still at the row count, the text
      // behind it untouched.
      EXPECT_EQ(Slots(kRows.size()), want);
      EXPECT_EQ(table.FindFirstEmptySlot(), static_cast<int32_t>(kRows.size()));
      EXPECT_EQ(table.ClipStore[kRows.size() + 1].str(), kBehind);
    }
  }
}

TEST_F(DragMoveTest, PressRemembersTheSelectedRowAndClearsTheCancel) {
  press.cancelled = true;
  Press(1);
  EXPECT_EQ(press.text, kRows[1]);
  EXPECT_EQ(press.fromIndex, 1);
  EXPECT_FALSE(press.cancelled);

  Press(-1);
  EXPECT_EQ(press.text, L"");
  EXPECT_EQ(press.fromIndex, -1);
}

TEST_F(DragMoveTest, FocusLostAfterThePressStopsOnlyThatRelease) {
  Press(0);
  press.cancelled = true;  // what the window does when it loses the focus
  Release(2);
  ExpectNothingChanged();

  Press(0);
  Release(2);
  EXPECT_EQ(list.rows, Moved(kRows, 0, 2));
}

// Releases that move nothing; each names the press (or its absence) and the release.
struct StillCase {
  const char* name;
  std::optional<int32_t> press;  // nothing: no press since the window was created
  int32_t release;
};

TEST_F(DragMoveTest, ReleasesThatMoveNothing) {
  const StillCase cases[] = {
      {"click on a row", 2, 2},
      {"press on no row, release on a row", -1, 1},
      {"no press since the window was created", std::nullopt, 1},
      {"press on a row, no row selected at the release", 1, -1},
      {"the remembered index is past the last row", 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    press = DragPress();
    if (c.press) Press(*c.press);
    Release(c.release);
    ExpectNothingChanged();
  }
}

TEST_F(DragMoveTest, EmptyListMovesNothing) {
  list.rows.clear();
  table.ClearStore();
  Press(-1);
  Release(-1);
  EXPECT_TRUE(list.rows.empty());
  EXPECT_EQ(table.FindFirstEmptySlot(), 0);
}

// A list that counts the texts read from it: a move must not read every row back (with long
// clips that is tens of megabytes on the window's thread).
class CountingList : public ListControl {
 public:
  int32_t Count() const override { return rows.Count(); }
  void Append(const std::wstring& text) override { rows.Append(text); }
  void InsertAt(int32_t index, const std::wstring& text) override { rows.InsertAt(index, text); }
  void RemoveAt(int32_t index) override { rows.RemoveAt(index); }
  void Clear() override { rows.Clear(); }
  int32_t SelectedIndex() const override { return rows.SelectedIndex(); }
  std::wstring TextAt(int32_t index) const override {
    ++textsRead;
    return rows.TextAt(index);
  }

  VectorList rows;
  mutable int textsRead = 0;
};

TEST(DragMove, TheTableFollowsWithoutReadingTheListBack) {
  CountingList list;
  ClipTable table;
  for (int i = 0; i < 400; ++i) {
    list.rows.rows.push_back(std::to_wstring(i));
    table.ClipStore[static_cast<size_t>(i)] = std::to_wstring(i);
  }
  DragPress press;
  list.rows.selected = 350;
  RememberDragPress(list, press);
  list.textsRead = 0;
  list.rows.selected = 10;
  MoveDraggedRow(list, table, press);
  EXPECT_LE(list.textsRead, 2);
  EXPECT_EQ(table.ClipStore[10].str(), L"350");
  EXPECT_EQ(table.ClipStore[11].str(), L"10");
  EXPECT_EQ(table.ClipStore[350].str(), L"349");
  EXPECT_EQ(table.ClipStore[351].str(), L"351");
}

// Where the table does not hold the remembered row at its place, it is made again from the list.
TEST_F(DragMoveTest, ATableThatDoesNotMirrorTheListIsRebuiltFromIt) {
  table.ClipStore[1] = std::wstring(L"stale");
  Press(1);
  Release(3);
  EXPECT_EQ(list.rows, Moved(kRows, 1, 3));
  EXPECT_EQ(Slots(kRows.size()), Moved(kRows, 1, 3));
}

// The rows replaced while the button is held (another program's version shown, the selection kept
// on the pressed clip or moved by the pointer): the release moves the pressed clip itself or
// nothing, so no clip is lost or doubled.
TEST(DragAcrossRefill, TheReleaseMovesThePressedClipOrNothing) {
  struct Case {
    const char* name;
    Texts rows;
    int32_t press;
    Texts refilled;
    int32_t release;
    Texts expected;
  };
  const Texts five{L"A", L"B", L"C", L"D", L"E"};
  const Case cases[] = {
      {"a row arrives above, release on the next row",
       five,
       2,
       {L"Z", L"A", L"B", L"C", L"D", L"E"},
       4,
       {L"Z", L"A", L"B", L"D", L"C", L"E"}},
      {"a row arrives above, release where the clip now is",
       five,
       2,
       {L"Z", L"A", L"B", L"C", L"D", L"E"},
       3,
       {L"Z", L"A", L"B", L"C", L"D", L"E"}},
      {"a row arrives above, release at the top",
       five,
       2,
       {L"Z", L"A", L"B", L"C", L"D", L"E"},
       0,
       {L"C", L"Z", L"A", L"B", L"D", L"E"}},
      {"a row above goes, release at the end",
       five,
       2,
       {L"B", L"C", L"D", L"E"},
       3,
       {L"B", L"D", L"E", L"C"}},
      {"the pressed clip was deleted",
       five,
       2,
       {L"A", L"B", L"D", L"E"},
       0,
       {L"A", L"B", L"D", L"E"}},
      {"the pressed clip was edited",
       five,
       2,
       {L"A", L"B", L"C2", L"D", L"E"},
       4,
       {L"A", L"B", L"C2", L"D", L"E"}},
      {"the pressed clip now shows twice",
       five,
       2,
       {L"C", L"A", L"B", L"C", L"D", L"E"},
       5,
       {L"C", L"A", L"B", L"C", L"D", L"E"}},
      {"the same rows again, the drag goes on", five, 1, five, 3, {L"A", L"C", L"D", L"B", L"E"}},
      {"the list emptied", five, 2, {}, -1, {}},
      {"a press on no row",
       five,
       -1,
       {L"Z", L"A", L"B", L"C", L"D", L"E"},
       2,
       {L"Z", L"A", L"B", L"C", L"D", L"E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VectorList list;
    ClipTable table;
    list.rows = c.rows;
    list.selected = c.press;
    DragPress press;
    RememberDragPress(list, press);
    // The refill: the table takes the other version, the list shows it.
    list.Clear();
    table.ClearStore();
    for (size_t i = 0; i < c.refilled.size(); ++i) {
      list.Append(c.refilled[i]);
      table.ClipStore[i] = c.refilled[i];
    }
    FollowDragPress(list, press);
    list.selected = c.release;
    MoveDraggedRow(list, table, press);
    EXPECT_EQ(list.rows, c.expected);
    EXPECT_EQ(Texts(table.ClipStore.begin(),
                    table.ClipStore.begin() + static_cast<ptrdiff_t>(c.expected.size())),
              c.expected);
    // Whatever the release did, the clips are those shown after the refill.
    Texts sortedRows = list.rows;
    Texts sortedRefill = c.refilled;
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(sortedRefill.begin(), sortedRefill.end());
    EXPECT_EQ(sortedRows, sortedRefill);
  }
}

}  // namespace
}  // namespace nuberika

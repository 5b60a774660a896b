// Dragging a clip to another row with the real mouse: the row goes where the pointer is released,
// clicks and double clicks move nothing, losing the focus mid-drag cancels, and the data file gets
// the new order at closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

const Rows kClips{L"一", L"二行の\r\nクリップ", L"三", L"四"};

// The rows after a move, worked out as a rotation: the moved row ends at `to` and the rows between
// shift one place toward where it was.
Rows Moved(Rows rows, int from, int to) {
  const auto at = [&](int i) { return rows.begin() + i; };
  if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
  if (to < from) std::rotate(at(to), at(from), at(from + 1));
  return rows;
}

enum class Gesture { LeftDrag, Click, DoubleClick, RightDragWithArrowKey };

struct Step {
  const char* name;
  Gesture gesture;
  int from;
  int to;  // the row selected at the release: where the row should go
};

// A click on a row other than `selected`, then a check that the rows are still `want`: the click
// is handled after everything sent before it, so the rows are seen after the last release.
void ExpectRowsAfterInputSettles(const ProgramDriver& program, int selected, const Rows& want) {
  ASSERT_TRUE(SelectRowByClick(program, selected == 0 ? 1 : 0));
  EXPECT_EQ(program.Rows(), want);
}

TEST(Drag, RowGoesWhereTheSelectionIsAtTheReleaseAndTheDataFileKeepsTheOrder) {
  const Step steps[] = {
      {"first onto last", Gesture::LeftDrag, 0, 3},
      {"last onto first", Gesture::LeftDrag, 3, 0},
      {"neighbour downward", Gesture::LeftDrag, 1, 2},
      {"neighbour upward", Gesture::LeftDrag, 2, 1},
      {"plain click", Gesture::Click, 2, 2},
      {"double click", Gesture::DoubleClick, 1, 1},
      // The list box does not follow the right button, but the arrow key moves the selection while
      // the button is held: the row goes to the selection, not to the pointer.
      {"right button, pointer over the last row", Gesture::RightDragWithArrowKey, 0, 1},
  };
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(kClips));
  ASSERT_TRUE(program.Start());
  ASSERT_EQ(program.Rows(), kClips);

  Rows want = kClips;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    switch (step.gesture) {
      case Gesture::LeftDrag:
        ASSERT_TRUE(DragRow(program, step.from, step.to)) << "the selection did not follow";
        break;
      case Gesture::Click:
        ASSERT_TRUE(SelectRowByClick(program, step.from));
        break;
      case Gesture::DoubleClick:
        SetClipboardText(L"before");
        program.DoubleClickRow(step.from);
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == want[step.from]; }))
            << "clipboard holds: "
            << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
        break;
      case Gesture::RightDragWithArrowKey:
        ASSERT_TRUE(SelectRowByClick(program, step.from));
        DragRow(program, step.from, 3, /*right=*/true, [&] {
          ASSERT_EQ(program.SelectedRow(), step.from) << "the list followed the right button";
          PressKey(VK_DOWN, true);
          PressKey(VK_DOWN, false);
          ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == step.to; }));
        });
        break;
    }
    want = Moved(want, step.from, step.to);
    if (step.from != step.to) {
      EXPECT_TRUE(WaitUntil([&] { return program.Rows() == want; }))
          << "rows: " << testing::PrintToString(program.Rows());
    } else {
      ExpectRowsAfterInputSettles(program, step.from, want);
    }
  }
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(want));
}

// A window of the test's own, to take the focus from the program.
struct WindowDestroyer {
  void operator()(HWND window) const { ::DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// The window of the program's thread that is active, as the system sees it.
HWND ActiveWindowOf(HWND programWindow) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(programWindow, nullptr), &info);
  return info.hwndActive;
}

TEST(Drag, FocusLostBetweenPressAndReleaseMovesNothing) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(kClips));
  ASSERT_TRUE(program.Start());

  // Beside the program's window, so the release still lands on the list.
  RECT main{};
  ::GetWindowRect(program.MainWindow(), &main);
  UniqueWindow other(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"other",
                                       WS_POPUP | WS_VISIBLE | WS_BORDER, main.right + 20, main.top,
                                       120, 60, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(other.get(), nullptr);

  ASSERT_TRUE(DragRow(program, 0, 2, /*right=*/false, [&] {
    ::SetForegroundWindow(other.get());
    ASSERT_TRUE(WaitUntil([&] {
      return ::GetForegroundWindow() == other.get() &&
             ActiveWindowOf(program.MainWindow()) != program.MainWindow();
    })) << "the program's window never lost the focus";
  }));
  ExpectRowsAfterInputSettles(program, 2, kClips);

  // The next press starts afresh.
  ASSERT_TRUE(DragRow(program, 0, 2));
  const Rows want = Moved(kClips, 0, 2);
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == want; }))
      << "rows: " << testing::PrintToString(program.Rows());
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(want));
}

}  // namespace
}  // namespace nuberika::e2e

// 取り消し and やり直し on the real program, by keyboard: すべて削除 then Ctrl+Z on the list gives
// every clip back in the list and in the data file, and 編集 > やり直し deletes them again. The
// keys work as well while a button has the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "ui/control_ids.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

TEST(UndoCommand, CtrlZAfterDeleteAllGivesEveryClipBackInTheListAndTheFile) {
  const Rows clips{L"一つ目", L"二つ目\r\n二行目", L"three"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  program.ChooseMenu({L'E', L'L', L'D'});  // 編集 > リストの操作 > すべて削除
  ASSERT_TRUE(WaitUntil([&] { return program.Rows().empty(); }));
  ASSERT_TRUE(WaitUntil([&] { return program.ReadFileBytes(L"tavedata") == std::string(); }))
      << "the deletion never reached the file";

  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == clips; })) << "the list never got them";
  EXPECT_TRUE(WaitUntil([&] { return program.ReadFileBytes(L"tavedata") == ClipFileBytes(clips); }))
      << "the file never got them back while the program ran";

  program.ChooseMenu({L'E', L'R'});  // 編集 > やり直し
  EXPECT_TRUE(WaitUntil([&] { return program.Rows().empty(); }));
  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == clips; }));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(clips));
}

// The user tabs to 削除 and presses Space: the keyboard stays on the button, and Ctrl+Z and
// Ctrl+Y there take the deletion back and do it again, as the menu's shortcuts promise.
TEST(UndoCommand, CtrlZAndCtrlYWorkWhileAButtonHasTheKeyboard) {
  const Rows clips{L"一つ目", L"二つ目", L"三つ目"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 1));
  const HWND deleteButton = program.Control(ids::kDeleteButton);
  const auto focused = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.MainWindow(), nullptr), &info);
    return info.hwndFocus;
  };
  for (int tab = 0; tab < 6 && focused() != deleteButton; ++tab) {
    PressKeys({VK_TAB});
    WaitUntil([&] { return focused() != program.Control(ids::kClipList); },
              std::chrono::milliseconds(500));
  }
  ASSERT_EQ(focused(), deleteButton) << "Tab never reached 削除";
  PressKeys({VK_SPACE});
  const Rows deleted{L"一つ目", L"三つ目"};
  ASSERT_TRUE(WaitUntil([&] { return program.Rows() == deleted; }));
  ASSERT_EQ(focused(), deleteButton);

  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == clips; }))
      << "Ctrl+Z on the button did nothing";
  PressKeys({VK_CONTROL, 'Y'});
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == deleted; }))
      << "Ctrl+Y on the button did nothing";
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(deleted));
}

}  // namespace
}  // namespace nuberika::e2e

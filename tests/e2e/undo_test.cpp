// 取り消し and やり直し on the real program, by keyboard: すべて削除 then Ctrl+Z on the list gives
// every clip back in the list and in the data file, and 編集 > やり直し deletes them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"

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

}  // namespace
}  // namespace nuberika::e2e

// A close that must keep the old data file as "tavedata.bak" first (the file had more clips than
// the table holds) and cannot: the user is told and the data file stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "tests/expected_messages.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;

TEST(BackupFailure, ReadOnlyBackupFileIsToldAndTheDataFileIsUnchanged) {
  Texts clips;
  for (int i = 0; i < 503; ++i) clips.push_back(L"クリップ " + std::to_wstring(i));
  const std::string original = ClipFileBytes(clips);
  const std::string oldBackup = ClipFileBytes({L"前回の控え"});
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", original);
  program.WriteFileBytes(L"tavedata.bak", oldBackup);
  ASSERT_TRUE(
      ::SetFileAttributesW(program.PathOf(L"tavedata.bak").c_str(), FILE_ATTRIBUTE_READONLY));

  ASSERT_TRUE(program.Start());
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the records that were not loaded";
  EXPECT_EQ(DialogMessageText(message), tests::TooManyRecordsMessage(2));
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; }));
  ASSERT_EQ(program.Rows().size(), 501u);

  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  const Texts told = AnswerMessagesUntil(program, [&] { return !program.Running(); });
  EXPECT_FALSE(program.Running()) << "the process did not end";
  // The table's clips, which the file could not take, are kept in a rescue file beside it.
  const Texts rescues = FilesMatching(program.dir(), L"tavedata.rescue-*");
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file";
  EXPECT_EQ(told, Texts{tests::RescueFileMessage((program.dir() / rescues[0]).wstring())});
  EXPECT_EQ(program.ReadFileBytes(rescues[0]),
            ClipFileBytes(Texts(clips.begin(), clips.begin() + 501)));
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), original) << "the 502nd and 503rd clips are lost";
  EXPECT_EQ(program.ReadFileBytes(L"tavedata.bak"), oldBackup);
  EXPECT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{});
}

}  // namespace
}  // namespace nuberika::e2e

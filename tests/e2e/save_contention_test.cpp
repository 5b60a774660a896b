// The saves while another process holds "tavedata" open without letting it be deleted or replaced
// (a virus scanner, an indexer, a backup tool): a hold shorter than the close's tries is waited
// out, a longer one leaves the old file and the clips in a rescue file, named in the message; and
// the temporary files of saves, whose copies of the program may be gone or still running.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/e2e/program_driver.h"
#include "tests/expected_messages.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;

// Opens the file as a reader that lets others read and write it but not delete or replace it.
UniqueFile HoldWithoutDeleteSharing(const std::filesystem::path& path) {
  return UniqueFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The program's own temporary file, "tavedata.<its process id>.tmp", is there: the save has
// written the new bytes and is trying to put them in place.
bool SaveIsWaitingToReplace(const ProgramDriver& program) {
  const std::wstring own = L"tavedata." + std::to_wstring(program.ProcessId()) + L".tmp";
  return std::filesystem::exists(program.PathOf(own));
}

class SaveContention : public ::testing::Test {
 protected:
  // A program whose table differs from its data file, held by another process since before the
  // change: the save that follows the change waits out the hold, gives up and says so once, so
  // that the close has something to write.
  void StartWithOneClipAddedWhileHeld() {
    program.WriteFileBytes(L"tavedata", oldBytes);
    ASSERT_TRUE(program.Start());
    held = HoldWithoutDeleteSharing(program.PathOf(L"tavedata"));
    ASSERT_TRUE(held) << "could not open the data file";
    ASSERT_TRUE(AddClipThroughEditDialog(program, L"保存待ちのクリップ"));
    HWND message = program.WaitForDialog(10s);
    ASSERT_NE(message, nullptr) << "the save after the change did not give up on the hold";
    EXPECT_EQ(DialogMessageText(message), messages::kAutoSaveFailed);
    AnswerDialog(message);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(message); }));
    ASSERT_TRUE(WaitUntil([&] { return FilesMatching(program.dir(), L"tav*.tmp").empty(); }));
  }

  // Asks the program to close while the file is held; true once the save waits to replace it.
  void CloseWhileHeld() {
    ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return SaveIsWaitingToReplace(program); }))
        << "the save never wrote its temporary file";
    // The hold works: the old file is still in place while the save waits.
    ASSERT_EQ(program.ReadFileBytes(L"tavedata"), oldBytes);
  }

  const std::string oldBytes = ClipFileBytes({L"元のクリップ"});
  const std::string newBytes = ClipFileBytes({L"元のクリップ", L"保存待ちのクリップ"});
  // The close is asked for while the file is held, and the hold ends after `hold`: the close's
  // tries outlast it, and nothing is told.
  void ExpectHoldWaitedOut(std::chrono::milliseconds hold) {
    ASSERT_NO_FATAL_FAILURE(StartWithOneClipAddedWhileHeld());
    ASSERT_NO_FATAL_FAILURE(CloseWhileHeld());
    std::this_thread::sleep_for(hold);
    held.reset();

    const Texts told = AnswerMessagesUntil(program, [&] { return !program.Running(); });
    EXPECT_FALSE(program.Running()) << "the process did not end";
    EXPECT_EQ(told, Texts{}) << "a hold that ended was told as a failure";
    EXPECT_EQ(program.ReadFileBytes(L"tavedata"), newBytes);
    EXPECT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{});
    EXPECT_EQ(FilesMatching(program.dir(), L"tavedata.rescue-*"), Texts{});
  }

  ProgramDriver program;
  UniqueFile held;
};

TEST_F(SaveContention, HoldReleasedAfter300MillisecondsIsWaitedOutAndTheClipsAreSaved) {
  ExpectHoldWaitedOut(300ms);
}

// Longer than one try's second: the close's tries outlast it.
TEST_F(SaveContention, HoldOfTwoSecondsIsWaitedOutAndTheClipsAreSaved) { ExpectHoldWaitedOut(2s); }

TEST_F(SaveContention, HoldThroughTheClosesTriesKeepsTheOldFileAndTheClipsInARescueFile) {
  ASSERT_NO_FATAL_FAILURE(StartWithOneClipAddedWhileHeld());
  ASSERT_NO_FATAL_FAILURE(CloseWhileHeld());
  HWND message = program.WaitForDialog(15s);
  ASSERT_NE(message, nullptr) << "the failed save was not told";
  const Texts rescues = FilesMatching(program.dir(), L"tavedata.rescue-*");
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file";
  EXPECT_EQ(DialogMessageText(message),
            tests::RescueFileMessage((program.dir() / rescues[0]).wstring()));
  EXPECT_EQ(program.ReadFileBytes(rescues[0]), newBytes);
  // The save has given up: its temporary file is gone while the file is still held.
  EXPECT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{});
  // The hold ends before the message is answered.
  held.reset();

  const Texts more = AnswerMessagesUntil(program, [&] { return !program.Running(); });
  EXPECT_FALSE(program.Running()) << "the process did not end";
  EXPECT_EQ(more, Texts{tests::RescueFileMessage((program.dir() / rescues[0]).wstring())})
      << "the first message and nothing after it";
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), oldBytes);
  EXPECT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{});
}

TEST_F(SaveContention, KilledWhileTheFileIsHeldLeavesTheOldFileAndTheNextCloseRemovesTheLeftover) {
  ASSERT_NO_FATAL_FAILURE(StartWithOneClipAddedWhileHeld());
  ASSERT_NO_FATAL_FAILURE(CloseWhileHeld());
  const std::wstring leftover = L"tavedata." + std::to_wstring(program.ProcessId()) + L".tmp";
  ASSERT_TRUE(KillProgram(program));
  held.reset();

  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), oldBytes);
  ASSERT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{leftover})
      << "the kill did not land while the save waited";
  EXPECT_EQ(program.ReadFileBytes(leftover), newBytes);

  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), Texts{L"元のクリップ"});
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(FilesMatching(program.dir(), L"tav*.tmp"), Texts{});
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), oldBytes);
}

// Only a temporary file whose process has ended is a save's leftover: one of a running process
// may be a save under way, and one not named "tavedata.<number>.tmp" is someone else's.
TEST(SaveLeftovers, OnlyTheFileOfAnEndedProcessIsRemoved) {
  DWORD endedProcess = 0;
  {
    ProgramDriver earlier;
    ASSERT_TRUE(earlier.Start());
    endedProcess = earlier.ProcessId();
    ASSERT_TRUE(earlier.Close());
  }
  const std::wstring ofEnded = L"tavedata." + std::to_wstring(endedProcess) + L".tmp";
  // This test process runs throughout.
  const std::wstring ofRunning = L"tavedata." + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  const std::wstring notOfASave = L"tavedata.x.tmp";

  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"a"}));
  for (const std::wstring& name : {ofEnded, ofRunning, notOfASave}) {
    program.WriteFileBytes(name, "partial");
  }
  ASSERT_TRUE(program.Start());
  ASSERT_NE(program.ProcessId(), endedProcess) << "the ended process's id was given out again";
  ASSERT_TRUE(program.Close());

  EXPECT_FALSE(std::filesystem::exists(program.PathOf(ofEnded))) << "the leftover is still there";
  EXPECT_EQ(program.ReadFileBytes(ofRunning), "partial") << "a running process's file was touched";
  EXPECT_EQ(program.ReadFileBytes(notOfASave), "partial") << "someone else's file was touched";
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"a"}));
}

}  // namespace
}  // namespace nuberika::e2e

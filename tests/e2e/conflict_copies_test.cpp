// Conflict copies a sync engine leaves beside "tavedata" when two PCs changed it at once: a copy
// that holds this program's own save is merged back with nothing for the user to do; another
// PC's copy is left for that PC a while, then the clips the list lacks are offered once. Either
// way the copy is renamed aside, never deleted. And a merge that kept two versions of a clip says
// so in a balloon that does not stop the user's typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/clip_file_bytes.h"
#include "tests/e2e/data_file_holds.h"
#include "tests/e2e/program_driver.h"
#include "ui/control_ids.h"
#include "ui/data_file_keeper.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;
using namespace std::chrono_literals;

// The name a copy gets once its clips are in the list.
std::wstring AsideName(const std::wstring& copy) { return copy + L".取り込み済み"; }

bool FileExistsIn(const ProgramDriver& program, const std::wstring& name) {
  return std::filesystem::exists(program.PathOf(name));
}

// Puts `bytes` in place of tavedata as a sync engine does: written beside it, then renamed over.
void ReplaceByRename(const ProgramDriver& program, const std::string& bytes) {
  program.WriteFileBytes(L".syncthing.tavedata.tmp", bytes);
  ASSERT_TRUE(::MoveFileExW(program.PathOf(L".syncthing.tavedata.tmp").c_str(),
                            program.PathOf(L"tavedata").c_str(), MOVEFILE_REPLACE_EXISTING));
}

// This PC's save lost a race with another PC's: the engine kept it as a conflict copy and put
// the other PC's version in its place. The list ends with both PCs' changes, the file too, and
// the copy is set aside: nothing asked.
TEST(ConflictCopies, OwnSaveThatLostARaceIsMergedBackAtOnce) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B", L"C"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"here"));
  ASSERT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"A", L"B", L"C", L"here"}); }));

  const std::wstring copy = L"tavedata.sync-conflict-20261213-101500-ABCDEF2";
  ASSERT_TRUE(::MoveFileExW(program.PathOf(L"tavedata").c_str(), program.PathOf(copy).c_str(), 0));
  ReplaceByRename(program, ClipFileBytes({L"there", L"A", L"B", L"C"}));

  const Texts both{L"there", L"A", L"B", L"C", L"here"};
  const auto messages = AnswerMessagesUntil(
      program, [&] { return program.Rows() == both && DataFileHolds(program, both); }, 10s);
  EXPECT_TRUE(messages.empty()) << "the user was asked about the program's own save";
  EXPECT_EQ(program.Rows(), both);
  EXPECT_TRUE(DataFileHolds(program, both));
  EXPECT_TRUE(WaitUntil([&] { return !FileExistsIn(program, copy); }))
      << "the merged copy was left in place";
  EXPECT_TRUE(FileExistsIn(program, AsideName(copy))) << "the copy was not kept aside";
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, both));
}

// Copies of another PC's: one whose clips the list holds already is set aside without a word;
// the other's new clip is offered once, taken in on Yes, and that copy set aside too.
TEST(ConflictCopies, AnotherPcsCopyIsOfferedOnceAndSetAside) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  const std::wstring known = L"tavedata (PC-2's conflicted copy 2026-12-12)";
  const std::wstring newer = L"tavedata.sync-conflict-20261213-101500-QRSTUV7";
  program.WriteFileBytes(known, ClipFileBytes({L"B", L"A"}));
  program.WriteFileBytes(newer, ClipFileBytes({L"A", L"Z", L"B"}));
  // A name that is no copy of the data file stays as it is.
  program.WriteFileBytes(L"tavedata-old", ClipFileBytes({L"Q"}));
  ASSERT_TRUE(program.Start());

  // The other PC's program gets its while to merge first: nothing is asked meanwhile.
  const auto early = AnswerMessagesUntil(
      program, [] { return false; }, 5s);
  EXPECT_TRUE(early.empty()) << "a copy was offered before its PC had a while to merge it";

  HWND question = program.WaitForDialog(
      std::chrono::milliseconds(DataFileKeeper::kOtherCopyWaitMilliseconds) + 10s);
  ASSERT_NE(question, nullptr) << "the copy with a new clip was never offered";
  const std::wstring text = DialogMessageText(question);
  EXPECT_NE(text.find(newer), std::wstring::npos) << "the question does not name the copy";
  EXPECT_NE(text.find(L"1件"), std::wstring::npos) << "the question does not count the new clip";
  AnswerDialog(question, IDYES);

  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == Texts{L"A", L"B", L"Z"}; }));
  EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"A", L"B", L"Z"}); }));
  EXPECT_TRUE(WaitUntil([&] {
    return !FileExistsIn(program, newer) && !FileExistsIn(program, known);
  })) << "a copy whose clips were in the list was left in place";
  EXPECT_TRUE(FileExistsIn(program, AsideName(newer)));
  EXPECT_TRUE(FileExistsIn(program, AsideName(known)));
  EXPECT_TRUE(FileExistsIn(program, L"tavedata-old"));

  // Asked once: a later look does not ask again.
  const auto later = AnswerMessagesUntil(
      program, [] { return false; }, 3s);
  EXPECT_TRUE(later.empty());
  ASSERT_TRUE(program.Close());
}

// Both sides edited the same clip while this side could not save (the file held): both versions
// are kept, and a balloon over the list tells so while the keyboard stays with the list.
TEST(ConflictCopies, TwoVersionsKeptAreToldInABalloonThatTakesNoKeys) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  {
    UniqueFile held(::CreateFileW(program.PathOf(L"tavedata").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    program.PressButton(ids::kEditButton);
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (editor = VisibleWindowOf(program, EditDialog::kClassName)) != nullptr; }));
    ::SendMessageW(::GetDlgItem(editor, EditDialog::kTextBoxId), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"A here"));
    ::PostMessageW(::GetDlgItem(editor, EditDialog::kOkButtonId), BM_CLICK, 0, 0);
    HWND failure = program.WaitForDialog(10s);
    ASSERT_NE(failure, nullptr) << "the held file's save did not give up";
    EXPECT_EQ(DialogMessageText(failure), messages::kAutoSaveFailed);
    AnswerDialog(failure);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(failure); }));
    program.WriteFileBytes(L"tavedata.new", ClipFileBytes({L"A there", L"B"}));
  }
  ASSERT_TRUE(::MoveFileExW(program.PathOf(L"tavedata.new").c_str(),
                            program.PathOf(L"tavedata").c_str(), MOVEFILE_REPLACE_EXISTING));

  EXPECT_TRUE(WaitUntil([&] {
    return program.Rows() == Texts{L"A here", L"A there", L"B"};
  })) << "both versions of the clip were not kept";
  HWND balloon = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    balloon = VisibleWindowOf(program, L"tooltips_class32");
    return balloon && TextOf(balloon).find(L"両方の版") != std::wstring::npos;
  })) << "no balloon told of the two versions";
  EXPECT_EQ(::GetForegroundWindow(), program.MainWindow()) << "the balloon took the foreground";
  EXPECT_EQ(program.WaitForDialog(1s), nullptr) << "a box waited for an answer";
  EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"A here", L"A there", L"B"}); }));
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

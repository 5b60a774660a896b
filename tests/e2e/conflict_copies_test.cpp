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
#include "tests/expected_messages.h"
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
// the other PC's version in its place.
struct OwnCopyCase {
  const char* name;
  Texts added;  // clips added one at a time, each saved before the next
  Texts otherPcs;
  Texts merged;
  std::vector<std::wstring> asideTaken;  // names of copies set aside earlier
  std::wstring aside;                    // the name the copy is set aside under
};

constexpr wchar_t kOwnCopy[] = L"tavedata.sync-conflict-20261213-101500-ABCDEF2";

// The list ends with both PCs' changes, the file too, and the copy is set aside: nothing asked.
void ExpectOwnCopyMergedBack(const OwnCopyCase& c) {
  SCOPED_TRACE(c.name);
  ProgramDriver program;
  Texts clips{L"A", L"B", L"C"};
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  for (const std::wstring& name : c.asideTaken) program.WriteFileBytes(name, ClipFileBytes({name}));
  ASSERT_TRUE(program.Start());
  for (const std::wstring& clip : c.added) {
    ASSERT_TRUE(AddClipThroughEditDialog(program, clip));
    clips.push_back(clip);
    ASSERT_TRUE(WaitUntil([&] { return DataFileHolds(program, clips); }))
        << "the save of " << testing::PrintToString(clip) << " never reached the file";
  }

  ASSERT_TRUE(
      ::MoveFileExW(program.PathOf(L"tavedata").c_str(), program.PathOf(kOwnCopy).c_str(), 0));
  ReplaceByRename(program, ClipFileBytes(c.otherPcs));

  const auto messages = AnswerMessagesUntil(
      program, [&] { return program.Rows() == c.merged && DataFileHolds(program, c.merged); }, 10s);
  EXPECT_TRUE(messages.empty()) << "the user was asked about the program's own save";
  EXPECT_EQ(program.Rows(), c.merged);
  EXPECT_TRUE(DataFileHolds(program, c.merged));
  EXPECT_TRUE(WaitUntil([&] { return !FileExistsIn(program, kOwnCopy); }))
      << "the merged copy was left in place";
  EXPECT_EQ(program.ReadFileBytes(c.aside), ClipFileBytes(clips))
      << "the copy was not kept aside as " << testing::PrintToString(c.aside);
  for (const std::wstring& name : c.asideTaken) {
    EXPECT_EQ(program.ReadFileBytes(name), ClipFileBytes({name})) << "a copy set aside earlier";
  }
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, c.merged));
}

// A name taken by a copy set aside earlier gets the next free number before the suffix.
TEST(ConflictCopies, OwnSaveThatLostARaceIsMergedBackAtOnce) {
  const OwnCopyCase cases[] = {
      {"the copy's aside name free",
       {L"here"},
       {L"there", L"A", L"B", L"C"},
       {L"there", L"A", L"B", L"C", L"here"},
       {},
       AsideName(kOwnCopy)},
      {"the aside name and its first number taken",
       {L"here"},
       {L"there", L"A", L"B", L"C"},
       {L"there", L"A", L"B", L"C", L"here"},
       {AsideName(kOwnCopy), std::wstring(kOwnCopy) + L"-2.取り込み済み"},
       std::wstring(kOwnCopy) + L"-3.取り込み済み"},
  };
  for (const auto& c : cases) ExpectOwnCopyMergedBack(c);
}

// Two saves, and the second lost the race to another PC's version made from the first: the copy
// is merged against the version its own save replaced (the first save), which the other PC built
// on. Merged against the file as read at start-up instead, the other PC's edit of the first save's
// clip would come back as a second clip beside it.
TEST(ConflictCopies, SecondOwnSaveThatLostARaceIsMergedAgainstTheVersionItReplaced) {
  ExpectOwnCopyMergedBack({"two saves, the other PC's version made from the first",
                           {L"one", L"two"},
                           {L"B", L"C", L"one 改"},
                           {L"B", L"C", L"one 改", L"two"},
                           {},
                           AsideName(kOwnCopy)});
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
  EXPECT_EQ(DialogMessageText(question), tests::ConflictCopyQuestion(newer, 1));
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

// Another PC's copy answered No: it stays as it is, and nothing is asked again in this run, not
// even after the user's own change and its save. The next run asks again; taken in then, the copy
// is set aside under the next free name when a copy set aside earlier holds its name.
TEST(ConflictCopies, AnotherPcsCopyAnsweredNoStaysAndIsAskedAgainOnlyAtTheNextStart) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  const std::wstring copy = L"tavedata.sync-conflict-20261213-101500-QRSTUV7";
  const std::string copyBytes = ClipFileBytes({L"A", L"Z", L"Y", L"B"});
  program.WriteFileBytes(copy, copyBytes);
  const std::string earlierAside = ClipFileBytes({L"earlier"});
  program.WriteFileBytes(AsideName(copy), earlierAside);
  const auto waitForQuestion = [&] {
    return program.WaitForDialog(
        std::chrono::milliseconds(DataFileKeeper::kOtherCopyWaitMilliseconds) + 10s);
  };
  ASSERT_TRUE(program.Start());

  HWND question = waitForQuestion();
  ASSERT_NE(question, nullptr) << "the copy with new clips was never offered";
  EXPECT_EQ(DialogMessageText(question), tests::ConflictCopyQuestion(copy, 2));
  AnswerDialog(question, IDNO);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(question); }));
  EXPECT_EQ(program.Rows(), (Texts{L"A", L"B"}));
  // The list changes and is saved: the copy is weighed no differently, and not asked about.
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"C"));
  EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"A", L"B", L"C"}); }));
  const auto later = AnswerMessagesUntil(
      program, [] { return false; }, 5s);
  EXPECT_TRUE(later.empty()) << "asked again in the same run: " << testing::PrintToString(later);
  EXPECT_EQ(program.ReadFileBytes(copy), copyBytes) << "the copy answered No was changed";
  EXPECT_EQ(program.ReadFileBytes(AsideName(copy)), earlierAside);
  EXPECT_EQ(program.ReadFileBytes(copy + L"-2.取り込み済み"), std::nullopt);
  EXPECT_EQ(program.Rows(), (Texts{L"A", L"B", L"C"}));
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, {L"A", L"B", L"C"}));
  EXPECT_EQ(program.ReadFileBytes(copy), copyBytes);

  ASSERT_TRUE(program.Start());
  question = waitForQuestion();
  ASSERT_NE(question, nullptr) << "the next start did not ask again";
  EXPECT_EQ(DialogMessageText(question), tests::ConflictCopyQuestion(copy, 2));
  AnswerDialog(question, IDYES);
  const Texts all{L"A", L"B", L"C", L"Z", L"Y"};
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == all && DataFileHolds(program, all); }));
  EXPECT_TRUE(WaitUntil([&] { return !FileExistsIn(program, copy); }))
      << "the copy taken in was left in place";
  EXPECT_EQ(program.ReadFileBytes(copy + L"-2.取り込み済み"), copyBytes)
      << "the copy was not set aside under the next free name";
  EXPECT_EQ(program.ReadFileBytes(AsideName(copy)), earlierAside);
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

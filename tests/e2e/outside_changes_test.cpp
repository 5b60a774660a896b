// Another program (an editor, a sync engine bringing another PC's clips) changes "tavedata" while
// the program runs: the list shows the change within seconds and keeps it, both sides' changes are
// merged, and a file away for a moment is never read as an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/clip_file_bytes.h"
#include "tests/e2e/data_file_holds.h"
#include "tests/e2e/program_driver.h"
#include "ui/control_ids.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;
using namespace std::chrono_literals;

// Writes the file in place, as an editor or a sync engine that does not rename does, through a
// handle that lets a reader that forbids deletion keep its hold.
bool WriteInPlace(const std::filesystem::path& path, const std::string& bytes) {
  UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
         written == bytes.size() && ::SetEndOfFile(file.get());
}

TEST(OutsideChanges, AClipAnotherProgramAddedIsShownAndKept) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  // Replaced by a rename, as most editors and sync engines save.
  program.WriteFileBytes(L"tavedata.incoming", ClipFileBytes({L"B", L"A"}));
  ASSERT_TRUE(::MoveFileExW(program.PathOf(L"tavedata.incoming").c_str(),
                            program.PathOf(L"tavedata").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(WaitUntil([&] {
    return program.Rows() == Texts{L"B", L"A"};
  })) << "the other program's clip was not shown";
  EXPECT_EQ(program.SelectedRow(), 1) << "the selection did not stay on the same clip";

  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"B", L"A", L"X"}); }));
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, {L"B", L"A", L"X"}));
}

// Another program writes the file while a save of the user's change is under way (held back by a
// backup tool's hold): the save does not write over that version, but merges it in; both clips
// end in the list and the file, round after round.
TEST(OutsideChanges, AWriteWhileASaveRunsIsMergedNotWrittenOver) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"元"}));
  ASSERT_TRUE(program.Start());
  Texts file = {L"元"};
  const std::wstring ownTemporary = L"tavedata." + std::to_wstring(program.ProcessId()) + L".tmp";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const std::wstring ours = L"こちら " + std::to_wstring(round);
    const std::wstring theirs = L"外から " + std::to_wstring(round);
    UniqueFile held(::CreateFileW(program.PathOf(L"tavedata").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    ASSERT_TRUE(AddClipThroughEditDialog(program, ours));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(program.PathOf(ownTemporary)); }))
        << "the save never got to putting its file in place";
    Texts outside = file;
    outside.push_back(theirs);
    ASSERT_TRUE(WriteInPlace(program.PathOf(L"tavedata"), ClipFileBytes(outside)));
    held.reset();
    ASSERT_TRUE(WaitUntil([&] {
      const Texts rows = program.Rows();
      return std::find(rows.begin(), rows.end(), ours) != rows.end() &&
             std::find(rows.begin(), rows.end(), theirs) != rows.end() &&
             DataFileHolds(program, rows);
    })) << "the list and the file did not both end with both clips";
    file = program.Rows();
  }
  EXPECT_EQ(VisibleWindowOf(program, L"#32770"), nullptr) << "something was told";
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, file));
}

// A change here that could not be saved yet (the file held by a backup tool) and a change of
// another program's meet: both are kept, merged, and saved once the hold ends.
TEST(OutsideChanges, BothSidesChangesAreMerged) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  ASSERT_TRUE(program.Start());
  UniqueFile held(::CreateFileW(program.PathOf(L"tavedata").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  HWND message = program.WaitForDialog(10s);
  ASSERT_NE(message, nullptr) << "the held file's save did not give up";
  EXPECT_EQ(DialogMessageText(message), messages::kAutoSaveFailed);
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(message); }));

  ASSERT_TRUE(WriteInPlace(program.PathOf(L"tavedata"), ClipFileBytes({L"A", L"B", L"Y"})));
  EXPECT_TRUE(WaitUntil([&] {
    return program.Rows() == Texts{L"A", L"B", L"X", L"Y"};
  })) << "the two changes were not merged";
  held.reset();
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, {L"A", L"B", L"X", L"Y"}));
}

// A file that is away (a sync engine's swap, a deletion) or empty (an editor between truncating
// and writing it) is not an empty list: the list stays, and the close writes the file again.
TEST(OutsideChanges, AFileAwayOrEmptyIsNotReadAsAnEmptyList) {
  const struct {
    const char* what;
    bool deleted;
  } cases[] = {{"deleted", true}, {"emptied", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
    ASSERT_TRUE(program.Start());
    if (c.deleted) {
      ASSERT_TRUE(std::filesystem::remove(program.PathOf(L"tavedata")));
    } else {
      ASSERT_TRUE(WriteInPlace(program.PathOf(L"tavedata"), ""));
    }
    // Long enough for several looks at the file.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(program.Rows(), (Texts{L"A", L"B"}));
    ASSERT_TRUE(program.Close());
    EXPECT_TRUE(DataFileHolds(program, {L"A", L"B"}));
  }
}

// Another program holds the file without sharing while it writes it: the looks meanwhile cannot
// read it, so the list stays as it was; once the hold ends, the list shows what it wrote.
TEST(OutsideChanges, AFileHeldWhileWrittenIsShownOnceTheHoldEnds) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  ASSERT_TRUE(program.Start());
  {
    UniqueFile held(::CreateFileW(program.PathOf(L"tavedata").c_str(), GENERIC_WRITE, 0, nullptr,
                                  TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    // Half written: the first record only, then a pause longer than several looks.
    const std::string bytes = ClipFileBytes({L"A", L"B", L"C"});
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(held.get(), bytes.data(), 4, &written, nullptr));
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(program.Rows(), (Texts{L"A", L"B"})) << "a held file was read";
    ASSERT_TRUE(::WriteFile(held.get(), bytes.data() + 4, static_cast<DWORD>(bytes.size() - 4),
                            &written, nullptr));
  }
  EXPECT_TRUE(WaitUntil([&] {
    return program.Rows() == Texts{L"A", L"B", L"C"};
  })) << "the change was not shown once the hold ended";
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, {L"A", L"B", L"C"}));
}

// 起動時に戻す brings back the clips read at start-up, and keeps a clip another PC added since.
TEST(OutsideChanges, RevertKeepsAClipThatArrivedFromOutside) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  ASSERT_TRUE(WaitUntil([&] { return DataFileHolds(program, {L"A", L"X"}); }));
  ASSERT_TRUE(WriteInPlace(program.PathOf(L"tavedata"), ClipFileBytes({L"A", L"X", L"P"})));
  ASSERT_TRUE(WaitUntil([&] { return program.Rows() == Texts{L"A", L"X", L"P"}; }));
  program.ChooseMenu({L'v', L'r'});  // 表示 > 起動時に戻す
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == Texts{L"A", L"P"}; }));
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, {L"A", L"P"}));
}

// Another program changes the file while the edit dialog is open: the dialog keeps what the user
// typed, and OK edits the same clip where the change left it, or, when the change deleted that
// clip, keeps the edit at the clip's old place.
TEST(OutsideChanges, AnOpenEditDialogIsNotDisturbedAndItsEditLands) {
  const struct {
    const char* what;
    Texts outside;
    Texts after;
  } cases[] = {
      {"a clip added before the one edited", {L"N", L"A", L"B", L"C"}, {L"N", L"A", L"B!", L"C"}},
      {"the clip edited deleted", {L"A", L"C"}, {L"A", L"B!", L"C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B", L"C"}));
    ASSERT_TRUE(program.Start());
    ::SendMessageW(program.Control(ids::kClipList), LB_SETCURSEL, 1, 0);
    program.PressButton(ids::kEditButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (dialog = VisibleWindowOf(program, EditDialog::kClassName)) != nullptr; }));
    HWND textBox = ::GetDlgItem(dialog, EditDialog::kTextBoxId);
    ::SendMessageW(textBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"B!"));

    program.WriteFileBytes(L"tavedata.incoming", ClipFileBytes(c.outside));
    ASSERT_TRUE(::MoveFileExW(program.PathOf(L"tavedata.incoming").c_str(),
                              program.PathOf(L"tavedata").c_str(), MOVEFILE_REPLACE_EXISTING));
    ASSERT_TRUE(WaitUntil([&] { return program.Rows() == c.outside; }))
        << "the change was not shown while the dialog was open";
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(TextOf(textBox), L"B!") << "the dialog's text was disturbed";

    ::PostMessageW(::GetDlgItem(dialog, EditDialog::kOkButtonId), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return program.Rows() == c.after; }));
    EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, c.after); }));
    ASSERT_TRUE(program.Close());
    EXPECT_TRUE(DataFileHolds(program, c.after));
  }
}

// A full list, and another program edits the clip the edit dialog has open: the user's edit is
// kept beside that edit, so the list would hold 502. The last clip goes to an overflow file beside
// the data file, and a balloon names it and says how many; the list and the file hold 501.
TEST(OutsideChanges, AnEditKeptBesideAnotherProgramsEditOfAFullListKeepsTheLastClipInAFile) {
  Texts clips;
  for (int i = 0; i < 501; ++i) clips.push_back(L"クリップ " + std::to_wstring(i));
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  ::SendMessageW(program.Control(ids::kClipList), LB_SETCURSEL, 1, 0);
  program.PressButton(ids::kEditButton);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (dialog = VisibleWindowOf(program, EditDialog::kClassName)) != nullptr; }));
  ::SendMessageW(::GetDlgItem(dialog, EditDialog::kTextBoxId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"こちらの版"));
  Texts outside = clips;
  outside[1] = L"外の版";
  program.WriteFileBytes(L"tavedata.incoming", ClipFileBytes(outside));
  ASSERT_TRUE(::MoveFileExW(program.PathOf(L"tavedata.incoming").c_str(),
                            program.PathOf(L"tavedata").c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(WaitUntil([&] { return program.Rows() == outside; }));

  ::PostMessageW(::GetDlgItem(dialog, EditDialog::kOkButtonId), BM_CLICK, 0, 0);
  Texts expected = outside;
  expected.insert(expected.begin() + 1, L"こちらの版");
  expected.pop_back();
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == expected; }));
  std::vector<std::wstring> overflows;
  EXPECT_TRUE(WaitUntil([&] {
    overflows = FilesMatching(program.dir(), L"tavedata.overflow-*");
    return !overflows.empty();
  })) << "the clip pushed past the 501st was not kept in a file";
  ASSERT_EQ(overflows.size(), 1u);
  EXPECT_EQ(program.ReadFileBytes(overflows[0]), ClipFileBytes({L"クリップ 500"}));
  HWND balloon = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    balloon = VisibleWindowOf(program, L"tooltips_class32");
    const std::wstring text = balloon ? TextOf(balloon) : L"";
    return text.find(L"最後の1件") != std::wstring::npos &&
           text.find(overflows[0]) != std::wstring::npos;
  })) << "no balloon told how many clips went to which file";
  EXPECT_EQ(program.WaitForDialog(1s), nullptr) << "a box waited for an answer";
  EXPECT_TRUE(WaitUntil([&] { return DataFileHolds(program, expected); }));
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(DataFileHolds(program, expected));
}

}  // namespace
}  // namespace nuberika::e2e

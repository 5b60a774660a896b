// Two PCs sharing the data file's folder through a sync engine: one ヌベリカ on each of two folders
// that two Syncthing instances keep in step (scripts/test.sh starts them and names the folders in
// NUBERIKA_SYNC_DIR_A and NUBERIKA_SYNC_DIR_B). A clip added on either side reaches the other
// side's list and file, and both files end with every clip. Then both change the file at the same
// moment, twice (Syncthing keeps the losing side as a conflict copy): the program whose save lost
// merges it back, and both lists and files end with every change, with nothing asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/data_file_holds.h"
#include "tests/e2e/program_driver.h"
#include "ui/control_ids.h"
#include "ui/edit_dialog.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;
using namespace std::chrono_literals;

std::filesystem::path FolderFromEnvironment(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

// Reads a data file in a folder that is not a program's own.
std::optional<std::string> FileIn(const std::filesystem::path& folder) {
  std::ifstream in(folder / L"tavedata", std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The edit dialog of Add or Edit (the button `button`), opened with `text` typed but not yet
// confirmed; null when it did not open.
HWND OpenEditDialogWith(const ProgramDriver& program, int button, const std::wstring& text) {
  program.PressButton(button);
  HWND dialog = nullptr;
  WaitUntil([&] { return (dialog = VisibleWindowOf(program, EditDialog::kClassName)) != nullptr; },
            10s);
  if (dialog) {
    ::SendMessageW(::GetDlgItem(dialog, EditDialog::kTextBoxId), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(text.c_str()));
  }
  return dialog;
}

void Confirm(HWND editDialog) {
  ::PostMessageW(::GetDlgItem(editDialog, EditDialog::kOkButtonId), BM_CLICK, 0, 0);
}

void SelectRow(const ProgramDriver& program, int row) {
  ::SendMessageW(program.Control(ids::kClipList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

Texts Sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Conflict copies in the folder that nobody merged yet (those merged are renamed aside).
std::vector<std::wstring> UnmergedCopies(const std::filesystem::path& folder) {
  std::vector<std::wstring> copies;
  for (const auto& name : FilesMatching(folder, L"tavedata.sync-conflict-*")) {
    if (!name.ends_with(L".取り込み済み")) copies.push_back(name);
  }
  return copies;
}

// Conflict copies in either folder that were merged and renamed aside: the copy's name, the
// number a taken name gets, if any, then ".取り込み済み". The engine syncs each folder's to the
// other, so both may show the same one.
std::set<std::wstring> CopiesSetAside(const std::filesystem::path& folderA,
                                      const std::filesystem::path& folderB) {
  std::set<std::wstring> aside;
  for (const auto& folder : {folderA, folderB}) {
    for (const auto& name : FilesMatching(folder, L"tavedata.sync-conflict-*")) {
      if (name.ends_with(L".取り込み済み")) aside.insert(name);
    }
  }
  return aside;
}

// Both lists show the same clips, `expected` in some order (which side's version won the race
// decides it), both files hold them in the lists' order, and no conflict copy is left.
bool BothSettledOn(const ProgramDriver& a, const ProgramDriver& b,
                   const std::filesystem::path& folderA, const std::filesystem::path& folderB,
                   const Texts& expected) {
  const Texts rows = a.Rows();
  return Sorted(rows) == Sorted(expected) && b.Rows() == rows &&
         FileIn(folderA) == ClipFileBytes(rows) && FileIn(folderB) == ClipFileBytes(rows) &&
         UnmergedCopies(folderA).empty() && UnmergedCopies(folderB).empty();
}

TEST(TwoPcs, EveryChangeOfBothSidesReachesBothListsAndFiles) {
  const std::filesystem::path folderA = FolderFromEnvironment(L"NUBERIKA_SYNC_DIR_A");
  const std::filesystem::path folderB = FolderFromEnvironment(L"NUBERIKA_SYNC_DIR_B");
  if (folderA.empty() || folderB.empty()) {
    GTEST_SKIP() << "no synced folders were set up (NUBERIKA_SYNC_DIR_A, NUBERIKA_SYNC_DIR_B); "
                    "scripts/test.sh starts two Syncthing instances for them";
  }
  ProgramDriver a;
  ProgramDriver b;
  // Both run on this one machine, where only one of them can hold the summoning chord: b, as on
  // a PC of its own whose other program already holds it, is set to take none.
  b.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=\r\n");
  ASSERT_TRUE(a.Start(folderA));
  ASSERT_TRUE(b.Start(folderB));

  // Seconds, not milliseconds: each arrival is a save, Syncthing's scan and transfer, and a look
  // at the file on the other side.
  ASSERT_TRUE(AddClipThroughEditDialog(a, L"事務所で追加"));
  EXPECT_TRUE(WaitUntil([&] { return b.Rows() == Texts{L"事務所で追加"}; }, 30s))
      << "a's clip did not reach b's list";
  ASSERT_TRUE(AddClipThroughEditDialog(b, L"自宅で追加"));
  const Texts both{L"事務所で追加", L"自宅で追加"};
  EXPECT_TRUE(WaitUntil([&] { return a.Rows() == both; }, 30s)) << "b's clip did not reach a";
  EXPECT_TRUE(WaitUntil(
      [&] {
        return FileIn(folderA) == ClipFileBytes(both) && FileIn(folderB) == ClipFileBytes(both);
      },
      30s))
      << "the two files did not settle on both clips";

  // Both add at the same moment: each saves before the other's change arrives.
  HWND dialogA = OpenEditDialogWith(a, ids::kAddButton, L"事務所で同時に追加");
  HWND dialogB = OpenEditDialogWith(b, ids::kAddButton, L"自宅で同時に追加");
  ASSERT_TRUE(dialogA && dialogB);
  Confirm(dialogA);
  Confirm(dialogB);
  Texts expected{L"事務所で追加", L"自宅で追加", L"事務所で同時に追加", L"自宅で同時に追加"};
  std::vector<std::wstring> askedA, askedB;
  const auto settled = [&] {
    // Nothing may be asked: a question would be answered here and recorded.
    const auto a1 = AnswerMessagesUntil(
        a, [] { return true; }, 100ms);
    const auto b1 = AnswerMessagesUntil(
        b, [] { return true; }, 100ms);
    askedA.insert(askedA.end(), a1.begin(), a1.end());
    askedB.insert(askedB.end(), b1.begin(), b1.end());
    return BothSettledOn(a, b, folderA, folderB, expected);
  };
  EXPECT_TRUE(WaitUntil(settled, 60s)) << "the clips added at the same moment did not settle";
  EXPECT_TRUE(askedA.empty() && askedB.empty()) << "the user was asked about a conflict";
  EXPECT_EQ(b.Rows(), a.Rows());
  // Whether the engine saw this round as a conflict depends on whether each side's save was in
  // before the other's arrived; a round without a copy is told, and the two rounds together must
  // have made one.
  const size_t asideAfterFirstRound = CopiesSetAside(folderA, folderB).size();
  std::printf("conflict copies set aside after the first round: %zu\n", asideAfterFirstRound);

  // One edits a clip while the other deletes another.
  const Texts rows = a.Rows();
  const auto rowOf = [&](const wchar_t* text) {
    return static_cast<int>(std::find(rows.begin(), rows.end(), text) - rows.begin());
  };
  SelectRow(a, rowOf(L"事務所で追加"));
  SelectRow(b, rowOf(L"自宅で追加"));
  dialogA = OpenEditDialogWith(a, ids::kEditButton, L"事務所で書き換え");
  ASSERT_TRUE(dialogA);
  Confirm(dialogA);
  b.PressButton(ids::kDeleteButton);
  expected = {L"事務所で書き換え", L"事務所で同時に追加", L"自宅で同時に追加"};
  EXPECT_TRUE(WaitUntil(settled, 60s))
      << "an edit and a deletion at the same moment did not settle";
  EXPECT_TRUE(askedA.empty() && askedB.empty()) << "the user was asked about a conflict";
  // Every copy the engine made was merged by the program whose save it held and renamed aside
  // (settled holds only with none left unmerged), and at least one was made.
  const std::set<std::wstring> aside = CopiesSetAside(folderA, folderB);
  std::printf("conflict copies set aside after the second round: %zu\n",
              aside.size() - asideAfterFirstRound);
  EXPECT_FALSE(aside.empty())
      << "neither round left a conflict copy set aside: both saves never reached the engine as "
         "one conflict, or the copy was not merged and renamed aside";
  EXPECT_TRUE(UnmergedCopies(folderA).empty() && UnmergedCopies(folderB).empty());

  const Texts last = a.Rows();
  ASSERT_TRUE(a.Close());
  ASSERT_TRUE(b.Close());
  EXPECT_EQ(FileIn(folderA), ClipFileBytes(last));
  EXPECT_EQ(FileIn(folderB), ClipFileBytes(last));
}

}  // namespace
}  // namespace nuberika::e2e

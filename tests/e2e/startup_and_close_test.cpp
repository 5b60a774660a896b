// The program's life as a user sees it: what the list shows after start-up, what the clipboard gets
// on a double click, what the reload commands do, and what the data file holds after closing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/e2e/program_driver.h"
#include "tests/expected_messages.h"
#include "ui/control_ids.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

const std::string kTwoClipExample(
    "\x22"
    "abc"
    "\x22\r\n"
    "\x22"
    "x\r\ny"
    "\x22\r\n",
    15);

TEST(StartupAndClose, NoDataFileStartsEmptyAndCloseCreatesAnEmptyFile) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(program.Rows().empty());
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), std::string());
}

TEST(StartupAndClose, ZeroByteFileStartsEmpty) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", "");
  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(program.Rows().empty());
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), std::string());
}

TEST(StartupAndClose, TwoClipExampleLoadsAndIsWrittenBackByteForByte) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", kTwoClipExample);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), (Rows{L"abc", L"x\r\ny"}));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), kTwoClipExample);
}

TEST(StartupAndClose, JapaneseAndPunctuationSurviveARun) {
  const Rows clips{L"  前後に空白  ", L"カンマ,区切り,\"引用\"", L"改行\r\n二行目\r\n",
                   L"表示ソ十"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), clips);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(clips));
}

// The data file is Shift-JIS on every system, also where the ANSI code page is another (the suite
// runs once more in a Western locale): the rows read as written, and a close after one added clip
// writes the old bytes followed by the new clip's Shift-JIS record.
TEST(StartupAndClose, JapaneseFileReadsAsWrittenAndAnAddedClipFollowsInShiftJis) {
  const std::string old = ClipFileBytes({L"ヌベリカ", L"表示ソ十\r\n①～ｶﾅ"});
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", old);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), (Rows{L"ヌベリカ", L"表示ソ十\r\n①～ｶﾅ"}));
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"追加した一件"));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"),
            old + "\"\x92\xC7\x89\xC1\x82\xB5\x82\xBD\x88\xEA\x8C\x8F\"\r\n");
}

TEST(StartupAndClose, EmptyRecordIsSkippedAndLaterClipsAreKept) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", "\"A\"\r\n\"\"\r\n\"B\"\r\n");
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), (Rows{L"A", L"B"}));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"A", L"B"}));
}

TEST(StartupAndClose, MoreThan501RecordsLoadTheFirst501AndKeepTheOldFile) {
  Rows clips;
  for (int i = 0; i < 600; ++i) clips.push_back(L"clip " + std::to_wstring(i));
  const std::string original = ClipFileBytes(clips);
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", original);
  ASSERT_TRUE(program.Start());
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the clips that were not loaded";
  EXPECT_EQ(DialogMessageText(message), tests::TooManyRecordsMessage(99));
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(program.MainWindow()) != FALSE; }));
  const Rows rows = program.Rows();
  ASSERT_EQ(rows.size(), 501u);
  EXPECT_EQ(rows.back(), L"clip 500");
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata.bak"), original);
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"),
            ClipFileBytes(Rows(clips.begin(), clips.begin() + 501)));
}

// Another program holds the file without sharing at start-up: the list starts empty and the user is
// told; the file is looked at again, and once the hold ends its clips are shown and kept.
TEST(StartupAndClose, UnreadableFileStartsEmptyTellsTheUserAndShowsItsClipsOnceReadable) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", kTwoClipExample);
  HANDLE lock = ::CreateFileW(program.PathOf(L"tavedata").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(program.Start());
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the unreadable file";
  EXPECT_EQ(DialogMessageText(message), messages::kStartupUnreadable);
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(program.MainWindow()) != FALSE; }));
  EXPECT_TRUE(program.Rows().empty());
  ::CloseHandle(lock);
  EXPECT_TRUE(WaitUntil([&] {
    return program.Rows() == Rows{L"abc", L"x\r\ny"};
  })) << "the file's clips were not shown once it could be read";
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), kTwoClipExample);
}

TEST(StartupAndClose, ReadOnlyDataFileKeepsItsBytesAndTheProgramStillEnds) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", kTwoClipExample);
  ASSERT_TRUE(program.Start());
  ASSERT_EQ(program.Rows().size(), 2u);
  // A change, so that the close has something to save (an unchanged file is left alone anyway).
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"new"));
  ASSERT_TRUE(::SetFileAttributesW(program.PathOf(L"tavedata").c_str(), FILE_ATTRIBUTE_READONLY));
  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the failed save";
  // After the close's tries, the clips are kept in a rescue file beside it, named in the message.
  const Rows rescues = FilesMatching(program.dir(), L"tavedata.rescue-*");
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file";
  EXPECT_EQ(DialogMessageText(message),
            tests::RescueFileMessage((program.dir() / rescues[0]).wstring()));
  EXPECT_EQ(program.ReadFileBytes(rescues[0]), kTwoClipExample + ClipFileBytes({L"new"}));
  AnswerDialog(message);
  ASSERT_TRUE(program.WaitForExit(10s));
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), kTwoClipExample);
}

TEST(StartupAndClose, DataFileIsReadFromAndWrittenToTheCurrentDirectory) {
  ProgramDriver program;
  const std::filesystem::path elsewhere = program.dir() / L"elsewhere";
  std::filesystem::create_directory(elsewhere);
  { std::ofstream(elsewhere / L"tavedata", std::ios::binary) << ClipFileBytes({L"here"}); }
  ASSERT_TRUE(program.Start(elsewhere));
  EXPECT_EQ(program.Rows(), Rows{L"here"});
  ASSERT_TRUE(program.Close());
  EXPECT_FALSE(program.ReadFileBytes(L"tavedata").has_value());
  std::ifstream in(elsewhere / L"tavedata", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ClipFileBytes({L"here"}));
}

TEST(Copy, DoubleClickCopiesTheRowExactlyWithItsLineBreaks) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"first", L"二行の\r\nクリップ", L"third"}));
  ASSERT_TRUE(program.Start());
  SetClipboardText(L"before");
  program.DoubleClickRow(1);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"二行の\r\nクリップ"; }))
      << "clipboard holds: " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
  EXPECT_EQ(program.Rows().size(), 3u);
  ASSERT_TRUE(program.Close());
}

TEST(Copy, DoubleClickInAnEmptyListLeavesAnEmptyText) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  SetClipboardText(L"before");
  RECT list{};
  ::GetWindowRect(program.Control(ids::kClipList), &list);
  program.BringToFront();
  DoubleClickAt({(list.left + list.right) / 2, (list.top + list.bottom) / 2});
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L""; }))
      << "clipboard holds: " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
  ASSERT_TRUE(program.Close());
}

// Either reload brings back the clips read at start-up (the file holds the latest clips by then),
// and the clips are saved as the list shows them: a clip that vanished from the list stays gone,
// and one still on screen is kept.
TEST(Reload, ReloadWithClearingShowsTheStartUpClipsAndTheCloseSavesTheList) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B", L"C", L"D"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  program.ChooseMenu({L'v', L'r'});  // 表示 > 起動時に戻す
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == Rows{L"A", L"B", L"C", L"D"}; }));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"A", L"B", L"C", L"D"}));
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), (Rows{L"A", L"B", L"C", L"D"}));
  ASSERT_TRUE(program.Close());
}

TEST(Reload, ReloadWithoutClearingAppendsTheStartUpClipsToTheRowsAndTheCloseSavesThem) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  program.ChooseMenu({L'e', L'l', L'm'});  // 編集 > リストの操作 > 元に戻す
  const Rows shown{L"A", L"B", L"X", L"A", L"B"};
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == shown; }));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(shown));
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.Rows(), shown);
  ASSERT_TRUE(program.Close());
}

// 元に戻す past 501 rows keeps the first 501, says how many were not taken, and keeps the file.
TEST(Reload, ReloadWithoutClearingPast501RowsKeepsTheFirst501AndTheRestInAFile) {
  Rows file;
  for (int i = 0; i < 300; ++i) file.push_back(L"clip " + std::to_wstring(i));
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(file));
  ASSERT_TRUE(program.Start());
  program.ChooseMenu({L'e', L'l', L'm'});
  Rows shown = file;
  shown.insert(shown.end(), file.begin(), file.begin() + 201);
  EXPECT_TRUE(WaitUntil([&] { return program.Rows() == shown; }));
  std::vector<std::wstring> overflows;
  ASSERT_TRUE(WaitUntil([&] {
    return !(overflows = FilesMatching(program.dir(), L"tavedata.overflow-*")).empty();
  })) << "the 99 clips that did not fit were not kept in a file";
  ASSERT_EQ(overflows.size(), 1u);
  EXPECT_EQ(program.ReadFileBytes(overflows[0]),
            ClipFileBytes(Rows(file.begin() + 201, file.end())));
  EXPECT_TRUE(WaitUntil([&] {
    const HWND balloon = VisibleWindowOf(program, L"tooltips_class32");
    return balloon && TextOf(balloon).find(L"最後の99件") != std::wstring::npos;
  })) << "no word of the 99 clips and their file";
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(shown));
  EXPECT_FALSE(program.ReadFileBytes(L"tavedata.bak").has_value())
      << "a backup was kept though no clip of the file was left out";
}

// Without a file read at start-up there are no start-up clips to bring back: the user is told
// and the list stays; the clips are saved as ever.
TEST(Reload, NoFileAtStartUpChangesNothingAndTellsTheUser) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"X"));
  program.ChooseMenu({L'v', L'r'});
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the missing file";
  EXPECT_EQ(DialogMessageText(message), messages::kReloadUnreadable);
  EXPECT_EQ(program.Rows(), (Rows{L"X"}));
  AnswerDialog(message);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"X"}));
}

}  // namespace
}  // namespace nuberika::e2e

namespace nuberika::e2e {
namespace {

TEST(Copy, CtrlCWithNoRowSelectedLeavesTheClipboardAlone) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"one", L"two"}));
  ASSERT_TRUE(program.Start());
  program.BringToFront();
  ASSERT_EQ(program.SelectedRow(), -1);
  SetClipboardText(L"before");
  PressKey(VK_CONTROL, true);
  PressKey('C', true);
  PressKey('C', false);
  PressKey(VK_CONTROL, false);
  EXPECT_FALSE(WaitUntil([] { return ClipboardText() != L"before"; }, 1000ms))
      << "clipboard holds: " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
  // The keys did reach the list: with a row selected the same keys copy it.
  program.ClickRow(1);
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 1; }));
  PressKey(VK_CONTROL, true);
  PressKey('C', true);
  PressKey('C', false);
  PressKey(VK_CONTROL, false);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"two"; }));
  ASSERT_TRUE(program.Close());
}

TEST(Copy, CtrlCCopiesTheSelectedRowLikeADoubleClick) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"one", L"二\r\n行", L"three"}));
  ASSERT_TRUE(program.Start());
  program.ClickRow(1);
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 1; }));
  SetClipboardText(L"before");
  PressKey(VK_CONTROL, true);
  PressKey('C', true);
  PressKey('C', false);
  PressKey(VK_CONTROL, false);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"二\r\n行"; }))
      << "clipboard holds: " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
  // A plain C changes nothing. The Down key after it is handled after it: once the selection has
  // moved, the C has had whatever effect it has.
  SetClipboardText(L"before");
  PressKey('C', true);
  PressKey('C', false);
  PressKey(VK_DOWN, true);
  PressKey(VK_DOWN, false);
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 2; })) << "the Down key was lost";
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_EQ(program.Rows().size(), 3u);
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

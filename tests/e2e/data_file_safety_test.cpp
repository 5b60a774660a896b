// The data file never loses or changes a clip behind the user's back: quotes at line ends, hidden
// files, a second copy on the same file, a close with nothing changed, and files an editor saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

FILETIME LastWriteTime(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Sets the file's last-write time to 1 January 2001, so that any write shows.
void MakeOld(const std::filesystem::path& path) {
  SYSTEMTIME old{2001, 1, 1, 1, 0, 0, 0, 0};
  FILETIME time{};
  ::SystemTimeToFileTime(&old, &time);
  HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::SetFileTime(file, nullptr, nullptr, &time);
  ::CloseHandle(file);
}

// Starts the program and answers what it says while loading; the texts it said.
Rows StartAnswering(ProgramDriver& program) {
  if (!program.Start()) return {L"(the program showed no window)"};
  return AnswerMessagesUntil(program,
                             [&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; });
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Texts whose lines end with a quote come back from a close and a start byte for byte; a text the
// file cannot keep is named, line by line, when it is taken, and is kept in the list.
TEST(DataFileSafety, QuotesAtLineEndsSurviveARestartAndTheUnkeepableLineIsNamed) {
  const std::wstring quoted = L"say \"hi\"\r\nnext line";
  const std::wstring html = L"<a href=\"x\">\r\n<b class=\"y\">\r\n</a>";
  const std::wstring unkeepable = L"一行目\r\n\"二\"\r\n\"三\"";
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, quoted));
  ASSERT_TRUE(AddClipThroughEditDialog(program, html));
  EXPECT_FALSE(WaitUntil([&] { return VisibleWindowOf(program, L"#32770") != nullptr; }, 700ms))
      << "a text the file keeps is nothing to tell";
  ASSERT_TRUE(AddClipThroughEditDialog(program, unkeepable));
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no word of the line break the file cannot keep";
  const std::wstring told = DialogMessageText(message);
  EXPECT_TRUE(StartsWith(told, messages::kLineBreaksSplitClip)) << testing::PrintToString(told);
  EXPECT_NE(told.find(L"2行目"), std::wstring::npos) << testing::PrintToString(told);
  EXPECT_EQ(told.find(L"1行目"), std::wstring::npos) << testing::PrintToString(told);
  AnswerDialog(message);
  EXPECT_EQ(program.Rows(), (Rows{quoted, html, unkeepable}));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({quoted, html, unkeepable}));

  ASSERT_TRUE(program.Start());
  const Rows rows = program.Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], quoted);
  EXPECT_EQ(rows[1], html);
  ASSERT_TRUE(program.Close());
}

// A hidden (or system) data file holds the user's clips like any other: read at start, and still
// hidden after the close replaced it. A read-only one is left as it is.
TEST(DataFileSafety, HiddenAndSystemDataFilesAreReadAndStayHidden) {
  for (const DWORD attribute : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
    SCOPED_TRACE(attribute == FILE_ATTRIBUTE_HIDDEN ? "hidden" : "system");
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", ClipFileBytes({L"隠れたクリップ", L"B"}));
    const std::filesystem::path data = program.PathOf(L"tavedata");
    ASSERT_TRUE(::SetFileAttributesW(data.c_str(), attribute));
    ASSERT_TRUE(::GetFileAttributesW(data.c_str()) & attribute) << "the file system keeps no "
                                                                   "attributes";
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.Rows(), (Rows{L"隠れたクリップ", L"B"}));
    ASSERT_TRUE(AddClipThroughEditDialog(program, L"追加"));
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(program.ReadFileBytes(L"tavedata"),
              ClipFileBytes({L"隠れたクリップ", L"B", L"追加"}));
    EXPECT_TRUE(::GetFileAttributesW(data.c_str()) & attribute) << "the close unhid the file";
    ::SetFileAttributesW(data.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// A second start on the same data file (the path in other capitals) hands over to the running
// copy: its window comes to the front, restored, and the second copy ends without touching a
// file. A copy in another folder runs beside it.
TEST(DataFileSafety, SecondCopyOnTheSameDataFileBringsTheFirstToTheFront) {
  const Rows clips{L"一つ目のクリップ"};
  ProgramDriver first;
  first.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(first, L"追加分"));
  // The first copy saves its own change; after that, nothing may touch the file.
  const Rows saved{clips[0], L"追加分"};
  ASSERT_TRUE(WaitUntil([&] { return first.ReadFileBytes(L"tavedata") == ClipFileBytes(saved); }));
  MakeOld(first.PathOf(L"tavedata"));
  const FILETIME before = LastWriteTime(first.PathOf(L"tavedata"));
  ::ShowWindow(first.MainWindow(), SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(first.MainWindow()) != FALSE; }));

  for (const bool otherCapitals : {false, true}) {
    SCOPED_TRACE(otherCapitals ? "path in capitals" : "same path");
    if (otherCapitals) {
      ::ShowWindow(first.MainWindow(), SW_MINIMIZE);
      ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(first.MainWindow()) != FALSE; }));
    }
    std::wstring folder = first.dir().wstring();
    if (otherCapitals) ::CharUpperBuffW(folder.data(), static_cast<DWORD>(folder.size()));
    ProgramDriver second;
    EXPECT_FALSE(second.Start(folder)) << "the second copy opened a window";
    EXPECT_TRUE(second.WaitForExit(5000ms)) << "the second copy is still running";
    EXPECT_TRUE(WaitUntil([&] {
      return !::IsIconic(first.MainWindow()) && ::GetForegroundWindow() == first.MainWindow();
    })) << "the first copy's window did not come to the front";
    EXPECT_TRUE(SameTime(LastWriteTime(first.PathOf(L"tavedata")), before));
    EXPECT_EQ(first.ReadFileBytes(L"tavedata"), ClipFileBytes(saved));
    EXPECT_FALSE(second.ReadFileBytes(L"tavec.ini").has_value())
        << "the second copy saved its settings";
  }

  ProgramDriver elsewhere;
  // The first holds the summoning chord: this one takes none, so its start tells of nothing.
  elsewhere.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=\r\n");
  ASSERT_TRUE(elsewhere.Start()) << "a copy on another data file did not start";
  ASSERT_TRUE(AddClipThroughEditDialog(elsewhere, L"別のフォルダ"));
  ASSERT_TRUE(elsewhere.Close());
  EXPECT_EQ(elsewhere.ReadFileBytes(L"tavedata"), ClipFileBytes({L"別のフォルダ"}));

  ASSERT_TRUE(first.Close());
  EXPECT_EQ(first.ReadFileBytes(L"tavedata"), ClipFileBytes(saved));
}

// A close that would write the bytes the file already holds leaves it alone: same time, no
// temporary file. A change is saved as before.
TEST(DataFileSafety, CloseWithNothingChangedLeavesTheFileUntouched) {
  const Rows clips{L"変わらない", L"two\r\nlines"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  MakeOld(program.PathOf(L"tavedata"));
  const FILETIME before = LastWriteTime(program.PathOf(L"tavedata"));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(program.Close());
  EXPECT_TRUE(SameTime(LastWriteTime(program.PathOf(L"tavedata")), before))
      << "the close wrote the file";
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(clips));
  EXPECT_TRUE(FilesMatching(program.dir(), L"tavedata*").size() == 1);

  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"new"));
  ASSERT_TRUE(program.Close());
  EXPECT_FALSE(SameTime(LastWriteTime(program.PathOf(L"tavedata")), before));
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({clips[0], clips[1], L"new"}));
}

// Files an editor saved: UTF-8 without a byte-order mark, UTF-16 with LF line ends. The
// list shows what they hold; the user is told once that the close stores Shift-JIS, naming what
// Shift-JIS cannot hold; the first close keeps the original bytes as tavedata.bak.
TEST(DataFileSafety, EditorSavedFilesShowTheirTextAndTheOriginalIsKept) {
  const std::string utf8Body =
      "\"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"\r\n\"say \"hi\"\r\nnext\"\r\n";
  std::wstring utf16Text = L"\"あいう\"\n\"二行\nの\"\n\"𠮷\"\n";
  std::string utf16("\xFF\xFE", 2);
  for (const wchar_t unit : utf16Text) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  const struct {
    const char* name;
    std::string bytes;
    const wchar_t* encoding;
    Rows rows;
    const wchar_t* notSaved;  // a character named as one Shift-JIS cannot hold
  } cases[] = {
      {"UTF-8 without BOM", utf8Body, L"UTF-8", {L"日本語", L"say \"hi\"\r\nnext"}, nullptr},
      {"UTF-16 with LF line ends", utf16, L"UTF-16", {L"あいう", L"二行\nの", L"𠮷"}, L"𠮷"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", c.bytes);
    const Rows told = StartAnswering(program);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_NE(told[0].find(c.encoding), std::wstring::npos) << testing::PrintToString(told[0]);
    EXPECT_NE(told[0].find(L"tavedata.bak"), std::wstring::npos);
    if (c.notSaved) {
      EXPECT_NE(told[0].find(c.notSaved), std::wstring::npos) << testing::PrintToString(told[0]);
    }
    EXPECT_EQ(program.Rows(), c.rows);
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(c.rows));
    EXPECT_EQ(program.ReadFileBytes(L"tavedata.bak"), c.bytes);

    // Now a Shift-JIS file: nothing to tell, and the backup stays the editor's file.
    EXPECT_EQ(StartAnswering(program), Rows{});
    ASSERT_TRUE(AddClipThroughEditDialog(program, L"more"));
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(program.ReadFileBytes(L"tavedata.bak"), c.bytes);
  }
}

// A file in UTF-8 with a byte-order mark stays so: nothing to tell, every character kept, and no
// backup, since nothing is lost.
TEST(DataFileSafety, Utf8FileWithByteOrderMarkStaysUtf8) {
  const std::string bytes =
      "\xEF\xBB\xBF\"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"\r\n\"\xF0\x9F\x98\x80\"\r\n";
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", bytes);
  EXPECT_EQ(StartAnswering(program), Rows{});
  EXPECT_EQ(program.Rows(), (Rows{L"日本語", L"😀"}));
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"more"));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), bytes + "\"more\"\r\n");
  EXPECT_FALSE(program.ReadFileBytes(L"tavedata.bak").has_value());
}

// A Shift-JIS file of half-width katakana that pair up like UTF-8 reads as Shift-JIS.
TEST(DataFileSafety, ShiftJisThatLooksLikeUtf8ReadsAsBefore) {
  const Rows clips{L"ﾅｲ", L"ﾏｲﾅｽ"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  EXPECT_EQ(StartAnswering(program), Rows{});
  EXPECT_EQ(program.Rows(), clips);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(clips));
  EXPECT_FALSE(program.ReadFileBytes(L"tavedata.bak").has_value());
}

}  // namespace
}  // namespace nuberika::e2e

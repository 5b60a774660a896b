// Files the program did not write, met at start-up: an empty settings file, binary junk in the
// data file and in the settings file, and a data file of 200 MB. The program must start, show what
// it could read, say what it could not, and leave whole files at its close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "tests/expected_messages.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;
using Lines = std::vector<std::string>;

// The nine keys of section Form, as written, in their order.
const char* const kSettingKeys[] = {"Form1.Top",      "Form1.Left",      "Form1.Height",
                                    "Form1.Width",    "Form1.mae",       "List1.Font",
                                    "List1.FontSize", "List1.Forecolor", "List1.BackColor"};

// The key of each line of section Form, in the file's order, read as bytes: the section the close
// wrote must be whole, nine entries in order, whatever else the file holds.
Lines KeysOfSectionForm(const std::string& ini) {
  Lines keys;
  for (const auto& line : IniSectionLines(ini, "Form"))
    keys.push_back(line.substr(0, line.find('=')));
  return keys;
}

// One value of section Form as the profile functions read it.
std::string SettingValue(const ProgramDriver& program, const char* key) {
  char value[1024] = {};
  ::GetPrivateProfileStringA("Form", key, "(missing)", value, sizeof(value),
                             ToCp932(program.PathOf(L"tavec.ini").wstring()).c_str());
  return value;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// The program's window as a user must find it: visible, at a size that can be used, and with
// part of its title bar on the screen.
testing::AssertionResult UsableWindow(HWND window) {
  if (!::IsWindowVisible(window)) return testing::AssertionFailure() << "the window is hidden";
  const RECT rect = WindowRect(window);
  const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  RECT titleBar{rect.left, rect.top, rect.right, rect.top + ::GetSystemMetrics(SM_CYCAPTION)};
  RECT visible{};
  if (rect.right - rect.left < 100 || rect.bottom - rect.top < 100 ||
      !::IntersectRect(&visible, &titleBar, &screen)) {
    return testing::AssertionFailure()
           << "the window is at " << rect.left << "," << rect.top << " sized "
           << rect.right - rect.left << "x" << rect.bottom - rect.top;
  }
  return testing::AssertionSuccess();
}

// Starts the program and answers what it says while loading; the texts it said.
Rows StartAnswering(ProgramDriver& program) {
  if (!program.Start()) return {L"(the program showed no window)"};
  return AnswerMessagesUntil(program,
                             [&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; });
}

// Closes the program, answering what it says; the texts it said.
Rows CloseAnswering(ProgramDriver& program) {
  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  Rows told = AnswerMessagesUntil(
      program, [&] { return !program.Running(); }, 20000ms);
  if (program.Running()) told.push_back(L"(the process did not end)");
  return told;
}

TEST(BadInput, EmptySettingsFileStartsAtTheDesignPlaceAndTheCloseWritesTheNineEntries) {
  RECT design{};
  {
    ProgramDriver reference;
    ASSERT_TRUE(reference.Start());
    design = WindowRect(reference.MainWindow());
    ASSERT_TRUE(reference.Close());
  }
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini", "");
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"残るクリップ"}));
  EXPECT_TRUE(StartAnswering(program).empty()) << "an empty settings file is nothing to tell";
  EXPECT_TRUE(UsableWindow(program.MainWindow()));
  const RECT rect = WindowRect(program.MainWindow());
  EXPECT_EQ(rect.right - rect.left, design.right - design.left);
  EXPECT_EQ(rect.bottom - rect.top, design.bottom - design.top);
  EXPECT_EQ(program.Rows(), Rows{L"残るクリップ"});
  EXPECT_TRUE(CloseAnswering(program).empty());

  const auto ini = program.ReadFileBytes(L"tavec.ini");
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(KeysOfSectionForm(*ini), Lines(std::begin(kSettingKeys), std::end(kSettingKeys)));
  EXPECT_EQ(SettingValue(program, "Form1.Height"), std::to_string((rect.bottom - rect.top) * 15));
  // An empty "Form1.mae" is not "True": the window started off the topmost band, unchecked.
  EXPECT_EQ(SettingValue(program, "Form1.mae"), "False");
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"残るクリップ"}));
}

// Bytes that a file of text is not made of, with more than their share of what a reader of
// records and lines must handle: NUL, CR, LF, double quotes, and lead bytes of code page 932
// without their second byte or with a second byte that is a quote or a line end.
std::string Junk(std::mt19937& random, size_t size, bool withLineBreaks = true) {
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size) {
    const uint32_t kind = random() % 10;
    char byte = 0;
    switch (kind) {
      case 0:
        byte = '\0';
        break;
      case 1:
        byte = withLineBreaks ? '\r' : ' ';
        break;
      case 2:
        byte = withLineBreaks ? '\n' : '=';
        break;
      case 3:
        byte = '"';
        break;
      case 4:  // a lead byte: 0x81 to 0x9F or 0xE0 to 0xFC
        byte = static_cast<char>(random() % 2 ? 0x81 + random() % 31 : 0xE0 + random() % 29);
        break;
      case 5:
        byte = static_cast<char>(0x80 + random() % 128);
        break;
      default:
        byte = static_cast<char>(0x20 + random() % 95);
        break;
    }
    bytes += byte;
  }
  return bytes;
}

// A settings file whose section Form has every key, each with a junk value on its line.
std::string SettingsWithJunkValues(std::mt19937& random) {
  std::string text = "[Form]\r\n";
  for (const char* key : kSettingKeys) {
    text += std::string(key) + "=" + Junk(random, 12, false) + "\r\n";
  }
  return text;
}

TEST(BadInput, JunkFilesStartShowingWhatCouldBeReadAndTheCloseWritesWholeFiles) {
  // NUL bytes, which the list, the edit box and the clipboard cannot hold, show as the code page's
  // mark for bytes it cannot read.
  const std::string nulRecords("\"ab\0cd\"\r\n\"\0\"\r\n\"x\"\r\n", 17);
  const Rows nulRows{L"ab・cd", L"・", L"x"};
  const struct {
    const char* name;
    bool junkData;
    int junkSettings;  // 0 none, 1 junk bytes, 2 junk values in section Form
    uint32_t seed;
    const std::string* data;  // fixed bytes of the data file instead of junk
    const Rows* rows;         // the rows these must show
  } cases[] = {
      {"junk data file", true, 0, 1, nullptr, nullptr},
      {"another junk data file", true, 0, 2, nullptr, nullptr},
      {"NUL bytes in records", true, 0, 0, &nulRecords, &nulRows},
      {"junk settings file", false, 1, 3, nullptr, nullptr},
      {"junk values in section Form", false, 2, 4, nullptr, nullptr},
      {"both files junk", true, 1, 5, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", seed " << c.seed);
    std::mt19937 random(c.seed);
    ProgramDriver program;
    if (c.junkData) program.WriteFileBytes(L"tavedata", c.data ? *c.data : Junk(random, 4000));
    if (c.junkSettings == 1) program.WriteFileBytes(L"tavec.ini", Junk(random, 4000));
    if (c.junkSettings == 2) program.WriteFileBytes(L"tavec.ini", SettingsWithJunkValues(random));

    const Rows toldAtStart = StartAnswering(program);
    // Only a file of too many records is worth a word; how many the junk held beyond the 501st
    // is read from the message and the rest of it must be the program's text.
    for (const auto& text : toldAtStart) {
      const size_t count = text.find(L"残りの");
      const int said =
          count == std::wstring::npos ? -1 : std::wcstol(text.c_str() + count + 3, nullptr, 10);
      EXPECT_EQ(text, tests::TooManyRecordsMessage(said));
    }
    ASSERT_TRUE(UsableWindow(program.MainWindow()));
    const Rows rows = program.Rows();
    EXPECT_LE(rows.size(), 501u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_FALSE(rows[i].empty()) << "row " << i;
    if (!c.junkData) {
      EXPECT_TRUE(rows.empty());
    }
    if (c.rows) {
      EXPECT_EQ(rows, *c.rows);
    }
    const RECT rect = WindowRect(program.MainWindow());
    EXPECT_EQ(CloseAnswering(program), Rows{});

    // The close writes what the list showed, and the next run reads exactly that back.
    const auto written = program.ReadFileBytes(L"tavedata");
    EXPECT_EQ(written, ClipFileBytes(rows));
    const auto ini = program.ReadFileBytes(L"tavec.ini");
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(SettingValue(program, "Form1.Top"), std::to_string(rect.top * 15));
    EXPECT_EQ(SettingValue(program, "Form1.Width"), std::to_string((rect.right - rect.left) * 15));
    EXPECT_EQ(SettingValue(program, "List1.FontSize"), "9");
    EXPECT_EQ(StartAnswering(program), Rows{});
    EXPECT_EQ(program.Rows(), rows);
    EXPECT_TRUE(UsableWindow(program.MainWindow()));
    EXPECT_EQ(CloseAnswering(program), Rows{});
    EXPECT_EQ(program.ReadFileBytes(L"tavedata"), written);
  }
}

TEST(BadInput, DataFileOf200MegabytesLoadsTheFirst501ClipsAndSaysHowManyWereLeft) {
  // Records of about 1 KB, numbered, written in large pieces: about 209,000 records.
  constexpr size_t kSize = 200u << 20;
  const std::string padding = ToCp932(std::wstring(300, L'あ') + std::wstring(380, L'x'));
  std::string original;
  original.reserve(kSize + 4096);
  Rows first501;
  int records = 0;
  while (original.size() < kSize) {
    const std::wstring text = L"クリップ " + std::to_wstring(records) + L" ";
    if (records < 501) {
      first501.push_back(text + std::wstring(300, L'あ') + std::wstring(380, L'x'));
    }
    original += '"' + ToCp932(text) + padding + "\"\r\n";
    ++records;
  }
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", original);

  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(program.Start()) << "nothing showed within the driver's deadline";
  HWND message = program.WaitForDialog(60s);
  const auto toldAfter = std::chrono::steady_clock::now() - started;
  ASSERT_NE(message, nullptr) << "no word about the records that were not loaded";
  EXPECT_EQ(DialogMessageText(message), tests::TooManyRecordsMessage(records - 501));
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; }));
  const auto shownAfter = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(program.Rows() == first501) << "the list is not the first 501 records";

  const auto closing = std::chrono::steady_clock::now();
  EXPECT_EQ(CloseAnswering(program), Rows{});
  const auto closeTook = std::chrono::steady_clock::now() - closing;
  std::cout << "[ 200 MB   ] " << records << " records; the message came after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(toldAfter).count()
            << " ms, the window with 501 rows after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(shownAfter).count()
            << " ms; the close took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(closeTook).count() << " ms"
            << std::endl;

  EXPECT_TRUE(program.ReadFileBytes(L"tavedata") == ClipFileBytes(first501))
      << "the close did not write the 501 clips";
  EXPECT_TRUE(program.ReadFileBytes(L"tavedata.bak") == original)
      << "the whole old file was not kept as tavedata.bak";
}

}  // namespace
}  // namespace nuberika::e2e

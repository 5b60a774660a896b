// What "tavec.ini" beside the program remembers between runs: the window's place and size, its
// always-on-top state, and the list's face, size and colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

using Lines = std::vector<std::string>;

std::string Value(const Lines& lines, const std::string& key) {
  for (const auto& line : lines) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "(missing)";
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

std::string Twips(LONG pixels) { return std::to_string(pixels * 15); }

bool IsTopmost(HWND window) {
  return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::string SettingsText(const std::vector<std::string>& lines) {
  std::string text = "[Form]\r\n";
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

TEST(Settings, FirstRunWritesTheNineLinesInOrder) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_FALSE(program.ReadFileBytes(L"tavec.ini").has_value());
  const RECT rect = WindowRect(program.MainWindow());
  ASSERT_TRUE(program.Close());
  const auto ini = program.ReadFileBytes(L"tavec.ini");
  ASSERT_TRUE(ini.has_value()) << "no tavec.ini beside the program";
  const Lines expected = {"Form1.Top=" + Twips(rect.top),
                          "Form1.Left=" + Twips(rect.left),
                          "Form1.Height=" + Twips(rect.bottom - rect.top),
                          "Form1.Width=" + Twips(rect.right - rect.left),
                          "Form1.mae=True",
                          "List1.Font=" + ToCp932(L"ＭＳ ゴシック"),
                          "List1.FontSize=9",
                          "List1.Forecolor=-2147483640",
                          "List1.BackColor=-2147483643"};
  EXPECT_EQ(IniSectionLines(*ini, "Form"), expected);
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), std::string());
}

TEST(Settings, PlacementLookAndTopmostComeBackAfterARestart) {
  ProgramDriver program;
  program.WriteFileBytes(
      L"tavec.ini",
      SettingsText({"Form1.Top=1800", "Form1.Left=3000", "Form1.Height=4500", "Form1.Width=7500",
                    "Form1.mae=False", "List1.Font=IPAGothic", "List1.FontSize=12",
                    "List1.Forecolor=255", "List1.BackColor=16777215"}));
  ASSERT_TRUE(program.Start());
  const RECT rect = WindowRect(program.MainWindow());
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 300);
  EXPECT_EQ(rect.right - rect.left, 500);
  EXPECT_FALSE(IsTopmost(program.MainWindow()));
  // Move it, then close: the next run finds it where it was left.
  ::SetWindowPos(program.MainWindow(), nullptr, 150, 90, 520, 310, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(program.Close());
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(saved, (Lines{"Form1.Top=1350", "Form1.Left=2250", "Form1.Height=4650",
                          "Form1.Width=7800", "Form1.mae=False", "List1.Font=IPAGothic",
                          "List1.FontSize=12", "List1.Forecolor=255", "List1.BackColor=16777215"}));

  ASSERT_TRUE(program.Start());
  const RECT again = WindowRect(program.MainWindow());
  EXPECT_EQ(again.left, 150);
  EXPECT_EQ(again.top, 90);
  EXPECT_EQ(again.right - again.left, 520);
  EXPECT_EQ(again.bottom - again.top, 310);
  ASSERT_TRUE(program.Close());
}

TEST(Settings, SavedTrueMakesTheWindowTopmostAndFalseDoesNot) {
  for (const char* saved : {"True", "False", "yes", ""}) {
    ProgramDriver program;
    program.WriteFileBytes(L"tavec.ini", SettingsText({std::string("Form1.mae=") + saved}));
    ASSERT_TRUE(program.Start());
    const bool on = std::string(saved) == "True";
    EXPECT_EQ(IsTopmost(program.MainWindow()), on) << saved;
    ASSERT_TRUE(program.Close());
    // The check mark is what the next save records.
    EXPECT_EQ(Value(IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form"),
                    "Form1.mae"),
              on ? "True" : "False")
        << saved;
  }
}

TEST(Settings, ValuesThatMakeNoSenseLeaveTheirPropertyAsItWas) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini",
                         SettingsText({"Form1.Top=abc", "Form1.Left=2250", "Form1.Height=",
                                       "Form1.Width=-300", "List1.Font=", "List1.FontSize=huge",
                                       "List1.Forecolor=red", "List1.BackColor=99999999999"}));
  ASSERT_TRUE(program.Start());
  const RECT rect = WindowRect(program.MainWindow());
  EXPECT_EQ(rect.left, 150);
  ASSERT_TRUE(program.Close());
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(Value(saved, "List1.Font"), ToCp932(L"ＭＳ ゴシック"));
  EXPECT_EQ(Value(saved, "List1.FontSize"), "9");
  EXPECT_EQ(Value(saved, "List1.Forecolor"), "-2147483640");
  EXPECT_EQ(Value(saved, "List1.BackColor"), "-2147483643");
  EXPECT_EQ(Value(saved, "Form1.Height"), Twips(rect.bottom - rect.top));
  EXPECT_GT(rect.bottom - rect.top, 100) << "an empty height must not shrink the window";
}

TEST(Settings, HandAddedKeyIsGoneAfterASaveAndOtherSectionsStay) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini",
                         "[Other]\r\nkeep=me\r\n[Form]\r\nForm1.mae=True\r\nMyOwnKey=1\r\n");
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(program.Close());
  const std::string ini = program.ReadFileBytes(L"tavec.ini").value_or("");
  EXPECT_EQ(IniSectionLines(ini, "Other"), Lines{"keep=me"});
  const Lines form = IniSectionLines(ini, "Form");
  EXPECT_EQ(form.size(), 9u);
  EXPECT_EQ(Value(form, "MyOwnKey"), "(missing)");
}

TEST(Settings, UnwritableSettingsFileShowsTheMessageAndTheClipsAreStillWritten) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"A"}));
  program.WriteFileBytes(L"tavec.ini", SettingsText({"Form1.mae=False"}));
  ASSERT_TRUE(program.Start());
  program.WriteFileBytes(L"tavedata", "");  // shows that the close writes the clips again
  // Another program holds the settings file open for reading only, so it cannot be written. (A
  // read-only attribute does the same on Windows; Wine running as root writes such files anyway.)
  HANDLE lock = ::CreateFileW(program.PathOf(L"tavec.ini").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "no message about the settings";
  EXPECT_EQ(DialogMessageText(message), L"保存失敗 (ToT)");
  wchar_t caption[64] = {};
  ::GetWindowTextW(message, caption, 64);
  EXPECT_STREQ(caption, L"ヌベリカ");
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"A"}))
      << "the clips are written before the settings";
  AnswerDialog(message);
  EXPECT_TRUE(program.WaitForExit(10s));
  ::CloseHandle(lock);
  EXPECT_EQ(IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form"),
            Lines{"Form1.mae=False"});
}

// A shortcut whose "start in" folder is not the program's: the settings beside the program come
// back and are written there again, while the data file is the current directory's.
TEST(Settings, StartedElsewhereRestoresAndWritesTheSettingsBesideTheProgram) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini",
                         SettingsText({"Form1.Top=4500", "Form1.Left=4500", "Form1.mae=False"}));
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"beside the program"}));
  const std::filesystem::path elsewhere = program.dir() / L"elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / L"tavedata", std::ios::binary) << ClipFileBytes({L"started here"});
  ASSERT_TRUE(program.Start(elsewhere));
  const RECT rect = WindowRect(program.MainWindow());
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 300);
  EXPECT_FALSE(IsTopmost(program.MainWindow()));
  EXPECT_EQ(program.Rows(), std::vector<std::wstring>{L"started here"});
  ::SetWindowPos(program.MainWindow(), nullptr, 240, 150, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(program.Close());
  EXPECT_FALSE(std::filesystem::exists(elsewhere / L"tavec.ini"));
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(Value(saved, "Form1.mae"), "False");
  EXPECT_EQ(Value(saved, "Form1.Left"), "3600");
  EXPECT_EQ(Value(saved, "Form1.Top"), "2250");
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes({L"beside the program"}));
}

// A program folder and a current directory whose names the ANSI code page cannot hold (a
// character outside the Basic Multilingual Plane; "é" that code page 932 lacks): the settings are
// read and written beside the program without a message, the data file in the current directory.
TEST(Settings, FoldersNamedBeyondTheAnsiCodePageHoldTheSettingsAndTheClips) {
  ProgramDriver program(ProgramDriver::NameTail{L"-café-𠮷"});
  program.WriteFileBytes(L"tavec.ini",
                         SettingsText({"Form1.Top=1800", "Form1.Left=3000", "Form1.mae=False"}));
  const std::filesystem::path elsewhere = program.dir() / L"𠮷 é";
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / L"tavedata", std::ios::binary) << ClipFileBytes({L"一", L"二"});
  ASSERT_TRUE(program.Start(elsewhere));
  const RECT rect = WindowRect(program.MainWindow());
  EXPECT_EQ(rect.left, 200);
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(program.Rows(), (std::vector<std::wstring>{L"一", L"二"}));
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"三"));
  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerMessagesUntil(program, [&] { return !program.Running(); }),
            std::vector<std::wstring>{})
      << "the close told the user something";
  ASSERT_TRUE(program.WaitForExit(5000ms));
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(Value(saved, "Form1.Left"), "3000");
  EXPECT_EQ(Value(saved, "List1.Font"), ToCp932(L"ＭＳ ゴシック"));
  std::ifstream data(elsewhere / L"tavedata", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(data), {}),
            ClipFileBytes({L"一", L"二", L"三"}));
}

TEST(Settings, SettingsFileOnlyInTheCurrentDirectoryLeavesEverythingAtItsDefault) {
  ProgramDriver program;
  const std::filesystem::path elsewhere = program.dir() / L"elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / L"tavec.ini", std::ios::binary) << SettingsText({"Form1.Top=4500"});
  ASSERT_TRUE(program.Start(elsewhere));
  EXPECT_FALSE(IsTopmost(program.MainWindow()));
  ASSERT_TRUE(program.Close());
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(Value(saved, "List1.FontSize"), "9");
  EXPECT_EQ(Value(saved, "List1.Font"), ToCp932(L"ＭＳ ゴシック"));
}

TEST(Settings, MinimisedAtExitSavesTheNormalPlace) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini",
                         SettingsText({"Form1.Top=1500", "Form1.Left=2250", "Form1.Height=4500",
                                       "Form1.Width=6000", "Form1.mae=False"}));
  ASSERT_TRUE(program.Start());
  ::ShowWindow(program.MainWindow(), SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(program.MainWindow()) != FALSE; }));
  ASSERT_TRUE(program.Close());
  const Lines saved = IniSectionLines(program.ReadFileBytes(L"tavec.ini").value_or(""), "Form");
  EXPECT_EQ(Value(saved, "Form1.Top"), "1500");
  EXPECT_EQ(Value(saved, "Form1.Left"), "2250");
  EXPECT_EQ(Value(saved, "Form1.Height"), "4500");
  EXPECT_EQ(Value(saved, "Form1.Width"), "6000");
}

TEST(Settings, WindowSavedOffEveryMonitorComesBackOnScreen) {
  ProgramDriver program;
  // Where a minimised window reports itself: far outside every monitor.
  program.WriteFileBytes(
      L"tavec.ini", SettingsText({"Form1.Top=-480000", "Form1.Left=-480000", "Form1.Height=4500",
                                  "Form1.Width=6000", "Form1.mae=False"}));
  ASSERT_TRUE(program.Start());
  const RECT rect = WindowRect(program.MainWindow());
  RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  RECT overlap{};
  EXPECT_TRUE(::IntersectRect(&overlap, &rect, &screen))
      << "window at " << rect.left << "," << rect.top;
  EXPECT_EQ(rect.bottom - rect.top, 300) << "the size is kept";
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

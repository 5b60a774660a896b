// Clips that fill themselves in, used as a person uses them: a double click and Ctrl+C copy the
// filled-in text while the list and the data file keep the braces; {クリップボード} takes what was
// copied; 表示 > 差し込みを使う off copies the text as written, saved alone in [Fields]; an era
// added to Windows' era list is used.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "tests/e2e/today.h"
#include "ui/control_ids.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

// Copies a row as the user does and waits for the clipboard to hold what `want` gives (worked out
// again after the copy too, so that a copy made across midnight still matches one of them).
testing::AssertionResult CopiesAs(const std::function<void()>& copy,
                                  const std::function<std::wstring()>& want) {
  SetClipboardText(L"(before)");
  const std::wstring before = want();
  copy();
  if (WaitUntil([&] {
        const auto text = ClipboardText();
        return text && (*text == before || *text == want());
      })) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "clipboard holds " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"))
         << ", not " << testing::PrintToString(before);
}

void PressCtrlC() {
  PressKey(VK_CONTROL, true);
  PressKey('C', true);
  PressKey('C', false);
  PressKey(VK_CONTROL, false);
}

TEST(Fields, DoubleClickAndCtrlCCopyTheFilledInTextWhileListAndDataFileKeepTheBraces) {
  const Rows clips = {L"日報 {日付:yyyy年M月d日}({曜日}) {和暦}", L"「{クリップボード}」",
                      L"{{日付}} と {名前}", L"if (a) {{ b(); }}"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); },
                       [] {
                         const Today today = TodayOnThisClock();
                         return L"日報 " + std::to_wstring(today.year) + L"年" +
                                std::to_wstring(today.month) + L"月" + std::to_wstring(today.day) +
                                L"日(" + today.weekday + L") " + today.InEra();
                       }));
  // What was on the clipboard when the clip was used.
  SetClipboardText(L"コピーした\r\n二行");
  program.DoubleClickRow(1);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"「コピーした\r\n二行」"; }))
      << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
  ASSERT_TRUE(SelectRowByClick(program, 2));
  EXPECT_TRUE(CopiesAs(PressCtrlC, [] { return std::wstring(L"{日付} と {名前}"); }));
  ASSERT_TRUE(SelectRowByClick(program, 3));
  EXPECT_TRUE(CopiesAs(PressCtrlC, [] { return std::wstring(L"if (a) {{ b(); }}"); }))
      << "a clip without fields changed";
  EXPECT_EQ(program.Rows(), clips);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ReadFileBytes(L"tavedata"), ClipFileBytes(clips));
}

TEST(Fields, OptionOffCopiesAsWrittenAndIsSavedAloneInItsSectionAcrossARestart) {
  ProgramDriver program;
  const std::string form = "[Form]\r\nForm1.mae=False\r\nform1.top=1500\r\n";
  program.WriteFileBytes(L"tavec.ini", form);
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"{日付}"}));
  ASSERT_TRUE(program.Start());
  const auto filled = [] { return TodayOnThisClock().ShortDate(); };
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); }, filled)) << "on by default";
  program.ChooseMenu({L'V', L'S'});  // 表示 > 差し込みを使う
  ASSERT_TRUE(WaitUntil([&] {
    return program.ReadFileBytes(L"tavec.ini") == form + "[Fields]\r\nUse=0\r\n";
  })) << program.ReadFileBytes(L"tavec.ini").value_or("(no file)");
  const auto written = [] { return std::wstring(L"{日付}"); };
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); }, written));
  ASSERT_TRUE(program.Close());

  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); }, written)) << "not off after a restart";
  program.ChooseMenu({L'V', L'S'});
  ASSERT_TRUE(WaitUntil([&] {
    return program.ReadFileBytes(L"tavec.ini").value_or("").find("[Fields]\r\nUse=1\r\n") !=
           std::string::npos;
  }));
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); }, filled));
  ASSERT_TRUE(program.Close());
}

// A row with fields, short enough for its line, shows in its tip what it would paste now below
// what is written; a row without fields that fits shows none.
TEST(Fields, RowTipShowsTheFilledInTextBelowTheWrittenOne) {
  const Rows clips = {L"plain", L"{和暦}", L"{{x}}"};
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program.Start());
  program.BringToFront();
  PressKeys({VK_HOME});
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 0; }));
  RECT main{};
  ::GetWindowRect(program.MainWindow(), &main);
  MoveMouseTo({main.right + 40, main.bottom + 40});
  PressKeys({VK_DOWN});
  HWND tip = nullptr;
  std::wstring want;
  EXPECT_TRUE(WaitUntil([&] {
    want = L"{和暦}\r\n────────\r\n" + TodayOnThisClock().InEra();
    tip = VisibleWindowOf(program, TOOLTIPS_CLASSW);
    return tip && TextOf(tip) == want;
  })) << "tip: "
      << testing::PrintToString(tip ? TextOf(tip) : L"(none)") << ", not "
      << testing::PrintToString(want);
  // A row without fields that fits on its line has no tip.
  PressKeys({VK_DOWN});
  EXPECT_TRUE(WaitUntil([&] { return VisibleWindowOf(program, TOOLTIPS_CLASSW) == nullptr; }));
  ASSERT_TRUE(program.Close());
}

// An era that Windows' list gains (as an update adds one) is used from its first day, without a
// new version of the program: here one that began today.
TEST(Fields, EraAddedToWindowsEraListIsUsed) {
  const Today today = TodayOnThisClock();
  const AddedEra added(today, L"試験_試_Shiken_Z");
  ASSERT_TRUE(added.ok()) << "the era could not be written to the registry";
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"{和暦} {和暦:ge.M.d}"}));
  ASSERT_TRUE(program.Start());
  const auto want = [] {
    const Today now = TodayOnThisClock();
    const std::wstring month = std::to_wstring(now.month), day = std::to_wstring(now.day);
    return L"試験元年" + month + L"月" + day + L"日 Z1." + month + L"." + day;
  };
  EXPECT_TRUE(CopiesAs([&] { program.DoubleClickRow(0); }, want));
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

// A copy of a row (double click, Ctrl+C or Enter) while another program holds the clipboard open: a
// short hold is waited out and the copy happens, a long one is told; the window answers throughout.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;

// This test process holds the clipboard open, as a clipboard manager reading it would.
class ClipboardHold {
 public:
  ClipboardHold() : held_(WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; })) {}
  ~ClipboardHold() { Release(); }
  ClipboardHold(const ClipboardHold&) = delete;
  ClipboardHold& operator=(const ClipboardHold&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (held_) ::CloseClipboard();
    held_ = false;
  }

 private:
  bool held_;
};

// The window handles a message within a quarter of a second.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 250,
                               &ignored) != 0;
}

// Checks that the window answers, again and again, for a while.
void ExpectAnswersFor(HWND window, std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  int unanswered = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!Answers(window)) ++unanswered;
    ::Sleep(50);
  }
  EXPECT_EQ(unanswered, 0) << "the window did not answer while the clipboard was held";
}

struct Gesture {
  const char* name;
  std::function<void(const ProgramDriver&)> copyRow1;
};

const Gesture kGestures[] = {
    {"double click", [](const ProgramDriver& program) { program.DoubleClickRow(1); }},
    {"Ctrl+C",
     [](const ProgramDriver& program) {
       program.ClickRow(1);
       WaitUntil([&] { return program.SelectedRow() == 1; });
       PressKey(VK_CONTROL, true);
       PressKey('C', true);
       PressKey('C', false);
       PressKey(VK_CONTROL, false);
     }},
    {"Enter",
     [](const ProgramDriver& program) {
       program.ClickRow(1);
       WaitUntil([&] { return program.SelectedRow() == 1; });
       PressKey(VK_RETURN, true);
       PressKey(VK_RETURN, false);
     }},
};

// Starts a program with three rows, holds the clipboard, copies row 1 with the gesture and moves
// the selection with the Down key: once row 2 is selected, the copy has been asked for (input is
// handled in order) and has met the held clipboard.
void CopyWhileHeld(const Gesture& gesture, ProgramDriver& program,
                   std::optional<ClipboardHold>& hold) {
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"one", L"二\r\n行", L"three"}));
  ASSERT_TRUE(program.Start());
  SetClipboardText(L"before");
  hold.emplace();
  ASSERT_TRUE(hold->held()) << "the test could not open the clipboard";
  gesture.copyRow1(program);
  PressKey(VK_DOWN, true);
  PressKey(VK_DOWN, false);
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 2; }))
      << "the window never handled the Down key after the copy: busy, or a message box took it";
}

TEST(ClipboardContention, HoldReleasedWithin300MillisecondsStillCopiesTheRow) {
  for (const Gesture& gesture : kGestures) {
    SCOPED_TRACE(gesture.name);
    ProgramDriver program;
    std::optional<ClipboardHold> hold;
    ASSERT_NO_FATAL_FAILURE(CopyWhileHeld(gesture, program, hold));
    ExpectAnswersFor(program.MainWindow(), 300ms);
    hold->Release();
    // The row copied is the one the gesture chose, not the one selected since.
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"二\r\n行"; }))
        << "clipboard holds: " << testing::PrintToString(ClipboardText().value_or(L"(nothing)"));
    EXPECT_EQ(VisibleWindowOf(program, L"#32770"), nullptr) << "a copy that happened was told";
    ASSERT_TRUE(program.Close());
  }
}

TEST(ClipboardContention, HoldOfTwoSecondsIsToldAndTheClipboardKeepsItsText) {
  for (const Gesture& gesture : kGestures) {
    SCOPED_TRACE(gesture.name);
    ProgramDriver program;
    std::optional<ClipboardHold> hold;
    ASSERT_NO_FATAL_FAILURE(CopyWhileHeld(gesture, program, hold));
    ExpectAnswersFor(program.MainWindow(), 2000ms);
    HWND message = program.WaitForDialog();
    ASSERT_NE(message, nullptr) << "the copy that did not happen was not told";
    EXPECT_EQ(DialogMessageText(message), messages::kCopyFailed);
    hold->Release();
    AnswerDialog(message);
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindowOf(program, L"#32770") == nullptr; }));
    EXPECT_EQ(ClipboardText(), L"before");
    ASSERT_TRUE(program.Close());
  }
}

}  // namespace
}  // namespace nuberika::e2e

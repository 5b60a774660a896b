// The chord pressed in another program (Wine's notepad): the window comes up near notepad's caret
// with the list focused, goes back at the chord again or Esc, and Enter pastes the found clip at
// notepad's caret. Also: a chord another program holds, a target that closed, copy only, and the
// chord chosen in the dialog.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/expected_messages.h"
#include "tests/e2e/program_driver.h"
#include "tests/e2e/program_icon.h"
#include "tests/e2e/today.h"
#include "tests/support/start_process.h"
#include "tests/support/window_search.h"
#include "ui/control_ids.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

constexpr WORD kChordKey = 'W';  // the default chord is Ctrl+Alt+W

void PressChord(WORD key = kChordKey) { PressKeys({VK_CONTROL, VK_MENU, key}); }

// Whether another program could take the chord now (this test takes it and gives it back).
bool ChordFree(UINT modifiers, UINT key) {
  if (!::RegisterHotKey(nullptr, 0x7777, modifiers, key)) return false;
  ::UnregisterHotKey(nullptr, 0x7777);
  return true;
}

// The window of another thread that holds its keyboard focus, and its caret.
GUITHREADINFO ThreadInfoOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Wine's notepad, started in the same desktop, as the program the user types in.
class Notepad {
 public:
  Notepad() {
    process_ = StartProcess(L"notepad.exe", processId_);
    if (!process_) return;
    WaitUntil([&] {
      window_ = FindWindowOf(processId_, L"Notepad");
      edit_ = window_ ? ::FindWindowExW(window_, nullptr, L"Edit", nullptr) : nullptr;
      return edit_ != nullptr;
    });
  }
  ~Notepad() { Kill(); }
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;

  HWND window() const { return window_; }
  // Where the caret stands in the text, in characters.
  DWORD Caret() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return end;
  }
  std::wstring Text() const { return TextOf(edit_); }
  bool Ready() const { return edit_ != nullptr; }

  // Notepad in front with the keyboard in its text box.
  bool BringToFront() const {
    ::SetForegroundWindow(window_);
    return HasKeyboard();
  }
  bool HasKeyboard() const {
    return WaitUntil(
        [&] {
          return ::GetForegroundWindow() == window_ && ThreadInfoOf(window_).hwndFocus == edit_;
        },
        3000ms);
  }
  void Kill() {
    if (!process_) return;
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
    process_.reset();
  }

 private:
  UniqueProcess process_;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

// Presses an arrow key that moves `position` (notepad's caret, the list's selection) one step and
// then keys that bring it back, and tells whether it moved and is back. A key sent just as a
// window has taken the keyboard is now and then lost under Wine, as the chord was: an arrow key
// that did not arrive within a second is pressed again. These keys are the caret's and the list
// box's own, change no text and no choice, and prove that keys arrive before the chord is pressed.
bool ArrowKeysArrive(const std::function<long()>& position, WORD decrease, WORD increase) {
  const long start = position();
  const WORD away = start > 0 ? decrease : increase;
  bool moved = false;
  for (int tries = 0; tries < 5 && !moved; ++tries) {
    if (tries > 0) {
      std::printf("[ KEYS     ] an arrow key did not arrive: pressed again (try %d of 5)\n",
                  tries + 1);
      ::testing::Test::RecordProperty("arrow_keys_pressed_again", tries);
    }
    PressKeys({away});
    moved = WaitUntil([&] { return position() != start; }, 1000ms);
  }
  for (int tries = 0; tries < 5 && position() != start; ++tries) {
    PressKeys({position() > start ? decrease : increase});
    WaitUntil([&] { return position() == start; }, 1000ms);
  }
  return moved && position() == start;
}

// A program with three clips, and notepad in front holding "headtail" with its caret between
// "head" and "tail".
class SummonTest : public ::testing::Test {
 protected:
  void StartBoth(const std::string& settings = {}, const std::vector<std::wstring>& clips = {
                                                       L"あいさつ", L"住所: 東京都", L"xyz です"}) {
    program_.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
    if (!settings.empty()) program_.WriteFileBytes(L"tavec.ini", settings);
    ASSERT_TRUE(program_.Start());
    ASSERT_TRUE(SelectRowByClick(program_, 0));
    ASSERT_TRUE(notepad_.Ready()) << "notepad did not start";
    ASSERT_TRUE(notepad_.BringToFront()) << "notepad never had the keyboard";
    TypeText(L"headtail");
    for (int i = 0; i < 4; ++i) PressKeys({VK_LEFT});
    ASSERT_TRUE(WaitUntil([&] { return notepad_.Text() == L"headtail" && notepad_.Caret() == 4; }));
  }

  void TearDown() override {
    EXPECT_LE(chordsPressedAgain_, kChordsPressedAgainAllowed)
        << "the chord was pressed a second time " << chordsPressedAgain_
        << " times in this test: a first chord that the program drops is a fault, not Wine's";
  }

  // The chord, pressed while notepad has the keyboard: the window in front with its list focused.
  // Under Wine a chord sent the moment notepad has taken the keyboard back was now and then not
  // seen as one (no WM_HOTKEY posted at all). A second press would hide a program that drops the
  // first chord, so it is counted (TearDown) and told; the first press is made dependable first:
  // keys are seen to reach notepad (ArrowKeysArrive) before the chord goes.
  testing::AssertionResult SummonedByChord() {
    const auto inFront = [&] {
      return ::GetForegroundWindow() == program_.MainWindow() &&
             ThreadInfoOf(program_.MainWindow()).hwndFocus == program_.Control(ids::kClipList);
    };
    if (!KeysReachNotepad()) {
      return testing::AssertionFailure()
             << "notepad took no keys: in front " << (::GetForegroundWindow() == notepad_.window())
             << ", its caret at " << notepad_.Caret();
    }
    PressChord();
    if (WaitUntil(inFront, 2000ms)) return testing::AssertionSuccess();
    PressedAgain("the chord brought no window in front within 2 s");
    PressChord();
    if (WaitUntil(inFront)) return testing::AssertionSuccess();
    wchar_t className[64] = {};
    ::GetClassNameW(::GetForegroundWindow(), className, 64);
    std::string held;
    for (int key = 1; key < 256; ++key) {
      if (::GetAsyncKeyState(key) < 0) held.append(1, ' ').append(std::to_string(key));
    }
    return testing::AssertionFailure()
           << "in front: " << testing::PrintToString(std::wstring(className)) << ", the program's "
           << (::GetForegroundWindow() == program_.MainWindow() ? "window" : "window not")
           << ", its focus on the list: "
           << (ThreadInfoOf(program_.MainWindow()).hwndFocus == program_.Control(ids::kClipList))
           << ", keys held:" << held;
  }

  // The chord again while the window is summoned: notepad has the keyboard back. Keys are seen to
  // reach the list first, and a second press, while the window is still in front, is counted as
  // in SummonedByChord.
  bool SentBackByChord() {
    if (!KeysReachList()) return false;
    PressChord();
    if (notepad_.HasKeyboard()) return true;
    if (::GetForegroundWindow() != program_.MainWindow()) return false;
    PressedAgain("the chord did not send the window back within 3 s");
    PressChord();
    return notepad_.HasKeyboard();
  }

  // Notepad has the keyboard and handles keys sent now: its caret moves one character and back.
  bool KeysReachNotepad() const {
    return notepad_.HasKeyboard() &&
           ArrowKeysArrive([&] { return static_cast<long>(notepad_.Caret()); }, VK_LEFT, VK_RIGHT);
  }

  // The summoned window's list handles keys sent now: its selection moves one row and back.
  bool KeysReachList() const {
    return ArrowKeysArrive([&] { return static_cast<long>(program_.SelectedRow()); }, VK_UP,
                           VK_DOWN);
  }

  void PressedAgain(const char* why) {
    ++chordsPressedAgain_;
    std::printf("[ CHORD    ] %s: pressed again (%d so far in this test)\n", why,
                chordsPressedAgain_);
    RecordProperty("chords_pressed_again", chordsPressedAgain_);
  }

  // How many second presses of the chord a test may need: none. With arrow keys seen to arrive
  // first, the chord is not pressed at the moment Wine loses keys, so a dropped first chord fails
  // the test; the second press still goes, so that what follows is checked too.
  static constexpr int kChordsPressedAgainAllowed = 0;
  int chordsPressedAgain_ = 0;
  ProgramDriver program_;
  Notepad notepad_;
};

TEST_F(SummonTest, ChordBringsTheWindowBelowNotepadsCaretAndEnterPastesTheFoundClipThere) {
  StartBoth();
  const RECT caret = [&] {
    GUITHREADINFO info = ThreadInfoOf(notepad_.window());
    ::MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&info.rcCaret), 2);
    return info.rcCaret;
  }();
  ASSERT_TRUE(SummonedByChord()) << "the chord did not bring the window to the front";
  // Just below the caret's bottom-left corner (there is room below it on this screen).
  const RECT summoned = WindowRect(program_.MainWindow());
  EXPECT_EQ(summoned.left, caret.left);
  EXPECT_EQ(summoned.top, caret.bottom + 4);
  // Typing finds the clip; Enter pastes it at notepad's caret, in front again.
  TypeText(L"xyz");
  ASSERT_TRUE(WaitUntil([&] { return program_.SelectedRow() == 2; }));
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return notepad_.Text() == L"headxyz ですtail"; }))
      << "notepad holds: " << testing::PrintToString(notepad_.Text());
  EXPECT_TRUE(notepad_.HasKeyboard());
  EXPECT_EQ(ClipboardText(), L"xyz です");
  // Nothing else reached notepad since: no stray "v", no second paste.
  PressKeys({VK_END});
  TypeText(L"!");
  EXPECT_TRUE(WaitUntil([&] { return notepad_.Text() == L"headxyz ですtail!"; }))
      << testing::PrintToString(notepad_.Text());
}

TEST_F(SummonTest, ChordAgainEscOrTheIconSendsTheWindowBackAndNotepadHasTheKeyboardTextUnchanged) {
  const ProgramIcon icon;
  StartBoth();
  ASSERT_TRUE(icon.Shown());
  const RECT before = WindowRect(program_.MainWindow());
  enum class Way { kChordAgain, kEsc, kIconClick };
  for (const Way way : {Way::kChordAgain, Way::kEsc, Way::kIconClick}) {
    SCOPED_TRACE(way == Way::kEsc ? "Esc" : way == Way::kIconClick ? "the icon" : "the chord");
    ASSERT_TRUE(SummonedByChord());
    ASSERT_FALSE(SameRect(WindowRect(program_.MainWindow()), before)) << "not moved to the caret";
    switch (way) {
      case Way::kChordAgain:
        EXPECT_TRUE(SentBackByChord());
        break;
      case Way::kEsc:
        PressKeys({VK_ESCAPE});
        break;
      case Way::kIconClick:
        icon.Click();
        break;
    }
    EXPECT_TRUE(notepad_.HasKeyboard()) << "notepad did not get the keyboard back";
    EXPECT_TRUE(WaitUntil([&] { return SameRect(WindowRect(program_.MainWindow()), before); }))
        << "the window did not go back where it was: " << WindowRect(program_.MainWindow()).left
        << "," << WindowRect(program_.MainWindow()).top << ","
        << WindowRect(program_.MainWindow()).right << ","
        << WindowRect(program_.MainWindow()).bottom << " before " << before.left << ","
        << before.top << "," << before.right << "," << before.bottom;
    EXPECT_EQ(notepad_.Text(), L"headtail");
  }
  // The keyboard is really notepad's, at its caret.
  TypeText(L"-");
  EXPECT_TRUE(WaitUntil([&] { return notepad_.Text() == L"head-tail"; }))
      << testing::PrintToString(notepad_.Text());
  EXPECT_EQ(program_.SelectedRow(), 0) << "the selection was not kept";
}

// Whether `above` stands above `below` among the top-level windows.
bool Above(HWND above, HWND below) {
  for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
    if (window == above) return true;
    if (window == below) return false;
  }
  return false;
}

TEST_F(SummonTest, WindowNotAlwaysOnTopComesFromBehindNotepadAndGoesBackBehindIt) {
  StartBoth("[Form]\r\nForm1.mae=False\r\n");
  ASSERT_TRUE(Above(notepad_.window(), program_.MainWindow())) << "notepad is not in front";
  ASSERT_TRUE(SummonedByChord());
  EXPECT_TRUE(WaitUntil([&] { return Above(program_.MainWindow(), notepad_.window()); }));
  EXPECT_EQ(::GetWindowLongPtrW(program_.MainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ASSERT_TRUE(SentBackByChord());
  EXPECT_TRUE(WaitUntil([&] { return Above(notepad_.window(), program_.MainWindow()); }));
}

TEST_F(SummonTest, MinimisedWindowComesUpAtTheChordAndIsMinimisedAgainAfterEsc) {
  StartBoth();
  ::ShowWindow(program_.MainWindow(), SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(program_.MainWindow()) != FALSE; }));
  ASSERT_TRUE(notepad_.BringToFront());
  ASSERT_TRUE(SummonedByChord());
  EXPECT_FALSE(::IsIconic(program_.MainWindow()));
  EXPECT_EQ(program_.SelectedRow(), 0);
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(program_.MainWindow()) != FALSE; }))
      << "the window did not go back to the taskbar";
  EXPECT_TRUE(notepad_.HasKeyboard());
  EXPECT_EQ(notepad_.Text(), L"headtail");
}

TEST_F(SummonTest, PasteIntoANotepadClosedMeanwhileIsToldInOneLineWithTheClipOnTheClipboard) {
  StartBoth();
  ASSERT_TRUE(SummonedByChord());
  notepad_.Kill();
  PressKeys({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return program_.SelectedRow() == 1; }));
  PressKeys({VK_RETURN});
  const HWND dialog = program_.WaitForDialog();
  ASSERT_NE(dialog, nullptr) << "nothing told the user";
  const std::wstring text = DialogMessageText(dialog);
  EXPECT_EQ(text, tests::PasteNotDeliveredMessage(L"notepad.exe", L"Ctrl+V"));
  EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << "more than one line";
  AnswerDialog(dialog);
  EXPECT_EQ(ClipboardText(), L"住所: 東京都");
  EXPECT_TRUE(program_.Running());
}

// A clip with fields pasted through the chord: today's era date at notepad's caret, and the
// caret left where {カーソル} stood (a line break before and after it), so that what the user types
// next lands there.
TEST_F(SummonTest, FieldsAreFilledInAndTheCaretStopsWhereTheCursorFieldStood) {
  StartBoth({}, {L"あいさつ", L"拝啓 {和暦}\r\n{カーソル}\r\n敬具"});
  ASSERT_TRUE(SummonedByChord());
  PressKeys({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return program_.SelectedRow() == 1; }));
  const std::wstring era = TodayOnThisClock().InEra();
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] {
    return notepad_.Text() == L"head拝啓 " + era + L"\r\n\r\n敬具tail";
  })) << "notepad holds: "
      << testing::PrintToString(notepad_.Text());
  // After "head拝啓 <era>" and its line break (two units in the edit control).
  const DWORD place = static_cast<DWORD>(4 + 3 + era.size() + 2);
  EXPECT_TRUE(WaitUntil([&] { return notepad_.Caret() == place; }))
      << "the caret stands at " << notepad_.Caret() << ", not " << place;
  EXPECT_TRUE(notepad_.HasKeyboard());
  TypeText(L"本文");
  EXPECT_TRUE(WaitUntil([&] {
    return notepad_.Text() == L"head拝啓 " + era + L"\r\n本文\r\n敬具tail";
  })) << testing::PrintToString(notepad_.Text());
}

TEST_F(SummonTest, CopyOnlyCopiesTheClipAndLeavesNotepadsTextAlone) {
  StartBoth("[Hotkey]\r\nCopyOnly=1\r\n");
  SetClipboardText(L"before");
  ASSERT_TRUE(SummonedByChord());
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"あいさつ"; }));
  // The window stays in front; a press of Esc then gives notepad the keyboard, its text as it was.
  EXPECT_EQ(::GetForegroundWindow(), program_.MainWindow());
  PressKeys({VK_ESCAPE});
  ASSERT_TRUE(notepad_.HasKeyboard());
  EXPECT_EQ(notepad_.Text(), L"headtail");
}

TEST(Hotkey, ChordHeldByAnotherProgramIsToldAtStartAndTheProgramRunsOn) {
  // This test process takes Ctrl+Alt+W first.
  ASSERT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, kChordKey));
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  const HWND dialog = program.WaitForDialog();
  ASSERT_NE(dialog, nullptr) << "the taken chord was not told";
  const std::wstring text = DialogMessageText(dialog);
  EXPECT_EQ(text.rfind(L"Ctrl+Alt+W は", 0), 0u) << testing::PrintToString(text);
  AnswerDialog(dialog);
  ::UnregisterHotKey(nullptr, 1);
  // The program runs on: its window comes up and takes clips.
  ASSERT_TRUE(WaitUntil([&] {
    return program.MainWindow() && ::IsWindowVisible(program.MainWindow()) &&
           !FindWindowOf(program.ProcessId(), L"#32770");
  }));
  EXPECT_TRUE(AddClipThroughEditDialog(program, L"動く"));
  ASSERT_TRUE(program.Close());
}

TEST(Hotkey, ChordHeldByAnotherProgramIsToldWhenChosenAndStaysChosen) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, 'K'));
  program.ChooseMenu({L'E', L'K'});
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (dialog = VisibleWindowOf(program, L"NuberikaHotkeyDialog")) != nullptr; }));
  ::SendMessageW(::GetDlgItem(dialog, 401), HKM_SETHOTKEY,
                 (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 'K', 0);
  ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  const HWND box = program.WaitForDialog();
  ASSERT_NE(box, nullptr) << "the taken chord was not told";
  const std::wstring text = DialogMessageText(box);
  EXPECT_EQ(text.rfind(L"Ctrl+Alt+K は", 0), 0u) << testing::PrintToString(text);
  AnswerDialog(box);
  ::UnregisterHotKey(nullptr, 1);
  // Kept as the user's choice (the next start tries it again); the old chord is let go.
  EXPECT_NE(program.ReadFileBytes(L"tavec.ini").value_or("").find("Show=Ctrl+Alt+K\r\n"),
            std::string::npos);
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, kChordKey));
  ASSERT_TRUE(program.Close());
}

TEST(Hotkey, ChordFromTheSettingsIsTakenAndAnUnreadableOneIsToldOnceWithTheDefaultUsed) {
  {
    ProgramDriver program;
    program.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=ctrl + alt + k\r\n");
    ASSERT_TRUE(program.Start());
    // Messages of the start-up come before the window shows.
    ASSERT_TRUE(::IsWindowVisible(program.MainWindow()));
    EXPECT_EQ(VisibleWindowOf(program, L"#32770"), nullptr) << "a readable chord was told";
    // Ctrl+Alt+K is the program's now, and Ctrl+Alt+W is free for others.
    EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_ALT, 'K'));
    EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, kChordKey));
    ASSERT_TRUE(program.Close());
  }
  {
    ProgramDriver program;
    program.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=Ctrl+Alt+;\r\n");
    ASSERT_TRUE(program.Start());
    const std::vector<std::wstring> told = AnswerMessagesUntil(
        program, [&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"Ctrl+Alt+;"), std::wstring::npos) << testing::PrintToString(told[0]);
    EXPECT_NE(told[0].find(L"Ctrl+Alt+W"), std::wstring::npos);
    // The window shows before the chord is taken (the saved always-on-top state shows it).
    EXPECT_TRUE(WaitUntil([] { return !ChordFree(MOD_CONTROL | MOD_ALT, kChordKey); }))
        << "the default chord was not taken";
    ASSERT_TRUE(program.Close());
    // The value the user wrote stays for the user to mend.
    EXPECT_NE(program.ReadFileBytes(L"tavec.ini")->find("Show=Ctrl+Alt+;"), std::string::npos);
  }
  {
    // Empty: no chord at all.
    ProgramDriver program;
    program.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=\r\n");
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, kChordKey));
    ASSERT_TRUE(program.Close());
  }
}

TEST(Hotkey, SettingsWithoutAHotkeySectionGetNoneAtClose) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavec.ini", "[Form]\r\nForm1.mae=False\r\n");
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(program.Close());
  const auto ini = program.ReadFileBytes(L"tavec.ini");
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->find("Hotkey"), std::string::npos) << *ini;
  EXPECT_EQ(IniSectionLines(*ini, "Form").size(), 9u) << *ini;
}

// The dialog's hot-key control, set as the user's keys would set it, and its buttons.
HWND WaitForHotkeyDialog(const ProgramDriver& program) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] { return (dialog = VisibleWindowOf(program, L"NuberikaHotkeyDialog")) != nullptr; });
  return dialog;
}

TEST(Hotkey, ChordChosenInTheDialogIsSavedAndTakenAtOnceAndClearedByTheClearButton) {
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  program.ChooseMenu({L'E', L'K'});
  HWND dialog = WaitForHotkeyDialog(program);
  ASSERT_NE(dialog, nullptr) << "編集 > ホットキーの設定 opened no dialog";
  HWND control = ::GetDlgItem(dialog, 401);
  // It shows the chord in use.
  EXPECT_EQ(::SendMessageW(control, HKM_GETHOTKEY, 0, 0),
            (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 'W');
  ::SendMessageW(control, HKM_SETHOTKEY, (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | 'J', 0);
  ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(dialog); }));
  // Saved at once, and the program's: another program can no longer take it, and W is free.
  ASSERT_TRUE(WaitUntil([&] {
    const auto ini = program.ReadFileBytes(L"tavec.ini");
    return ini && ini->find("[Hotkey]\r\nShow=Ctrl+Shift+J\r\n") != std::string::npos;
  })) << program.ReadFileBytes(L"tavec.ini").value_or("(no file)");
  EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_SHIFT, 'J'));
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, kChordKey));

  // クリア, then ＯＫ: no chord.
  program.ChooseMenu({L'E', L'K'});
  dialog = WaitForHotkeyDialog(program);
  ASSERT_NE(dialog, nullptr);
  ::PostMessageW(::GetDlgItem(dialog, 402), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(control, HKM_GETHOTKEY, 0, 0) == 0; }));
  ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] {
    const auto ini = program.ReadFileBytes(L"tavec.ini");
    return ini && ini->find("[Hotkey]\r\nShow=\r\n") != std::string::npos;
  }));
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_SHIFT, 'J'));
  ASSERT_TRUE(program.Close());
  // At close the [Form] lines are written beside it, [Hotkey] kept.
  const auto ini = program.ReadFileBytes(L"tavec.ini");
  ASSERT_TRUE(ini.has_value());
  EXPECT_NE(ini->find("Show=\r\n"), std::string::npos);
  EXPECT_EQ(IniSectionLines(*ini, "Form").size(), 9u);
}

}  // namespace
}  // namespace nuberika::e2e

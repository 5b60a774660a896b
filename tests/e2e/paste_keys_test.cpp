// The paste key each program gets: notepad given Shift+Insert (in 編集 > 貼り付けるキー or in
// [PasteKeys]) gets the clip and never a Ctrl+V; "Type" types the clip's exact text into notepad;
// a program of the tests' own that pastes on Shift+Insert only, and lists the chords it got, shows
// that the key chosen (or built in for its file name) is the one sent. With 貼り付けたあと
// クリップボードを元に戻す the user's clipboard (text and an image) comes back after the paste.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_handle.h"
#include "tests/e2e/program_driver.h"
#include "tests/e2e/today.h"
#include "tests/support/start_process.h"
#include "tests/support/window_search.h"
#include "ui/clipboard_restore.h"
#include "ui/control_ids.h"

namespace nuberika::e2e {
namespace {

// Every key that reaches the keyboard, from any program, as a low-level keyboard hook sees it. The
// hook runs on a thread of its own, whose message loop Windows calls it from.
class KeyRecorder {
 public:
  KeyRecorder() {
    thread_ = std::thread([this] { Run(); });
    WaitUntil([&] { return started_.load(); });
  }
  ~KeyRecorder() {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  bool hooked() const { return hooked_; }
  // The chords pressed since the start ("Ctrl+V", "Shift+Insert"...): each key other than a
  // modifier going down, with the modifiers down at that moment.
  std::vector<std::string> Chords() const {
    const std::lock_guard lock(mutex_);
    return chords_;
  }

 private:
  void Run() {
    threadId_ = ::GetCurrentThreadId();
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    self_ = this;
    const UniqueHook hook(
        ::SetWindowsHookExW(WH_KEYBOARD_LL, Hook, ::GetModuleHandleW(nullptr), 0));
    hooked_ = static_cast<bool>(hook);
    started_ = true;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) self_->Record(wParam, *reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void Record(WPARAM message, const KBDLLHOOKSTRUCT& key) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const std::lock_guard lock(mutex_);
    switch (key.vkCode) {
      case VK_CONTROL:
      case VK_LCONTROL:
      case VK_RCONTROL:
        control_ = down;
        return;
      case VK_SHIFT:
      case VK_LSHIFT:
      case VK_RSHIFT:
        shift_ = down;
        return;
      default:
        break;
    }
    if (!down) return;
    std::string chord = std::string(control_ ? "Ctrl+" : "") + (shift_ ? "Shift+" : "");
    if (key.vkCode == VK_INSERT) {
      chord += "Insert";
    } else if (key.vkCode >= 'A' && key.vkCode <= 'Z') {
      chord += static_cast<char>(key.vkCode);
    } else {
      chord += "Key " + std::to_string(key.vkCode);
    }
    chords_.push_back(chord);
  }

  using UniqueHook = UniqueHandle<HHOOK, ::UnhookWindowsHookEx>;
  static inline KeyRecorder* self_ = nullptr;
  std::thread thread_;
  DWORD threadId_ = 0;
  std::atomic<bool> started_{false};
  bool hooked_ = false;
  mutable std::mutex mutex_;
  bool control_ = false;
  bool shift_ = false;
  std::vector<std::string> chords_;
};

bool Has(const std::vector<std::string>& chords, const std::string& chord) {
  return std::find(chords.begin(), chords.end(), chord) != chords.end();
}

// Another program's window with a text box, started in the test's desktop: Wine's notepad, or the
// tests' paste target (its text box has id 1, its list of chords id 2).
class TextWindow {
 public:
  TextWindow(const std::wstring& commandLine, const wchar_t* className, int textId = 0) {
    process_ = StartProcess(commandLine, processId_);
    if (!process_) return;
    WaitUntil(
        [&] {
          window_ = FindWindowOf(processId_, className);
          if (!window_) return false;
          text_ = textId ? ::GetDlgItem(window_, textId)
                         : ::FindWindowExW(window_, nullptr, L"Edit", nullptr);
          return text_ != nullptr;
        },
        10000ms);
  }
  ~TextWindow() {
    if (!process_) return;
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
  }
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  HWND window() const { return window_; }
  std::wstring Text() const { return TextOf(text_); }
  // How many times a chord had to be pressed a second time to summon from this window.
  int chordsPressedAgain = 0;
  // Where the caret stands in the text, in the control's units (a CR LF is two).
  DWORD Caret() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return end;
  }
  // The chords the paste target got since MarkChords.
  std::wstring NewChords() const { return TextOf(::GetDlgItem(window_, 2)).substr(chordsMark_); }
  void MarkChords() { chordsMark_ = TextOf(::GetDlgItem(window_, 2)).size(); }
  bool HasKeyboard() const {
    return WaitUntil(
        [&] {
          GUITHREADINFO info{};
          info.cbSize = sizeof(info);
          ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info);
          return ::GetForegroundWindow() == window_ && info.hwndFocus == text_;
        },
        3000ms);
  }
  bool BringToFront() const {
    ::SetForegroundWindow(window_);
    return HasKeyboard();
  }

 private:
  UniqueProcess process_;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
  HWND text_ = nullptr;
  size_t chordsMark_ = 0;
};

std::filesystem::path OwnDirectory() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// The paste target copied under another file name into the program's directory.
std::wstring PasteTargetAs(const ProgramDriver& program, const std::wstring& name) {
  const std::filesystem::path copy = program.PathOf(name);
  std::filesystem::copy_file(OwnDirectory() / L"paste_target.exe", copy);
  return L"\"" + copy.wstring() + L"\"";
}

// The chord pressed while `target` has the keyboard: the program's window in front with its list
// focused. Under Wine a chord sent the moment the target has the keyboard back now and then
// reaches it as Alt+W without Ctrl: an "x" typed and taken back first shows its keys arrive, and
// the chord then goes once. Wine still drops a chord now and then (no WM_HOTKEY at all, about one
// in ten here under load): the chord is then pressed once more, and that second press is counted
// on the target (`chordsPressedAgain`), printed and recorded as the test's property. These tests
// are of the paste, not the chord; SummonTest, the chord's own, fails on a second press.
bool SummonedFrom(const ProgramDriver& program, TextWindow& target) {
  if (!target.BringToFront()) return false;
  const std::wstring text = target.Text();
  TypeText(L"x");
  if (!WaitUntil([&] { return target.Text() == text + L"x"; })) return false;
  PressKeys({VK_BACK});
  if (!WaitUntil([&] { return target.Text() == text; })) return false;
  const auto inFront = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.MainWindow(), nullptr), &info);
    return ::GetForegroundWindow() == program.MainWindow() &&
           info.hwndFocus == program.Control(ids::kClipList);
  };
  // A chord Wine did not take reaches the target as keys: only what comes after the window is in
  // front counts as the paste's.
  const auto summoned = [&] {
    target.MarkChords();
    return true;
  };
  PressKeys({VK_CONTROL, VK_MENU, 'W'});
  if (WaitUntil(inFront, 2000ms)) return summoned();
  ++target.chordsPressedAgain;
  std::printf("[ CHORD    ] the first chord was not seen in 2 s: pressed again (%d in this test)\n",
              target.chordsPressedAgain);
  ::testing::Test::RecordProperty("chords_pressed_again", target.chordsPressedAgain);
  PressKeys({VK_CONTROL, VK_MENU, 'W'});
  return WaitUntil(inFront) && summoned();
}

constexpr char kFormLines[] =
    "[Form]\r\nForm1.Top=1200\r\nForm1.Left=1500\r\nForm1.Height=3600\r\nForm1.Width=6000\r\n"
    "Form1.mae=False\r\n";

TEST(PasteKeys, NotepadGivenShiftInsertInTheMenuGetsTheClipNeverCtrlVAndTheChoiceIsSaved) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"あいさつ", L"住所"}));
  program.WriteFileBytes(L"tavec.ini", kFormLines);
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow notepad(L"notepad.exe", L"Notepad");
  ASSERT_TRUE(notepad.window()) << "notepad did not start";
  const KeyRecorder keys;
  ASSERT_TRUE(keys.hooked());

  ASSERT_TRUE(SummonedFrom(program, notepad));
  // 編集 > 貼り付けるキー > Shift+Insert, for notepad.exe: saved at once, beside [Form] as written.
  program.ChooseMenu({L'E', L'P', L'I'});
  const std::string saved = std::string(kFormLines) + "[PasteKeys]\r\nnotepad.exe=Shift+Insert\r\n";
  EXPECT_TRUE(WaitUntil([&] { return program.ReadFileBytes(L"tavec.ini") == saved; }))
      << program.ReadFileBytes(L"tavec.ini").value_or("(no file)");

  // Still summoned: Enter pastes with Shift+Insert.
  ASSERT_EQ(::GetForegroundWindow(), program.MainWindow());
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return notepad.Text() == L"あいさつ"; }))
      << testing::PrintToString(notepad.Text());
  const std::vector<std::string> chords = keys.Chords();
  EXPECT_TRUE(Has(chords, "Shift+Insert"));
  EXPECT_FALSE(Has(chords, "Ctrl+V")) << "Ctrl+V was sent";
  ASSERT_TRUE(program.Close());
}

TEST(PasteKeys, ShiftInsertFromTheSectionIsUsedAndAnUnreadableLineIsToldOnce) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"住所: 東京都"}));
  program.WriteFileBytes(L"tavec.ini",
                         "[PasteKeys]\r\nnotepad.exe=Ctrl+Y\r\nNOTEPAD.EXE=shift+insert\r\n");
  ASSERT_TRUE(program.Start());
  const std::vector<std::wstring> told = AnswerMessagesUntil(
      program, [&] { return ::IsWindowVisible(program.MainWindow()) != FALSE; });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(L"notepad.exe=Ctrl+Y"), std::wstring::npos)
      << testing::PrintToString(told[0]);
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow notepad(L"notepad.exe", L"Notepad");
  const KeyRecorder keys;
  ASSERT_TRUE(SummonedFrom(program, notepad));
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return notepad.Text() == L"住所: 東京都"; }))
      << testing::PrintToString(notepad.Text());
  EXPECT_TRUE(Has(keys.Chords(), "Shift+Insert"));
  EXPECT_FALSE(Has(keys.Chords(), "Ctrl+V")) << "Ctrl+V was sent";
  EXPECT_EQ(VisibleWindowOf(program, L"#32770"), nullptr) << "told again";
  ASSERT_TRUE(program.Close());
}

TEST(PasteKeys, TypeGivesNotepadTheExactTextWithItsLineBreaksAndALongerClipIsLeftOnTheClipboard) {
  const std::wstring clip = L"一行目 かなカナ漢字 ABC\r\n\tｶﾀｶﾅ・記号！\r\n\r\n最後";
  const std::wstring tooLong(1001, L'あ');
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({clip, tooLong}));
  program.WriteFileBytes(L"tavec.ini", "[PasteKeys]\r\nnotepad.exe=Type\r\n");
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow notepad(L"notepad.exe", L"Notepad");
  const KeyRecorder keys;
  ASSERT_TRUE(SummonedFrom(program, notepad));
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return notepad.Text() == clip; }))
      << testing::PrintToString(notepad.Text());
  EXPECT_FALSE(Has(keys.Chords(), "Ctrl+V")) << "Ctrl+V was sent";
  EXPECT_FALSE(Has(keys.Chords(), "Shift+Insert"));

  // 1,001 characters: nothing is typed, the user hears why, the clip is on the clipboard.
  SetClipboardText(L"before");
  ASSERT_TRUE(SummonedFrom(program, notepad));
  PressKeys({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return program.SelectedRow() == 1; }));
  PressKeys({VK_RETURN});
  const HWND box = program.WaitForDialog();
  ASSERT_NE(box, nullptr) << "the long clip was not told";
  const std::wstring text = DialogMessageText(box);
  EXPECT_NE(text.find(L"1000文字"), std::wstring::npos) << testing::PrintToString(text);
  EXPECT_NE(text.find(L"notepad.exe"), std::wstring::npos);
  AnswerDialog(box);
  EXPECT_EQ(ClipboardText(), tooLong);
  EXPECT_EQ(notepad.Text(), clip);
  ASSERT_TRUE(program.Close());
}

// "Type" types a clip's filled-in text and then leaves the caret where its {カーソル} stood.
TEST(PasteKeys, TypeLeavesTheCaretWhereTheCursorFieldStood) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"{日付:M/d} 様\r\n{カーソル}\r\n以上"}));
  program.WriteFileBytes(L"tavec.ini", "[PasteKeys]\r\nnotepad.exe=Type\r\n");
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow notepad(L"notepad.exe", L"Notepad");
  ASSERT_TRUE(SummonedFrom(program, notepad));
  const Today today = TodayOnThisClock();
  const std::wstring date = std::to_wstring(today.month) + L"/" + std::to_wstring(today.day);
  PressKeys({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return notepad.Text() == date + L" 様\r\n\r\n以上"; }))
      << testing::PrintToString(notepad.Text());
  const DWORD place = static_cast<DWORD>(date.size() + 2 + 2);
  EXPECT_TRUE(WaitUntil([&] { return notepad.Caret() == place; }))
      << "the caret stands at " << notepad.Caret() << ", not " << place;
  TypeText(L"本文");
  EXPECT_TRUE(WaitUntil([&] { return notepad.Text() == date + L" 様\r\n本文\r\n以上"; }))
      << testing::PrintToString(notepad.Text());
  ASSERT_TRUE(program.Close());
}

TEST(PasteKeys, TheTestTargetGetsExactlyTheKeyChosenForItOrBuiltInForItsName) {
  const struct {
    std::wstring name;
    std::string settings;
    std::wstring chord;  // the one chord the target got
    bool pasted;         // the target pastes on Shift+Insert only
  } cases[] = {
      {L"paste_target.exe", "", L"Ctrl+V", false},
      {L"paste_target.exe", "[PasteKeys]\r\npaste_target.exe=Shift+Insert\r\n", L"Shift+Insert",
       true},
      {L"paste_target.exe", "[PasteKeys]\r\npaste_target.exe=Ctrl+Shift+V\r\n", L"Ctrl+Shift+V",
       false},
      // Built in: PuTTY and mintty paste on Shift+Insert; the user's line overrides that.
      {L"putty.exe", "", L"Shift+Insert", true},
      {L"mintty.exe", "", L"Shift+Insert", true},
      {L"putty.exe", "[PasteKeys]\r\nputty.exe=Ctrl+V\r\n", L"Ctrl+V", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name) + " " + c.settings);
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", ClipFileBytes({L"貼る text"}));
    if (!c.settings.empty()) program.WriteFileBytes(L"tavec.ini", c.settings);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(SelectRowByClick(program, 0));
    TextWindow target(PasteTargetAs(program, c.name), L"NuberikaPasteTarget", 1);
    ASSERT_TRUE(target.window()) << "the paste target did not start";
    ASSERT_TRUE(SummonedFrom(program, target));
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return target.NewChords() == c.chord + L"\r\n"; }))
        << testing::PrintToString(target.NewChords());
    EXPECT_TRUE(WaitUntil([&] { return target.Text() == (c.pasted ? L"貼る text" : L""); }))
        << testing::PrintToString(target.Text());
    // Nothing else follows: a second paste or a stray key would come within this time.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(target.NewChords(), c.chord + L"\r\n");
    ASSERT_TRUE(program.Close());
  }
}

// The user's own copy in another program: a text and a small image.
struct UsersClipboard {
  std::wstring text = L"ユーザーが自分でコピーした文";
  std::vector<char> image;

  UsersClipboard() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    image.resize(sizeof(header) + 16);
    std::memcpy(image.data(), &header, sizeof(header));
    for (size_t i = sizeof(header); i < image.size(); ++i) image[i] = static_cast<char>(i * 5);
  }
  void Copy() const {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const auto place = [](UINT format, const void* bytes, size_t size) {
      HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
      std::memcpy(::GlobalLock(block), bytes, size);
      ::GlobalUnlock(block);
      ::SetClipboardData(format, block);
    };
    place(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    place(CF_DIB, image.data(), image.size());
    ::CloseClipboard();
  }
  static std::vector<char> ImageOnClipboard(size_t size) {
    std::vector<char> bytes;
    if (!::OpenClipboard(nullptr)) return bytes;
    if (HANDLE data = ::GetClipboardData(CF_DIB)) {
      const auto* memory = static_cast<const char*>(::GlobalLock(data));
      if (memory) bytes.assign(memory, memory + std::min<size_t>(size, ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return bytes;
  }
};

TEST(PasteKeys, WithTheOptionOnTheUsersClipboardComesBackAfterThePasteUnlessTheyCopiedMeanwhile) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"定型文"}));
  program.WriteFileBytes(L"tavec.ini", kFormLines);
  ASSERT_TRUE(program.Start());
  // 編集 > 貼り付けたあとクリップボードを元に戻す: saved at once, in [Hotkey].
  program.ChooseMenu({L'E', L'B'});
  EXPECT_TRUE(WaitUntil([&] {
    return program.ReadFileBytes(L"tavec.ini") ==
           std::string(kFormLines) + "[Hotkey]\r\nRestoreClipboard=1\r\n";
  })) << program.ReadFileBytes(L"tavec.ini").value_or("(no file)");
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow notepad(L"notepad.exe", L"Notepad");
  ASSERT_TRUE(notepad.window()) << "notepad did not start";
  const UINT keepOut = ::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  const UsersClipboard users;

  for (const bool copiesMeanwhile : {false, true}) {
    SCOPED_TRACE(copiesMeanwhile ? "the user copies during the wait" : "nothing copied");
    users.Copy();
    ::SendMessageW(::FindWindowExW(notepad.window(), nullptr, L"Edit", nullptr), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L""));
    ASSERT_TRUE(SummonedFrom(program, notepad));
    PressKeys({VK_RETURN});
    // While the clip is on the clipboard it carries the mark that keeps it out of the history.
    bool markedWhileOn = false;
    ASSERT_TRUE(WaitUntil([&] {
      if (ClipboardText() == L"定型文") markedWhileOn = ::IsClipboardFormatAvailable(keepOut);
      return notepad.Text() == L"定型文";
    })) << testing::PrintToString(notepad.Text());
    EXPECT_TRUE(markedWhileOn) << "the paste's clip was not marked for the history to leave out";
    if (copiesMeanwhile) {
      // Within the restore's wait: the paste's clip is still on the clipboard.
      ASSERT_EQ(ClipboardText(), L"定型文") << "the wait was over before the user's copy";
      SetClipboardText(L"待つ間のコピー");
      ::Sleep(static_cast<DWORD>((ClipboardRestore::kDelay + ClipboardRestore::kPatience).count()));
      EXPECT_EQ(ClipboardText(), L"待つ間のコピー") << "the user's own copy was overwritten";
    } else {
      EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == users.text; }, 5000ms))
          << "the user's text did not come back: " << testing::PrintToString(ClipboardText());
      EXPECT_EQ(UsersClipboard::ImageOnClipboard(users.image.size()), users.image)
          << "the user's image did not come back";
      EXPECT_FALSE(::IsClipboardFormatAvailable(keepOut));
    }
  }
  ASSERT_TRUE(program.Close());
}

// The user types on while the paste's keys go out: none of those keys reaches the target with
// the paste's Ctrl held (Ctrl+A would select everything), and none is lost.
TEST(PasteKeys, KeysTypedDuringThePasteNeverReachTheTargetAsCtrlLetters) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", ClipFileBytes({L"定型文"}));
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(SelectRowByClick(program, 0));
  TextWindow target(PasteTargetAs(program, L"target.exe"), L"NuberikaPasteTarget", 1);
  ASSERT_TRUE(target.window()) << "the paste target did not start";
  ASSERT_TRUE(SummonedFrom(program, target));
  PressKeys({VK_RETURN});
  // A key every few milliseconds from Enter on, through the paste's wait and its keys, until a
  // while after the paste's Ctrl+V reached the target.
  std::atomic<int> typed = 0;
  std::atomic<bool> stop = false;
  std::thread typist([&] {
    while (!stop) {
      PressKeys({'A'});
      ++typed;
      ::Sleep(3);
    }
  });
  const bool pasted =
      WaitUntil([&] { return target.NewChords().find(L"Ctrl+V") != std::wstring::npos; }, 5000ms);
  ::Sleep(300);
  stop = true;
  typist.join();
  ASSERT_TRUE(pasted) << "the paste's Ctrl+V never came: "
                      << testing::PrintToString(target.NewChords());
  ::Sleep(500);
  const std::wstring chords = target.NewChords();
  EXPECT_EQ(chords.find(L"Ctrl+A"), std::wstring::npos)
      << "a key typed during the paste reached the target with Ctrl: "
      << testing::PrintToString(chords);
  // Plain As on both sides of the paste's chord: the typing went on while its keys went out.
  const size_t paste = chords.find(L"Ctrl+V");
  size_t before = 0, after = 0;
  for (size_t at = chords.find(L"A\r\n"); at != std::wstring::npos;
       at = chords.find(L"A\r\n", at + 1)) {
    if (at == 0 || chords[at - 1] == L'\n') ++(at < paste ? before : after);
  }
  EXPECT_GT(before, 0u) << "no typed key reached the target before the paste";
  EXPECT_GT(after, 0u) << "no typed key reached the target after the paste";
  const size_t plainAs = before + after;
  std::cout << "[ TYPED    ] " << typed << " A pressed, " << plainAs << " reached the target\n";
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e

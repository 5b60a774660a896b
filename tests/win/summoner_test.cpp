// The summoner on its own, against a host that records what it is asked: the chord in this
// program, in another one (Wine's notepad) and again, Enter with 貼り付けずにコピーだけ, a paste
// that waits for a clipboard another program holds, a target that closed, and a close during a
// paste.
#include "ui/summoner.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/unique_handle.h"
#include "tests/expected_messages.h"
#include "tests/support/start_process.h"
#include "tests/support/window_search.h"
#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "ui/control_ids.h"
#include "ui/main_menu.h"
#include "ui/messages.h"
#include "ui/paste_key_menu.h"

namespace nuberika::wintest {
namespace {

// What a window would do for the summoner, written down; CopyThen keeps the continuation for the
// test to run when it chooses, as a clipboard held by another program would delay it.
class RecordingHost final : public SummonerHost {
 public:
  RecordingHost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);
    window_.reset(::CreateWindowExW(0, kClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                    100, 300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                    nullptr));
    ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  // The paste's timer reaches the summoner as the window's WM_TIMER would.
  std::function<void()> onPasteTimer;

  HWND window() const override { return window_.get(); }
  void ActivateWithListFocused() override {
    calls.push_back("activate");
    ::SetForegroundWindow(window_.get());
  }
  void HideRowTips() override { calls.push_back("hide tips"); }
  void CopyThen(std::wstring text, std::function<void()> copied, ClipboardHistory) override {
    copies.push_back({std::move(text), std::move(copied)});
  }
  void ChordChanged() override { calls.push_back("chord changed"); }

  struct Copy {
    std::wstring text;
    std::function<void()> then;
  };
  std::vector<std::string> calls;
  std::vector<Copy> copies;

 private:
  static constexpr wchar_t kClassName[] = L"NuberikaSummonerTestHost";
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_TIMER && wParam == Summoner::kPasteTimer && self->onPasteTimer) {
      self->onPasteTimer();
      return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
  }

  UniqueWindow window_;
};

// Wine's notepad in the same desktop: the program the user was in.
class Notepad {
 public:
  Notepad() {
    DWORD processId = 0;
    process_ = StartProcess(L"notepad.exe", processId);
    if (!process_) return;
    PumpUntil(
        [&] {
          window_ = FindWindowOf(processId, L"Notepad");
          edit_ = window_ ? ::FindWindowExW(window_, nullptr, L"Edit", nullptr) : nullptr;
          return edit_ != nullptr;
        },
        10000ms);
  }
  ~Notepad() { Kill(); }
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;

  HWND window() const { return window_; }
  std::wstring Text() const { return TextOf(edit_); }
  // In front with the keyboard in its text box, as the program the user types in.
  bool BringToFront() const {
    return PumpUntil([&] {
      if (::GetForegroundWindow() != window_) ::SetForegroundWindow(window_);
      return HasKeyboard();
    });
  }
  bool HasKeyboard() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetForegroundWindow() == window_ &&
           ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info) &&
           info.hwndFocus == edit_;
  }
  void Kill() {
    if (!process_) return;
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
    process_.reset();
    PumpUntil([&] { return !::IsWindow(window_); });
  }

 private:
  UniqueProcess process_;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

RECT RectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

bool SamePlace(const RECT& a, const RECT& b) { return a.left == b.left && a.top == b.top; }

class SummonerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(settingsPath_);
    ASSERT_TRUE(host_.window());
    host_.onPasteTimer = [this] { summoner_.OnPasteTimer(); };
    home_ = RectOf(host_.window());
  }
  void TearDown() override { std::filesystem::remove(settingsPath_); }

  // The chord pressed while notepad is in front: the window is summoned from it.
  void SummonFrom(const Notepad& notepad) {
    ASSERT_TRUE(notepad.window()) << "notepad did not start";
    ASSERT_TRUE(notepad.BringToFront()) << "notepad never came to the front";
    summoner_.OnHotkey();
    ASSERT_TRUE(summoner_.summoned());
  }

  std::wstring settingsPath_ =
      (std::filesystem::temp_directory_path() /
       (L"nuberika-summoner-" + std::to_wstring(::GetCurrentProcessId()) + L".ini"))
          .wstring();
  SettingsFile settings_{settingsPath_};
  RecordingHost host_;
  // Holds the clipboard open as another program would (the paste looks for an open clipboard's
  // window).
  UniqueWindow clipboardHolder_{::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                  nullptr, ::GetModuleHandleW(nullptr), nullptr)};
  Summoner summoner_{host_, settings_};
  RECT home_{};
};

TEST_F(SummonerTest, TheChordInThisProgramOnlyBringsTheWindowForward) {
  ::ShowWindow(host_.window(), SW_MINIMIZE);
  UniqueWindow other(::CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                       0, 100, 100, nullptr, nullptr, nullptr, nullptr));
  ::SetForegroundWindow(other.get());
  ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == other.get(); }));
  summoner_.OnHotkey();
  EXPECT_FALSE(summoner_.summoned());
  EXPECT_FALSE(::IsIconic(host_.window()));
  EXPECT_EQ(host_.calls, std::vector<std::string>{"activate"});
  // Enter then only copies: there is no program to paste into.
  summoner_.PasteOrCopy(L"clip", /*rowSelected=*/true);
  ASSERT_EQ(host_.copies.size(), 1u);
  EXPECT_FALSE(host_.copies[0].then);
}

TEST_F(SummonerTest, TheChordFromAnotherProgramSummonsAndTheChordAgainSendsBack) {
  Notepad notepad;
  SummonFrom(notepad);
  EXPECT_EQ(host_.calls, std::vector<std::string>{"activate"});
  EXPECT_FALSE(SamePlace(RectOf(host_.window()), home_)) << "the window did not come to the caret";

  summoner_.OnHotkey();
  EXPECT_FALSE(summoner_.summoned());
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"activate", "hide tips"}));
  EXPECT_TRUE(SamePlace(RectOf(host_.window()), home_));
  EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == notepad.window(); }));
}

TEST_F(SummonerTest, EnterWithCopyOnlyCopiesAndPastesNothing) {
  Notepad notepad;
  SummonFrom(notepad);
  summoner_.ToggleCopyOnly();
  EXPECT_TRUE(summoner_.copyOnly());
  summoner_.PasteOrCopy(L"clip", /*rowSelected=*/true);
  ASSERT_EQ(host_.copies.size(), 1u);
  EXPECT_EQ(host_.copies[0].text, L"clip");
  EXPECT_FALSE(host_.copies[0].then) << "a paste followed the copy";
  EXPECT_TRUE(summoner_.summoned());
  // Saved at once, in its own section.
  EXPECT_EQ(settings_.Read().copyOnly, true);
}

TEST_F(SummonerTest, ThePasteWaitsForABusyClipboardThenReachesTheTarget) {
  Notepad notepad;
  SummonFrom(notepad);
  summoner_.PasteOrCopy(L"貼り付け", /*rowSelected=*/true);
  ASSERT_EQ(host_.copies.size(), 1u);
  ASSERT_TRUE(host_.copies[0].then) << "no paste follows the copy";
  ASSERT_EQ(TryCopyTextToClipboard(host_.window(), L"貼り付け"), ClipboardCopyResult::kCopied);

  // Another program holds the clipboard open when the copy lands: no keys go yet.
  ASSERT_TRUE(::OpenClipboard(clipboardHolder_.get()));
  host_.copies[0].then();
  EXPECT_FALSE(summoner_.summoned());
  PumpMessages(600ms);
  EXPECT_TRUE(summoner_.pasting()) << "the paste did not wait for the clipboard";
  EXPECT_EQ(notepad.Text(), L"");
  ::CloseClipboard();
  EXPECT_TRUE(PumpUntil([&] { return !summoner_.pasting(); }, 3000ms));
  EXPECT_TRUE(PumpUntil([&] { return notepad.Text() == L"貼り付け"; }, 5000ms))
      << "notepad holds " << ::testing::PrintToString(notepad.Text())
      << "; has the keyboard: " << notepad.HasKeyboard();
}

TEST_F(SummonerTest, APasteCalledOffWhileTheCopyWaitsStaysACopy) {
  // Esc (the summoned window sent back) and the chord again both call the paste off.
  const std::function<void(Summoner&)> callOffs[] = {[](Summoner& s) { s.SendBack(); },
                                                     [](Summoner& s) { s.OnHotkey(); }};
  for (const auto& callOff : callOffs) {
    Notepad notepad;
    SummonFrom(notepad);
    host_.copies.clear();
    summoner_.PasteOrCopy(L"clip", /*rowSelected=*/true);
    ASSERT_EQ(host_.copies.size(), 1u);
    ASSERT_TRUE(host_.copies[0].then);
    callOff(summoner_);
    ASSERT_FALSE(summoner_.summoned());
    // The clipboard comes free and the copy lands.
    ASSERT_EQ(TryCopyTextToClipboard(host_.window(), L"clip"), ClipboardCopyResult::kCopied);
    ASSERT_TRUE(notepad.BringToFront());
    host_.copies[0].then();
    EXPECT_FALSE(summoner_.pasting());
    PumpMessages(600ms);
    EXPECT_EQ(notepad.Text(), L"") << "a paste called off was still sent";
  }
}

TEST_F(SummonerTest, ATargetThatClosedIsToldAndTheWindowGoesBack) {
  Notepad notepad;
  SummonFrom(notepad);
  summoner_.PasteOrCopy(L"clip", /*rowSelected=*/true);
  ASSERT_EQ(host_.copies.size(), 1u);
  notepad.Kill();
  ModalScript script({});
  host_.copies[0].then();
  script.Finish();
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::wstring>{tests::PasteNotDeliveredMessage(L"notepad.exe", L"Ctrl+V")});
  EXPECT_FALSE(summoner_.summoned());
  EXPECT_TRUE(SamePlace(RectOf(host_.window()), home_));
}

TEST_F(SummonerTest, ACloseDuringAPasteSendsNoKeysAndLetsGoOfTheChord) {
  summoner_.ApplySaved(SavedSettings{});
  summoner_.TakeChord();
  ASSERT_TRUE(summoner_.chordRegistered());
  Notepad notepad;
  SummonFrom(notepad);
  summoner_.PasteOrCopy(L"clip", /*rowSelected=*/true);
  ASSERT_EQ(host_.copies.size(), 1u);
  ASSERT_EQ(TryCopyTextToClipboard(host_.window(), L"clip"), ClipboardCopyResult::kCopied);
  ASSERT_TRUE(::OpenClipboard(clipboardHolder_.get()));
  host_.copies[0].then();
  summoner_.Stop();
  ::CloseClipboard();
  PumpMessages(600ms);
  EXPECT_EQ(notepad.Text(), L"") << "the paste went on after the close";
  EXPECT_FALSE(summoner_.chordRegistered());
  EXPECT_FALSE(summoner_.summoned());
}

TEST_F(SummonerTest, ACloseWhileSummonedPutsTheWindowBack) {
  Notepad notepad;
  SummonFrom(notepad);
  summoner_.Stop();
  EXPECT_FALSE(summoner_.summoned());
  EXPECT_TRUE(SamePlace(RectOf(host_.window()), home_));
}

// 編集 > 貼り付けるキー as the user sees it when the menu opens: the caption, whether it can be
// chosen, and the method checked.
struct PasteKeyMenuView {
  std::wstring caption;
  bool enabled = false;
  std::vector<PasteMethod> checked;
};

PasteKeyMenuView ViewPasteKeyMenu(HMENU bar) {
  PasteKeyMenuView view;
  wchar_t caption[256] = {};
  ::GetMenuStringW(bar, ids::kPasteKeyMenu, caption, 256, MF_BYCOMMAND);
  view.caption = caption;
  view.enabled = (::GetMenuState(bar, ids::kPasteKeyMenu, MF_BYCOMMAND) & MF_GRAYED) == 0;
  for (const PasteMethod method : kPasteMethods) {
    if (::GetMenuState(bar, PasteKeyCommand(method), MF_BYCOMMAND) & MF_CHECKED) {
      view.checked.push_back(method);
    }
  }
  return view;
}

TEST_F(SummonerTest, ThePasteKeyMenuNamesTheProgramChecksItsKeyAndSavesTheChoice) {
  ::SetMenu(host_.window(), BuildMainMenu().release());
  const HMENU bar = ::GetMenu(host_.window());
  summoner_.UpdatePasteKeyMenu();
  PasteKeyMenuView view = ViewPasteKeyMenu(bar);
  EXPECT_FALSE(view.enabled) << "no program to paste into, yet the menu can be chosen";
  EXPECT_EQ(view.caption, kPasteKeyMenuIdleCaption);

  Notepad notepad;
  SummonFrom(notepad);
  summoner_.UpdatePasteKeyMenu();
  view = ViewPasteKeyMenu(bar);
  EXPECT_TRUE(view.enabled);
  EXPECT_EQ(view.caption, L"notepad.exe に貼り付けるキー: Ctrl+V(&P)");
  EXPECT_EQ(view.checked, std::vector<PasteMethod>{PasteMethod::kCtrlV});

  // Each choice is used at once, shown when the menu opens again, and saved.
  const struct {
    PasteMethod method;
    const wchar_t* shown;
  } choices[] = {{PasteMethod::kTypeIt, L"1文字ずつ入力"},
                 {PasteMethod::kShiftInsert, L"Shift+Insert"},
                 {PasteMethod::kCtrlShiftV, L"Ctrl+Shift+V"}};
  for (const auto& choice : choices) {
    summoner_.ChoosePasteKey(choice.method);
    EXPECT_EQ(summoner_.pasteMethod(), choice.method);
    summoner_.UpdatePasteKeyMenu();
    view = ViewPasteKeyMenu(bar);
    EXPECT_EQ(view.caption,
              std::wstring(L"notepad.exe に貼り付けるキー: ") + choice.shown + L"(&P)");
    EXPECT_EQ(view.checked, std::vector<PasteMethod>{choice.method});
    EXPECT_EQ(settings_.Read().pasteKeys.For(L"notepad.exe"), choice.method);
  }
  // One line for the program, however often it is chosen.
  EXPECT_EQ(settings_.Read().pasteKeys.choices.size(), 1u);

  // Sent back: no program again.
  summoner_.SendBack();
  summoner_.UpdatePasteKeyMenu();
  EXPECT_FALSE(ViewPasteKeyMenu(bar).enabled);
}

}  // namespace
}  // namespace nuberika::wintest

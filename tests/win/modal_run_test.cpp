// The modal loop both dialogs run: each way a run ends leaves the caller enabled (before the
// dialog hides, so that it is activated next), a quit is seen by the outer loop too, and other
// windows keep their timers and hot keys while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/unique_handle.h"
#include "ui/modal_run.h"

namespace nuberika::wintest {
namespace {

constexpr wchar_t kProbeClass[] = L"NuberikaModalRunProbe";
// Posted to the dialog once its loop runs: the dialog does what the case says.
constexpr UINT kActNow = WM_APP + 1;
constexpr int kQuitCode = 7;
constexpr int kWatchdogQuitCode = 99;

// What a probe window does and saw: the dialog of a run, or another window of the thread.
struct Probe {
  enum class Act { kEnd, kQuit, kHide, kDestroy };
  ModalRun* run = nullptr;
  HWND caller = nullptr;
  Act act = Act::kEnd;
  std::optional<bool> callerEnabledWhileRunning;
  std::optional<bool> callerEnabledAtHide;
  int timers = 0;
  int hotkeys = 0;
  int keyDowns = 0;
  int keyUps = 0;
  // For another window: the dialog it ends after its third timer.
  HWND dialogToEnd = nullptr;
};

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    ::SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* probe = reinterpret_cast<Probe*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!probe) return ::DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case kActNow:
      probe->callerEnabledWhileRunning = ::IsWindowEnabled(probe->caller) != FALSE;
      switch (probe->act) {
        case Probe::Act::kEnd:
          probe->run->End(window);
          break;
        case Probe::Act::kQuit:
          ::PostQuitMessage(kQuitCode);
          break;
        case Probe::Act::kHide:
          ::ShowWindow(window, SW_HIDE);
          break;
        case Probe::Act::kDestroy:
          ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
          ::DestroyWindow(window);
          break;
      }
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) probe->callerEnabledAtHide = ::IsWindowEnabled(probe->caller) != FALSE;
      break;
    case WM_TIMER:
      if (++probe->timers == 3 && probe->dialogToEnd)
        ::PostMessageW(probe->dialogToEnd, kActNow, 0, 0);
      return 0;
    case WM_HOTKEY:
      ++probe->hotkeys;
      return 0;
    case WM_KEYDOWN:
      ++probe->keyDowns;
      return 0;
    case WM_KEYUP:
      ++probe->keyUps;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

UniqueWindow ProbeWindow(Probe* probe) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kProbeClass;
  ::RegisterClassW(&windowClass);  // fails harmlessly when an earlier test registered it
  return UniqueWindow(::CreateWindowExW(0, kProbeClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                        nullptr, nullptr, instance, probe));
}

// The probe of a run's dialog over caller.
Probe DialogProbe(ModalRun& run, HWND caller) {
  Probe probe;
  probe.run = &run;
  probe.caller = caller;
  return probe;
}

// A run that never ends would hang the test: after 10 s a quit of its own code, posted from
// another thread, ends the loop whatever it dispatches.
class Watchdog {
 public:
  Watchdog()
      : thread_([this, target = ::GetCurrentThreadId()] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(10), [this] { return stopped_; })) {
            ::PostThreadMessageW(target, WM_QUIT, kWatchdogQuitCode, 0);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopped_ = false;
  std::thread thread_;
};

// The quit left in this thread's queue, taken out of it.
std::optional<int> TakeQuit() {
  MSG message{};
  if (!::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return std::nullopt;
  return static_cast<int>(message.wParam);
}

// Runs dialog modally over caller with the key filter; false (and a failure) when only the
// watchdog ended it.
bool RunWithDeadline(ModalRun& run, HWND dialog, HWND caller, const ModalRun::KeyFilter& filter,
                     std::optional<int>* quitAfter = nullptr) {
  {
    Watchdog watchdog;
    run.Run(dialog, caller, filter);
  }
  const std::optional<int> quit = TakeQuit();
  if (quitAfter) *quitAfter = quit;
  if (quit == kWatchdogQuitCode) {
    ADD_FAILURE() << "the modal loop did not end";
    return false;
  }
  return true;
}

TEST(ModalRun, EveryEndReleasesTheCallerAndOnlyAQuitReachesTheOuterLoop) {
  const struct {
    const char* name;
    Probe::Act act;
    bool hides;  // the run hides the dialog, with the caller already enabled
    std::optional<int> quitAfter;
  } cases[] = {
      {"End", Probe::Act::kEnd, true, std::nullopt},
      {"a quit posted during the run", Probe::Act::kQuit, true, kQuitCode},
      {"the dialog hidden by other means", Probe::Act::kHide, false, std::nullopt},
      {"the dialog destroyed", Probe::Act::kDestroy, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Probe callerProbe;
    UniqueWindow caller = ProbeWindow(&callerProbe);
    ModalRun run;
    Probe dialogProbe = DialogProbe(run, caller.get());
    dialogProbe.act = c.act;
    UniqueWindow dialog = ProbeWindow(&dialogProbe);
    ASSERT_TRUE(caller && dialog);
    ::ShowWindow(caller.get(), SW_SHOW);
    ::PostMessageW(dialog.get(), kActNow, 0, 0);

    std::optional<int> quitAfter;
    if (!RunWithDeadline(
            run, dialog.get(), caller.get(), [](MSG&) { return false; }, &quitAfter)) {
      continue;
    }
    EXPECT_EQ(dialogProbe.callerEnabledWhileRunning, false) << "the caller takes input meanwhile";
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(::IsWindowEnabled(caller.get())) << "the caller stays disabled after the run";
    EXPECT_EQ(quitAfter, c.quitAfter);
    if (c.hides) {
      EXPECT_FALSE(::IsWindowVisible(dialog.get()));
      EXPECT_EQ(dialogProbe.callerEnabledAtHide, true)
          << "the caller must be enabled before the dialog hides";
    }
    if (c.act == Probe::Act::kDestroy) dialog.release();
  }
}

TEST(ModalRun, OtherWindowsKeepTheirTimersAndHotKeysAndTheFilterTakesItsKeys) {
  Probe callerProbe;
  UniqueWindow caller = ProbeWindow(&callerProbe);
  ModalRun run;
  Probe dialogProbe = DialogProbe(run, caller.get());
  UniqueWindow dialog = ProbeWindow(&dialogProbe);
  Probe otherProbe;
  UniqueWindow other = ProbeWindow(&otherProbe);
  ASSERT_TRUE(caller && dialog && other);
  // The other window ends the run after its third timer, so the hot key posted first is in.
  otherProbe.dialogToEnd = dialog.get();
  ::SetTimer(other.get(), 1, 20, nullptr);
  ::PostMessageW(other.get(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'J'));
  // The filter takes key-downs meant for the dialog; key-ups pass to its procedure.
  ::PostMessageW(dialog.get(), WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageW(dialog.get(), WM_KEYUP, VK_RETURN, 1 | (3LL << 30));
  int filtered = 0;
  const bool ended = RunWithDeadline(run, dialog.get(), caller.get(), [&](MSG& message) {
    if (message.hwnd != dialog.get() || message.message != WM_KEYDOWN) return false;
    ++filtered;
    return true;
  });
  ::KillTimer(other.get(), 1);
  ASSERT_TRUE(ended);
  EXPECT_GE(otherProbe.timers, 3);
  EXPECT_EQ(otherProbe.hotkeys, 1);
  EXPECT_EQ(filtered, 1);
  EXPECT_EQ(dialogProbe.keyDowns, 0) << "a key the filter took reached the dialog too";
  EXPECT_EQ(dialogProbe.keyUps, 1);
  EXPECT_TRUE(::IsWindowEnabled(caller.get()));
}

}  // namespace
}  // namespace nuberika::wintest

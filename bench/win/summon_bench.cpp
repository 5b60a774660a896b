#include "bench/win/summon_bench.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/win/measurement_check.h"
#include "tests/support/window_search.h"
#include "core/clip_file.h"
#include "core/paste_method.h"
#include "tests/clip_file_bytes.h"
#include "ui/clipboard_restore.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace nuberika {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;
// The baseline's own chord, apart from the program's.
constexpr UINT kBaselineKey = VK_F11;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Ctrl+Alt+key pressed, or let go, as one batch of input. A person lets go a while after the
// press; the time measured runs from the press.
void SendChord(WORD key, bool up) {
  std::array<INPUT, 3> keys{};
  const WORD order[] = {VK_CONTROL, VK_MENU, key};
  for (size_t i = 0; i < keys.size(); ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = order[up ? keys.size() - 1 - i : i];
    keys[i].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  }
  ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void SendKey(WORD key) {
  std::array<INPUT, 2> keys{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = key;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, keys.data(), sizeof(INPUT));
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Polls without sleeping, so that the time measured is the program's, not the poll's.
template <typename Condition>
bool SpinUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
  const auto end = Clock::now() + deadline;
  while (!condition()) {
    if (Clock::now() >= end) return false;
    std::this_thread::yield();
  }
  return true;
}

struct Process {
  HANDLE process = nullptr;
  DWORD id = 0;
  ~Process() {
    if (!process) return;
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
  }
};

bool Start(Process& started, std::wstring commandLine, const std::filesystem::path& dir) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
    return false;
  }
  ::CloseHandle(info.hThread);
  started.process = info.hProcess;
  started.id = info.dwProcessId;
  ::WaitForInputIdle(info.hProcess, 10000);
  return true;
}

// An empty window on a thread of its own that, at its chord, is shown and activated.
class EmptyWindowAtChord {
 public:
  EmptyWindowAtChord() : thread_([this] { Run(); }) {
    SpinUntil([&] { return window_.load() != nullptr; });
  }
  ~EmptyWindowAtChord() {
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
      ::ShowWindow(window, SW_SHOW);
      ::SetForegroundWindow(window);
      ::SetFocus(window);
      return 0;
    }
    if (message == WM_DESTROY) ::PostQuitMessage(0);
    return ::DefWindowProcW(window, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"NuberikaBenchEmptyWindow";
    ::RegisterClassW(&windowClass);
    HWND window =
        ::CreateWindowExW(0, windowClass.lpszClassName, L"empty", WS_OVERLAPPEDWINDOW, 300, 300,
                          388, 228, nullptr, nullptr, windowClass.hInstance, nullptr);
    ::RegisterHotKey(window, 1, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, kBaselineKey);
    window_ = window;
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  }

  std::atomic<HWND> window_{nullptr};
  std::thread thread_;
};

// Wine's notepad and the program in `dir`, started, with the windows the measurements drive: the
// program's main window with its first row selected, notepad and its text box.
struct NotepadAndProgram {
  Process notepad, program;
  HWND main = nullptr, note = nullptr, edit = nullptr, list = nullptr;

  bool Start(const std::filesystem::path& dir) {
    if (!nuberika::Start(notepad, L"notepad.exe", {}) ||
        !nuberika::Start(program, L"\"" + (dir / L"nuberika.exe").wstring() + L"\"", dir)) {
      return false;
    }
    SpinUntil(
        [&] {
          main = FindWindowOf(program.id, MainWindow::kClassName);
          note = FindWindowOf(notepad.id, L"Notepad");
          edit = note ? ::FindWindowExW(note, nullptr, L"Edit", nullptr) : nullptr;
          return main && edit;
        },
        std::chrono::seconds(20));
    if (!main || !edit) return false;
    list = ::GetDlgItem(main, ids::kClipList);
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    return true;
  }
};

}  // namespace

void PrintSummonRows(const std::filesystem::path& dir) {
  // Not always on top, so that the window really comes from behind notepad.
  std::ofstream(dir / L"tavec.ini", std::ios::binary) << "[Form]\r\nForm1.mae=False\r\n";
  NotepadAndProgram windows;
  RequireMeasured(windows.Start(dir), "summon: notepad or the program did not start");
  const HWND main = windows.main, note = windows.note, edit = windows.edit, list = windows.list;
  EmptyWindowAtChord empty;
  const auto notepadInFront = [&] {
    return ::GetForegroundWindow() == note && FocusOf(note) == edit;
  };
  const auto backToNotepad = [&] {
    ::SetForegroundWindow(note);
    SpinUntil(notepadInFront);
    ::Sleep(50);  // between runs only: nothing measured waits on this
  };

  std::vector<double> summon, baseline, paste, pasteFront;
  for (int run = 0; run < kRuns; ++run) {
    backToNotepad();
    auto start = Clock::now();
    const auto programKey = static_cast<WORD>(MainWindow::kDefaultChord.key.virtualKey());
    SendChord(programKey, false);
    if (SpinUntil([&] { return ::GetForegroundWindow() == main && FocusOf(main) == list; })) {
      summon.push_back(Milliseconds(Clock::now() - start));
    }
    SendChord(programKey, true);
    // The keys let go reach the summoned window before Enter does.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    // Enter: the clip copied, the window sent back, notepad in front, then the paste.
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    start = Clock::now();
    SendKey(VK_RETURN);
    Clock::time_point front{};
    const bool pasted = SpinUntil([&] {
      if (front == Clock::time_point{} && notepadInFront()) front = Clock::now();
      // Asked of notepad itself: for another process's window GetWindowTextLength gives the
      // caption Windows keeps, not the edit control's text.
      return ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0) > 0;
    });
    if (pasted) {
      paste.push_back(Milliseconds(Clock::now() - start));
      pasteFront.push_back(Milliseconds(front - start));
    }

    backToNotepad();
    start = Clock::now();
    SendChord(static_cast<WORD>(kBaselineKey), false);
    if (SpinUntil([&] {
          return ::GetForegroundWindow() == empty.window() &&
                 FocusOf(empty.window()) == empty.window();
        })) {
      baseline.push_back(Milliseconds(Clock::now() - start));
    }
    SendChord(static_cast<WORD>(kBaselineKey), true);
    ::ShowWindow(empty.window(), SW_HIDE);
  }
  RequireMeasured(!summon.empty() && !baseline.empty() && !paste.empty(),
                  "summon: the chord or the paste never arrived (" + std::to_string(summon.size()) +
                      ", " + std::to_string(baseline.size()) + ", " + std::to_string(paste.size()) +
                      " runs)");
  const double summonMs = Median(summon), baselineMs = Median(baseline);
  std::printf(
      "| chord → window in front with the list focused vs an empty window shown and activated at "
      "a chord | %.2f ms | %.2f ms | %.2f | ≤ 1.5 |\n",
      summonMs, baselineMs, summonMs / baselineMs);
  std::printf("| Enter on the summoned list → the clip in notepad's text | %.2f ms | | | |\n",
              Median(paste));
  std::printf("| … of which until notepad is in front with its focus again | %.2f ms | | | |\n",
              Median(pasteFront));
}

namespace {

// Keeps every core busy while it lives, as a build or a scan beside the user would.
class BusyCores {
 public:
  BusyCores() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      threads_.emplace_back([this] {
        // The flag is read on every turn, so the loop is not optimised away.
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyCores() {
    stop_ = true;
    for (auto& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

std::wstring EditText(HWND edit) {
  const LRESULT length = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(
      ::SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

struct PasteTimes {
  std::vector<double> pastes;
};

// `runs` pastes of the first clip into notepad through the chord and Enter, each timed from Enter
// until notepad holds the whole clip.
PasteTimes TimePastes(const std::filesystem::path& dir, const std::wstring& clip, int runs,
                      bool busy) {
  PasteTimes times;
  NotepadAndProgram windows;
  if (!windows.Start(dir)) return times;
  const HWND main = windows.main, note = windows.note, edit = windows.edit, list = windows.list;
  const auto programKey = static_cast<WORD>(MainWindow::kDefaultChord.key.virtualKey());
  std::optional<BusyCores> load;
  if (busy) load.emplace();
  for (int run = 0; run < runs; ++run) {
    ::SetForegroundWindow(note);
    SpinUntil([&] { return ::GetForegroundWindow() == note && FocusOf(note) == edit; });
    ::Sleep(50);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SendChord(programKey, false);
    const bool summoned =
        SpinUntil([&] { return ::GetForegroundWindow() == main && FocusOf(main) == list; });
    SendChord(programKey, true);
    if (!summoned) continue;
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    const auto start = Clock::now();
    SendKey(VK_RETURN);
    if (SpinUntil([&] { return EditText(edit) == clip; }, std::chrono::seconds(10))) {
      times.pastes.push_back(Milliseconds(Clock::now() - start));
    }
    // A message box about a paste that did not get through would hold the next run up.
    if (HWND box = FindWindowOf(windows.program.id, L"#32770")) ::PostMessageW(box, WM_CLOSE, 0, 0);
  }
  return times;
}

}  // namespace

void PrintPasteMethodRows(const std::filesystem::path& dir) {
  // Two lines, kana and kanji: what a line break and a Japanese character cost each method.
  const std::wstring clip = L"東京都千代田区一丁目2番3号\r\nTEL 03-1234-5678 担当: 山田";
  std::ofstream(dir / L"tavedata", std::ios::binary) << tests::ClipFileBytes({clip});
  for (const PasteMethod method : kPasteMethods) {
    const std::wstring name(PasteMethodName(method));
    std::ofstream(dir / L"tavec.ini", std::ios::binary)
        << "[Form]\r\nForm1.mae=False\r\n[PasteKeys]\r\nnotepad.exe="
        << std::string(name.begin(), name.end()) << "\r\n";
    const PasteTimes quiet = TimePastes(dir, clip, kRuns, /*busy=*/false);
    if (quiet.pastes.empty()) {
      std::printf("| Enter → the clip in notepad, %ls | notepad does not paste on it | | | |\n",
                  name.c_str());
      continue;
    }
    const double median = Median(quiet.pastes);
    // The chords' own waits: 30 ms after the modifiers and 30 ms after the key. "Type" sends its
    // runs of keys on the paste's 10 ms timer, a line break alone: one tick between runs.
    const std::optional<PasteChord> chord = ChordOf(method);
    const std::vector<TypedKey> keys = TypedKeys(clip);
    size_t runs = 0;
    for (size_t at = 0; at < keys.size(); at = TypedRunEnd(keys, at)) ++runs;
    const double gaps = chord ? 60.0 : 10.0 * static_cast<double>(runs - 1);
    std::printf(
        "| Enter → the clip in notepad, %ls (%zu runs) | %.1f ms | | | |\n"
        "| … of which the keys' own gaps | %.0f ms (%.0f %%) | | | |\n",
        name.c_str(), quiet.pastes.size(), median, gaps, 100.0 * gaps / median);
  }
  std::ofstream(dir / L"tavec.ini", std::ios::binary) << "[Form]\r\nForm1.mae=False\r\n";
  const PasteTimes loaded = TimePastes(dir, clip, kRuns, /*busy=*/true);
  RequireMeasured(!loaded.pastes.empty(), "paste under load: no paste arrived");
  std::printf(
      "| Enter → the clip in notepad, Ctrl+V, both cores busy: median / slowest of %zu | %.1f ms / "
      "%.1f ms | | | slowest < %lld ms (the clipboard's restore) |\n",
      loaded.pastes.size(), Median(loaded.pastes),
      *std::max_element(loaded.pastes.begin(), loaded.pastes.end()),
      static_cast<long long>(ClipboardRestore::kDelay.count()));
}

}  // namespace nuberika

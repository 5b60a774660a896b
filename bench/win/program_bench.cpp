// Measures the real program side by side with a baseline in the same run and prints one table:
// start-up and close with and without clips, the 50 MB data file against plain conversion and
// I/O, and the peak working set. Medians of several runs.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/clip_file.h"
#include "core/clip_search.h"
#include "core/vector_list.h"
#include "platform/code_page_codec.h"
#include "core/chosen_font.h"
#include "platform/files.h"
#include "bench/win/measurement_check.h"
#include "bench/win/summon_bench.h"
#include "tests/support/window_search.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace nuberika {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

fs::path OwnDirectory() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

fs::path FreshDirectory(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  fs::path dir = fs::path(temp) / (std::wstring(L"nuberika-bench-") + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(OwnDirectory() / L"nuberika.exe", dir / L"nuberika.exe");
  return dir;
}

// A clip of about `bytes` bytes in the data file: Japanese and ASCII text in lines.
std::wstring MakeClip(int index, size_t bytes) {
  std::wstring clip;
  const std::wstring line =
      L"クリップ" + std::to_wstring(index) + L" の本文です, text with commas\r\n";
  while (WideToBytes(clip, kShiftJisCodePage).size() + WideToBytes(line, kShiftJisCodePage).size() <
         bytes)
    clip += line;
  return clip;
}

void WriteClips(const fs::path& dir, size_t clipBytes) {
  ClipTable table;
  for (int i = 0; i < kClipSlots; ++i)
    table.ClipStore[static_cast<size_t>(i)] = MakeClip(i, clipBytes);
  const std::string bytes = WriteClipRecords(table, CodePageCodec(kShiftJisCodePage));
  std::ofstream(dir / L"tavedata", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct RunTimes {
  double startup = 0;  // process start to the main window shown with its clips, ready for input
  double close = 0;    // close request to process exit
  SIZE_T peakWorkingSet = 0;
};

// The start-up counts only once the list shows `rows` clips; the close only once the process has
// ended.
RunTimes RunOnce(const fs::path& dir, int32_t rows) {
  const fs::path exe = dir / L"nuberika.exe";
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  RunTimes times;
  const auto start = Clock::now();
  RequireMeasured(::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, dir.c_str(), &startup, &info),
                  "start-up: the program did not start");
  HWND window = nullptr;
  while (!window && Clock::now() - start < std::chrono::seconds(60)) {
    window = FindWindowOf(info.dwProcessId, MainWindow::kClassName);
    if (!window) ::Sleep(1);
  }
  // The window may show while its clips are still loading (a saved always-on-top state shows it
  // early): the start-up ends when the program first waits for input.
  ::WaitForInputIdle(info.hProcess, 60000);
  times.startup = Milliseconds(Clock::now() - start);
  RequireMeasured(window != nullptr, "start-up: the program's window never showed");
  const LRESULT shown = ::SendMessageW(::GetDlgItem(window, ids::kClipList), LB_GETCOUNT, 0, 0);
  RequireMeasured(shown == rows, "start-up: the list shows " + std::to_string(shown) +
                                     " rows, not the data file's " + std::to_string(rows));
  ::Sleep(300);  // let it settle before it is asked to close
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  ::GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory));
  times.peakWorkingSet = memory.PeakWorkingSetSize;
  const auto closing = Clock::now();
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  const DWORD ended = ::WaitForSingleObject(info.hProcess, 60000);
  times.close = Milliseconds(Clock::now() - closing);
  RequireMeasured(ended == WAIT_OBJECT_0, "close: the program did not end within a minute");
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  return times;
}

struct Medians {
  double startup, close;
  SIZE_T peak;
};

// Runs the program in each directory in turn, `runs` times, so that drift in the machine's speed
// touches both sides alike. Each directory's data file is put back after every run.
// rows[d] is the number of clips the program in dirs[d] shows.
std::vector<Medians> RunInTurns(const std::vector<fs::path>& dirs, const std::vector<int32_t>& rows,
                                int runs) {
  std::vector<std::optional<std::string>> data;
  for (const auto& dir : dirs) {
    std::ifstream in(dir / L"tavedata", std::ios::binary);
    data.push_back(
        in ? std::optional<std::string>(std::string(std::istreambuf_iterator<char>(in), {}))
           : std::nullopt);
  }
  std::vector<std::vector<double>> startups(dirs.size()), closes(dirs.size());
  std::vector<SIZE_T> peaks(dirs.size(), 0);
  for (int i = 0; i < runs; ++i) {
    for (size_t d = 0; d < dirs.size(); ++d) {
      const RunTimes t = RunOnce(dirs[d], rows[d]);
      startups[d].push_back(t.startup);
      closes[d].push_back(t.close);
      peaks[d] = std::max(peaks[d], t.peakWorkingSet);
      if (data[d]) {
        std::ofstream(dirs[d] / L"tavedata", std::ios::binary)
            .write(data[d]->data(), static_cast<std::streamsize>(data[d]->size()));
      } else {
        fs::remove(dirs[d] / L"tavedata");
      }
    }
  }
  std::vector<Medians> medians;
  for (size_t d = 0; d < dirs.size(); ++d) {
    medians.push_back({Median(startups[d]), Median(closes[d]), peaks[d]});
  }
  return medians;
}

double TimeMedian(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(Milliseconds(Clock::now() - start));
  }
  return Median(times);
}

// A font dialog that accepts at once, so the refill after it can be timed alone.
class AcceptingFontDialog final : public FontDialog {
 public:
  std::optional<ChosenFont> ChooseFontDialog(HWND, const ChosenFont&) override {
    ChosenFont chosen;
    chosen.faceName = L"ＭＳ ゴシック";
    chosen.size = 11;
    chosen.bold = true;
    chosen.color = 0x00800000;
    return chosen;
  }
};

int listPaints = 0;
WNDPROC countedListProc = nullptr;

// Put over the list's procedure directly: SetWindowSubclass looks its data up on every message,
// which under Wine would slow down every added row of both fills being measured.
LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++listPaints;
  return ::CallWindowProcW(countedListProc, window, message, wParam, lParam);
}

// Handles the thread's messages until none is left, so that every repaint has happened.
void Settle() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  ::UpdateWindow(::GetAncestor(::GetFocus(), GA_ROOT));
}

// A main window hosted in this process on the data file of `dir` (the current directory from
// now on), created, shown and settled; it goes with the holder.
struct HostedWindow {
  explicit HostedWindow(const fs::path& dir) {
    ::SetCurrentDirectoryW(dir.c_str());
    MainWindow::Register(::GetModuleHandleW(nullptr));
    window.SetQuitOnDestroy(false);
    window.Create(::GetModuleHandleW(nullptr), SW_SHOWNORMAL);
    Settle();
  }
  DataFileKeeper dataFile;
  MainWindow window{dataFile};
};

struct RefillTimes {
  double refill, fill;
  int paints;
};

// The フォント command's refill of 501 rows, with the new font applied once, against filling the
// list with the same rows once. The window is hosted in this process, on the 1 KB clips.
RefillTimes MeasureFontRefill(const fs::path& dir) {
  HostedWindow hosted(dir);
  MainWindow& window = hosted.window;
  window.services().fontDialog = std::make_unique<AcceptingFontDialog>();
  countedListProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      window.clipList().hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints)));
  Settle();
  RefillTimes result{};
  std::vector<double> refills, fills;
  for (int i = 0; i < 7; ++i) {
    listPaints = 0;
    auto start = Clock::now();
    window.ChooseListFont();
    ::UpdateWindow(window.clipList().hwnd());
    refills.push_back(Milliseconds(Clock::now() - start));
    RequireMeasured(window.clipList().Count() == kClipSlots,
                    "font refill: the list does not hold its 501 rows after the refill");
    result.paints = listPaints;
    // The baseline fills the list once the way any careful fill does: redraw off, one repaint.
    start = Clock::now();
    ::SendMessageW(window.clipList().hwnd(), WM_SETREDRAW, FALSE, 0);
    window.clipList().Clear();
    for (const auto& clip : window.document().table().ClipStore) {
      if (clip.empty()) break;
      window.clipList().Append(clip);
    }
    ::SendMessageW(window.clipList().hwnd(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window.clipList().hwnd(), nullptr, TRUE);
    ::UpdateWindow(window.clipList().hwnd());
    fills.push_back(Milliseconds(Clock::now() - start));
    RequireMeasured(window.clipList().Count() == kClipSlots,
                    "font refill: the baseline did not fill the list with 501 rows");
    Settle();
  }
  ::SetWindowLongPtrW(window.clipList().hwnd(), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(countedListProc));
  result.refill = Median(refills);
  result.fill = Median(fills);
  return result;
}

struct ListTimes {
  double find, onePass;
  double repaintLong, repaintShort;
};

// Type-to-find over 501 rows of 1 KB, and a repaint of the list with one 20 MB clip against one
// with a short clip, in a window hosted in this process. `rows` holds the 501 clips as written,
// untouched by the other measurements (they add, delete and move clips in theirs).
ListTimes MeasureListWork(const fs::path& rows, const fs::path& empty) {
  ListTimes result{};
  {
    HostedWindow hosted(rows);
    const ListBox& list = hosted.window.clipList();
    std::wstring scratch;
    const RowTexts rowText = [&](int32_t row) { return list.RowText(row, scratch); };
    const int32_t count = list.Count();
    RequireMeasured(count == kClipSlots,
                    "type-to-find: the list holds " + std::to_string(count) + " rows, not 501");
    // Only the last row holds it: the search from the second row passes every row.
    const std::wstring typed = L"クリップ" + std::to_wstring(count - 1) + L" の本文";
    std::optional<int32_t> found;
    result.find = TimeMedian(51, [&] { found = FindRowContaining(count, 1, typed, rowText); });
    RequireMeasured(found == count - 1, "type-to-find found row " +
                                            std::to_string(found.value_or(-1)) +
                                            ", not the last (" + std::to_string(count - 1) + ")");
    result.onePass = TimeMedian(51, [&] {
      size_t lineBreaks = 0;
      for (int32_t row = 0; row < count; ++row) {
        const std::wstring_view text = rowText(row);
        lineBreaks += static_cast<size_t>(std::count(text.begin(), text.end(), L'\n'));
      }
      volatile size_t sink = lineBreaks;
      (void)sink;
    });
  }
  HostedWindow hosted(empty);
  MainWindow& window = hosted.window;
  HWND list = window.clipList().hwnd();
  const auto repaint = [&](const std::wstring& clip) {
    window.DeleteAllClips();
    window.document().AppendClip(window.clipList(), clip);
    Settle();
    RequireMeasured(
        window.clipList().Count() == 1 &&
            window.clipList().RowStartAt(0).value_or(ListBox::RowStart{}).length == clip.size(),
        "repaint: the list does not hold the one clip measured");
    // Ten repaints a sample: one takes about a tenth of a millisecond.
    return TimeMedian(21,
                      [&] {
                        for (int i = 0; i < 10; ++i) {
                          ::InvalidateRect(list, nullptr, TRUE);
                          ::UpdateWindow(list);
                        }
                      }) /
           10;
  };
  std::wstring longClip;
  const std::wstring piece = L"一行だけのとても長いクリップ, one line only. ";
  while (longClip.size() < 10'000'000) longClip += piece;  // 20 MB of UTF-16
  result.repaintShort = repaint(piece);
  result.repaintLong = repaint(longClip);
  ::DestroyWindow(window.hwnd());
  return result;
}

void Row(const char* what, double value, double baseline, const char* goal) {
  std::printf("| %s | %.1f ms | %.1f ms | %.2f | %s |\n", what, value, baseline, value / baseline,
              goal);
}

void PrintListRows(const ListTimes& listWork) {
  std::printf(
      "| type-to-find over 501 × 1 KB rows vs one pass over the rows' text | %.3f ms | %.3f ms | "
      "%.2f | < 1 ms |\n",
      listWork.find, listWork.onePass, listWork.find / listWork.onePass);
  std::printf(
      "| repaint of the list with one 20 MB clip vs with one short clip | %.3f ms | %.3f ms | "
      "%.2f | ≤ 1.5 |\n",
      listWork.repaintLong, listWork.repaintShort, listWork.repaintLong / listWork.repaintShort);
}

// The time the window's thread spends on one change of the clips and the hand-off of its save (the
// save timer's handler: the clips' snapshot given to the saving thread), in a window hosted in
// this process on the clips of `dir`: adding a clip (and deleting it again), moving one by
// Alt+Down and back. The save itself runs on its own thread; each sample waits until it is done
// and the file is the base again.
struct ChangeTimes {
  double add = 0, move = 0, handOff = 0;
};

ChangeTimes MeasureChangeOnWindowThread(const fs::path& dir) {
  HostedWindow hosted(dir);
  MainWindow& window = hosted.window;
  DataFileKeeper& dataFile = hosted.dataFile;
  const auto waitForSave = [&](const Fingerprint& before) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (dataFile.document().baseBytes() == before && Clock::now() < deadline) {
      Settle();
      ::Sleep(1);
    }
    RequireMeasured(dataFile.document().baseBytes() != before,
                    "change: the save handed on was not written within 30 s");
  };
  std::vector<double> adds, moves, handOffs;
  const std::wstring added = MakeClip(999, 1024);
  for (int i = 0; i < 9; ++i) {
    Fingerprint before = dataFile.document().baseBytes();
    // The table starts full (501 clips), where an add changes nothing: delete first.
    const bool adding = i % 2 == 1;
    const int32_t rowsBefore = window.clipList().Count();
    auto start = Clock::now();
    if (adding) {
      window.document().AppendClip(window.clipList(), added);
    } else {
      window.clipList().Select(window.clipList().Count() - 1);
      window.DeleteSelectedClip();
    }
    const auto changed = Clock::now();
    RequireMeasured(window.clipList().Count() == rowsBefore + (adding ? 1 : -1),
                    adding ? "change: the clip was not added" : "change: the clip was not deleted");
    dataFile.OnSaveTimer();
    const auto handedOff = Clock::now();
    adds.push_back(Milliseconds(handedOff - start));
    handOffs.push_back(Milliseconds(handedOff - changed));
    waitForSave(before);

    window.clipList().Select(i % 2 == 0 ? 0 : 1);
    const std::wstring moving = window.clipList().TextAt(i % 2 == 0 ? 0 : 1);
    before = dataFile.document().baseBytes();
    start = Clock::now();
    window.MoveSelectedClip(i % 2 == 0 ? 1 : -1);
    dataFile.OnSaveTimer();
    moves.push_back(Milliseconds(Clock::now() - start));
    RequireMeasured(window.clipList().TextAt(i % 2 == 0 ? 1 : 0) == moving,
                    "change: the clip was not moved");
    waitForSave(before);
  }
  ::DestroyWindow(window.hwnd());
  return {Median(adds), Median(moves), Median(handOffs)};
}

// The time from another program's write of the data file (a new file renamed over it, as editors
// and sync engines save) until the list shows the clip it added, in a window hosted in this process
// on the clips of `dir`, against the period of the look that catches what the folder watch misses.
double MeasureOutsideWriteShown(const fs::path& dir) {
  HostedWindow hosted(dir);
  MainWindow& window = hosted.window;
  const CodePageCodec codec(kShiftJisCodePage);
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    // Each write leaves time for a look of the timer's in between, as real writes do.
    ::Sleep(DataFileKeeper::kCheckMilliseconds + 100);
    Settle();
    ClipSnapshot clips = window.document().Snapshot();
    const std::wstring arriving = L"from outside " + std::to_wstring(i);
    clips.push_back(ClipText(arriving).shared());
    if (clips.size() > kClipSlots) clips.erase(clips.begin());
    {
      std::ofstream(dir / L"tavedata.incoming", std::ios::binary) << WriteClipRecords(clips, codec);
    }
    const auto start = Clock::now();
    ::MoveFileExW((dir / L"tavedata.incoming").c_str(), (dir / L"tavedata").c_str(),
                  MOVEFILE_REPLACE_EXISTING);
    const auto deadline = start + std::chrono::seconds(10);
    const auto shown = [&] {
      const int32_t count = window.clipList().Count();
      return count > 0 && window.clipList().TextAt(count - 1) == arriving;
    };
    while (!shown() && Clock::now() < deadline) {
      Settle();
      ::Sleep(1);
    }
    RequireMeasured(shown(), "another program's write: the list never showed its clip");
    times.push_back(Milliseconds(Clock::now() - start));
  }
  ::DestroyWindow(window.hwnd());
  return Median(times);
}

void PrintStartupAndCloseRows(const Medians& withClips, const Medians& withClipsRewritten,
                              const Medians& noClips) {
  Row("start-up to window shown and ready, 501 × 1 KB clips vs no data file", withClips.startup,
      noClips.startup, "≤ 1.15");
  Row("close to process exit, 501 × 1 KB clips unchanged (file left alone) vs no clips",
      withClips.close, noClips.close, "≤ 1.15");
  Row("close to process exit, 501 × 1 KB clips written again vs no clips", withClipsRewritten.close,
      noClips.close, "");
}

void PrintOutsideWriteRow(double shown) {
  std::printf(
      "| another program's write of 501 × 1 KB clips → the list shows it vs the look's period | "
      "%.0f ms | %u ms | %.2f | ≤ 1 (goal: within 2 s) |\n",
      shown, DataFileKeeper::kCheckMilliseconds, shown / DataFileKeeper::kCheckMilliseconds);
}

void PrintChangeRows(const ChangeTimes& small, const ChangeTimes& large) {
  const struct {
    const char* clips;
    const ChangeTimes& times;
  } sets[] = {{"501 × 1 KB clips", small}, {"501 × 100 KB clips (49 MB)", large}};
  for (const auto& set : sets) {
    std::printf(
        "| window-thread time of adding or deleting a clip and handing its save on, %s | %.2f ms "
        "| | | ≤ 16 ms |\n",
        set.clips, set.times.add);
    std::printf(
        "| window-thread time of moving a clip (Alt+Down) and handing its save on, %s | %.2f ms "
        "| | | ≤ 16 ms |\n",
        set.clips, set.times.move);
    std::printf("| … of which the hand-off of the save, %s | %.3f ms | | | |\n", set.clips,
                set.times.handOff);
  }
}

// With the argument "list", only the list's own rows (type-to-find, repaint) are measured; with
// "close", only the start-up and close rows; with "change", only the window-thread time of a change
// and how soon another program's write shows.
int Measure(int argc, wchar_t** argv) {
  constexpr int kRuns = 15;

  const fs::path small = FreshDirectory(L"small");
  WriteClips(small, 1024);
  // The same clips in a file with a blank line at its end: they read the same, and the close
  // writes the file again, where the close in `small` finds its bytes unchanged and leaves it.
  const fs::path rewritten = FreshDirectory(L"rewritten");
  WriteClips(rewritten, 1024);
  std::ofstream(rewritten / L"tavedata", std::ios::binary | std::ios::app) << "\r\n";
  const fs::path empty = FreshDirectory(L"empty");
  if (argc > 1 && std::wstring(argv[1]) == L"list") {
    PrintListRows(MeasureListWork(small, empty));
    return 0;
  }
  if (argc > 1 && std::wstring(argv[1]) == L"hotkey") {
    PrintSummonRows(small);
    PrintPasteMethodRows(FreshDirectory(L"paste"));
    return 0;
  }
  if (argc > 1 && std::wstring(argv[1]) == L"change") {
    const fs::path large = FreshDirectory(L"large");
    WriteClips(large, 100 * 1024);
    PrintChangeRows(MeasureChangeOnWindowThread(small), MeasureChangeOnWindowThread(large));
    PrintOutsideWriteRow(MeasureOutsideWriteShown(small));
    return 0;
  }
  RunOnce(empty, 0);  // the first start of a run warms Wine's caches: not counted
  fs::remove(empty / L"tavedata");
  const auto smallRuns = RunInTurns({small, rewritten, empty}, {kClipSlots, kClipSlots, 0}, kRuns);
  const Medians& withClips = smallRuns[0];
  const Medians& withClipsRewritten = smallRuns[1];
  const Medians& noClips = smallRuns[2];
  if (argc > 1 && std::wstring(argv[1]) == L"close") {
    std::printf("| measurement | ヌベリカ | baseline | ratio | goal |\n|---|---|---|---|---|\n");
    PrintStartupAndCloseRows(withClips, withClipsRewritten, noClips);
    return 0;
  }

  const RefillTimes refill = MeasureFontRefill(small);
  const ChangeTimes changeSmall = MeasureChangeOnWindowThread(small);
  const double outsideShown = MeasureOutsideWriteShown(small);
  // The change and outside-write measurements left other clips in `small`.
  const fs::path listRows = FreshDirectory(L"list");
  WriteClips(listRows, 1024);
  const ListTimes listWork = MeasureListWork(listRows, empty);
  ::SetCurrentDirectoryW(OwnDirectory().c_str());

  const fs::path large = FreshDirectory(L"large");
  WriteClips(large, 100 * 1024);
  const std::wstring largeFile = (large / L"tavedata").wstring();
  const std::string largeBytes = *ReadWholeFile(largeFile.c_str());

  const CodePageCodec codec(kShiftJisCodePage);
  ClipTable table;
  const double load = TimeMedian(5, [&] {
    ClipTable fresh;
    VectorList list;
    const auto bytes = ReadWholeFile(largeFile.c_str());
    ReadClipRecords(*bytes, codec, fresh, list);
    table = std::move(fresh);
  });
  const double plainLoad = TimeMedian(5, [&] {
    const auto bytes = ReadWholeFile(largeFile.c_str());
    volatile size_t sink = BytesToWide(*bytes, kShiftJisCodePage).size();
    (void)sink;
  });
  const std::wstring wide = BytesToWide(largeBytes, kShiftJisCodePage);
  const std::wstring copyFile = (large / L"plain-copy").wstring();
  const double save = TimeMedian(
      5, [&] { ReplaceFileContents(largeFile.c_str(), WriteClipRecords(table, codec)); });
  const double plainSave = TimeMedian(5, [&] {
    const std::string bytes = WideToBytes(wide, kShiftJisCodePage);
    HANDLE file = ::CreateFileW(copyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
  });
  const Medians largeRun = RunInTurns({large}, {kClipSlots}, 3)[0];
  const ChangeTimes changeLarge = MeasureChangeOnWindowThread(large);
  ::SetCurrentDirectoryW(OwnDirectory().c_str());

  // What a close that writes the small clips again does that a close without clips does not:
  // convert the table, and replace a 0.5 MB file durably (write, flush, write-through rename)
  // instead of an empty one. Together they are the difference between those two closes above.
  ClipTable smallTable;
  {
    VectorList rows;
    ReadClipRecords(*ReadWholeFile((small / L"tavedata").c_str()), codec, smallTable, rows);
  }
  const double convertSmall = TimeMedian(21, [&] {
    volatile size_t sink = WriteClipRecords(smallTable, codec).size();
    (void)sink;
  });
  const std::string smallBytes = WriteClipRecords(smallTable, codec);
  const std::wstring scratchFile = (FreshDirectory(L"close-parts") / L"tavedata").wstring();
  const double replaceSmall =
      TimeMedian(21, [&] { ReplaceFileContents(scratchFile.c_str(), smallBytes); });
  const double replaceEmpty =
      TimeMedian(21, [&] { ReplaceFileContents(scratchFile.c_str(), std::string_view()); });

  size_t utf16Bytes = 0;
  for (const auto& clip : table.ClipStore) utf16Bytes += clip.size() * sizeof(wchar_t);

  std::printf("| measurement | ヌベリカ | baseline | ratio | goal |\n|---|---|---|---|---|\n");
  PrintStartupAndCloseRows(withClips, withClipsRewritten, noClips);
  std::printf("| … of which only with clips: converting the 501 × 1 KB clips | %.1f ms | | | |\n",
              convertSmall);
  Row("… and the durable replace of the 0.5 MB file vs of the empty file", replaceSmall,
      replaceEmpty, "");
  Row("load of a 501 × 100 KB file vs plain read + MultiByteToWideChar", load, plainLoad, "≤ 2");
  Row("save of a 501 × 100 KB file vs WideCharToMultiByte + plain write", save, plainSave, "≤ 2");
  Row("font refill of 501 rows vs filling the list once", refill.refill, refill.fill, "≤ 2");
  PrintChangeRows(changeSmall, changeLarge);
  PrintOutsideWriteRow(outsideShown);
  std::printf("| repaints of the list in one font refill | %d | | | 1 |\n", refill.paints);
  PrintListRows(listWork);
  PrintSummonRows(small);
  PrintPasteMethodRows(FreshDirectory(L"paste"));
  const double peakMb = static_cast<double>(largeRun.peak) / (1 << 20);
  const double allowedMb =
      (3.0 * static_cast<double>(utf16Bytes) + static_cast<double>(noClips.peak)) / (1 << 20);
  std::printf(
      "| peak working set with the %.0f MB file (UTF-16 clips %.0f MB, empty program %.0f "
      "MB) | %.0f MB | %.0f MB allowed | %.2f | ≤ 1 |\n",
      static_cast<double>(largeBytes.size()) / (1 << 20),
      static_cast<double>(utf16Bytes) / (1 << 20), static_cast<double>(noClips.peak) / (1 << 20),
      peakMb, allowedMb, peakMb / allowedMb);
  for (const auto& dir : {small, rewritten, empty, large, listRows}) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  return 0;
}

}  // namespace
}  // namespace nuberika

// A measurement that did not do its work ends the run with the reason, and no figure for it.
int wmain(int argc, wchar_t** argv) {
  try {
    return nuberika::Measure(argc, argv);
  } catch (const nuberika::WrongMeasurement& wrong) {
    std::printf("nuberika_bench: wrong measurement: %s\n", wrong.what());
    return 1;
  }
}

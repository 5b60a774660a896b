#include "tests/e2e/program_driver.h"

#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/unique_handle.h"
#include "tests/support/window_search.h"
#include "ui/control_ids.h"

namespace nuberika::e2e {
namespace {

constexpr wchar_t kMainWindowClass[] = L"NuberikaMainWindow";

std::filesystem::path OwnDirectory() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

std::filesystem::path FreshDirectory(const std::wstring& nameTail) {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  std::filesystem::path dir =
      std::filesystem::path(temp) / (L"nuberika-e2e-" + std::to_wstring(::GetCurrentProcessId()) +
                                     L"-" + std::to_wstring(counter++) + nameTail);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::chrono::steady_clock::time_point lastClick;
POINT lastPoint{};

void SendOneInput(INPUT input) { ::SendInput(1, &input, sizeof(INPUT)); }

// Waits until the thread that owns target has handled the input sent before. A sent message is
// handled each time the thread comes back to its message loop, which it does once for every input
// message it takes, so a few round trips in a row outlast the events of one SendInput.
void FlushInputOf(HWND target) {
  if (!target) return;
  for (int trip = 0; trip < 3; ++trip) {
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored)) return;
  }
}

// A press soon after an earlier click could be taken as the second click of a double click: this
// waits out the system's double-click time, the one wait that is about time itself.
void WaitOutDoubleClickTime() {
  const auto quiet = std::chrono::milliseconds(::GetDoubleClickTime() + 50);
  const auto sinceLastClick = std::chrono::steady_clock::now() - lastClick;
  if (sinceLastClick < quiet) std::this_thread::sleep_for(quiet - sinceLastClick);
}

// The window whose thread takes a mouse event at a point, and the one that takes keys.
HWND WindowAt(POINT screenPoint) { return ::WindowFromPoint(screenPoint); }
HWND KeyboardWindow() { return ::GetForegroundWindow(); }

void ClearReadOnly(const std::filesystem::path& dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
    ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(30ms);
  }
}

std::wstring TextOf(HWND window) {
  wchar_t text[4096] = {};
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_BLOCK, 2000, &ignored);
  return text;
}

std::optional<std::wstring> ClipboardText() {
  // Not an input's settling time: reading too often would keep the program from opening the
  // clipboard itself, so reads are spaced out.
  std::this_thread::sleep_for(100ms);
  if (!WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; })) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = std::wstring(chars);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void SetClipboardText(const std::wstring& text) {
  if (!WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; })) return;
  ::EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block) {
    std::memcpy(::GlobalLock(block), text.c_str(), bytes);
    ::GlobalUnlock(block);
    if (!::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
  }
  ::CloseClipboard();
}

ProgramDriver::ProgramDriver() : ProgramDriver(NameTail{}) {}

ProgramDriver::ProgramDriver(const NameTail& tail) : dir_(FreshDirectory(tail.text)) {
  std::filesystem::copy_file(OwnDirectory() / L"nuberika.exe", dir_ / L"nuberika.exe");
}

ProgramDriver::ProgramDriver(std::filesystem::path programDir)
    : dir_(std::move(programDir)), ownsDir_(false) {}

ProgramDriver::~ProgramDriver() {
  if (process_) {
    if (Running()) {
      ::TerminateProcess(process_, 1);
      ::WaitForSingleObject(process_, 5000);
    }
    ::CloseHandle(process_);
  }
  if (!ownsDir_) return;
  ClearReadOnly(dir_);
  std::error_code error;
  std::filesystem::remove_all(dir_, error);
}

void ProgramDriver::WriteFileBytes(const std::wstring& name, const std::string& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ProgramDriver::ReadFileBytes(const std::wstring& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ProgramDriver::Start(const std::filesystem::path& workingDir) {
  return StartAs(dir_ / L"nuberika.exe", workingDir, SW_SHOWDEFAULT);
}

bool ProgramDriver::StartAs(const std::filesystem::path& exe,
                            const std::filesystem::path& workingDir, WORD showCommand,
                            bool untilShown) {
  const std::filesystem::path cwd = workingDir.empty() ? dir_ : workingDir;
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (showCommand != SW_SHOWDEFAULT) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
  }
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        cwd.c_str(), &startup, &info)) {
    return false;
  }
  ::CloseHandle(info.hThread);
  // A driver started again (the next run on the same files) lets the ended run's process go.
  if (process_) ::CloseHandle(process_);
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  // The window exists, hidden, while it loads; a message box may come before it is shown. With
  // saved settings it is shown before the clips are read: wait until loading is over, when the
  // program first waits for input.
  // A copy that ends at once (another copy holds its data file) is not waited for.
  const bool shown = WaitUntil(
                         [&] {
                           main_ = FindWindowOf(processId_, kMainWindowClass,
                                                /*visibleOnly=*/false);
                           return (main_ && (!untilShown || ::IsWindowVisible(main_) ||
                                             FindWindowOf(processId_, L"#32770"))) ||
                                  !Running();
                         },
                         15000ms) &&
                     Running();
  if (shown) ::WaitForInputIdle(process_, 5000);
  return shown;
}

std::vector<std::wstring> ProgramDriver::Rows() const {
  HWND list = Control(ids::kClipList);
  const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
  std::vector<std::wstring> rows;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    rows.push_back(text);
  }
  return rows;
}

int ProgramDriver::SelectedRow() const {
  return static_cast<int>(::SendMessageW(Control(ids::kClipList), LB_GETCURSEL, 0, 0));
}

POINT ProgramDriver::RowCenter(int index) const {
  HWND list = Control(ids::kClipList);
  RECT row{};
  ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
  POINT centre{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ::ClientToScreen(list, &centre);
  return centre;
}

void ProgramDriver::BringToFront() const {
  ::SetForegroundWindow(main_);
  WaitUntil([&] { return ::GetForegroundWindow() == main_; }, 2000ms);
}

void ProgramDriver::ClickRow(int index) const {
  BringToFront();
  MoveMouseTo(RowCenter(index));
  MouseButton(true);
  MouseButton(false);
}

void ProgramDriver::DoubleClickRow(int index) const {
  BringToFront();
  // The first click selects the row; the second, while the row is selected and within the
  // double-click time, makes the double click.
  DoubleClickAt(RowCenter(index), [&] { return SelectedRow() == index; });
}

void ProgramDriver::PressButton(int id) const { ::PostMessageW(Control(id), BM_CLICK, 0, 0); }

void ProgramDriver::ChooseMenu(std::initializer_list<wchar_t> accessKeys) const {
  BringToFront();
  size_t level = 0;
  for (wchar_t key : accessKeys) {
    const WORD virtualKey = static_cast<WORD>(::VkKeyScanW(key) & 0xFF);
    const bool last = level + 1 == accessKeys.size();
    // A key pressed while a menu is still coming up can be lost: press it again when nothing
    // happened. Every key but the last opens one more menu; the last closes them all.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (level == 0) PressKey(VK_MENU, true);
      PressKey(virtualKey, true);
      PressKey(virtualKey, false);
      if (level == 0) PressKey(VK_MENU, false);
      const bool done = WaitUntil(
          [&] {
            const size_t open = CountWindowsOf(processId_, L"#32768");
            return last ? open == 0 : open > level;
          },
          1000ms);
      if (done) break;
    }
    ++level;
  }
}

HWND ProgramDriver::WaitForDialog(std::chrono::milliseconds deadline) const {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        dialog = FindWindowOf(processId_, L"#32770");
        return dialog != nullptr;
      },
      deadline);
  return dialog;
}

bool ProgramDriver::Close(std::chrono::milliseconds deadline) {
  ::PostMessageW(main_, WM_CLOSE, 0, 0);
  return WaitForExit(deadline);
}

bool ProgramDriver::WaitForExit(std::chrono::milliseconds deadline) {
  return process_ &&
         ::WaitForSingleObject(process_, static_cast<DWORD>(deadline.count())) == WAIT_OBJECT_0;
}

bool ProgramDriver::Running() const {
  return process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::vector<std::string> IniSectionLines(const std::string& ini, const std::string& section) {
  std::vector<std::string> lines;
  std::istringstream in(ini);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}

std::wstring DialogMessageText(HWND dialog) {
  // A message box keeps its message in the static control 0xFFFF.
  wchar_t text[1024] = {};
  ::GetDlgItemTextW(dialog, 0xFFFF, text, 1024);
  return text;
}

void AnswerDialog(HWND dialog, int buttonId) {
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, buttonId)));
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen.
INPUT MouseInputAt(POINT screenPoint, DWORD flags) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>(MulDiv(screenPoint.x, 65535, width - 1));
  input.mi.dy = static_cast<LONG>(MulDiv(screenPoint.y, 65535, height - 1));
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

void MoveMouseTo(POINT screenPoint) {
  lastPoint = screenPoint;
  SendOneInput(MouseInputAt(screenPoint, 0));
  WaitUntil(
      [&] {
        POINT now{};
        ::GetCursorPos(&now);
        return std::abs(now.x - screenPoint.x) <= 1 && std::abs(now.y - screenPoint.y) <= 1;
      },
      1000ms);
  FlushInputOf(WindowAt(screenPoint));
}

void DoubleClickAt(POINT screenPoint, const std::function<bool()>& firstClickSeen) {
  WaitOutDoubleClickTime();
  MoveMouseTo(screenPoint);
  MouseButton(true);
  MouseButton(false);
  if (firstClickSeen)
    WaitUntil(firstClickSeen, std::chrono::milliseconds(::GetDoubleClickTime() / 2));
  MouseButton(true);
  MouseButton(false);
}

void MouseButton(bool down, bool right) {
  lastClick = std::chrono::steady_clock::now();
  // The press carries its position too: on Wine a pointer move can still be on its way when the
  // button event is handled, and the press would land where the pointer was before.
  const DWORD button = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  SendOneInput(MouseInputAt(lastPoint, button));
  FlushInputOf(WindowAt(lastPoint));
}

void PressKey(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendOneInput(input);
  FlushInputOf(KeyboardWindow());
}

void PressKeys(std::initializer_list<WORD> virtualKeys) {
  for (const WORD key : virtualKeys) PressKey(key, true);
  for (auto key = std::rbegin(virtualKeys); key != std::rend(virtualKeys); ++key) {
    PressKey(*key, false);
  }
}

void TypeText(const std::wstring& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
      PressKeys({VK_RETURN});
      ++i;
      continue;
    }
    for (const DWORD up : {0ul, static_cast<unsigned long>(KEYEVENTF_KEYUP)}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = text[i];
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      SendOneInput(input);
    }
  }
  FlushInputOf(KeyboardWindow());
}

void DragMouse(POINT from, POINT to, bool right, const std::function<void()>& whileHeld) {
  WaitOutDoubleClickTime();
  MoveMouseTo(from);
  MouseButton(true, right);
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    MoveMouseTo(
        {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
  }
  if (whileHeld) whileHeld();
  MouseButton(false, right);
}

bool DragRow(const ProgramDriver& program, int from, int to, bool right,
             const std::function<void()>& whileHeld) {
  program.BringToFront();
  const POINT target = program.RowCenter(to);
  bool followed = true;
  DragMouse(program.RowCenter(from), target, right, [&] {
    // Under Wine the last pointer move of a quick series can fail to reach the list (the pointer is
    // there, the selection stays a row short): move again within the row until the list follows.
    for (int attempt = 0; !right; ++attempt) {
      followed = WaitUntil([&] { return program.SelectedRow() == to; }, 500ms);
      if (followed || attempt == 4) break;
      MoveMouseTo({target.x + (attempt % 2 == 0 ? 3 : 0), target.y});
    }
    if (whileHeld) whileHeld();
  });
  return followed;
}

bool SelectRowByClick(const ProgramDriver& program, int index) {
  program.BringToFront();
  WaitOutDoubleClickTime();
  MoveMouseTo(program.RowCenter(index));
  MouseButton(true);
  MouseButton(false);
  return WaitUntil([&] { return program.SelectedRow() == index; });
}

}  // namespace nuberika::e2e

// Used only by the helpers below.
#include "ui/edit_dialog.h"

namespace nuberika::e2e {

HWND VisibleWindowOf(const ProgramDriver& program, const wchar_t* className) {
  return FindWindowOf(program.ProcessId(), className);
}

bool AddClipThroughEditDialog(const ProgramDriver& program, const std::wstring& text) {
  // Only the count and the last row are read: the list may hold megabytes of text.
  HWND list = program.Control(ids::kClipList);
  const LRESULT rowsBefore = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
  const auto lastRow = [&](LRESULT count) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(count - 1), 0);
    std::wstring row(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(count - 1),
                                          reinterpret_cast<LPARAM>(row.data()));
    row.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return row;
  };
  program.PressButton(ids::kAddButton);
  HWND dialog = nullptr;
  if (!WaitUntil(
          [&] { return (dialog = VisibleWindowOf(program, EditDialog::kClassName)) != nullptr; },
          10000ms)) {
    return false;
  }
  HWND textBox = ::GetDlgItem(dialog, EditDialog::kTextBoxId);
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(textBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_BLOCK,
                        5000, &ignored);
  std::wstring shown(text.size() + 2, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(textBox, WM_GETTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()),
                        SMTO_BLOCK, 5000, &copied);
  shown.resize(copied);
  if (shown != text) return false;
  ::PostMessageW(::GetDlgItem(dialog, EditDialog::kOkButtonId), BM_CLICK, 0, 0);
  return WaitUntil(
      [&] {
        const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
        return !::IsWindowVisible(dialog) && count == rowsBefore + 1 && lastRow(count) == text;
      },
      10000ms);
}

bool KillProgram(const ProgramDriver& program) {
  const UniqueProcess process(
      ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, program.ProcessId()));
  if (!process) return false;
  ::TerminateProcess(process.get(), 9);
  return ::WaitForSingleObject(process.get(), 10000) == WAIT_OBJECT_0;
}

std::vector<std::wstring> AnswerMessagesUntil(const ProgramDriver& program,
                                              const std::function<bool()>& done,
                                              std::chrono::milliseconds deadline) {
  std::vector<std::wstring> texts;
  HWND answered = nullptr;
  WaitUntil(
      [&] {
        HWND box = VisibleWindowOf(program, L"#32770");
        if (box && box != answered) {
          texts.push_back(DialogMessageText(box));
          AnswerDialog(box);
          answered = box;
          return false;
        }
        return !box && done();
      },
      deadline);
  return texts;
}

std::vector<std::wstring> FilesMatching(const std::filesystem::path& dir, const wchar_t* pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const UniqueFind search(::FindFirstFileW((dir / pattern).c_str(), &found));
  if (!search) return names;
  do {
    names.push_back(found.cFileName);
  } while (::FindNextFileW(search.get(), &found));
  return names;
}

}  // namespace nuberika::e2e

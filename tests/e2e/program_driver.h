#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tests/clip_file_bytes.h"

namespace nuberika::e2e {

using namespace std::chrono_literals;

// Polls condition every few tens of milliseconds until it holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5000ms);

// The clipboard's plain text, or nothing when it holds none.
std::optional<std::wstring> ClipboardText();

// Another process's window text (up to 4,095 characters), asked with a deadline.
std::wstring TextOf(HWND window);
// Puts a text on the clipboard, so a test can see that it is replaced.
void SetClipboardText(const std::wstring& text);

// The real nuberika.exe, copied into a fresh directory of its own and started there, so that its
// data and settings files land in that directory. Drives it from outside as a person would.
class ProgramDriver {
 public:
  ProgramDriver();
  // The same in a directory whose name ends in `tail`.
  struct NameTail {
    std::wstring text;
  };
  explicit ProgramDriver(const NameTail& tail);
  // The program that is already in `programDir` (an unpacked release, say), started from there;
  // the directory is neither copied nor removed.
  explicit ProgramDriver(std::filesystem::path programDir);
  ~ProgramDriver();
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path PathOf(const std::wstring& name) const { return dir_ / name; }
  void WriteFileBytes(const std::wstring& name, const std::string& bytes) const;
  std::optional<std::string> ReadFileBytes(const std::wstring& name) const;

  // Starts the program (with `workingDir` as its current directory, the program's own directory
  // by default) and waits until its main window is visible or a message box of it is up. False
  // when neither appears or the process ends first.
  bool Start(const std::filesystem::path& workingDir = {});
  // The same as a shortcut starts a program: `exe` in `workingDir`, shown as `showCommand` says.
  // With `untilShown` false, a main window that stays hidden (minimised into the notification
  // area) is waited for too, until the program first waits for input.
  bool StartAs(const std::filesystem::path& exe, const std::filesystem::path& workingDir,
               WORD showCommand, bool untilShown = true);
  HWND MainWindow() const { return main_; }
  HWND Control(int id) const { return ::GetDlgItem(main_, id); }
  DWORD ProcessId() const { return processId_; }

  std::vector<std::wstring> Rows() const;
  int SelectedRow() const;
  // The row's centre, in screen coordinates.
  POINT RowCenter(int index) const;

  void BringToFront() const;
  void DoubleClickRow(int index) const;
  void ClickRow(int index) const;
  // Presses a button of the main window as a click would, without waiting for its handler.
  void PressButton(int id) const;
  // Opens a menu with Alt + its access key, then presses each following access key.
  void ChooseMenu(std::initializer_list<wchar_t> accessKeys) const;

  // A message box (or other dialog) that the program shows, once it is there.
  HWND WaitForDialog(std::chrono::milliseconds deadline = 5000ms) const;
  // Asks the main window to close, as its close box does; false if the process has not ended in
  // time.
  bool Close(std::chrono::milliseconds deadline = 10000ms);
  bool WaitForExit(std::chrono::milliseconds deadline);
  bool Running() const;

 private:
  std::filesystem::path dir_;
  bool ownsDir_ = true;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND main_ = nullptr;
};

// The text of a message box's message.
std::wstring DialogMessageText(HWND dialog);
// Presses a dialog's button (IDOK by default).
void AnswerDialog(HWND dialog, int buttonId = IDOK);

// The data file's bytes for the given clips, in code page 932.
using tests::ClipFileBytes;
using tests::ToCp932;
// The non-empty lines of one section of an INI text, without their line ends.
std::vector<std::string> IniSectionLines(const std::string& ini, const std::string& section);

// Simulated input through SendInput.
void MoveMouseTo(POINT screenPoint);
void MouseButton(bool down, bool right = false);
// Two clicks in a row, not closer to the last earlier click than the double-click time (Wine would
// pair a click with one on an earlier window that had the same handle).
// When firstClickSeen is given, the second click waits until it holds.
void DoubleClickAt(POINT screenPoint, const std::function<bool()>& firstClickSeen = {});
void PressKey(WORD virtualKey, bool down);
// Presses the keys in order and releases them in the reverse order (a chord such as Alt+Down).
void PressKeys(std::initializer_list<WORD> virtualKeys);
// Types text with the keyboard: each character as itself (KEYEVENTF_UNICODE, so Japanese too),
// a CR LF as the Enter key.
void TypeText(const std::wstring& text);

// Presses a mouse button at `from`, moves the pointer in a few steps to `to` and releases it there,
// the press kept apart from earlier clicks by the double-click time. `whileHeld` runs just before
// the release.
void DragMouse(POINT from, POINT to, bool right = false,
               const std::function<void()>& whileHeld = {});
// Presses a mouse button on row `from`, moves the pointer in a few steps to row `to` and releases
// it there; `whileHeld` runs just before the release. With the left button the list's selection
// follows the pointer, and the result is false when it never reached row `to`.
bool DragRow(const ProgramDriver& program, int from, int to, bool right = false,
             const std::function<void()>& whileHeld = {});
// Clicks a row that is not selected and waits until it is: the input sent before it has then been
// handled too.
bool SelectRowByClick(const ProgramDriver& program, int index);

}  // namespace nuberika::e2e

namespace nuberika::e2e {

// The program's visible top-level window of that class (a message box is "#32770"), or null.
HWND VisibleWindowOf(const ProgramDriver& program, const wchar_t* className);

// Adds a clip as the user does through the edit dialog: 追加, the text put into the text box, ＯＫ.
// False when the dialog never came up, never took the text, or the row never appeared.
bool AddClipThroughEditDialog(const ProgramDriver& program, const std::wstring& text);

// Ends the process at once, as a crash or the task manager would; false if it did not end.
bool KillProgram(const ProgramDriver& program);

// Answers each message box of the program with OK until `done` holds or the deadline passes, and
// gives the texts answered, in order.
std::vector<std::wstring> AnswerMessagesUntil(const ProgramDriver& program,
                                              const std::function<bool()>& done,
                                              std::chrono::milliseconds deadline = 10000ms);

// The names in the directory that match a wildcard pattern such as L"tav*.tmp".
std::vector<std::wstring> FilesMatching(const std::filesystem::path& dir, const wchar_t* pattern);

}  // namespace nuberika::e2e

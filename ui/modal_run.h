#pragma once

#include <windows.h>

#include <functional>

namespace nuberika {

// One modal showing of a dialog window: the caller takes no input while it runs, the dialog is
// shown and brought forward, and a message loop of its own runs until End, the dialog's end or
// the program's quit. The dialog keeps its result; this keeps only the caller and whether it runs.
class ModalRun {
 public:
  // Takes a message the dialog's keys act on, before it is translated and dispatched; true when
  // the message is used up.
  using KeyFilter = std::function<bool(MSG& message)>;

  ModalRun() = default;
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

  // Disables caller (may be null), shows dialog and runs the loop. Returns once End or Release
  // has been called or the dialog is gone; a quit seen by the loop ends the run (the dialog
  // hidden, the caller enabled) and is posted again, so that the outer loop sees it too.
  void Run(HWND dialog, HWND caller, const KeyFilter& takesMessage);

  // Ends the run: the caller is enabled before the dialog hides, so that it is the window the
  // system activates next.
  void End(HWND dialog);
  // Ends the run with the dialog left as it is (it is being destroyed): the caller is enabled.
  void Release();

  bool running() const { return running_; }

 private:
  HWND caller_ = nullptr;
  bool running_ = false;
};

}  // namespace nuberika

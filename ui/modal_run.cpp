// The modal loop both dialogs run (ModalRun::Run) and its end (End, Release).
#include "ui/modal_run.h"

namespace nuberika {

void ModalRun::Run(HWND dialog, HWND caller, const KeyFilter& takesMessage) {
  caller_ = caller;
  if (caller_) ::EnableWindow(caller_, FALSE);
  ::ShowWindow(dialog, SW_SHOW);
  ::SetForegroundWindow(dialog);

  running_ = true;
  MSG message{};
  bool quitting = false;
  // A dialog hidden or destroyed by any means ends the run as End does.
  while (running_ && ::IsWindow(dialog) && ::IsWindowVisible(dialog)) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quitting = got == 0;
      break;
    }
    if (takesMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // The program is ending under the dialog, or the dialog went without End.
  if (running_ && ::IsWindow(dialog)) End(dialog);
  Release();
  if (quitting) ::PostQuitMessage(static_cast<int>(message.wParam));
}

void ModalRun::End(HWND dialog) {
  Release();
  if (dialog) ::ShowWindow(dialog, SW_HIDE);
}

void ModalRun::Release() {
  running_ = false;
  if (caller_) ::EnableWindow(caller_, TRUE);
  caller_ = nullptr;
}

}  // namespace nuberika

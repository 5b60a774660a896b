#include "ui/clipboard_restore.h"

namespace nuberika {

void ClipboardRestore::RememberBefore(HWND owner) {
  Forget(owner);
  before_ = ClipboardContents::Read(owner);
}

void ClipboardRestore::PasteTextCopied() {
  if (before_) pasteSequence_ = ClipboardSequence();
}

void ClipboardRestore::PasteSent(HWND owner) {
  if (!before_ || !pasteSequence_) return;
  due_ = std::chrono::steady_clock::now() + kDelay;
  giveUpAt_ = *due_ + kPatience;
  ::SetTimer(owner, kTimerId, static_cast<UINT>(kDelay.count()), nullptr);
}

void ClipboardRestore::Forget(HWND owner) {
  if (due_) ::KillTimer(owner, kTimerId);
  before_.reset();
  pasteSequence_.reset();
  due_.reset();
}

void ClipboardRestore::OnTimer(HWND owner) {
  if (!due_) {
    ::KillTimer(owner, kTimerId);
    return;
  }
  PutBackIfStillOurs(owner, /*atClose=*/false);
}

void ClipboardRestore::Finish(HWND owner) {
  if (due_) PutBackIfStillOurs(owner, /*atClose=*/true);
  Forget(owner);
}

void ClipboardRestore::PutBackIfStillOurs(HWND owner, bool atClose) {
  // Anything copied since the paste's text is the user's and stays.
  if (ClipboardSequence() != *pasteSequence_) {
    Forget(owner);
    return;
  }
  const ClipboardCopyResult result = before_->PutBack(owner);
  if (result == ClipboardCopyResult::kBusy && !atClose &&
      std::chrono::steady_clock::now() < giveUpAt_) {
    ::SetTimer(owner, kTimerId, static_cast<UINT>(kRetryInterval.count()), nullptr);
    return;
  }
  // Put back, or not to be: the paste's text stays, as after any copy.
  Forget(owner);
}

}  // namespace nuberika

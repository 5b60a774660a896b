#include "ui/clipboard_copy.h"

#include <utility>

#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "ui/messages.h"

namespace nuberika {

void ClipboardCopy::Start(HWND owner, std::wstring text, std::function<void()> copied,
                          ClipboardHistory history) {
  text_ = std::move(text);
  history_ = history;
  copied_ = std::move(copied);
  giveUpAt_ = std::chrono::steady_clock::now() + kPatience;
  Attempt(owner);
}

void ClipboardCopy::OnTimer(HWND owner) {
  if (waiting_) Attempt(owner);
}

void ClipboardCopy::Attempt(HWND owner) {
  const ClipboardCopyResult result = TryCopyTextToClipboard(owner, text_, history_);
  if (result == ClipboardCopyResult::kBusy && std::chrono::steady_clock::now() < giveUpAt_) {
    if (!waiting_) {
      ::SetTimer(owner, kTimerId, static_cast<UINT>(kRetryInterval.count()), nullptr);
      waiting_ = true;
    }
    return;
  }
  if (waiting_) {
    ::KillTimer(owner, kTimerId);
    waiting_ = false;
  }
  text_.clear();
  const std::function<void()> copied = std::exchange(copied_, nullptr);
  // A copy that did not happen must not pass for one that did: the user would paste old text.
  if (result != ClipboardCopyResult::kCopied) {
    TellUser(owner, messages::kCopyFailed);
  } else if (copied) {
    copied();
  }
}

}  // namespace nuberika

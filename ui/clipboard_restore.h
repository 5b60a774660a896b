#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "platform/clipboard_contents.h"
#include "ui/message_ids.h"

namespace nuberika {

// 編集 > 貼り付けたあとクリップボードを元に戻す: what the clipboard held before a paste through the
// chord is put back once the target has had time to take the paste, and only when the clipboard
// still holds the paste's text (the user may have copied something else meanwhile).
class ClipboardRestore {
 public:
  static constexpr UINT_PTR kTimerId = message_ids::kClipboardRestoreTimer;
  // How long after the paste keys the clipboard goes back. A target reads the clipboard when it
  // handles the keys, which a busy program does late: Wine's notepad under full load on both
  // cores took up to about 300 ms from the keys to the text (README), and a slow program, a
  // remote session, or a target swapped out, much longer. Two seconds leaves room for those while
  // the user, who cannot copy anything in that time, never waits for it.
  static constexpr std::chrono::milliseconds kDelay{2000};
  // A clipboard held by another program at that moment is tried again for this long.
  static constexpr std::chrono::milliseconds kPatience{1000};
  static constexpr std::chrono::milliseconds kRetryInterval{20};

  // Before the paste's copy: a copy of what the clipboard holds now (a clipboard that cannot be
  // read now is not put back).
  void RememberBefore(HWND owner);
  // The paste's text is on the clipboard: that change is the one to find at the restore.
  void PasteTextCopied();
  // The paste keys went to the target: the clipboard goes back after kDelay.
  void PasteSent(HWND owner);
  // The paste was called off: the text stays on the clipboard, as a copy.
  void Forget(HWND owner);
  void OnTimer(HWND owner);
  // At close: a restore still waiting happens now.
  void Finish(HWND owner);
  bool waiting() const { return due_.has_value(); }

 private:
  void PutBackIfStillOurs(HWND owner, bool atClose);

  std::optional<ClipboardContents> before_;
  std::optional<DWORD> pasteSequence_;
  std::optional<std::chrono::steady_clock::time_point> due_;
  std::chrono::steady_clock::time_point giveUpAt_;
};

}  // namespace nuberika

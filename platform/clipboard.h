#pragma once

#include <windows.h>

#include <string>

namespace nuberika {

enum class ClipboardCopyResult {
  kCopied,
  // Another program has the clipboard open (a clipboard manager, a program reading it): worth
  // trying again in a moment.
  kBusy,
  // The clipboard was opened but did not take the text (out of memory, say).
  kFailed,
};

// Whether what is put on the clipboard may go into Windows' clipboard history, the cloud clipboard
// and other clipboard monitors. A text put there only for a paste, and taken away again after it,
// is kept out: it is not the user's copy.
enum class ClipboardHistory { kInclude, kKeepOut };

// One attempt to empty the clipboard and put text on it as CF_UNICODETEXT (Windows offers it to
// ANSI readers as CF_TEXT too). An empty text leaves the clipboard holding the empty text. Does not
// wait: a clipboard held by another program gives kBusy at once. kKeepOut adds the formats that
// ask Windows and monitors to leave the text out ("ExcludeClipboardContentFromMonitorProcessing",
// and "CanIncludeInClipboardHistory" and "CanUploadToCloudClipboard" holding 0).
ClipboardCopyResult TryCopyTextToClipboard(HWND owner, const std::wstring& text,
                                           ClipboardHistory history = ClipboardHistory::kInclude);

// The clipboard opened for `owner` while the object lives (closed when it goes), when another
// program does not hold it open.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) ::CloseClipboard();
  }
  bool open() const { return open_; }

 private:
  bool open_;
};

// Puts a copy of `size` bytes on the open clipboard in `format`; true once the system owns them.
bool PlaceOnClipboard(UINT format, const void* bytes, size_t size);

// The clipboard's sequence number: it changes with every change of the clipboard.
inline DWORD ClipboardSequence() { return ::GetClipboardSequenceNumber(); }

// The clipboard's text (CF_UNICODETEXT, which Windows also makes from CF_TEXT), up to its first
// NUL; empty when it holds none. A clipboard another program holds open is tried again for a
// moment (about 100 ms) before it counts as empty.
std::wstring ReadClipboardText(HWND owner);

}  // namespace nuberika

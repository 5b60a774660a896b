#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

// The formats Windows' clipboard history, the cloud clipboard and monitors look for before they
// take what is on the clipboard.
void PlaceKeepOutMarks() {
  const DWORD no = 0;
  PlaceOnClipboard(::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"), &no,
                   sizeof(no));
  PlaceOnClipboard(::RegisterClipboardFormatW(L"CanIncludeInClipboardHistory"), &no, sizeof(no));
  PlaceOnClipboard(::RegisterClipboardFormatW(L"CanUploadToCloudClipboard"), &no, sizeof(no));
}

}  // namespace

bool PlaceOnClipboard(UINT format, const void* bytes, size_t size) {
  UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return false;
  void* memory = ::GlobalLock(block.get());
  if (!memory) return false;
  std::memcpy(memory, bytes, size);
  ::GlobalUnlock(block.get());
  // Once placed, the block belongs to the system.
  if (!::SetClipboardData(format, block.get())) return false;
  block.release();
  return true;
}

ClipboardCopyResult TryCopyTextToClipboard(HWND owner, const std::wstring& text,
                                           ClipboardHistory history) {
  const OpenedClipboard clipboard(owner);
  if (!clipboard.open()) return ClipboardCopyResult::kBusy;
  ::EmptyClipboard();
  const bool placed =
      PlaceOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  if (placed && history == ClipboardHistory::kKeepOut) PlaceKeepOutMarks();
  return placed ? ClipboardCopyResult::kCopied : ClipboardCopyResult::kFailed;
}

std::wstring ReadClipboardText(HWND owner) {
  constexpr int kAttempts = 10;
  constexpr DWORD kPause = 10;
  bool open = false;
  for (int attempt = 0; attempt < kAttempts && !open; ++attempt) {
    if (attempt > 0) ::Sleep(kPause);
    open = ::OpenClipboard(owner) != FALSE;
  }
  if (!open) return {};
  std::wstring text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* memory = static_cast<const wchar_t*>(::GlobalLock(data))) {
      // The block may be larger than its text, or (from a careless program) end without a NUL.
      const size_t units = ::GlobalSize(data) / sizeof(wchar_t);
      text.assign(memory, std::find(memory, memory + units, L'\0'));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace nuberika

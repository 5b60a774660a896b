#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/unique_handle.h"

namespace nuberika {

ClipboardCopyResult TryCopyTextToClipboard(HWND owner, const std::wstring& text) {
  if (!::OpenClipboard(owner)) return ClipboardCopyResult::kBusy;
  ::EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, bytes));
  bool placed = false;
  if (block) {
    if (void* memory = ::GlobalLock(block.get())) {
      std::memcpy(memory, text.c_str(), bytes);
      ::GlobalUnlock(block.get());
      // Once placed, the block belongs to the system.
      placed = ::SetClipboardData(CF_UNICODETEXT, block.get()) != nullptr;
      if (placed) block.release();
    }
  }
  ::CloseClipboard();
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

#include "platform/clipboard.h"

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

}  // namespace nuberika

#include "platform/clipboard.h"

#include <cstring>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

// OpenClipboard fails while another program holds the clipboard (a clipboard manager or a program
// reading it); such a hold is brief, so keep trying for about a second.
bool OpenClipboardPatiently(HWND owner) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    ::Sleep(20);
  }
  return false;
}

}  // namespace

bool CopyTextToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboardPatiently(owner)) return false;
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
  return placed;
}

}  // namespace nuberika

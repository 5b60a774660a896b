#include "platform/clipboard_contents.h"

#include <cstring>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

using UniqueEnhMetafile = UniqueHandle<HENHMETAFILE, ::DeleteEnhMetaFile>;

bool NamedLike(UINT format, const wchar_t* name) {
  wchar_t actual[64] = {};
  return ::GetClipboardFormatNameW(format, actual, static_cast<int>(std::size(actual))) > 0 &&
         std::wcscmp(actual, name) == 0;
}

bool LeftOut(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_METAFILEPICT:
    case CF_OWNERDISPLAY:
    case CF_DSPTEXT:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
      return true;
    default:
      break;
  }
  if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return true;
  if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return true;
  return NamedLike(format, L"DataObject") || NamedLike(format, L"Ole Private Data");
}

}  // namespace

std::optional<ClipboardContents> ClipboardContents::Read(HWND owner) {
  const OpenedClipboard clipboard(owner);
  if (!clipboard.open()) return std::nullopt;
  ClipboardContents contents;
  size_t total = 0;
  for (UINT format = ::EnumClipboardFormats(0); format != 0;
       format = ::EnumClipboardFormats(format)) {
    if (LeftOut(format)) continue;
    // Data a program renders on request is rendered now; one that fails is not kept.
    HANDLE data = ::GetClipboardData(format);
    if (!data) continue;
    Format kept;
    kept.id = format;
    if (format == CF_ENHMETAFILE) {
      const auto metafile = static_cast<HENHMETAFILE>(data);
      const UINT size = ::GetEnhMetaFileBits(metafile, 0, nullptr);
      if (size == 0) continue;
      kept.bytes.resize(size);
      ::GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(kept.bytes.data()));
      kept.enhancedMetafile = true;
    } else {
      const SIZE_T size = ::GlobalSize(data);
      const void* memory = size > 0 ? ::GlobalLock(data) : nullptr;
      if (!memory) continue;
      kept.bytes.resize(size);
      std::memcpy(kept.bytes.data(), memory, size);
      ::GlobalUnlock(data);
    }
    total += kept.bytes.size();
    if (total > kMostBytes) return std::nullopt;
    contents.formats_.push_back(std::move(kept));
  }
  return contents;
}

ClipboardCopyResult ClipboardContents::PutBack(HWND owner) const {
  const OpenedClipboard clipboard(owner);
  if (!clipboard.open()) return ClipboardCopyResult::kBusy;
  ::EmptyClipboard();
  bool allPlaced = true;
  for (const Format& format : formats_) {
    if (format.enhancedMetafile) {
      UniqueEnhMetafile metafile(
          ::SetEnhMetaFileBits(static_cast<UINT>(format.bytes.size()),
                               reinterpret_cast<const BYTE*>(format.bytes.data())));
      // Once placed, the handle belongs to the system.
      if (metafile && ::SetClipboardData(format.id, metafile.get())) {
        metafile.release();
      } else {
        allPlaced = false;
      }
      continue;
    }
    allPlaced = PlaceOnClipboard(format.id, format.bytes.data(), format.bytes.size()) && allPlaced;
  }
  return allPlaced ? ClipboardCopyResult::kCopied : ClipboardCopyResult::kFailed;
}

bool ClipboardContents::Holds(UINT format) const {
  for (const Format& kept : formats_) {
    if (kept.id == format) return true;
  }
  return false;
}

}  // namespace nuberika

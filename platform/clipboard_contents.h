#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace nuberika {

// A copy of what the clipboard holds, to put back after a paste has used the clipboard: every
// format whose data is a memory block (Unicode and ANSI text, HTML, RTF, DIB images, file lists,
// the formats programs register) and enhanced metafiles. Left out, because Windows makes them
// again from the formats kept or because only the program that put them there can use them:
// CF_BITMAP and CF_PALETTE (made from CF_DIB), CF_METAFILEPICT (made from CF_ENHMETAFILE), the
// owner-drawn CF_OWNERDISPLAY and CF_DSP* formats, the private and GDI-object ranges, and OLE's
// own "DataObject" and "Ole Private Data", which point into the program that copied.
class ClipboardContents {
 public:
  // The most the copy holds: a clipboard holding more (a huge image) is not put back, and the
  // clip stays on the clipboard.
  static constexpr size_t kMostBytes = 256u << 20;

  // Reads the clipboard; nothing when it is held by another program or holds too much to keep.
  static std::optional<ClipboardContents> Read(HWND owner);

  // Empties the clipboard and puts the copy back, as one change of the clipboard.
  ClipboardCopyResult PutBack(HWND owner) const;

  bool Holds(UINT format) const;
  bool empty() const { return formats_.empty(); }

 private:
  struct Format {
    UINT id = 0;
    std::vector<std::byte> bytes;
    // The bytes of an enhanced metafile, not a memory block.
    bool enhancedMetafile = false;
  };
  std::vector<Format> formats_;
};

}  // namespace nuberika

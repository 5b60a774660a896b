#include "platform/locked_global_block.h"

namespace nuberika {

LockedGlobalBlock::LockedGlobalBlock(size_t bytes)
    : block_(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {
  if (block_) data_ = ::GlobalLock(block_.get());
}

LockedGlobalBlock::~LockedGlobalBlock() {
  // Unlocked here; block_ frees it right after.
  if (data_) ::GlobalUnlock(block_.get());
}

}  // namespace nuberika

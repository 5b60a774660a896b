#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/unique_handle.h"

namespace nuberika {

// A movable, zero-filled global memory block (GMEM_MOVEABLE | GMEM_ZEROINIT), locked for as long
// as this object lives: the memory a common dialog reads a structure from. Going away unlocks the
// block and then frees it, on every path.
class LockedGlobalBlock {
 public:
  explicit LockedGlobalBlock(size_t bytes);
  LockedGlobalBlock(const LockedGlobalBlock&) = delete;
  LockedGlobalBlock& operator=(const LockedGlobalBlock&) = delete;
  ~LockedGlobalBlock();

  // The locked address; null when the block could not be allocated or locked.
  void* data() const { return data_; }

 private:
  UniqueGlobal block_;
  void* data_ = nullptr;
};

}  // namespace nuberika

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/clip_snapshot.h"
#include "core/clip_text.h"
#include "core/list_control.h"

namespace nuberika {

// The most clips the table can hold: slots 0 to 500.
inline constexpr int32_t kClipSlots = 501;

// The fixed table of clips that the data file receives at exit, and the one cursor that every scan
// uses. The clips are the slots before the first empty one; no scan or write passes slot 500.
class ClipTable {
 public:
  int32_t scanIndex = 0;
  std::array<ClipText, kClipSlots> ClipStore;

  // Empties every clip (the slots before the first empty one).
  void ClearStore();
  // The index of the first empty slot, which is the number of clips; kClipSlots when full.
  int32_t FindFirstEmptySlot();
  // Appends t (not empty) as the last row and puts it into the first empty slot. On a full table
  // nothing changes and the result is false.
  bool AppendClip(ListControl& list, const std::wstring& t);
  // Removes clip k (k >= 0) from the table, closing the gap, then removes row k from the list.
  void DeleteClipAt(ListControl& list, int32_t k);
  // Copies the rows into the slots from 0 until the first empty row; writes no terminator.
  void RebuildStoreFromList(const ListControl& list);
  // Makes the list show exactly the table's clips.
  void RefillListFromStore(ListControl& list);

  // The clips (the slots before the first empty one) sharing their texts; the cursor stays.
  ClipSnapshot Snapshot() const;

 private:
  bool SlotHoldsClip(int32_t index) const {
    return index < kClipSlots && !ClipStore[static_cast<size_t>(index)].empty();
  }
};

// Cuts `clips` (in list order) where the table's slots end and gives the clips beyond the 501st:
// they do not fit and must be kept somewhere else, never dropped.
std::vector<std::wstring> SplitOffClipsBeyondTable(std::vector<std::wstring>& clips);

}  // namespace nuberika

#include "core/clip_table.h"

#include <iterator>

namespace nuberika {

void ClipTable::ClearStore() {
  scanIndex = 0;
  while (SlotHoldsClip(scanIndex)) {
    ClipStore[static_cast<size_t>(scanIndex)].clear();
    ++scanIndex;
  }
}

int32_t ClipTable::FindFirstEmptySlot() {
  scanIndex = 0;
  while (SlotHoldsClip(scanIndex)) ++scanIndex;
  return scanIndex;
}

bool ClipTable::AppendClip(ListControl& list, const std::wstring& t) {
  if (FindFirstEmptySlot() >= kClipSlots) return false;
  list.Append(t);
  FindFirstEmptySlot();
  ClipStore[static_cast<size_t>(scanIndex)] = t;
  return true;
}

void ClipTable::DeleteClipAt(ListControl& list, int32_t k) {
  bool found = false;
  scanIndex = 0;
  while (SlotHoldsClip(scanIndex)) {
    if (scanIndex == k) found = true;
    if (found) {
      auto& slot = ClipStore[static_cast<size_t>(scanIndex)];
      // A copy (of a shared text), not a move: the loop's test must still see the next slot's
      // text. Past the last slot there is nothing to move down, so the last clip becomes empty.
      if (scanIndex + 1 < kClipSlots) {
        slot = ClipStore[static_cast<size_t>(scanIndex) + 1];
      } else {
        slot.clear();
      }
    }
    ++scanIndex;
  }
  list.RemoveAt(k);
}

void ClipTable::RebuildStoreFromList(const ListControl& list) {
  scanIndex = 0;
  while (scanIndex < kClipSlots) {
    std::wstring text = list.TextAt(scanIndex);
    if (text.empty()) break;
    ClipStore[static_cast<size_t>(scanIndex)] = std::move(text);
    ++scanIndex;
  }
}

void ClipTable::RefillListFromStore(ListControl& list) {
  scanIndex = 0;
  list.Clear();
  while (SlotHoldsClip(scanIndex)) {
    list.Append(ClipStore[static_cast<size_t>(scanIndex)]);
    ++scanIndex;
  }
}

ClipSnapshot ClipTable::Snapshot() const {
  ClipSnapshot clips;
  clips.reserve(kClipSlots);
  for (const auto& slot : ClipStore) {
    if (slot.empty()) break;
    clips.push_back(slot.shared());
  }
  return clips;
}

std::vector<std::wstring> SplitOffClipsBeyondTable(std::vector<std::wstring>& clips) {
  if (clips.size() <= kClipSlots) return {};
  std::vector<std::wstring> beyond(std::make_move_iterator(clips.begin() + kClipSlots),
                                   std::make_move_iterator(clips.end()));
  clips.resize(kClipSlots);
  return beyond;
}

}  // namespace nuberika

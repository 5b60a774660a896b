#include "core/drag_move.h"

#include <algorithm>

namespace nuberika {

void RememberDragPress(const ListControl& list, DragPress& press) {
  press.text = list.TextAt(list.SelectedIndex());
  press.fromIndex = list.SelectedIndex();
  press.cancelled = false;
}

void MoveDraggedRow(ListControl& list, ClipTable& table, const DragPress& press) {
  const int target = list.SelectedIndex();
  if (!press.fromIndex || target == *press.fromIndex || press.cancelled) return;
  const int from = *press.fromIndex;
  // A press on no row leaves nothing to take out; a release with no row selected has no place to
  // put it.
  if (from < 0 || from >= list.Count() || target < 0) return;
  list.RemoveAt(from);
  list.InsertAt(target, press.text);
  // The table mirrors the list, so the clip's slot moves as its row did: a rebuild would read
  // every row back (tens of megabytes with long clips). Where the table does not hold the row
  // the press remembered, it is rebuilt from the list as it shows.
  const auto first = table.ClipStore.begin();
  const bool mirrored = from < kClipSlots && target < kClipSlots &&
                        table.ClipStore[static_cast<size_t>(from)] == press.text &&
                        !table.ClipStore[static_cast<size_t>(target)].empty();
  if (!mirrored) {
    table.RebuildStoreFromList(list);
  } else if (from < target) {
    std::rotate(first + from, first + from + 1, first + target + 1);
  } else {
    std::rotate(first + target, first + from, first + from + 1);
  }
}

void FollowDragPress(const ListControl& list, DragPress& press) {
  if (!press.fromIndex || *press.fromIndex < 0 || press.cancelled) return;
  std::optional<int> found;
  for (int row = 0; row < list.Count(); ++row) {
    if (list.TextAt(row) != press.text) continue;
    // Two rows with the pressed text: either could be the one meant.
    if (found) {
      press.cancelled = true;
      return;
    }
    found = row;
  }
  if (found) {
    press.fromIndex = found;
  } else {
    press.cancelled = true;
  }
}

}  // namespace nuberika

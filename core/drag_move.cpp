#include "core/drag_move.h"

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
  table.RebuildStoreFromList(list);
}

}  // namespace nuberika

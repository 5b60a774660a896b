#pragma once

#include <optional>
#include <string>

#include "core/clip_table.h"
#include "core/list_control.h"

namespace nuberika {

// Moving a clip by dragging its row: the press remembers the selected row, the release puts that
// row at the index selected then. Both work only from the list's selection.
struct DragPress {
  // The selected row's text at the press.
  std::wstring text;
  // Its index (-1 when no row was selected); nothing before the first press.
  std::optional<int> fromIndex;
  // Set when the window lost the focus since the press: the release then moves nothing.
  bool cancelled = false;
};

// The press: remembers the selected row and clears the cancel.
void RememberDragPress(const ListControl& list, DragPress& press);

// The release: moves the remembered row to the selected index and rebuilds the table from the
// list. Nothing changes when the selection is where the press left it, when the drag was
// cancelled, or when the remembered index names no row.
void MoveDraggedRow(ListControl& list, ClipTable& table, const DragPress& press);

// The list's rows were replaced while the button was held (another program's version shown):
// the press follows its clip when `list` now holds its text in exactly one row, and is cancelled
// otherwise, so that the release never takes out a row other than the pressed clip.
void FollowDragPress(const ListControl& list, DragPress& press);

}  // namespace nuberika

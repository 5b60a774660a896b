#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/clip_table.h"
#include "core/list_control.h"

namespace nuberika {

// Moving a clip by dragging its row: the press remembers the selected row, the release puts that
// row at the index selected then. Both work only from the list's selection.

// The press: dragText is the selected row's text, dragFromIndex its index as decimal text ("-1"
// when no row is selected), and dragCancelled goes back to 0.
void RememberDragPress(const ListControl& list, std::wstring& dragText, std::wstring& dragFromIndex,
                       int32_t& dragCancelled);

// The release: moves the remembered row to the selected index and rebuilds the table from the
// list. Nothing changes when the selection is where the press left it, when the window lost the
// focus since (dragCancelled 1), or when the remembered index names no row.
void MoveDraggedRow(ListControl& list, ClipTable& table, const std::wstring& dragText,
                    const std::wstring& dragFromIndex, int32_t dragCancelled);

// dragFromIndex turned back into the 16-bit signed index, as at every use; nothing for a text
// that holds no number (no press yet) or one that does not fit in 16 bits, which names no row.
std::optional<int16_t> ParseDragIndex(const std::wstring& dragFromIndex);

}  // namespace nuberika

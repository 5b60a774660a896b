#include "ui/list_box_rows.h"

#include <cstdlib>
#include <string>

namespace nuberika {

void ListBoxRows::AppendRows(std::span<const ClipText> clips) {
  const auto redraw = list_.PauseRedraw();
  for (const ClipText& clip : clips) list_.Append(clip);
}

void ListBoxRows::ReplaceRows(std::span<const ClipText> clips, Selection selection) {
  if (selection == Selection::kNone) {
    const auto redraw = list_.PauseRedraw();
    list_.Clear();
    for (const ClipText& clip : clips) list_.Append(clip);
    return;
  }
  // The same clip stays selected, and the rows in view stay in view.
  const HWND list = list_.hwnd();
  const int32_t selected = list_.SelectedIndex();
  const std::wstring selectedText = list_.TextAt(selected);
  const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  const auto redraw = list_.PauseRedraw();
  list_.Clear();
  for (const ClipText& clip : clips) list_.Append(clip);
  ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (selected > -1) {
    int32_t nearest = -1;
    for (int32_t row = 0; row < static_cast<int32_t>(clips.size()); ++row) {
      if (clips[static_cast<size_t>(row)].str() != selectedText) continue;
      if (nearest < 0 || std::abs(row - selected) < std::abs(nearest - selected)) nearest = row;
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(nearest), 0);
  }
}

}  // namespace nuberika

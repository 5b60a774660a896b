#include "core/drag_move.h"

#include <charconv>

namespace nuberika {

void RememberDragPress(const ListControl& list, std::wstring& dragText, std::wstring& dragFromIndex,
                       int32_t& dragCancelled) {
  dragText = list.TextAt(list.SelectedIndex());
  dragFromIndex = std::to_wstring(list.SelectedIndex());
  dragCancelled = 0;
}

void MoveDraggedRow(ListControl& list, ClipTable& table, const std::wstring& dragText,
                    const std::wstring& dragFromIndex, int32_t dragCancelled) {
  const std::optional<int16_t> from = ParseDragIndex(dragFromIndex);
  const int32_t target = list.SelectedIndex();
  if (!from || target == *from || dragCancelled == 1) return;
  // A press on no row leaves nothing to take out; a release with no row selected has no place to
  // put it.
  if (*from < 0 || *from >= list.Count() || target < 0) return;
  list.RemoveAt(*from);
  list.InsertAt(target, dragText);
  table.RebuildStoreFromList(list);
}

std::optional<int16_t> ParseDragIndex(const std::wstring& dragFromIndex) {
  std::string digits;
  for (wchar_t c : dragFromIndex) {
    if (c > 0x7F) return std::nullopt;
    digits += static_cast<char>(c);
  }
  int16_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, value);
  if (digits.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace nuberika

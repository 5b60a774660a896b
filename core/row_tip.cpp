#include "core/row_tip.h"

#include <algorithm>

namespace nuberika {

std::wstring RowTipText(std::wstring_view start, size_t length) {
  if (length <= kRowTipMostCharacters && start.size() >= length) {
    return std::wstring(start.substr(0, length));
  }
  size_t cut = std::min(start.size(), kRowTipMostCharacters);
  // A high surrogate at the cut would be half a character.
  if (cut > 0 && start[cut - 1] >= 0xD800 && start[cut - 1] <= 0xDBFF) --cut;
  std::wstring tip(start.substr(0, cut));
  tip += L'…';
  return tip;
}

bool HasLineBreak(std::wstring_view text) {
  return text.find_first_of(L"\r\n") != std::wstring_view::npos;
}

}  // namespace nuberika

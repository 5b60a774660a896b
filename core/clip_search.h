#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nuberika {

// Text compared for type-to-find: Latin letters without case, and kana and Latin letters without
// width. Full-width ASCII (Ａ, ｂ, １) reads as ASCII, half-width katakana as full-width (ｶ = カ),
// a half-width kana with its half-width voiced mark as the voiced kana (ｶﾞ = ガ, ﾊﾟ = パ).
std::wstring FoldForSearch(std::wstring_view text);

// Whether `text` holds `folded` (already folded) once both are compared folded. The text is
// folded as it is read: rows are searched in place, line breaks included.
bool ContainsFolded(std::wstring_view text, std::wstring_view folded);

// Row i's text, for rows 0 to count - 1; the view lasts until the next call.
using RowTexts = std::function<std::wstring_view(int32_t row)>;

// The first of `count` rows, from `start` on and wrapping around past the last row, whose text
// contains `typed` compared folded; nothing when no row does or `typed` is empty.
std::optional<int32_t> FindRowContaining(int32_t count, int32_t start, std::wstring_view typed,
                                         const RowTexts& rowText);
inline std::optional<int32_t> FindRowContaining(std::span<const std::wstring> rows, int32_t start,
                                                std::wstring_view typed) {
  return FindRowContaining(static_cast<int32_t>(rows.size()), start, typed,
                           [&](int32_t row) -> std::wstring_view { return rows[row]; });
}

// Type-to-find on a list: each typed character adds to the text searched for, and a pause of
// kPause or more starts a new search. A new search starts at the row after the selected one, so
// that typing the same letter again moves on; a longer text first tries the selected row, which
// keeps the row while it still matches.
class TypeAheadSearch {
 public:
  static constexpr uint32_t kPauseMilliseconds = 1000;

  // A character typed at `time` (milliseconds of a clock that may wrap). Gives the row to select,
  // or nothing when no row contains the text typed so far (the selection then stays). The first
  // half of a surrogate pair only waits for the second: it gives `selected`.
  std::optional<int32_t> Type(wchar_t character, uint32_t time, int32_t selected, int32_t count,
                              const RowTexts& rowText);
  std::optional<int32_t> Type(wchar_t character, uint32_t time, int32_t selected,
                              std::span<const std::wstring> rows) {
    return Type(character, time, selected, static_cast<int32_t>(rows.size()),
                [&](int32_t row) -> std::wstring_view { return rows[row]; });
  }
  // Esc or a selection by mouse: the next character starts a new search.
  void Reset() { typed_.clear(); }
  const std::wstring& typed() const { return typed_; }

 private:
  std::wstring typed_;
  uint32_t lastTime_ = 0;
};

}  // namespace nuberika

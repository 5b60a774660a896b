#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuberika {

// The most characters a row's tip shows; a longer clip is cut there and ends with "…".
inline constexpr size_t kRowTipMostCharacters = 1000;

// The tip's text for a row whose whole text is `length` characters long and starts with `start`
// (at least kRowTipMostCharacters of it, or all of it): line breaks stay line breaks, a clip
// longer than the tip can take is cut (never inside a surrogate pair) and ends with "…".
std::wstring RowTipText(std::wstring_view start, size_t length);

// Whether the text has a line break (CR or LF) anywhere: such a row never fits on its line.
bool HasLineBreak(std::wstring_view text);

}  // namespace nuberika

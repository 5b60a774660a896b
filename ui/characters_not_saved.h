#pragma once

#include <string>
#include <string_view>

namespace nuberika {

// The characters of text that the data file cannot hold, as the user should read them: each once,
// separated by blanks, at most 40 of them and then how many more. Empty when there are none.
std::wstring CharactersNotSavedList(std::wstring_view text);

}  // namespace nuberika

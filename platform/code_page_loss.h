#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuberika {

// The characters of text that the code page cannot hold exactly, so they would not come back from a
// file in that code page as they were: each one once (a surrogate pair is one character), in the
// order they first appear. Empty when the whole text survives.
std::vector<std::wstring> CharactersLostIn(std::wstring_view text, unsigned codePage);

}  // namespace nuberika

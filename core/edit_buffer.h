#pragma once

#include <string>

namespace nuberika {

// The text the edit dialog shows when it opens and, after it has closed, its result: the text box's
// whole text after OK, the empty text (no result) after Cancel or the close box.
inline std::wstring EditBuffer;

}  // namespace nuberika

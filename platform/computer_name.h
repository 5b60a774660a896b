#pragma once

#include <string>

namespace nuberika {

// This PC's name as Windows gives it (a sync engine may name its copies after it), or empty.
std::wstring ThisComputerName();

}  // namespace nuberika

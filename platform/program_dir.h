#pragma once

#include <string>

namespace nuberika {

// The folder that holds the running program, without a trailing backslash.
std::wstring ProgramDirectory();

}  // namespace nuberika

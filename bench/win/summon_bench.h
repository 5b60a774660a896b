#pragma once

#include <filesystem>

namespace nuberika {

// The chord pressed while Wine's notepad is in front: the real program's window in front with
// its list focused, against an empty window of this process shown and activated at a chord of
// its own; and Enter on the summoned list until the clip stands in notepad's text. Prints the
// table's rows. `dir` holds nuberika.exe and its data file.
void PrintSummonRows(const std::filesystem::path& dir);

}  // namespace nuberika

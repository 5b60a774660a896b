#pragma once

#include <filesystem>

namespace nuberika {

// The chord pressed while Wine's notepad is in front: the real program's window in front with
// its list focused, against an empty window of this process shown and activated at a chord of
// its own; and Enter on the summoned list until the clip stands in notepad's text. Prints the
// table's rows. `dir` holds nuberika.exe and its data file.
void PrintSummonRows(const std::filesystem::path& dir);

// Enter on the summoned list until notepad holds the whole clip, for each paste key in turn
// (chosen for notepad.exe in [PasteKeys]), the share of it that is the keys' own gaps, and the
// slowest Ctrl+V paste with both cores kept busy, which the clipboard's restore waits out. `dir`
// holds nuberika.exe; its data file and settings are written there.
void PrintPasteMethodRows(const std::filesystem::path& dir);

}  // namespace nuberika

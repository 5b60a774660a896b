#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuberika {

// Writes bytes that could not be saved as the data file `dataFileName` to a new file of their
// own, "<data file>.rescue-<yyyymmdd>-<hhmmss>" (with "-2", "-3"... when taken; an earlier one is
// never replaced): beside the data file, or in the user's temporary folder when that folder
// refuses it. Gives the file's full path, or nothing when neither place took it.
std::optional<std::wstring> WriteRescueFile(const std::wstring& dataFileName,
                                            std::string_view bytes);

// The same for clips that did not fit into the list's 501: "<data
// file>.overflow-<yyyymmdd>-<hhmmss>", in the data file's form (each clip between double quotes),
// readable with any editor.
std::optional<std::wstring> WriteOverflowFile(const std::wstring& dataFileName,
                                              std::string_view bytes);

}  // namespace nuberika

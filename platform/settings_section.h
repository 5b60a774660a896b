#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nuberika {

// Writes the lines into a section of an INI file with WritePrivateProfileSectionW, which replaces
// the whole section and leaves the file's other sections as they are. Lines 0 up to the array's
// upper bound minus 1 are written. True when the system reports success.
bool WriteSettingsSection(const std::string& section, const std::wstring& path,
                          std::span<const std::string> lines);

// One read of a key of a section with GetPrivateProfileStringW, cut to what the caller's buffer
// (1024 bytes) holds and left there; the value before the first NUL, the empty text for a missing
// key or file.
std::string ReadSettingValue(const std::string& section, const char* key, const std::wstring& path,
                             std::vector<char>& buffer);

// The value of a key when the section has the key, even an empty one; nothing when the key or
// the file is missing.
std::optional<std::wstring> ReadSettingIfPresent(const std::string& section, const char* key,
                                                 const std::wstring& path);

// Writes one key of a section with WritePrivateProfileStringW, leaving the section's other keys
// and the file's other sections as they are. True when the system reports success.
bool WriteSettingValue(const std::string& section, const char* key, const std::wstring& value,
                       const std::wstring& path);
// The same with a key that may hold any character (a program's file name).
bool WriteSettingValue(const std::string& section, const std::wstring& key,
                       const std::wstring& value, const std::wstring& path);

// The lines of a section ("key=value", as GetPrivateProfileSectionW gives them); none for a
// missing section or file.
std::vector<std::wstring> ReadSettingsSectionLines(const std::string& section,
                                                   const std::wstring& path);

}  // namespace nuberika

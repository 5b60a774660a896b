#include "platform/settings_section.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "core/settings_format.h"
#include "platform/code_page_codec.h"

namespace nuberika {

// The wide profile functions: the file's path may hold characters that the ANSI code page
// cannot. The texts go through the ANSI code page both ways and the file is written in it, as the
// ANSI functions would write it.

bool WriteSettingsSection(const std::string& section, const std::wstring& path,
                          std::span<const std::string> lines) {
  const std::wstring block = AnsiToWide(SectionBlock(lines));
  return ::WritePrivateProfileSectionW(AnsiToWide(section).c_str(), block.c_str(), path.c_str()) !=
         0;
}

std::string ReadSettingValue(const std::string& section, const char* key, const std::wstring& path,
                             std::vector<char>& buffer) {
  std::vector<wchar_t> wide(buffer.size());
  ::GetPrivateProfileStringW(AnsiToWide(section).c_str(), AnsiToWide(key).c_str(), L"", wide.data(),
                             static_cast<DWORD>(wide.size()), path.c_str());
  // At most what the caller's buffer holds, as a read straight into it would give.
  const std::string value = WideToAnsi(wide.data());
  const size_t length = std::min(value.size(), buffer.empty() ? 0 : buffer.size() - 1);
  std::copy_n(value.begin(), length, buffer.begin());
  if (!buffer.empty()) buffer[length] = '\0';
  return std::string(buffer.data(), length);
}

std::optional<std::wstring> ReadSettingIfPresent(const std::string& section, const char* key,
                                                 const std::wstring& path) {
  // The profile functions give the default for a missing key: a key that gives back each of two
  // different defaults is missing.
  const std::wstring wideSection = AnsiToWide(section);
  const std::wstring wideKey = AnsiToWide(key);
  for (const wchar_t* fallback : {L"\x1", L"\x2"}) {
    std::vector<wchar_t> value(1024);
    ::GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), fallback, value.data(),
                               static_cast<DWORD>(value.size()), path.c_str());
    if (std::wstring(value.data()) != fallback) return std::wstring(value.data());
  }
  return std::nullopt;
}

bool WriteSettingValue(const std::string& section, const char* key, const std::wstring& value,
                       const std::wstring& path) {
  return WriteSettingValue(section, AnsiToWide(key), value, path);
}

bool WriteSettingValue(const std::string& section, const std::wstring& key,
                       const std::wstring& value, const std::wstring& path) {
  return ::WritePrivateProfileStringW(AnsiToWide(section).c_str(), key.c_str(), value.c_str(),
                                      path.c_str()) != 0;
}

std::vector<std::wstring> ReadSettingsSectionLines(const std::string& section,
                                                   const std::wstring& path) {
  const std::wstring wideSection = AnsiToWide(section);
  // The function cuts a section that does not fit and gives the buffer's size less 2: a larger
  // buffer is tried until it fits.
  for (DWORD size = 4096; size <= (1u << 24); size *= 4) {
    std::vector<wchar_t> buffer(size);
    const DWORD length =
        ::GetPrivateProfileSectionW(wideSection.c_str(), buffer.data(), size, path.c_str());
    if (length + 2 >= size) continue;
    std::vector<std::wstring> lines;
    for (const wchar_t* line = buffer.data(); *line; line += std::wcslen(line) + 1) {
      lines.emplace_back(line);
    }
    return lines;
  }
  return {};
}

}  // namespace nuberika

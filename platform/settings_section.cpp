#include "platform/settings_section.h"

#include <windows.h>

#include "core/settings_format.h"
#include "platform/ansi_codec.h"

namespace nuberika {

bool WriteSettingsSection(const std::string& section, const std::wstring& path,
                          std::span<const std::string> lines) {
  const std::string block = SectionBlock(lines);
  return ::WritePrivateProfileSectionA(section.c_str(), block.data(), WideToAnsi(path).c_str()) !=
         0;
}

std::string ReadSettingValue(const std::string& section, const char* key, const std::wstring& path,
                             std::vector<char>& buffer) {
  ::GetPrivateProfileStringA(section.c_str(), key, "", buffer.data(),
                             static_cast<DWORD>(buffer.size()), WideToAnsi(path).c_str());
  return std::string(buffer.data());
}

}  // namespace nuberika

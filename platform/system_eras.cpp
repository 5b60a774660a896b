#include "platform/system_eras.h"

#include <windows.h>

#include <string_view>

#include "platform/unique_handle.h"

namespace nuberika {

std::vector<JapaneseEra> ReadSystemEras() {
  std::vector<JapaneseEra> eras;
  UniqueKey key;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese\\Eras", 0,
                      KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
    return eras;
  }
  // An era's value is short: "YYYY MM DD" = "name_short_English_initial".
  for (DWORD index = 0;; ++index) {
    wchar_t name[64] = {};
    wchar_t data[256] = {};
    DWORD nameLength = static_cast<DWORD>(std::size(name));
    DWORD dataBytes = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status = ::RegEnumValueW(key.get(), index, name, &nameLength, nullptr, &type,
                                           reinterpret_cast<BYTE*>(data), &dataBytes);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS || type != REG_SZ) continue;
    const std::wstring_view text(data, dataBytes / sizeof(wchar_t));
    if (auto era = ParseSystemEra(std::wstring_view(name, nameLength), text)) {
      eras.push_back(std::move(*era));
    }
  }
  return eras;
}

}  // namespace nuberika

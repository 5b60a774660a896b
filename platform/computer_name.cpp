#include "platform/computer_name.h"

#include <windows.h>

#include <iterator>

namespace nuberika {

std::wstring ThisComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = static_cast<DWORD>(std::size(name));
  if (!::GetComputerNameW(name, &length)) return {};
  return std::wstring(name, length);
}

}  // namespace nuberika

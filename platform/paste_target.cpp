#include "platform/paste_target.h"

#include <iterator>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

std::wstring ImageNameOf(HWND window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  const UniqueProcess process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  wchar_t path[MAX_PATH * 4] = {};
  DWORD size = static_cast<DWORD>(std::size(path));
  if (!::QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
  const std::wstring full(path, size);
  const size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// "Use legacy console" in a console's properties writes ForceV2=0 for every console of the user;
// without the value the current console is used.
bool LegacyConsoleChosen() {
  DWORD forceV2 = 1;
  DWORD size = sizeof(forceV2);
  if (::RegGetValueW(HKEY_CURRENT_USER, L"Console", L"ForceV2", RRF_RT_REG_DWORD, nullptr, &forceV2,
                     &size) != ERROR_SUCCESS) {
    return false;
  }
  return forceV2 == 0;
}

}  // namespace

PasteTarget PasteTargetOf(HWND window) {
  PasteTarget target;
  target.imageName = ImageNameOf(window);
  wchar_t className[256] = {};
  ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
  target.windowClass = className;
  target.legacyConsole = target.windowClass == L"ConsoleWindowClass" && LegacyConsoleChosen();
  return target;
}

}  // namespace nuberika

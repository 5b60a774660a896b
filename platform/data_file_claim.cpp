#include "platform/data_file_claim.h"

#include <cstdint>
#include <cwchar>
#include <string>

namespace nuberika {
namespace {

// The block's name: a hash of the data file's full path in capitals (object names have no room
// for long paths and may not hold backslashes).
std::wstring ClaimName(const wchar_t* dataFileName) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length =
      ::GetFullPathNameW(dataFileName, static_cast<DWORD>(path.size()), path.data(), nullptr);
  if (length >= path.size()) {
    path.resize(length);
    length =
        ::GetFullPathNameW(dataFileName, static_cast<DWORD>(path.size()), path.data(), nullptr);
  }
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  ::CharUpperBuffW(path.data(), length);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const wchar_t unit : path) {
    hash = (hash ^ static_cast<uint16_t>(unit)) * 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, std::size(name), L"Local\\nuberika-data-%016llx",
                static_cast<unsigned long long>(hash));
  return name;
}

struct WindowSearch {
  DWORD processId;
  const wchar_t* windowClass;
  HWND main = nullptr;
  HWND anyVisible = nullptr;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId) return TRUE;
  wchar_t className[64]{};
  ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
  if (std::wcscmp(className, search.windowClass) == 0) search.main = window;
  if (!search.anyVisible && ::IsWindowVisible(window)) search.anyVisible = window;
  return TRUE;
}

}  // namespace

DataFileClaim::DataFileClaim(const wchar_t* dataFileName) {
  const std::wstring name = ClaimName(dataFileName);
  if (name.empty()) return;
  block_.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                    name.c_str()));
  if (!block_) return;
  heldElsewhere_ = ::GetLastError() == ERROR_ALREADY_EXISTS;
  view_.reset(::MapViewOfFile(block_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(LONG)));
  if (!view_) {
    heldElsewhere_ = false;
    block_.reset();
    return;
  }
  if (!heldElsewhere_) {
    ::InterlockedExchange(sharedProcessId(), static_cast<LONG>(::GetCurrentProcessId()));
  }
}

bool DataFileClaim::BringOtherCopyToFront(const wchar_t* windowClass) const {
  if (!heldElsewhere_) return false;
  // The first copy writes its id just after it made the block, and makes its window soon after.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto processId =
        static_cast<DWORD>(::InterlockedCompareExchange(sharedProcessId(), 0, 0));
    WindowSearch search{processId, windowClass};
    if (processId != 0) ::EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    // A main window both hidden and minimised waits in the notification area: it comes back too.
    const bool mainUsable =
        search.main && (::IsWindowVisible(search.main) || ::IsIconic(search.main));
    const HWND window = mainUsable ? search.main : search.anyVisible;
    if (window) {
      if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
      ::SetForegroundWindow(window);
      return true;
    }
    ::Sleep(50);
  }
  return false;
}

}  // namespace nuberika

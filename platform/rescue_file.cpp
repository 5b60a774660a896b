#include "platform/rescue_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

// The full path of `name`, made absolute against the current directory.
std::wstring FullPathOf(const std::wstring& name) {
  const DWORD size = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return name;
  full.resize(length);
  return full;
}

// Writes a new file at path; false when the name is taken or the folder refuses it. A file that
// could not be written whole is removed.
bool WriteNewFile(const std::wstring& path, std::string_view bytes, DWORD* error) {
  bool written = false;
  {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      *error = ::GetLastError();
      return false;
    }
    written = true;
    while (!bytes.empty() && written) {
      DWORD done = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 16u << 20));
      written = ::WriteFile(file.get(), bytes.data(), chunk, &done, nullptr) && done > 0;
      bytes.remove_prefix(done);
    }
    written = written && ::FlushFileBuffers(file.get());
  }
  if (!written) {
    *error = ERROR_WRITE_FAULT;
    ::DeleteFileW(path.c_str());
  }
  return written;
}

// Tries the names of today's rescue files in `folder` (a path ending in a separator, or empty
// for the current directory) until one is new.
std::optional<std::wstring> WriteIn(const std::wstring& folder, const std::wstring& stem,
                                    std::string_view bytes) {
  for (int number = 1; number < 100; ++number) {
    const std::wstring path =
        folder + stem + (number == 1 ? std::wstring() : L"-" + std::to_wstring(number));
    DWORD error = ERROR_SUCCESS;
    if (WriteNewFile(path, bytes, &error)) return FullPathOf(path);
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

// Writes `bytes` to a new "<data file>.<kind>-<yyyymmdd>-<hhmmss>" beside the data file, or in the
// temporary folder when that folder refuses it.
std::optional<std::wstring> WriteDatedFileBeside(const std::wstring& dataFileName,
                                                 const wchar_t* kind, std::string_view bytes) {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  wchar_t stamp[64];
  std::swprintf(stamp, std::size(stamp), L".%ls-%04u%02u%02u-%02u%02u%02u", kind, now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  const std::wstring stem = dataFileName + stamp;
  if (auto beside = WriteIn(std::wstring(), stem, bytes)) return beside;
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(std::size(temp)), temp);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  return WriteIn(temp, stem, bytes);
}

}  // namespace

std::optional<std::wstring> WriteRescueFile(const std::wstring& dataFileName,
                                            std::string_view bytes) {
  return WriteDatedFileBeside(dataFileName, L"rescue", bytes);
}

std::optional<std::wstring> WriteOverflowFile(const std::wstring& dataFileName,
                                              std::string_view bytes) {
  return WriteDatedFileBeside(dataFileName, L"overflow", bytes);
}

}  // namespace nuberika

#include "platform/files.h"

#include <algorithm>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

// Files larger than this are refused rather than read: the table holds at most 501 clips.
constexpr ULONGLONG kLargestReadableFile = 1ULL << 30;
constexpr DWORD kIoChunk = 16u << 20;

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), kIoChunk));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The folder part of path, "." for a bare name.
std::wstring FolderOf(const wchar_t* path) {
  const std::wstring text(path);
  const size_t slash = text.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : text.substr(0, slash);
}

// A virus scanner or an indexer may hold the file for a moment, and a second copy of the program
// closing at the same time (both are told to close when the user logs off) may be replacing the
// same file, which makes the replace fail with access denied: try again for about a second. A
// read-only file never gets here.
DWORD MoveIntoPlace(const wchar_t* from, const wchar_t* to) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return ERROR_SUCCESS;
    }
    error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION &&
        error != ERROR_ACCESS_DENIED) {
      return error;
    }
    ::Sleep(100);
  }
  return error;
}

}  // namespace

bool OrdinaryFileExists(const wchar_t* name) {
  WIN32_FIND_DATAW found{};
  UniqueFind search(::FindFirstFileW(name, &found));
  if (!search) return false;
  constexpr DWORD kNotOrdinary =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (found.dwFileAttributes & kNotOrdinary) == 0 && found.cFileName[0] != L'\0' &&
         found.cFileName[1] != L'\0';
}

std::optional<std::string> ReadWholeFile(const wchar_t* path, DWORD* error) {
  UniqueFile file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) {
    *error = ::GetLastError();
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) {
    *error = ::GetLastError();
    return std::nullopt;
  }
  if (static_cast<ULONGLONG>(size.QuadPart) > kLargestReadableFile) {
    *error = ERROR_FILE_TOO_LARGE;
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kIoChunk));
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) {
      *error = ::GetLastError();
      return std::nullopt;
    }
    if (read == 0) break;  // The file shrank while we read it.
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

DWORD ReplaceFileContents(const wchar_t* path, std::string_view bytes) {
  const DWORD attributes = ::GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED;
  }
  wchar_t temporary[MAX_PATH + 16] = {};
  if (!::GetTempFileNameW(FolderOf(path).c_str(), L"tav", 0, temporary)) return ::GetLastError();

  DWORD error = ERROR_SUCCESS;
  {
    UniqueFile file(::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      error = ::GetLastError();
    } else if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) {
      error = ::GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    }
  }
  if (error == ERROR_SUCCESS) error = MoveIntoPlace(temporary, path);
  if (error != ERROR_SUCCESS) ::DeleteFileW(temporary);
  return error;
}

}  // namespace nuberika

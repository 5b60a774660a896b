#include "platform/files.h"

#include <algorithm>
#include <functional>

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
DWORD MoveIntoPlace(const wchar_t* from, const wchar_t* to,
                    const std::function<bool()>& stillReplaceable) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Whoever held the file may have written it meanwhile.
    if (stillReplaceable && !stillReplaceable()) return ERROR_CANCELLED;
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

// The temporary file of a save: "<file>.<process id>.tmp" beside the file, a name only a saving
// copy of this program makes, so that one left by a copy that was killed can be recognised.
std::wstring TemporaryNameFor(const wchar_t* path, DWORD processId) {
  return std::wstring(path) + L"." + std::to_wstring(processId) + L".tmp";
}

// Whether the process of that id runs. An ended process can still be opened while someone holds
// a handle to it.
bool StillRunning(DWORD processId) {
  const UniqueProcess process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  DWORD exitCode = 0;
  return process && ::GetExitCodeProcess(process.get(), &exitCode) && exitCode == STILL_ACTIVE;
}

}  // namespace

std::vector<std::wstring> FileNamesStartingWith(const std::wstring& prefix) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  UniqueFind search(::FindFirstFileW((prefix + L"*").c_str(), &found));
  if (!search) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search.get(), &found));
  return names;
}

DWORD RenameWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), 0) ? ERROR_SUCCESS : ::GetLastError();
}

void RemoveAbandonedTemporaries(const wchar_t* path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring pattern = std::wstring(path) + L".*.tmp";
  WIN32_FIND_DATAW found{};
  UniqueFind search(::FindFirstFileW(pattern.c_str(), &found));
  if (!search) return;
  const std::wstring name(path);
  const size_t slash = name.find_last_of(L"\\/");
  const std::wstring base = slash == std::wstring::npos ? name : name.substr(slash + 1);
  do {
    const std::wstring file = found.cFileName;
    // "<base>.<digits>.tmp" and nothing else.
    const size_t digitsStart = base.size() + 1;
    if (file.size() <= digitsStart + 4 || file.compare(0, base.size() + 1, base + L".") != 0) {
      continue;
    }
    const std::wstring digits = file.substr(digitsStart, file.size() - digitsStart - 4);
    if (digits.empty() || digits.find_first_not_of(L"0123456789") != std::wstring::npos ||
        digits.size() > 10) {
      continue;
    }
    // A file of a running copy is left alone: it may be saving right now. A file named after this
    // very process is a leftover of an earlier one with the same id.
    const DWORD owner = static_cast<DWORD>(std::stoull(digits));
    if (owner != ::GetCurrentProcessId() && StillRunning(owner)) continue;
    // A file still being written is open without sharing, so the delete fails on it.
    ::DeleteFileW((folder + L"\\" + file).c_str());
  } while (::FindNextFileW(search.get(), &found));
}

namespace {

bool FileFoundWithout(const wchar_t* name, DWORD excluded) {
  WIN32_FIND_DATAW found{};
  UniqueFind search(::FindFirstFileW(name, &found));
  if (!search) return false;
  return (found.dwFileAttributes & excluded) == 0;
}

}  // namespace

bool OrdinaryFileExists(const wchar_t* name) {
  return FileFoundWithout(name,
                          FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

bool FileExists(const wchar_t* name) { return FileFoundWithout(name, FILE_ATTRIBUTE_DIRECTORY); }

std::optional<std::string> ReadWholeFile(const wchar_t* path) {
  UniqueFile file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return std::nullopt;
  if (static_cast<ULONGLONG>(size.QuadPart) > kLargestReadableFile) return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kIoChunk));
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) return std::nullopt;
    if (read == 0) break;  // The file shrank while we read it.
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

bool FileHoldsBytes(const wchar_t* path, std::string_view bytes) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
  const ULONGLONG size = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  if (size != bytes.size() || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::optional<std::string> held = ReadWholeFile(path);
  return held && *held == bytes;
}

DWORD ReplaceFileContents(const wchar_t* path, std::string_view bytes) {
  return ReplaceFileContents(path, bytes, nullptr, nullptr);
}

DWORD ReplaceFileContents(const wchar_t* path, std::string_view bytes,
                          const std::function<bool()>& stillReplaceable, FileStamp* left) {
  const DWORD attributes = ::GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED;
  }
  // The new file keeps what hid the old one.
  const DWORD keptAttributes =
      attributes == INVALID_FILE_ATTRIBUTES
          ? 0
          : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  RemoveAbandonedTemporaries(path);
  const std::wstring temporary = TemporaryNameFor(path, ::GetCurrentProcessId());

  DWORD error = ERROR_SUCCESS;
  {
    UniqueFile file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  keptAttributes ? keptAttributes : FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file) {
      error = ::GetLastError();
    } else if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) {
      error = ::GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    } else if (left) {
      // A time set through the handle is not changed again by its close; the rename keeps it.
      FILETIME now{};
      ::GetSystemTimeAsFileTime(&now);
      ::SetFileTime(file.get(), nullptr, nullptr, &now);
      *left = StampOfOpenFile(file.get());
    }
  }
  if (error == ERROR_SUCCESS) error = MoveIntoPlace(temporary.c_str(), path, stillReplaceable);
  if (error != ERROR_SUCCESS) {
    ::DeleteFileW(temporary.c_str());
    return error;
  }
  // Some file systems drop the attributes on the rename.
  if (keptAttributes && ::GetFileAttributesW(path) != keptAttributes) {
    ::SetFileAttributesW(path, keptAttributes);
  }
  return ERROR_SUCCESS;
}

DWORD CopyFileOver(const wchar_t* from, const wchar_t* to) {
  const DWORD attributes = ::GetFileAttributesW(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return ERROR_ACCESS_DENIED;
  }
  return ::CopyFileW(from, to, FALSE) ? ERROR_SUCCESS : ::GetLastError();
}

}  // namespace nuberika

#include "platform/folder_watcher.h"

#include <cstddef>
#include <iterator>
#include <system_error>

#include "core/scope_exit.h"
#include "core/sync_file_names.h"
#include "platform/computer_name.h"

namespace nuberika {
namespace {

// Names made, deleted and renamed; contents and attributes changed (a sync engine may only touch
// the attributes of a file it took over).
constexpr DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES;

// Room for several hundred changes between two looks; more come as an overflow, which is posted.
// 64 KB is the most a call on a network folder takes.
constexpr size_t kBufferBytes = 64 * 1024;

std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  return full;
}

// The long form of a name a change reported as a short 8.3 name (which holds a '~'), while the
// file is still there to ask; otherwise the name as reported.
std::wstring LongName(const std::wstring& folder, std::wstring_view name) {
  std::wstring reported(name);
  if (name.find(L'~') == std::wstring_view::npos) return reported;
  const std::wstring path = folder.back() == L'\\' ? folder + reported : folder + L'\\' + reported;
  const DWORD size = ::GetLongPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return reported;
  std::wstring longPath(size, L'\0');
  const DWORD length = ::GetLongPathNameW(path.c_str(), longPath.data(), size);
  if (length == 0 || length >= size) return reported;
  longPath.resize(length);
  const size_t slash = longPath.find_last_of(L"\\/");
  return slash == std::wstring::npos ? longPath : longPath.substr(slash + 1);
}

}  // namespace

FolderWatcher::FolderWatcher(const std::wstring& folder, HWND notifyWindow, UINT notifyMessage,
                             std::wstring_view dataFileName)
    : folder_(FullPath(folder)),
      window_(notifyWindow),
      message_(notifyMessage),
      dataFileName_(dataFileName),
      computerName_(ThisComputerName()) {
  while (folder_.size() > 3 && (folder_.back() == L'\\' || folder_.back() == L'/')) {
    folder_.pop_back();
  }
  directory_.reset(::CreateFileW(
      folder_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
  readDone_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  stop_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const UniqueEvent started(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!directory_ || !readDone_ || !stop_ || !started) return;
  for (auto& buffer : buffers_) buffer.resize(kBufferBytes / sizeof(DWORD));
  try {
    worker_ = std::thread([this, signal = started.get()] { Watch(signal); });
  } catch (const std::system_error&) {
    return;  // no thread: not watched, the timer remains
  }
  // The first call is pending once the worker signals: changes from here on are reported.
  ::WaitForSingleObject(started.get(), INFINITE);
}

FolderWatcher::~FolderWatcher() {
  if (!worker_.joinable()) return;
  ::SetEvent(stop_.get());
  worker_.join();
}

void FolderWatcher::Watch(HANDLE started) noexcept {
  bool pending = false;
  // A call left pending would write into the buffers after they are gone: cancel it and wait
  // until Windows is done with it.
  const auto cancelPending = OnScopeExit([&] {
    if (!pending) return;
    ::CancelIoEx(directory_.get(), &overlapped_);
    DWORD ignored = 0;
    ::GetOverlappedResult(directory_.get(), &overlapped_, &ignored, TRUE);
  });
  size_t current = 0;
  pending = StartRead(current);
  running_.store(pending);
  ::SetEvent(started);
  if (!pending) return;  // never watched (not a folder, say): nothing to tell
  const HANDLE waits[] = {stop_.get(), readDone_.get()};
  try {
    while (pending) {
      const DWORD woken = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
      if (woken == WAIT_OBJECT_0) return;  // stopped
      if (woken != WAIT_OBJECT_0 + 1) break;
      DWORD bytes = 0;
      if (!::GetOverlappedResult(directory_.get(), &overlapped_, &bytes, FALSE)) {
        const DWORD error = ::GetLastError();
        pending = error == ERROR_IO_INCOMPLETE;
        // More changes than the buffer holds: something changed. Any other error ends the watch
        // (the folder was deleted, say), which may have taken the file with it.
        if (error != ERROR_NOTIFY_ENUM_DIR) break;
        bytes = 0;
      }
      // The next call goes out before this batch is read, so that no change falls between two.
      const size_t done = current;
      current = 1 - current;
      pending = StartRead(current);
      if (!pending || bytes == 0 || BatchConcernsDataFile(done, bytes)) Notify();
    }
  } catch (...) {
    // Out of memory for a name: the watch ends here and the timer remains.
  }
  // The window hears that the watch ended: whatever ended it may have changed the file too.
  running_.store(false);
  Notify();
}

bool FolderWatcher::StartRead(size_t index) {
  ::ResetEvent(readDone_.get());
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = readDone_.get();
  auto& buffer = buffers_[index];
  return ::ReadDirectoryChangesW(
      directory_.get(), buffer.data(), static_cast<DWORD>(buffer.size() * sizeof(DWORD)),
      /*bWatchSubtree=*/FALSE, kWatchedChanges, nullptr, &overlapped_, nullptr);
}

bool FolderWatcher::BatchConcernsDataFile(size_t index, DWORD bytes) const {
  const auto* batch = reinterpret_cast<const std::byte*>(buffers_[index].data());
  constexpr size_t kHeader = offsetof(FILE_NOTIFY_INFORMATION, FileName);
  size_t offset = 0;
  while (offset + kHeader <= bytes) {
    const auto& entry = *reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(batch + offset);
    if (offset + kHeader + entry.FileNameLength > bytes) break;
    // Both names of a rename arrive as entries of their own.
    if (NameConcernsDataFile({entry.FileName, entry.FileNameLength / sizeof(wchar_t)})) {
      return true;
    }
    if (entry.NextEntryOffset == 0) break;
    offset += entry.NextEntryOffset;
  }
  return false;
}

bool FolderWatcher::NameConcernsDataFile(std::wstring_view name) const {
  switch (ClassifyFolderEntry(LongName(folder_, name), dataFileName_, computerName_)) {
    case FolderEntryKind::kDataFile:
    case FolderEntryKind::kConflictCopy:
      return true;
    case FolderEntryKind::kMergedAside:
    case FolderEntryKind::kTemporary:
    case FolderEntryKind::kOther:
      return false;
  }
  return false;
}

void FolderWatcher::Notify() {
  if (messagePending_.exchange(true)) return;
  // A window that is gone takes no message; the next change tries again.
  if (!::PostMessageW(window_, message_, 0, 0)) messagePending_.store(false);
}

}  // namespace nuberika

#include "platform/data_file_save.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/files.h"

namespace nuberika {
namespace {

enum class Version { kReplaceable, kOther, kUnreadable };

Version VersionOf(const wchar_t* fileName, std::span<const Fingerprint> madeFrom) {
  if (!StampOfFile(fileName).exists) return Version::kReplaceable;
  const std::optional<std::string> held = ReadWholeFile(fileName);
  if (!held) return FileExists(fileName) ? Version::kUnreadable : Version::kReplaceable;
  if (held->empty()) return Version::kReplaceable;
  const Fingerprint bytes = FingerprintOf(*held);
  return std::find(madeFrom.begin(), madeFrom.end(), bytes) != madeFrom.end()
             ? Version::kReplaceable
             : Version::kOther;
}

}  // namespace

DataFileSave SaveDataFile(const wchar_t* fileName, const wchar_t* backupName,
                          std::string_view bytes, bool backupFirst,
                          std::span<const Fingerprint> madeFrom) {
  DataFileSave save;
  // Nothing changed: the file keeps its bytes and its time, and no backup is needed. The stamp
  // comes first: a write after it changes the stamp, so it is read again, never passed over.
  const FileStamp before = StampOfFile(fileName);
  if (FileHoldsBytes(fileName, bytes)) {
    RemoveAbandonedTemporaries(fileName);
    save.left = before;
    return save;
  }
  switch (VersionOf(fileName, madeFrom)) {
    case Version::kReplaceable:
      break;
    case Version::kOther:
      save.result = DataFileSave::Result::kChangedMeanwhile;
      return save;
    case Version::kUnreadable:
      save.result = DataFileSave::Result::kWriteFailed;
      save.error = ERROR_SHARING_VIOLATION;
      return save;
  }
  if (backupFirst && ::GetFileAttributesW(fileName) != INVALID_FILE_ATTRIBUTES) {
    save.error = CopyFileOver(fileName, backupName);
    if (save.error != ERROR_SUCCESS) {
      save.result = DataFileSave::Result::kBackupFailed;
      return save;
    }
    save.backupMade = true;
    // The backup of a hidden or system file is an ordinary one: Windows refuses to copy over a
    // hidden file, so a hidden backup would stop every later backup, and with it the save.
    const DWORD copied = ::GetFileAttributesW(backupName);
    if (copied != INVALID_FILE_ATTRIBUTES &&
        (copied & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
      const DWORD kept = copied & ~(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
      ::SetFileAttributesW(backupName, kept ? kept : FILE_ATTRIBUTE_NORMAL);
    }
  }
  bool changedMeanwhile = false;
  const auto stillReplaceable = [&] {
    const Version version = VersionOf(fileName, madeFrom);
    changedMeanwhile = version == Version::kOther;
    // An unreadable file is held: the move fails on it and is tried again.
    return version != Version::kOther;
  };
  save.error = ReplaceFileContents(fileName, bytes, stillReplaceable, &save.left);
  if (changedMeanwhile) {
    save.result = DataFileSave::Result::kChangedMeanwhile;
    save.error = ERROR_SUCCESS;
    save.left = {};
    return save;
  }
  save.result = save.error == ERROR_SUCCESS ? DataFileSave::Result::kWritten
                                            : DataFileSave::Result::kWriteFailed;
  if (save.result != DataFileSave::Result::kWritten) save.left = {};
  return save;
}

}  // namespace nuberika

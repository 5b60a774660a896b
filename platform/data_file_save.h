#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "core/fingerprint.h"
#include "platform/file_stamp.h"

namespace nuberika {

// What one save of the data file came to.
struct DataFileSave {
  enum class Result {
    kUnchanged,         // the file held these bytes already and was left alone
    kWritten,           // the bytes replaced the file in one step
    kBackupFailed,      // the backup could not be made, so the file was left alone
    kWriteFailed,       // the file could not be replaced (or read) and is as it was
    kChangedMeanwhile,  // another program put a version in place that the save was not made
                        // from: nothing was written, the version is to be read first
  };
  Result result = Result::kUnchanged;
  // The Windows error of a failure.
  DWORD error = ERROR_SUCCESS;
  // A backup was made by this save.
  bool backupMade = false;
  // The file as the save left it (written or found unchanged), taken as it was done.
  FileStamp left;
};

// Saves bytes as the data file `fileName`: nothing when it holds them already (leftovers of saves
// that were killed are removed then). Else the file is replaced only while it is still one of the
// versions `madeFrom` (by the fingerprint of its bytes), or away, or empty (an editor between its
// truncation and its write: never read as clips): checked before the backup and again just
// before the new file takes its place. The old file is first copied over `backupName` when
// `backupFirst` and a file is there, then replaced in one step (ReplaceFileContents).
DataFileSave SaveDataFile(const wchar_t* fileName, const wchar_t* backupName,
                          std::string_view bytes, bool backupFirst,
                          std::span<const Fingerprint> madeFrom);

}  // namespace nuberika

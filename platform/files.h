#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"

namespace nuberika {

// True when name (a path, or a bare name: in the current directory) names an ordinary file: not a
// directory, and neither hidden nor a system file.
bool OrdinaryFileExists(const wchar_t* name);

// True when name (a path, or a bare name: in the current directory) names a file, whatever its
// attributes (hidden and system files count), but not a directory.
bool FileExists(const wchar_t* name);

// The whole file's bytes, or nothing when it cannot be read (missing, held, too large to hold).
std::optional<std::string> ReadWholeFile(const wchar_t* path);

// True when the file at path holds exactly bytes.
bool FileHoldsBytes(const wchar_t* path, std::string_view bytes);

// The names of the files (not folders) in the current directory whose names start with prefix.
std::vector<std::wstring> FileNamesStartingWith(const std::wstring& prefix);

// Renames the file `from` to `to` unless a file of that name exists already; ERROR_SUCCESS or
// the Windows error.
DWORD RenameWithoutReplacing(const std::wstring& from, const std::wstring& to);

// Removes the temporary files of saves whose copy of the program is gone (killed while it wrote):
// they can be as large as the whole table. A file of a copy that is still running is left alone.
void RemoveAbandonedTemporaries(const wchar_t* path);

// Replaces the file at path by one holding bytes, in one step: the bytes go to a temporary file in
// the same directory, are flushed to disk, and the temporary file then takes the place of the old
// one. On failure the old file is untouched, the temporary file is removed and the Windows error is
// returned; ERROR_SUCCESS otherwise. A read-only file is not replaced; a hidden or system file
// stays hidden or system.
DWORD ReplaceFileContents(const wchar_t* path, std::string_view bytes);
// The same, asking `stillReplaceable` just before each attempt to put the new file in place: when
// it says no, nothing is replaced and ERROR_CANCELLED is returned. `left` receives the stamp of the
// file as written (its time pinned before the rename), so that a later write by another program
// never passes for this one.
DWORD ReplaceFileContents(const wchar_t* path, std::string_view bytes,
                          const std::function<bool()>& stillReplaceable, FileStamp* left);

// Copies the file at from over the file at to, as CopyFileW does; ERROR_SUCCESS or the Windows
// error. A read-only destination is refused, as Windows refuses it even to an administrator (Wine
// run as root would overwrite it).
DWORD CopyFileOver(const wchar_t* from, const wchar_t* to);

}  // namespace nuberika

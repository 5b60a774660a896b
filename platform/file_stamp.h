#pragma once

#include <windows.h>

#include <cstdint>

namespace nuberika {

// A file's size and last-write time: a cheap look at whether it may have changed since.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  uint64_t written = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at path; an empty one when there is none (or a directory is there).
FileStamp StampOfFile(const wchar_t* path);
// The stamp of an open file.
FileStamp StampOfOpenFile(HANDLE file);

}  // namespace nuberika

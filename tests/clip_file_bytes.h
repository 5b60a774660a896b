#pragma once

// The data file's bytes as the Windows tests expect them, built independently of the program's
// writer: each clip in code page 932 between double quotes, followed by CR LF.
#include <windows.h>

#include <string>
#include <vector>

namespace nuberika::tests {

inline std::string ToCp932(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
  return bytes;
}

inline std::string ClipFileBytes(const std::vector<std::wstring>& clips) {
  std::string bytes;
  for (const auto& clip : clips) bytes += '"' + ToCp932(clip) + "\"\r\n";
  return bytes;
}

}  // namespace nuberika::tests

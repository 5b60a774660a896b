#include "platform/ansi_codec.h"

#include <windows.h>

#include <climits>

namespace nuberika {

std::wstring AnsiToWide(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int length = static_cast<int>(bytes.size());
  const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring text(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), wideLength);
  return text;
}

std::string WideToAnsi(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int byteLength =
      ::WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (byteLength <= 0) return {};
  std::string bytes(static_cast<size_t>(byteLength), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), byteLength, nullptr, nullptr);
  return bytes;
}

}  // namespace nuberika

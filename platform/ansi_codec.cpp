#include "platform/ansi_codec.h"

#include <windows.h>

#include <algorithm>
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

std::wstring AnsiCodec::ToWide(std::string_view bytes) const {
  std::wstring text = AnsiToWide(bytes);
  if (text.find(L'\0') == std::wstring::npos) return text;
  static const wchar_t mark = [] {
    CPINFOEXW info{};
    return ::GetCPInfoExW(CP_ACP, 0, &info) && info.UnicodeDefaultChar ? info.UnicodeDefaultChar
                                                                       : L'?';
  }();
  std::replace(text.begin(), text.end(), L'\0', mark);
  return text;
}

}  // namespace nuberika

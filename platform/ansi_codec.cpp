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

void AnsiCodec::AppendBytes(std::wstring_view text, std::string& out) const {
  // The most bytes one UTF-16 unit can take in the code page (2 for code page 932).
  static const size_t widest = [] {
    CPINFO info{};
    return ::GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 0 ? size_t{info.MaxCharSize} : 4;
  }();
  if (text.empty()) return;
  if (text.size() > INT_MAX / widest) {
    out += WideToAnsi(text);
    return;
  }
  const size_t start = out.size();
  const int room = static_cast<int>(text.size() * widest);
  out.resize(start + static_cast<size_t>(room));
  const int written = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                            out.data() + start, room, nullptr, nullptr);
  out.resize(start + static_cast<size_t>(std::max(written, 0)));
}

}  // namespace nuberika

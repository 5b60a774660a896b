#include "platform/code_page_codec.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace nuberika {

std::wstring BytesToWide(std::string_view bytes, unsigned codePage) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int length = static_cast<int>(bytes.size());
  const int wideLength = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring text(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), wideLength);
  return text;
}

std::string WideToBytes(std::wstring_view text, unsigned codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int byteLength =
      ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (byteLength <= 0) return {};
  std::string bytes(static_cast<size_t>(byteLength), '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), byteLength, nullptr,
                        nullptr);
  return bytes;
}

std::wstring AnsiToWide(std::string_view bytes) { return BytesToWide(bytes, CP_ACP); }

std::string WideToAnsi(std::wstring_view text) { return WideToBytes(text, CP_ACP); }

CodePageCodec::CodePageCodec(unsigned codePage) : codePage_(codePage) {
  CPINFOEXW info{};
  const bool known = ::GetCPInfoExW(codePage, 0, &info) != 0;
  unconvertibleMark_ = known && info.UnicodeDefaultChar ? info.UnicodeDefaultChar : L'?';
  widestUnit_ = known && info.MaxCharSize > 0 ? size_t{info.MaxCharSize} : 4;
}

std::wstring CodePageCodec::ToWide(std::string_view bytes) const {
  std::wstring text = BytesToWide(bytes, codePage_);
  std::replace(text.begin(), text.end(), L'\0', unconvertibleMark_);
  return text;
}

void CodePageCodec::AppendBytes(std::wstring_view text, std::string& out) const {
  if (text.empty()) return;
  if (text.size() > INT_MAX / widestUnit_) {
    out += WideToBytes(text, codePage_);
    return;
  }
  const size_t start = out.size();
  const int room = static_cast<int>(text.size() * widestUnit_);
  out.resize(start + static_cast<size_t>(room));
  const int written =
      ::WideCharToMultiByte(codePage_, 0, text.data(), static_cast<int>(text.size()),
                            out.data() + start, room, nullptr, nullptr);
  out.resize(start + static_cast<size_t>(std::max(written, 0)));
}

}  // namespace nuberika

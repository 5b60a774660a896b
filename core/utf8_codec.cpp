#include "core/utf8_codec.h"

#include "core/file_encoding.h"

namespace nuberika {

std::wstring Utf8Codec::ToWide(std::string_view bytes) const {
  return DecodeUnicodeFile(bytes, FileEncoding::kUtf8);
}

std::string Utf8Codec::ToBytes(std::wstring_view text) const {
  std::string bytes;
  bytes.reserve(text.size() * 3);
  for (size_t at = 0; at < text.size(); ++at) {
    auto codePoint = static_cast<char32_t>(text[at]);
    if constexpr (sizeof(wchar_t) == 2) {
      // wchar_t is UTF-16 on Windows: a surrogate pair is one code point.
      if (codePoint >= 0xD800 && codePoint <= 0xDBFF && at + 1 < text.size()) {
        const auto low = static_cast<char32_t>(text[at + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
          ++at;
        }
      }
    }
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
      bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
      bytes += static_cast<char>(0xC0 | codePoint >> 6);
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      bytes += static_cast<char>(0xE0 | codePoint >> 12);
      bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | codePoint >> 18);
      bytes += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
  }
  return bytes;
}

}  // namespace nuberika

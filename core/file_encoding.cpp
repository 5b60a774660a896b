#include "core/file_encoding.h"

namespace nuberika {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

struct Utf8Sequence {
  char32_t codePoint = kReplacement;
  size_t length = 1;
  bool valid = false;
};

// The UTF-8 sequence that starts at bytes[at]: overlong forms, surrogates and code points above
// U+10FFFF are invalid, as is a sequence cut short; an invalid one counts as its first byte alone.
Utf8Sequence DecodeUtf8At(std::string_view bytes, size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {lead, 1, true};
  size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() - at < length) return {};
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0u) != 0x80u) return {};
    codePoint = codePoint << 6 | (next & 0x3Fu);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  return {codePoint, length, true};
}

bool LooksLikeUtf8(std::string_view bytes) {
  bool longSequence = false;
  for (size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Sequence sequence = DecodeUtf8At(bytes, at);
    if (!sequence.valid || sequence.codePoint <= 0x9F) return false;
    if (sequence.length >= 3) longSequence = true;
    at += sequence.length;
  }
  return longSequence;
}

// wchar_t is UTF-16 on Windows and UTF-32 on Linux, where the core is tested.
void AppendCodePoint(char32_t codePoint, std::wstring& text) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      text.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
      return;
    }
  }
  text.push_back(static_cast<wchar_t>(codePoint));
}

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const Utf8Sequence sequence = DecodeUtf8At(bytes, at);
    AppendCodePoint(sequence.codePoint, text);
    at += sequence.length;
  }
  return text;
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring text;
  text.reserve(bytes.size() / 2 + 1);
  const auto unitAt = [&](size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? char32_t{first} << 8 | second : char32_t{second} << 8 | first;
  };
  size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if constexpr (sizeof(wchar_t) == 4) {
      // A surrogate pair becomes one code point; a lone surrogate stays as it is.
      if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
        const char32_t low = unitAt(at + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          at += 2;
          continue;
        }
      }
    }
    text.push_back(static_cast<wchar_t>(unit));
  }
  if (at < bytes.size()) AppendCodePoint(kReplacement, text);  // an odd last byte
  return text;
}

}  // namespace

FileEncoding DetectFileEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return FileEncoding::kUtf8Bom;
  if (bytes.starts_with(kUtf16LeBom)) return FileEncoding::kUtf16Le;
  if (bytes.starts_with(kUtf16BeBom)) return FileEncoding::kUtf16Be;
  return LooksLikeUtf8(bytes) ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
}

std::wstring DecodeUnicodeFile(std::string_view bytes, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8:
      return DecodeUtf8(bytes);
    case FileEncoding::kUtf8Bom:
      return DecodeUtf8(bytes.substr(kUtf8Bom.size()));
    case FileEncoding::kUtf16Le:
      return DecodeUtf16(bytes.substr(kUtf16LeBom.size()), /*bigEndian=*/false);
    case FileEncoding::kUtf16Be:
      return DecodeUtf16(bytes.substr(kUtf16BeBom.size()), /*bigEndian=*/true);
    case FileEncoding::kAnsi:
      break;
  }
  return {};
}

}  // namespace nuberika

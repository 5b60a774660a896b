#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuberika {

// How the bytes of a data file hold its text. The program writes Shift-JIS (code page 932, kAnsi)
// without a byte-order mark, or UTF-8 with one (kUtf8Bom); the others come from editors.
enum class FileEncoding : uint8_t {
  kAnsi,
  kUtf8,     // no byte-order mark
  kUtf8Bom,  // EF BB BF
  kUtf16Le,  // FF FE
  kUtf16Be,  // FE FF
};

// Tells the encoding of a data file from its bytes. A byte-order mark names UTF-8 or UTF-16.
// Without one, the bytes count as UTF-8 only when they are strictly valid UTF-8, decode to no C1
// control character and hold at least one sequence of three or four bytes (kana, kanji and most
// punctuation are three bytes). Shift-JIS text meets all three only by a rare chance: its kana are
// lead bytes 0x82/0x83 that UTF-8 never starts with, and its half-width katakana pair up into at
// most two-byte sequences. Everything else is Shift-JIS (kAnsi), read as before.
FileEncoding DetectFileEncoding(std::string_view bytes);

// The text of bytes in a Unicode encoding (not kAnsi), without its byte-order mark. Bytes that do
// not decode become U+FFFD, each, so none is dropped silently.
std::wstring DecodeUnicodeFile(std::string_view bytes, FileEncoding encoding);

}  // namespace nuberika

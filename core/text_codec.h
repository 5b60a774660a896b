#pragma once

#include <string>
#include <string_view>

namespace nuberika {

// Converts between the UTF-16 text held in memory and the byte encoding of the data and settings
// files (the system's ANSI code page on Windows). The core never needs to know which one it is.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  virtual std::wstring ToWide(std::string_view bytes) const = 0;
  virtual std::string ToBytes(std::wstring_view text) const = 0;
  // Appends the bytes of text to out; a codec may convert straight into out's tail.
  virtual void AppendBytes(std::wstring_view text, std::string& out) const { out += ToBytes(text); }
  // The bytes a file in this encoding starts with (none for a code page).
  virtual std::string_view ByteOrderMark() const { return {}; }
};

}  // namespace nuberika

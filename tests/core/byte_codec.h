#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace nuberika {

// A codec for tests: every byte becomes the character of the same value and back (Latin-1), so
// the bytes a test writes are exactly the bytes the reader sees. Test texts hold only characters
// up to U+00FF.
class ByteCodec final : public TextCodec {
 public:
  std::wstring ToWide(std::string_view bytes) const override {
    std::wstring text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
      text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    }
    return text;
  }

  std::string ToBytes(std::wstring_view text) const override {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text) {
      bytes.push_back(static_cast<char>(static_cast<unsigned char>(character)));
    }
    return bytes;
  }
};

}  // namespace nuberika

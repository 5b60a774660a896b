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
    std::wstring text(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
      text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    }
    return text;
  }

  std::string ToBytes(std::wstring_view text) const override {
    std::string bytes;
    AppendBytes(text, bytes);
    return bytes;
  }

  void AppendBytes(std::wstring_view text, std::string& bytes) const override {
    const size_t start = bytes.size();
    bytes.resize(start + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      bytes[start + i] = static_cast<char>(static_cast<unsigned char>(text[i]));
    }
  }
};

}  // namespace nuberika

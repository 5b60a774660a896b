#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace nuberika {

// The system's ANSI code page (932 on Japanese Windows): the encoding of the data and settings
// files and of the ANSI Windows functions.
std::wstring AnsiToWide(std::string_view bytes);
std::string WideToAnsi(std::wstring_view text);

class AnsiCodec final : public TextCodec {
 public:
  std::wstring ToWide(std::string_view bytes) const override { return AnsiToWide(bytes); }
  std::string ToBytes(std::wstring_view text) const override { return WideToAnsi(text); }
};

}  // namespace nuberika

#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace nuberika {

// The bytes of a data file in UTF-8 with a byte-order mark: every character is kept. A lone
// surrogate, which UTF-8 cannot hold, becomes U+FFFD; bytes that do not decode read as U+FFFD.
class Utf8Codec final : public TextCodec {
 public:
  std::wstring ToWide(std::string_view bytes) const override;
  std::string ToBytes(std::wstring_view text) const override;
  std::string_view ByteOrderMark() const override { return "\xEF\xBB\xBF"; }
};

}  // namespace nuberika

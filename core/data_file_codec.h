#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "core/text_codec.h"
#include "core/utf8_codec.h"

namespace nuberika {

// The encoding the data file is written in: Shift-JIS, or UTF-8 with a byte-order mark once the
// file was found so or the user chose it. The saver's thread takes Current() once per save, so a
// file is never written half in one encoding and half in the other.
class DataFileCodec final : public TextCodec {
 public:
  explicit DataFileCodec(const TextCodec& shiftJis) : shiftJis_(shiftJis) {}

  const TextCodec& Current() const {
    return utf8_.load() ? static_cast<const TextCodec&>(utf8Codec_) : shiftJis_;
  }
  bool WritesUtf8() const { return utf8_.load(); }
  void WriteUtf8(bool utf8) { utf8_.store(utf8); }

  std::wstring ToWide(std::string_view bytes) const override { return Current().ToWide(bytes); }
  std::string ToBytes(std::wstring_view text) const override { return Current().ToBytes(text); }
  void AppendBytes(std::wstring_view text, std::string& out) const override {
    Current().AppendBytes(text, out);
  }
  std::string_view ByteOrderMark() const override { return Current().ByteOrderMark(); }

 private:
  const TextCodec& shiftJis_;
  Utf8Codec utf8Codec_;
  std::atomic<bool> utf8_ = false;
};

}  // namespace nuberika

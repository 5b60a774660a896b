#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace nuberika {

// Shift-JIS as Windows has it: the data file's encoding on every system, whatever the system's
// ANSI code page is.
constexpr unsigned kShiftJisCodePage = 932;

// Conversions between UTF-16 and the bytes of a code page (CP_ACP: the system's ANSI code page).
// What the code page has no place for becomes its stand-in character.
std::wstring BytesToWide(std::string_view bytes, unsigned codePage);
std::string WideToBytes(std::wstring_view text, unsigned codePage);

// The same in the system's ANSI code page: the encoding of the ANSI Windows functions.
std::wstring AnsiToWide(std::string_view bytes);
std::string WideToAnsi(std::wstring_view text);

// The bytes of a file in one code page.
class CodePageCodec final : public TextCodec {
 public:
  explicit CodePageCodec(unsigned codePage);
  // A NUL byte becomes the code page's mark for what it cannot convert ("・" on code page 932):
  // the list, the edit box and the clipboard end a text at a NUL, so a clip holding one would be
  // shown, copied and edited as less than the table keeps, and one of NULs alone as an empty row.
  std::wstring ToWide(std::string_view bytes) const override;
  std::string ToBytes(std::wstring_view text) const override {
    return WideToBytes(text, codePage_);
  }
  // One conversion into room for the longest result, instead of measuring first: half the work
  // when a whole table is saved.
  void AppendBytes(std::wstring_view text, std::string& out) const override;

 private:
  unsigned codePage_;
  wchar_t unconvertibleMark_;
  // The most bytes one UTF-16 unit can take in the code page (2 for code page 932).
  size_t widestUnit_;
};

}  // namespace nuberika

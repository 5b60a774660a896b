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
  // A NUL byte becomes the code page's mark for what it cannot convert ("・" on code page 932):
  // the list, the edit box and the clipboard end a text at a NUL, so a clip holding one would be
  // shown, copied and edited as less than the table keeps, and one of NULs alone as an empty row.
  std::wstring ToWide(std::string_view bytes) const override;
  std::string ToBytes(std::wstring_view text) const override { return WideToAnsi(text); }
  // One conversion into room for the longest result, instead of measuring first: half the work
  // when a whole table is saved.
  void AppendBytes(std::wstring_view text, std::string& out) const override;
};

}  // namespace nuberika

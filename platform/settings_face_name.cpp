#include "platform/settings_face_name.h"

#include <windows.h>

#include <climits>
#include <optional>

#include "platform/code_page_codec.h"
#include "platform/code_page_loss.h"

namespace nuberika {
namespace {

// The text of bytes that are valid in the code page, or nothing.
std::optional<std::wstring> StrictlyDecoded(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  const int wideLength =
      ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring text(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(),
                        wideLength);
  return text;
}

}  // namespace

std::string FaceNameToSettingsBytes(std::wstring_view face, unsigned ansiCodePage) {
  if (CharactersLostIn(face, kShiftJisCodePage).empty()) {
    std::string bytes = WideToBytes(face, kShiftJisCodePage);
    // The profile functions turn the text back into the ANSI code page's bytes.
    if (WideToBytes(BytesToWide(bytes, ansiCodePage), ansiCodePage) == bytes) return bytes;
  }
  return WideToBytes(face, ansiCodePage);
}

std::wstring FaceNameFromSettingsBytes(std::string_view bytes, unsigned ansiCodePage) {
  // With UTF-8 as the ANSI code page the profile functions have already replaced what is not
  // UTF-8: the file holds UTF-8.
  if (ansiCodePage != CP_UTF8) {
    if (auto face = StrictlyDecoded(bytes, kShiftJisCodePage)) return *face;
  }
  return BytesToWide(bytes, ansiCodePage);
}

}  // namespace nuberika

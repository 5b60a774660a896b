#include "platform/font_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "core/chosen_font.h"
#include "core/font_metrics.h"
#include "platform/code_page_codec.h"
#include "platform/dpi.h"
#include "platform/locked_global_block.h"

namespace nuberika {
namespace {

// Screen fonts, start from the LOGFONT, effects (strikeout, underline, colour), limited sizes.
constexpr DWORD kFontDialogFlags =
    CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
static_assert(kFontDialogFlags == 0x2141);
constexpr INT kSmallestSize = 8;
constexpr INT kLargestSize = 24;
// The ANSI LOGFONT holds no pointer: 60 bytes on every architecture.
static_assert(sizeof(LOGFONTA) == 60);

BYTE StyleByte(bool set) { return set ? 255 : 0; }

// The face name in the ANSI code page, cut at a whole character so that it fits the field with
// its NUL.
void CopyFaceName(std::wstring face, CHAR (&field)[LF_FACESIZE]) {
  std::string bytes = WideToAnsi(face);
  while (bytes.size() >= LF_FACESIZE) {
    face.pop_back();
    if (!face.empty() && IS_HIGH_SURROGATE(face.back())) face.pop_back();
    bytes = WideToAnsi(face);
  }
  std::memcpy(field, bytes.data(), bytes.size());
  field[bytes.size()] = '\0';
}

}  // namespace

std::optional<ChosenFont> ChooseFontDialog(HWND owner, const std::wstring& faceName,
                                           uint32_t textColor, int32_t size, bool bold, bool italic,
                                           bool strikethru, bool underline) {
  LOGFONTA font{};
  CopyFaceName(faceName, font.lfFaceName);
  // The dialog measures lfHeight in the owner's pixels.
  const UINT dpi = WindowDpi(owner);
  font.lfHeight = LogFontHeightForPoints(size, dpi);
  font.lfItalic = StyleByte(italic);
  font.lfUnderline = StyleByte(underline);
  font.lfStrikeOut = StyleByte(strikethru);
  // A truth value as a 32-bit integer: 0 or -1, never 400 or 700.
  font.lfWeight = bold ? -1 : 0;

  CHOOSEFONTA choose{};
  BOOL accepted = FALSE;
  {
    LockedGlobalBlock block(sizeof(font));
    // Without the block the dialog would get no valid structure: treat it as a cancel.
    if (!block.data()) return std::nullopt;
    RtlMoveMemory(block.data(), &font, sizeof(font));
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = static_cast<LOGFONTA*>(block.data());
    choose.Flags = kFontDialogFlags;
    choose.rgbColors = textColor;
    choose.nSizeMin = kSmallestSize;
    choose.nSizeMax = kLargestSize;
    accepted = ::ChooseFontA(&choose);
    RtlMoveMemory(&font, block.data(), sizeof(font));
  }  // The block is unlocked and freed before the result is decided.
  if (!accepted) return std::nullopt;

  FontDialogAnswer answer;
  answer.faceName =
      AnsiToWide(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
  answer.height = font.lfHeight;
  answer.weight = font.lfWeight;
  answer.italic = font.lfItalic;
  answer.strikeOut = font.lfStrikeOut;
  answer.underline = font.lfUnderline;
  answer.color = choose.rgbColors;
  answer.dpi = dpi;
  return ChosenFontFromAnswer(answer);
}

}  // namespace nuberika

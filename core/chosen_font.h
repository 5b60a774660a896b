#pragma once

#include <cstdint>
#include <string>

namespace nuberika {

// The font and text colour last accepted in the font dialog. Written only by an accepted
// ChooseFontDialog, read only by the フォント command, never saved.
inline std::wstring chosenFontName;
inline int32_t chosenFontSize = 0;
inline bool chosenFontBold = false;
inline bool chosenFontItalic = false;
inline bool chosenFontStrikethru = false;
inline bool chosenFontUnderline = false;
inline uint32_t chosenForeColor = 0;

// What an accepted font dialog gives back, read from its LOGFONT and CHOOSEFONT.
struct FontDialogAnswer {
  std::wstring faceName;  // up to the first NUL of lfFaceName, from the ANSI code page
  int32_t height = 0;     // lfHeight
  int32_t weight = 0;     // lfWeight
  uint8_t italic = 0;     // lfItalic, lfStrikeOut, lfUnderline: non-zero means set
  uint8_t strikeOut = 0;
  uint8_t underline = 0;
  uint32_t color = 0;  // rgbColors
  uint32_t dpi = 96;   // the DPI the dialog measured lfHeight in
};

// Stores an accepted answer in the chosen-font variables: the name, bold, the three styles, the
// size in points and the colour, in that order.
void StoreChosenFont(const FontDialogAnswer& answer);

}  // namespace nuberika

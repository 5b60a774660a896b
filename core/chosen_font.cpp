#include "core/chosen_font.h"

#include "core/font_metrics.h"

namespace nuberika {

void StoreChosenFont(const FontDialogAnswer& answer) {
  chosenFontName = answer.faceName;
  chosenFontBold = WeightIsBold(answer.weight);
  chosenFontItalic = answer.italic != 0;
  chosenFontStrikethru = answer.strikeOut != 0;
  chosenFontUnderline = answer.underline != 0;
  chosenFontSize = PointsForLogFontHeight(answer.height, answer.dpi);
  chosenForeColor = answer.color;
}

}  // namespace nuberika

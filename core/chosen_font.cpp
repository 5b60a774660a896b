#include "core/chosen_font.h"

#include "core/font_metrics.h"

namespace nuberika {

ChosenFont ChosenFontFromAnswer(const FontDialogAnswer& answer) {
  ChosenFont chosen;
  chosen.faceName = answer.faceName;
  chosen.bold = WeightIsBold(answer.weight);
  chosen.italic = answer.italic != 0;
  chosen.strikethrough = answer.strikeOut != 0;
  chosen.underline = answer.underline != 0;
  chosen.size = PointsForLogFontHeight(answer.height, answer.dpi);
  chosen.color = answer.color;
  return chosen;
}

}  // namespace nuberika

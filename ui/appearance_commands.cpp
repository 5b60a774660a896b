#include "ui/main_window.h"

#include <string>

#include "core/chosen_font.h"
#include "core/font_metrics.h"
#include "platform/dpi.h"

namespace nuberika {
namespace {

// The main window's own font as the font dialog starts from it.
struct FontSeed {
  std::wstring faceName;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool strikethru = false;
  bool underline = false;
};

FontSeed ReadFont(HFONT font, UINT dpi) {
  FontSeed seed;
  LOGFONTW logFont{};
  if (!font || !::GetObjectW(font, sizeof(logFont), &logFont)) return seed;
  seed.faceName = logFont.lfFaceName;
  seed.size = PointsForPixelHeight(logFont.lfHeight, dpi);
  seed.bold = logFont.lfWeight >= FW_SEMIBOLD;
  seed.italic = logFont.lfItalic != 0;
  seed.strikethru = logFont.lfStrikeOut != 0;
  seed.underline = logFont.lfUnderline != 0;
  return seed;
}

// The main window's own text colour is the system's window-text colour. The dialogs take no
// system colour reference, so they are given its plain RGB value.
uint32_t WindowTextColor() { return ::GetSysColor(COLOR_WINDOWTEXT); }

}  // namespace

void MainWindow::フォント_Click() {
  // Always the window's own font, whatever the list shows now.
  const FontSeed seed = ReadFont(windowFont_.get(), WindowDpi(hwnd_));
  if (services.fontDialog->ChooseFontDialog(hwnd_, seed.faceName, WindowTextColor(), seed.size,
                                            seed.bold, seed.italic, seed.strikethru,
                                            seed.underline) != 0) {
    return;
  }
  ::SendMessageW(List1.hwnd(), WM_SETREDRAW, FALSE, 0);
  clips.RefillListFromStore(List1);
  ::SendMessageW(List1.hwnd(), WM_SETREDRAW, TRUE, 0);
  // The choice reaches the list only with the rows: no row appended, no change of look. Applied
  // once for all rows, it looks as if each appended row had set it.
  if (List1.Count() == 0) {
    ::InvalidateRect(List1.hwnd(), nullptr, TRUE);
    return;
  }
  ListLook look = listLook();
  look.bold = chosenFontBold;
  look.italic = chosenFontItalic;
  look.faceName = chosenFontName;
  look.sizePoints = static_cast<float>(chosenFontSize);
  look.strikethrough = chosenFontStrikethru;
  look.underline = chosenFontUnderline;
  look.foreColor = chosenForeColor;
  SetListLook(look);
}

void MainWindow::背景_Click() {
  const int32_t color = services.colorDialog->ChooseColorDialog(hwnd_, WindowTextColor());
  if (color == -1) return;
  ListLook look = listLook();
  look.backColor = static_cast<uint32_t>(color);
  SetListLook(look);
}

}  // namespace nuberika

#pragma once

#include <memory>

#include "platform/browser.h"
#include "platform/color_dialog.h"
#include "platform/font_dialog.h"
#include "platform/shell.h"

namespace nuberika {

// The system dialogs, shell calls and browser that the appearance and Help commands reach, each
// behind its own interface: the real ones unless a test puts a stand-in there.
struct SystemServices {
  std::unique_ptr<FontDialog> fontDialog = std::make_unique<SystemFontDialog>();
  std::unique_ptr<ColorDialog> colorDialog = std::make_unique<SystemColorDialog>();
  std::unique_ptr<Shell> shell = std::make_unique<SystemShell>();
  std::unique_ptr<Browser> browser = std::make_unique<SystemBrowser>();
};

}  // namespace nuberika

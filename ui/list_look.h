#pragma once

#include <cstdint>
#include <string>

#include "ui/list_box.h"

namespace nuberika {

// What the list shows its rows in: font and colours. Colours are 0x00BBGGRR values or system
// colour references.
struct ListLook {
  std::wstring faceName = L"ＭＳ ゴシック";
  float sizePoints = 9.0f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  uint32_t foreColor = kSystemWindowText;
  uint32_t backColor = kSystemWindowBackground;
  friend bool operator==(const ListLook&, const ListLook&) = default;
};

}  // namespace nuberika

#include "core/notification_area_option.h"

namespace nuberika {

bool HideWhenMinimizedFromText(std::string_view text) { return text == "1"; }

std::string HideWhenMinimizedLine(bool on) {
  return std::string(kHideWhenMinimizedKey) + (on ? "=1" : "=0");
}

}  // namespace nuberika

#pragma once

#include <windows.h>

#include <cstddef>

#include "tests/e2e/program_driver.h"
#include "tests/support/notification_area_icons.h"

namespace nuberika::e2e {

// The program's icon: the one its start added to the notification area, at the left end.
class ProgramIcon {
 public:
  ProgramIcon() : before_(NotificationAreaIconCount()) {}
  bool Shown() const {
    return WaitUntil([&] { return NotificationAreaIconCount() == before_ + 1; });
  }
  bool Gone() const {
    return WaitUntil([&] { return NotificationAreaIconCount() == before_; });
  }
  POINT Center() const {
    const RECT place = NotificationAreaIconRect(before_);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  }
  void Click(bool right = false) const {
    MoveMouseTo(Center());
    MouseButton(true, right);
    MouseButton(false, right);
  }

 private:
  size_t before_;
};

}  // namespace nuberika::e2e

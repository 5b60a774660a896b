#pragma once

#include <string>
#include <string_view>

namespace nuberika {

// Where the settings file keeps whether a minimised window goes into the notification area:
// [NotificationArea] HideWhenMinimized=1 (on) or 0 (off).
inline constexpr char kNotificationAreaSection[] = "NotificationArea";
inline constexpr char kHideWhenMinimizedKey[] = "HideWhenMinimized";

// The saved value as the option: only "1" turns it on; anything else, a missing key included,
// leaves it off.
bool HideWhenMinimizedFromText(std::string_view text);
// The option's line of its section, "HideWhenMinimized=1" or "HideWhenMinimized=0".
std::string HideWhenMinimizedLine(bool on);

}  // namespace nuberika

#pragma once

#include <vector>

#include "core/japanese_era.h"

namespace nuberika {

// The eras of Windows' own list (HKLM\SYSTEM\CurrentControlSet\Control\Nls\Calendars\Japanese
// \Eras), which an update of Windows extends when a new era begins; values that are no era are
// passed over. Empty when the list is not there (Windows before 7, a trimmed system).
std::vector<JapaneseEra> ReadSystemEras();

}  // namespace nuberika

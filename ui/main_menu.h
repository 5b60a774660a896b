#pragma once

#include "platform/unique_handle.h"

namespace nuberika {

// The main window's menu bar: 表示, 編集 (with リストの操作) and ヘルプ. 前面に表示する starts
// checked.
UniqueMenu BuildMainMenu();

}  // namespace nuberika

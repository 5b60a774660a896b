#pragma once

#include "platform/unique_handle.h"

namespace nuberika {

// The main window's menu bar: 表示, 編集 (with リストの操作, the chord's dialog and the paste's
// switch) and ヘルプ. 前面に表示する starts checked, 貼り付けずにコピーだけ unchecked.
UniqueMenu BuildMainMenu();

}  // namespace nuberika

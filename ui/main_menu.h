#pragma once

#include "platform/unique_handle.h"

namespace nuberika {

// The main window's menu bar: 表示, 編集 (取り消し and やり直し, リストの操作, the chord's dialog,
// the paste's switch and 貼り付けるキー) and ヘルプ. 前面に表示する and 差し込みを使う start
// checked, 貼り付けずにコピーだけ unchecked; 取り消し and やり直し start greyed, with nothing to
// take back yet.
UniqueMenu BuildMainMenu();

}  // namespace nuberika

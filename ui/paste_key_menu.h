#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/paste_method.h"

namespace nuberika {

// 編集 > 貼り付けるキー: a submenu of the four methods. While the window is summoned it names
// the program the paste goes to and checks the key it will use there; otherwise it is greyed.

// The submenu's caption while no program is named.
inline constexpr wchar_t kPasteKeyMenuIdleCaption[] = L"貼り付けるキー(&P)";

// Each method's item in the submenu, and its command id.
const wchar_t* PasteMethodMenuCaption(PasteMethod method);
int PasteKeyCommand(PasteMethod method);
std::optional<PasteMethod> PasteMethodOfCommand(int id);

// Shows the submenu of the window's menu bar for a paste into `program` by `method`; greyed with
// the idle caption when there is no program.
void ShowPasteKeyMenu(HMENU bar, const std::optional<std::wstring>& program, PasteMethod method);

}  // namespace nuberika

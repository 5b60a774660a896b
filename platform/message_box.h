#pragma once

#include <windows.h>

#include <string>

namespace nuberika {

// The program's title, the caption of its window and of every message it shows.
inline constexpr wchar_t kAppTitle[] = L"ヌベリカ";

// Tells the user something in a message box with an OK button and the program's title.
void TellUser(HWND owner, const std::wstring& text, UINT icon = MB_ICONWARNING);

// Asks the user a question in a message box with Yes and No buttons; true for Yes.
bool AskUser(HWND owner, const std::wstring& text);

}  // namespace nuberika

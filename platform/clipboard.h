#pragma once

#include <windows.h>

#include <string>

namespace nuberika {

// Empties the clipboard and puts text on it as CF_UNICODETEXT (Windows offers it to ANSI readers
// as CF_TEXT too). An empty text leaves the clipboard holding the empty text.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

}  // namespace nuberika

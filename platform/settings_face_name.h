#pragma once

#include <string>
#include <string_view>

namespace nuberika {

// The list's face name is the one value of the settings file that is not plain ASCII. The profile
// functions keep the file in the system's ANSI code page, whose bytes for a Japanese face such as
// "ＭＳ ゴシック" are Shift-JIS on a Japanese system but "?" marks on a Western one. So the face
// goes into the file as Shift-JIS, like the data file, whenever the ANSI code page carries those
// bytes through unchanged (932 itself, and single-byte code pages such as 1252); otherwise (UTF-8
// as the ANSI code page, or a face Shift-JIS cannot hold) in the ANSI code page itself.

// The face's bytes for the settings file on a system of that ANSI code page.
std::string FaceNameToSettingsBytes(std::wstring_view face, unsigned ansiCodePage);

// The face that the settings file's bytes stand for on a system of that ANSI code page: Shift-JIS
// when the bytes are a valid Shift-JIS text and the code page could have carried them, otherwise
// the bytes in the ANSI code page.
std::wstring FaceNameFromSettingsBytes(std::string_view bytes, unsigned ansiCodePage);

}  // namespace nuberika

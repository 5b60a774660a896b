#pragma once

#include <windows.h>

namespace nuberika {

// Every WM_TIMER id and private message of the program, in one place so that no two parts pick the
// same value. The parts name them through their own constants.
namespace message_ids {

// The data file's keeper (on its own message-only window): the wait before a save, the look for
// changes of other programs, another try at a failed save, a finished save, and the folder
// watcher's report.
inline constexpr UINT_PTR kSaveTimer = 0x5356;
inline constexpr UINT_PTR kCheckTimer = 0x5357;
inline constexpr UINT_PTR kSaveRetryTimer = 0x5358;
inline constexpr UINT kSaveDoneMessage = WM_APP + 0x53;
inline constexpr UINT kFolderChangedMessage = WM_APP + 0x54;

// The main window: another try at the clipboard, the paste's wait, the notification-area icon.
inline constexpr UINT_PTR kClipboardCopyTimer = 0x4350;
inline constexpr UINT_PTR kPasteTimer = 0x5041;
// The main window: the clipboard put back as it was after a paste.
inline constexpr UINT_PTR kClipboardRestoreTimer = 0x4352;
inline constexpr UINT kNotifyIconMessage = WM_APP + 0x60;

// The list: the keyboard tip's delay.
inline constexpr UINT_PTR kKeyboardTipTimer = 0x4E42;

}  // namespace message_ids
}  // namespace nuberika

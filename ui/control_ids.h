#pragma once

// Control and menu command ids of the main window. None is IDOK (1) or IDCANCEL (2), so Enter and
// Escape trigger no button.
namespace nuberika::ids {

inline constexpr int kClipList = 101;
inline constexpr int kAddButton = 102;
inline constexpr int kDeleteButton = 103;
inline constexpr int kEditButton = 104;

inline constexpr int kListFont = 201;
inline constexpr int kListBackground = 202;
inline constexpr int kRevertToSaved = 203;
inline constexpr int kDeleteAll = 204;
inline constexpr int kAppendSaved = 205;
inline constexpr int kAlwaysOnTop = 206;
inline constexpr int kAbout = 207;
inline constexpr int kHomePage = 208;
inline constexpr int kHelp = 209;
// 210-219: the chord that summons the window, and the paste.
inline constexpr int kHotkeySettings = 210;
inline constexpr int kCopyOnly = 211;
inline constexpr int kRestoreClipboard = 217;
// 編集 > 貼り付けるキー: the submenu's own item, then its four methods in PasteMethod's order.
inline constexpr int kPasteKeyMenu = 212;
inline constexpr int kPasteKeyFirst = 213;  // 213-216

// The notification area's icon: its menu's 表示 and 終了, and 表示 > 最小化時は通知領域に入れる.
inline constexpr int kShowFromNotificationArea = 220;
inline constexpr int kCloseFromNotificationArea = 221;
inline constexpr int kHideWhenMinimized = 222;

// 編集 > 取り消し and やり直し: the user's last change of the clips taken back, made again.
inline constexpr int kUndo = 230;
inline constexpr int kRedo = 231;

// 表示 > Windows の起動時に起動する.
inline constexpr int kStartWithWindows = 250;

// 表示 > 差し込みを使う: clips' fields are filled in as they are copied.
inline constexpr int kUseFields = 260;

}  // namespace nuberika::ids

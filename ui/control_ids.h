#pragma once

// Control and menu command ids of the main window. None is IDOK (1) or IDCANCEL (2), so Enter and
// Escape trigger no button.
namespace nuberika::ids {

inline constexpr int kList1 = 101;
inline constexpr int k追加 = 102;
inline constexpr int k削除 = 103;
inline constexpr int kCommand1 = 104;

inline constexpr int kフォント = 201;
inline constexpr int k背景 = 202;
inline constexpr int k起動時に戻す = 203;
inline constexpr int kすべて削除 = 204;
inline constexpr int k元に戻す = 205;
inline constexpr int k前面に表示する = 206;
inline constexpr int kバージョン情報 = 207;
inline constexpr int k作者のHP = 208;
inline constexpr int kヘルプ2 = 209;

}  // namespace nuberika::ids

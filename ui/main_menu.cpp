#include "ui/main_menu.h"

#include "ui/control_ids.h"

namespace nuberika {
namespace {

HMENU AddSubmenu(HMENU parent, const wchar_t* caption) {
  HMENU submenu = ::CreatePopupMenu();
  ::AppendMenuW(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), caption);
  return submenu;
}

void AddItem(HMENU parent, int id, const wchar_t* caption, UINT flags = 0) {
  ::AppendMenuW(parent, MF_STRING | flags, static_cast<UINT_PTR>(id), caption);
}

}  // namespace

UniqueMenu BuildMainMenu() {
  UniqueMenu bar(::CreateMenu());

  HMENU 表示 = AddSubmenu(bar.get(), L"表示(&V)");
  AddItem(表示, ids::kフォント, L"フォント(&F)");
  AddItem(表示, ids::k背景, L"背景(&B)");
  AddItem(表示, ids::k起動時に戻す, L"起動時に戻す(&R)");

  HMENU 編集 = AddSubmenu(bar.get(), L"編集(&E)");
  HMENU リストの操作 = AddSubmenu(編集, L"リストの操作(&L)");
  AddItem(リストの操作, ids::kすべて削除, L"すべて削除(&D)");
  AddItem(リストの操作, ids::k元に戻す, L"元に戻す(&M)");
  AddItem(編集, ids::k前面に表示する, L"前面に表示する(&Z)", MF_CHECKED);

  HMENU ヘルプ = AddSubmenu(bar.get(), L"ヘルプ(&H)");
  AddItem(ヘルプ, ids::kバージョン情報, L"バージョン情報(&X)");
  AddItem(ヘルプ, ids::k作者のHP, L"作者のHP(&C)");
  AddItem(ヘルプ, ids::kヘルプ2, L"ヘルプ(&H)");
  return bar;
}

}  // namespace nuberika

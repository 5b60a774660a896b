// The menu bar: each item's caption, access key and command id (ui/control_ids.h).
#include "ui/main_menu.h"

#include <string>

#include "ui/control_ids.h"
#include "ui/paste_key_menu.h"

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

// A submenu with an id of its own, so that its caption (which names the program summoned from)
// can be changed by command.
void AddPasteKeyMenu(HMENU parent) {
  HMENU submenu = ::CreatePopupMenu();
  for (const PasteMethod method : kPasteMethods) {
    AddItem(submenu, PasteKeyCommand(method), PasteMethodMenuCaption(method));
  }
  MENUITEMINFOW item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
  item.wID = ids::kPasteKeyMenu;
  item.hSubMenu = submenu;
  item.fState = MFS_GRAYED;
  std::wstring caption = kPasteKeyMenuIdleCaption;
  item.dwTypeData = caption.data();
  ::InsertMenuItemW(parent, ::GetMenuItemCount(parent), TRUE, &item);
}

}  // namespace

UniqueMenu BuildMainMenu() {
  UniqueMenu bar(::CreateMenu());

  HMENU viewMenu = AddSubmenu(bar.get(), L"表示(&V)");
  AddItem(viewMenu, ids::kListFont, L"フォント(&F)");
  AddItem(viewMenu, ids::kListBackground, L"背景(&B)");
  AddItem(viewMenu, ids::kRevertToSaved, L"起動時に戻す(&R)");
  AddItem(viewMenu, ids::kHideWhenMinimized, L"最小化時は通知領域に入れる(&T)");
  AddItem(viewMenu, ids::kStartWithWindows, L"Windows の起動時に起動する(&W)");
  AddItem(viewMenu, ids::kUseFields, L"差し込みを使う(&S)", MF_CHECKED);

  HMENU editMenu = AddSubmenu(bar.get(), L"編集(&E)");
  // The keys come after a tab: the menu shows them at its right edge.
  AddItem(editMenu, ids::kUndo, L"取り消し(&U)\tCtrl+Z", MF_GRAYED);
  AddItem(editMenu, ids::kRedo, L"やり直し(&R)\tCtrl+Y", MF_GRAYED);
  ::AppendMenuW(editMenu, MF_SEPARATOR, 0, nullptr);
  HMENU listMenu = AddSubmenu(editMenu, L"リストの操作(&L)");
  AddItem(listMenu, ids::kDeleteAll, L"すべて削除(&D)");
  AddItem(listMenu, ids::kAppendSaved, L"元に戻す(&M)");
  AddItem(editMenu, ids::kAlwaysOnTop, L"前面に表示する(&Z)", MF_CHECKED);
  AddItem(editMenu, ids::kHotkeySettings, L"ホットキーの設定(&K)...");
  AddItem(editMenu, ids::kCopyOnly, L"貼り付けずにコピーだけ(&O)");
  AddItem(editMenu, ids::kRestoreClipboard, L"貼り付けたあとクリップボードを元に戻す(&B)");
  AddPasteKeyMenu(editMenu);

  HMENU helpMenu = AddSubmenu(bar.get(), L"ヘルプ(&H)");
  AddItem(helpMenu, ids::kAbout, L"バージョン情報(&X)");
  AddItem(helpMenu, ids::kHomePage, L"作者のHP(&C)");
  AddItem(helpMenu, ids::kHelp, L"ヘルプ(&H)");
  return bar;
}

}  // namespace nuberika

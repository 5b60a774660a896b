#include "ui/paste_key_menu.h"

#include "ui/control_ids.h"

namespace nuberika {
namespace {

// Shorter than the submenu's items: it stands in the 編集 menu's line after the program's name.
std::wstring PasteMethodShortCaption(PasteMethod method) {
  return method == PasteMethod::kTypeIt ? L"1文字ずつ入力" : std::wstring(PasteMethodName(method));
}

}  // namespace

const wchar_t* PasteMethodMenuCaption(PasteMethod method) {
  switch (method) {
    case PasteMethod::kCtrlV:
      return L"Ctrl+V(&V)";
    case PasteMethod::kShiftInsert:
      return L"Shift+Insert(&I)";
    case PasteMethod::kCtrlShiftV:
      return L"Ctrl+Shift+V(&S)";
    case PasteMethod::kTypeIt:
      break;
  }
  return L"1文字ずつ入力する(&T)";
}

int PasteKeyCommand(PasteMethod method) { return ids::kPasteKeyFirst + static_cast<int>(method); }

std::optional<PasteMethod> PasteMethodOfCommand(int id) {
  for (const PasteMethod method : kPasteMethods) {
    if (PasteKeyCommand(method) == id) return method;
  }
  return std::nullopt;
}

void ShowPasteKeyMenu(HMENU bar, const std::optional<std::wstring>& program, PasteMethod method) {
  std::wstring caption = kPasteKeyMenuIdleCaption;
  if (program) {
    caption = *program + L" に貼り付けるキー: " + PasteMethodShortCaption(method) + L"(&P)";
  }
  MENUITEMINFOW item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_STRING;
  item.dwTypeData = caption.data();
  ::SetMenuItemInfoW(bar, ids::kPasteKeyMenu, FALSE, &item);
  ::EnableMenuItem(bar, ids::kPasteKeyMenu, MF_BYCOMMAND | (program ? MF_ENABLED : MF_GRAYED));
  ::CheckMenuRadioItem(bar, PasteKeyCommand(kPasteMethods.front()),
                       PasteKeyCommand(kPasteMethods.back()), PasteKeyCommand(method),
                       MF_BYCOMMAND);
}

}  // namespace nuberika

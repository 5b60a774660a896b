#include "ui/characters_not_saved.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/code_page_codec.h"
#include "platform/code_page_loss.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

// Enough to show what is meant without a message box taller than the screen.
constexpr size_t kMostCharactersShown = 40;

// One character as the user should read it; a lone surrogate has no glyph, so it gets its code.
std::wstring Shown(const std::wstring& character) {
  if (character.size() == 1 &&
      (IS_HIGH_SURROGATE(character[0]) || IS_LOW_SURROGATE(character[0]))) {
    wchar_t code[16];
    std::swprintf(code, std::size(code), L"U+%04X", static_cast<unsigned>(character[0]));
    return code;
  }
  return character;
}

}  // namespace

std::wstring CharactersNotSavedList(std::wstring_view text) {
  const std::vector<std::wstring> lost = CharactersLostIn(text, kShiftJisCodePage);
  std::wstring list;
  for (size_t i = 0; i < lost.size() && i < kMostCharactersShown; ++i) {
    if (i > 0) list += L' ';
    list += Shown(lost[i]);
  }
  if (lost.size() > kMostCharactersShown) {
    wchar_t more[64];
    std::swprintf(more, std::size(more), messages::kMoreCharactersNotSaved,
                  static_cast<int>(lost.size() - kMostCharactersShown));
    list += more;
  }
  return list;
}

}  // namespace nuberika

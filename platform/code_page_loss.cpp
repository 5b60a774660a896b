#include "platform/code_page_loss.h"

#include <windows.h>

#include <climits>
#include <unordered_set>

namespace nuberika {
namespace {

// True when the characters convert to the code page without a default character or a best-fit
// stand-in.
bool Survives(std::wstring_view characters, unsigned codePage) {
  BOOL usedDefault = FALSE;
  char bytes[16];
  const int written = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, characters.data(),
                                            static_cast<int>(characters.size()), bytes,
                                            sizeof(bytes), nullptr, &usedDefault);
  return written > 0 && !usedDefault;
}

bool WholeTextSurvives(std::wstring_view text, unsigned codePage) {
  if (text.size() > INT_MAX) return false;
  BOOL usedDefault = FALSE;
  const int size =
      ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(),
                            static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
  return size > 0 && !usedDefault;
}

}  // namespace

std::vector<std::wstring> CharactersLostIn(std::wstring_view text, unsigned codePage) {
  std::vector<std::wstring> lost;
  std::unordered_set<std::wstring_view> seen;
  // One pass over the whole text settles the usual case; only a text that loses something is
  // looked at character by character.
  if (text.empty() || WholeTextSurvives(text, codePage)) return lost;
  for (size_t i = 0; i < text.size();) {
    const bool pair =
        IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
    const std::wstring_view character = text.substr(i, pair ? 2 : 1);
    i += character.size();
    if (Survives(character, codePage)) continue;
    if (seen.insert(character).second) lost.emplace_back(character);
  }
  return lost;
}

}  // namespace nuberika

#include "core/clip_search.h"

#include <array>

namespace nuberika {
namespace {

// Half-width katakana and punctuation U+FF61 to U+FF9F as their full-width forms.
constexpr std::array<wchar_t, 0xFF9F - 0xFF61 + 1> kFullWidthOfHalfWidth{
    L'。', L'「', L'」', L'、', L'・', L'ヲ', L'ァ', L'ィ', L'ゥ', L'ェ', L'ォ', L'ャ', L'ュ',
    L'ョ', L'ッ', L'ー', L'ア', L'イ', L'ウ', L'エ', L'オ', L'カ', L'キ', L'ク', L'ケ', L'コ',
    L'サ', L'シ', L'ス', L'セ', L'ソ', L'タ', L'チ', L'ツ', L'テ', L'ト', L'ナ', L'ニ', L'ヌ',
    L'ネ', L'ノ', L'ハ', L'ヒ', L'フ', L'ヘ', L'ホ', L'マ', L'ミ', L'ム', L'メ', L'モ', L'ヤ',
    L'ユ', L'ヨ', L'ラ', L'リ', L'ル', L'レ', L'ロ', L'ワ', L'ン', L'゛', L'゜'};

constexpr wchar_t kHalfWidthVoicedMark = L'\xFF9E';
constexpr wchar_t kHalfWidthSemiVoicedMark = L'\xFF9F';

constexpr wchar_t LowerLatin(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + (L'a' - L'A'));
  // Latin-1 capitals À to Þ, but not the multiplication sign.
  if (c >= L'\xC0' && c <= L'\xDE' && c != L'\xD7') return static_cast<wchar_t>(c + 0x20);
  return c;
}

// The voiced form of a full-width kana, or 0 when it has none. カ to ト (but not the small ッ)
// and ハ to ホ are followed by their voiced forms; ウ's is ヴ.
constexpr wchar_t Voiced(wchar_t kana) {
  if (kana == L'ウ') return L'ヴ';
  if (kana >= L'カ' && kana <= L'チ' && (kana - L'カ') % 2 == 0) return kana + 1;
  if (kana == L'ツ' || kana == L'テ' || kana == L'ト') return kana + 1;
  if (kana >= L'ハ' && kana <= L'ホ' && (kana - L'ハ') % 3 == 0) return kana + 1;
  return 0;
}

constexpr wchar_t SemiVoiced(wchar_t kana) {
  if (kana >= L'ハ' && kana <= L'ホ' && (kana - L'ハ') % 3 == 0) return kana + 2;
  return 0;
}

// The folded character that starts at text[i], and how many characters of the text it takes.
struct Folded {
  wchar_t character;
  size_t length;
};

inline Folded FoldAt(std::wstring_view text, size_t i) {
  const wchar_t c = text[i];
  if (c < 0x80) return {LowerLatin(c), 1};
  if (c < 0xFF01) return {c == L'\x3000' ? L' ' : LowerLatin(c), 1};
  if (c <= 0xFF5E) return {LowerLatin(static_cast<wchar_t>(c - 0xFF01 + 0x21)), 1};
  if (c < 0xFF61 || c > 0xFF9F) return {c, 1};
  const wchar_t full = kFullWidthOfHalfWidth[c - 0xFF61];
  if (i + 1 < text.size()) {
    const wchar_t next = text[i + 1];
    const wchar_t marked = next == kHalfWidthVoicedMark       ? Voiced(full)
                           : next == kHalfWidthSemiVoicedMark ? SemiVoiced(full)
                                                              : 0;
    if (marked) return {marked, 2};
  }
  return {full, 1};
}

}  // namespace

std::wstring FoldForSearch(std::wstring_view text) {
  std::wstring folded;
  folded.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Folded f = FoldAt(text, i);
    folded += f.character;
    i += f.length;
  }
  return folded;
}

bool ContainsFolded(std::wstring_view text, std::wstring_view folded) {
  if (folded.empty()) return true;
  const wchar_t first = folded.front();
  for (size_t i = 0; i < text.size();) {
    const Folded f = FoldAt(text, i);
    if (f.character == first) {
      size_t at = i + f.length;
      size_t matched = 1;
      while (matched < folded.size() && at < text.size()) {
        const Folded g = FoldAt(text, at);
        if (g.character != folded[matched]) break;
        at += g.length;
        ++matched;
      }
      if (matched == folded.size()) return true;
    }
    i += f.length;
  }
  return false;
}

std::optional<int32_t> FindRowContaining(int32_t count, int32_t start, std::wstring_view typed,
                                         const RowTexts& rowText) {
  if (typed.empty() || count == 0) return std::nullopt;
  const std::wstring folded = FoldForSearch(typed);
  if (start < 0 || start >= count) start = 0;
  for (int32_t step = 0; step < count; ++step) {
    const int32_t row = (start + step) % count;
    if (ContainsFolded(rowText(row), folded)) return row;
  }
  return std::nullopt;
}

std::optional<int32_t> TypeAheadSearch::Type(wchar_t character, uint32_t time, int32_t selected,
                                             int32_t count, const RowTexts& rowText) {
  // Unsigned difference: right across a wrap of the clock.
  if (!typed_.empty() && time - lastTime_ >= kPauseMilliseconds) typed_.clear();
  lastTime_ = time;
  const bool newSearch = typed_.empty();
  typed_ += character;
  // The first half of a character outside the BMP: search once the second half is typed too.
  if (character >= 0xD800 && character <= 0xDBFF) return selected;
  const int32_t start = selected < 0 ? 0 : newSearch ? selected + 1 : selected;
  return FindRowContaining(count, start, typed_, rowText);
}

}  // namespace nuberika

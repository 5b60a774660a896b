// Type-to-find: which row a typed text selects, compared without case for Latin letters and
// without width for kana and Latin letters, from where the search starts, and when it starts anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clip_search.h"

namespace nuberika {
namespace {

TEST(ClipSearch, TextContainsTypedTextComparedFolded) {
  struct Case {
    const char* name;
    std::wstring text;
    std::wstring typed;
    bool found;
  };
  const Case cases[] = {
      {"same text", L"東京タワー", L"京タ", true},
      {"Latin case", L"Split the line", L"SPLIT", true},
      {"Latin case, typed lower", L"SPLIT", L"split", true},
      {"full-width Latin in the text", L"ＳＰＬＩＴ", L"split", true},
      {"full-width Latin typed", L"split", L"ｓｐｌｉｔ", true},
      {"full-width capitals against lower", L"Ａbc", L"a", true},
      {"full-width digits", L"電話１２３", L"123", true},
      {"half-width kana in the text", L"ｶﾀｶﾅ", L"カタカナ", true},
      {"half-width kana typed", L"カタカナ", L"ｶﾀｶﾅ", true},
      {"half-width voiced kana", L"ｶﾞｯｺｳ", L"ガッコウ", true},
      {"half-width semi-voiced kana", L"ﾊﾟﾝ", L"パン", true},
      {"voiced ウ", L"ｳﾞｧｲｵﾘﾝ", L"ヴァ", true},
      {"voiced mark changes the kana", L"ｶﾞ", L"カ", false},
      {"plain kana is not the voiced one", L"カ", L"ガ", false},
      {"hiragana and katakana stay apart", L"かたかな", L"カタカナ", false},
      {"Latin-1 capitals", L"ÉCOLE", L"école", true},
      {"ideographic space as a space", L"東京　駅", L"京 駅", true},
      {"second line of a row", L"一行目\r\n二行目 SPLIT", L"split", true},
      {"across a line break", L"ab\r\ncd", L"b\r\nc", true},
      {"not there", L"東京", L"大阪", false},
      {"longer than the text", L"東", L"東京", false},
      {"match at the very end", L"abcSPLIT", L"split", true},
      {"restart after a partial match", L"sspsplit", L"split", true},
      {"cut short by the end", L"spli", L"split", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContainsFolded(c.text, FoldForSearch(c.typed)), c.found);
  }
}

TEST(ClipSearch, FoldsWidthAndCaseOnly) {
  EXPECT_EQ(FoldForSearch(L"ＡｂＣ ｶﾞｷﾞ　ﾊﾟ｡ゐ漢"), L"abc ガギ パ。ゐ漢");
}

TEST(ClipSearch, FindStartsAtTheGivenRowAndWrapsAround) {
  const std::vector<std::wstring> rows{L"apple", L"banana", L"APPLE pie", L"cherry"};
  struct Case {
    const char* name;
    int32_t start;
    std::wstring typed;
    std::optional<int32_t> found;
  };
  const Case cases[] = {
      {"the start row itself", 0, L"apple", 0},    {"the next one after the start", 1, L"apple", 2},
      {"wraps past the last row", 3, L"apple", 0}, {"only row, before the start", 2, L"banana", 1},
      {"start outside the rows", 7, L"cherry", 3}, {"no selection", -1, L"pie", 2},
      {"nowhere", 0, L"melon", std::nullopt},      {"nothing typed", 0, L"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindRowContaining(rows, c.start, c.typed), c.found);
  }
  EXPECT_EQ(FindRowContaining({}, 0, L"a"), std::nullopt);
}

// Keystrokes as the list gets them: the character, the time, and the selection the list has then
// (the previous keystroke's result is selected by the caller).
TEST(ClipSearch, TypedTextGrowsUntilAPauseAndANewSearchMovesOn) {
  const std::vector<std::wstring> rows{L"東京駅", L"大阪", L"東京タワー", L"SPLIT here",
                                       L"東北 \xD842\xDFB7野家"};
  struct Key {
    wchar_t character;
    uint32_t time;
    bool reset;  // Esc or a mouse selection before the key
    std::optional<int32_t> want;
    std::wstring typedAfter;
  };
  struct Case {
    const char* name;
    int32_t selected;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"new search starts after the selected row", 0, {{L'東', 100, false, 2, L"東"}}},
      {"a longer text keeps the row while it matches",
       2,
       {{L'東', 100, false, 4, L"東"}, {L'京', 300, false, 0, L"東京"}}},
      {"continues from the selected row",
       0,
       {{L'東', 100, false, 2, L"東"},
        {L'京', 200, false, 2, L"東京"},
        {L'タ', 300, false, 2, L"東京タ"}}},
      {"a pause of a second starts anew",
       0,
       {{L'東', 100, false, 2, L"東"}, {L's', 1100, false, 3, L"s"}}},
      {"just under a second continues",
       0,
       {{L'東', 100, false, 2, L"東"}, {L'京', 1099, false, 2, L"東京"}}},
      {"pause measured across the clock's wrap",
       0,
       {{L'東', 0xFFFFFF00u, false, 2, L"東"}, {L's', 0x00000300u, false, 3, L"s"}}},
      {"Esc or mouse starts anew",
       0,
       {{L'東', 100, false, 2, L"東"}, {L'京', 200, true, 0, L"京"}}},
      {"nothing found keeps the text typed",
       1,
       {{L'x', 100, false, std::nullopt, L"x"}, {L'y', 200, false, std::nullopt, L"xy"}}},
      {"no selection searches from the first row", -1, {{L'東', 100, false, 0, L"東"}}},
      {"a surrogate pair is searched once whole",
       1,
       {{L'\xD842', 100, false, 1, L"\xD842"}, {L'\xDFB7', 150, false, 4, L"\xD842\xDFB7"}}},
      {"the same letter again moves to the next row",
       0,
       {{L'東', 100, false, 2, L"東"},
        {L'東', 1200, false, 4, L"東"},
        {L'東', 2300, false, 0, L"東"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeAheadSearch search;
    int32_t selected = c.selected;
    for (const Key& key : c.keys) {
      if (key.reset) search.Reset();
      const auto found = search.Type(key.character, key.time, selected, rows);
      EXPECT_EQ(found, key.want);
      EXPECT_EQ(search.typed(), key.typedAfter);
      if (found) selected = *found;
    }
  }
}

}  // namespace
}  // namespace nuberika

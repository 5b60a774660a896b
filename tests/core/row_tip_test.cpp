// The text of a row's tip: the whole row when it is short enough, else its start cut at the limit
// with "…", never half a surrogate pair.
#include <gtest/gtest.h>

#include <string>

#include "core/row_tip.h"

namespace nuberika {
namespace {

TEST(RowTip, WholeRowOrItsStartWithAnEllipsis) {
  const std::wstring limit(kRowTipMostCharacters, L'あ');
  const std::wstring emoji = L"\xD83D\xDE00";  // one character, two UTF-16 units
  std::wstring pairAcrossCut(kRowTipMostCharacters - 1, L'a');
  pairAcrossCut += emoji + L"zz";
  struct Case {
    const char* name;
    std::wstring start;
    size_t length;
    std::wstring tip;
  };
  const Case cases[] = {
      {"short row", L"一行目\r\n二行目", 8, L"一行目\r\n二行目"},
      {"exactly the limit", limit, limit.size(), limit},
      {"one more than the limit", limit + L"い", limit.size() + 1, limit + L"…"},
      {"kept start of a long clip", limit + L"いう", 20'000'000, limit + L"…"},
      {"surrogate pair at the cut", pairAcrossCut, pairAcrossCut.size(),
       std::wstring(kRowTipMostCharacters - 1, L'a') + L"…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowTipText(c.start, c.length), c.tip);
  }
}

TEST(RowTip, LineBreakAnywhere) {
  EXPECT_TRUE(HasLineBreak(L"a\r\nb"));
  EXPECT_TRUE(HasLineBreak(L"a\rb"));
  EXPECT_TRUE(HasLineBreak(L"ab\n"));
  EXPECT_FALSE(HasLineBreak(L"a b\t"));
}

}  // namespace
}  // namespace nuberika

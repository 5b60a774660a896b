// Which characters of a text the data file's code page (932) cannot hold, each named once, whatever
// the system's ANSI code page is.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page_codec.h"
#include "platform/code_page_loss.h"

namespace nuberika {
namespace {

using Characters = std::vector<std::wstring>;

TEST(CharactersLostIn, NamesEachCharacterShiftJisLosesOnceInOrder) {
  const struct {
    std::wstring text;
    Characters lost;
  } cases[] = {
      {L"", {}},
      {L"abc 表示ソ十\r\n①～ｶﾅ\"", {}},
      {L"😀", {L"😀"}},
      {L"x😀y😀z🍣", {L"😀", L"🍣"}},
      {L"é and e", {L"é"}},  // would turn into a plain e: a stand-in is lost too
      {L"𠮷野家", {L"𠮷"}},
      {L"a\xD83D"
       L"b",
       {L"\xD83D"}},  // a lone surrogate
      {L"\xDC00\xD83D", {L"\xDC00", L"\xD83D"}},
      {L"한국어 한", {L"한", L"국", L"어"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharactersLostIn(c.text, kShiftJisCodePage), c.lost)
        << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace nuberika

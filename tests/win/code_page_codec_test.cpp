// The data file's codec: Shift-JIS whatever the system's ANSI code page is, and converting straight
// into the file's buffer gives exactly what a measured conversion gives, after whatever the buffer
// already holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_codec.h"

namespace nuberika {
namespace {

std::string Repeated(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

TEST(CodePageCodec, AppendedBytesAreTheMeasuredShiftJisAfterTheBufferContents) {
  const struct {
    std::wstring text;
    std::string bytes;
  } cases[] = {
      {L"", ""},
      {L"abc\r\n\"", "abc\r\n\""},
      {L"表示", "\x95\x5C\x8E\xA6"},  // the second byte of 表 is a backslash
      {L"ｶﾅ", "\xB6\xC5"},            // one byte each
      {L"①～", "\x87\x40\x81\x60"},
      {std::wstring(5000, L'漢'), Repeated("\x8A\xBF", 5000)},  // every unit at its widest
  };
  const CodePageCodec codec(kShiftJisCodePage);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 8)));
    EXPECT_EQ(codec.ToBytes(c.text), c.bytes);
    std::string buffer = "\"before\r\n\"";
    codec.AppendBytes(c.text, buffer);
    EXPECT_EQ(buffer, "\"before\r\n\"" + c.bytes);
  }
  // What the code page has no place for becomes the same stand-ins either way.
  for (const std::wstring text : {L"x😀y", L"é𠮷"}) {
    std::string buffer;
    codec.AppendBytes(text, buffer);
    EXPECT_EQ(buffer, WideToBytes(text, kShiftJisCodePage)) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace nuberika

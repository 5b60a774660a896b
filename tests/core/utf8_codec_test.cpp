#include "core/utf8_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/clip_file.h"
#include "core/clip_table.h"
#include "core/data_file_codec.h"
#include "core/file_encoding.h"
#include "core/vector_list.h"
#include "tests/support/test_codecs.h"

namespace nuberika {
namespace {

ClipSnapshot SnapshotOf(const std::vector<std::wstring>& texts) {
  ClipSnapshot clips;
  for (const auto& text : texts) clips.push_back(std::make_shared<const std::wstring>(text));
  return clips;
}

// Every character survives a data file in UTF-8 with a byte-order mark, those Shift-JIS lacks too.
TEST(Utf8CodecTest, RecordsKeepEveryCharacter) {
  const std::vector<std::wstring> texts = {
      L"😀", L"𠮷野家", L"～〜", L"あいう", L"two\r\nlines", L"say \"hi\"", L"é", L"\u00A0x"};
  const Utf8Codec codec;
  const std::string bytes = WriteClipRecords(SnapshotOf(texts), codec);
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF\"\xF0\x9F\x98\x80\"\r\n\"\xF0\xA0\xAE\xB7"));
  EXPECT_EQ(DetectFileEncoding(bytes), FileEncoding::kUtf8Bom);

  ClipTable table;
  VectorList list;
  const ByteCodec shiftJisReader;
  const ClipLoadCount count = ReadClipRecords(bytes, shiftJisReader, table, list);
  EXPECT_EQ(count.encoding, FileEncoding::kUtf8Bom);
  EXPECT_EQ(list.rows, texts);
  for (const auto& text : texts) EXPECT_EQ(codec.ToWide(codec.ToBytes(text)), text);
}

// The file's codec writes the encoding chosen when the save takes it, byte-order mark and all.
TEST(DataFileCodecTest, WritesShiftJisUntilUtf8IsChosen) {
  const ByteCodec shiftJis;
  DataFileCodec codec(shiftJis);
  EXPECT_EQ(WriteClipRecords(SnapshotOf({L"a"}), codec.Current()), "\"a\"\r\n");
  codec.WriteUtf8(true);
  EXPECT_EQ(WriteClipRecords(SnapshotOf({L"a"}), codec.Current()), "\xEF\xBB\xBF\"a\"\r\n");
}

}  // namespace
}  // namespace nuberika

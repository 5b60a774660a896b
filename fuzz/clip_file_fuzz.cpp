// Arbitrary bytes as a data file: the reader, the table it fills and the writer must agree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clip_file.h"
#include "core/clip_table.h"
#include "core/vector_list.h"
#include "fuzz/cp932_like_codec.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/byte_codec.h"

namespace nuberika::fuzz {
namespace {

using Texts = std::vector<std::wstring>;
constexpr std::string_view kRecordEnd = "\"\r\n";

// The table's clips: the slots before the first empty one.
Texts Clips(const ClipTable& table) {
  const auto end = std::find_if(table.ClipStore.begin(), table.ClipStore.end(),
                                [](const std::wstring& slot) { return slot.empty(); });
  return Texts(table.ClipStore.begin(), end);
}

std::vector<std::string_view> RecordTexts(std::string_view bytes) {
  std::vector<std::string_view> texts;
  ClipRecordReader reader(bytes);
  std::string_view text;
  while (reader.Next(text)) texts.push_back(text);
  return texts;
}

std::string Record(std::string_view text) { return "\"" + std::string(text) + "\"\r\n"; }

// The table and the list hold the records' texts in order, none beyond slot 500.
void CheckLoaded(const ClipTable& table, const VectorList& list, const ClipLoadCount& count,
                 const std::vector<std::string_view>& records, const TextCodec& codec) {
  const Texts clips = Clips(table);
  Require(clips == list.rows, "the table's clips differ from the list's rows");
  Require(clips.size() <= static_cast<size_t>(kClipSlots), "more than 501 clips");
  Require(count.loaded >= 0 && count.notLoaded >= 0, "a negative count");
  Require(
      static_cast<size_t>(count.loaded) + static_cast<size_t>(count.notLoaded) == records.size(),
      "loaded + notLoaded differs from the number of records");
  Require(static_cast<size_t>(count.loaded) == clips.size(), "loaded differs from the clips held");
  for (size_t i = 0; i < clips.size(); ++i) {
    Require(clips[i] == codec.ToWide(records[i]), "a clip is not its record's text");
  }
}

void CheckReadAndRewrite(std::string_view bytes, const TextCodec& codec) {
  const std::vector<std::string_view> records = RecordTexts(bytes);
  for (const auto text : records) {
    Require(!text.empty(), "the reader yielded an empty record");
    // Were one there, the writer's record for this text would be read back as two.
    Require(text.find(kRecordEnd) == std::string_view::npos, "a record text holds quote CR LF");
  }

  ClipTable table;
  table.scanIndex = 7;  // the reader starts at slot 0 whatever the cursor held
  VectorList list;
  const ClipLoadCount count = ReadClipRecords(bytes, codec, table, list);
  CheckLoaded(table, list, count, records, codec);
  const Texts clips = Clips(table);

  const std::string written = WriteClipRecords(table, codec);
  std::string expected;
  for (const auto& clip : clips) expected += Record(codec.ToBytes(clip));
  Require(written == expected, "the writer's bytes are not one record a clip");

  // Idempotence: what was written reads back as the same clips and writes the same bytes.
  ClipTable again;
  VectorList againList;
  const ClipLoadCount againCount = ReadClipRecords(written, codec, again, againList);
  Require(Clips(again) == clips, "write(read(x)) reads back as other clips");
  Require(againCount.notLoaded == 0, "write(read(x)) holds records beyond the table");
  Require(WriteClipRecords(again, codec) == written, "write(read(write(read(x)))) changed bytes");

  // A table and list that already hold texts: slots past the records keep theirs, rows stay.
  // A stale text short enough to need no allocation: 501 of them each run would slow the fuzzer.
  const std::wstring staleText = L"~";
  ClipTable stale;
  stale.ClipStore.fill(staleText);
  stale.scanIndex = kClipSlots - 1;
  VectorList staleList;
  staleList.Append(L"old");
  const ClipLoadCount staleCount = ReadClipRecords(bytes, codec, stale, staleList);
  Require(staleCount.loaded == count.loaded && staleCount.notLoaded == count.notLoaded,
          "the counts depend on what the table held");
  Require(staleList.rows.size() == 1 + clips.size() && staleList.rows.front() == L"old",
          "rows already in the list did not stay");
  for (size_t i = 0; i < stale.ClipStore.size(); ++i) {
    const std::wstring& want = i < clips.size() ? clips[i] : staleText;
    Require(stale.ClipStore[i] == want, "a slot past the records lost its text");
    if (i < clips.size()) Require(staleList.rows[i + 1] == clips[i], "a row is not its clip");
  }
}

// The bytes cut at each quote CR LF give non-empty texts without one: texts the writer can write.
Texts WritableTexts(std::string_view bytes, const TextCodec& codec) {
  Texts texts;
  while (!bytes.empty() && texts.size() < static_cast<size_t>(kClipSlots)) {
    const size_t cut = bytes.find(kRecordEnd);
    const std::string_view piece = bytes.substr(0, cut);
    bytes.remove_prefix(cut == std::string_view::npos ? bytes.size() : cut + kRecordEnd.size());
    if (piece.empty()) continue;
    std::wstring text = codec.ToWide(piece);
    Require(!text.empty(), "the codec turned bytes into nothing");
    Require(codec.ToBytes(text).find(kRecordEnd) == std::string::npos,
            "the codec made a quote CR LF");
    texts.push_back(std::move(text));
  }
  return texts;
}

void CheckWriterOutput(std::string_view bytes, const TextCodec& codec) {
  const Texts texts = WritableTexts(bytes, codec);
  ClipTable table;
  std::copy(texts.begin(), texts.end(), table.ClipStore.begin());
  const std::string written = WriteClipRecords(table, codec);
  Require(table.scanIndex == static_cast<int32_t>(texts.size()), "the writer's cursor is off");

  ClipTable read;
  VectorList list;
  const ClipLoadCount count = ReadClipRecords(written, codec, read, list);
  Require(Clips(read) == texts, "read(write(texts)) differs from the texts");
  Require(list.rows == texts, "read(write(texts)) shows other rows");
  Require(count.loaded == static_cast<int32_t>(texts.size()) && count.notLoaded == 0,
          "read(write(texts)) counted wrong");
  Require(WriteClipRecords(read, codec) == written, "write(read(y)) differs from y");
}

}  // namespace
}  // namespace nuberika::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuberika;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ByteCodec byteCodec;
  const fuzz::Cp932LikeCodec cp932Codec;
  for (const TextCodec* codec :
       {static_cast<const TextCodec*>(&byteCodec), static_cast<const TextCodec*>(&cp932Codec)}) {
    fuzz::CheckReadAndRewrite(bytes, *codec);
    fuzz::CheckWriterOutput(bytes, *codec);
  }
  return 0;
}

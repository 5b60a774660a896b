#include "core/clip_file.h"

namespace nuberika {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool ClipRecordReader::Next(std::string_view& text) {
  while (pos_ < bytes_.size()) {
    const std::string_view field = bytes_[pos_] == kQuote ? ReadQuotedField() : ReadUnquotedLine();
    if (!field.empty()) {
      text = field;
      return true;
    }
  }
  return false;
}

std::string_view ClipRecordReader::ReadQuotedField() {
  const size_t start = pos_ + 1;
  for (size_t q = bytes_.find(kQuote, start); q != std::string_view::npos;
       q = bytes_.find(kQuote, q + 1)) {
    const std::string_view after = bytes_.substr(q + 1);
    if (after.empty() || after.substr(0, kLineEnd.size()) == kLineEnd) {
      pos_ = after.empty() ? bytes_.size() : q + 1 + kLineEnd.size();
      return bytes_.substr(start, q - start);
    }
  }
  // No closing quote: the text runs to the end, less the line end of a last record.
  std::string_view rest = bytes_.substr(start);
  if (rest.size() >= kLineEnd.size() && rest.substr(rest.size() - kLineEnd.size()) == kLineEnd) {
    rest.remove_suffix(kLineEnd.size());
  }
  pos_ = bytes_.size();
  return rest;
}

std::string_view ClipRecordReader::ReadUnquotedLine() {
  const size_t lineFeed = bytes_.find('\n', pos_);
  const size_t end = lineFeed == std::string_view::npos ? bytes_.size() : lineFeed;
  std::string_view line = bytes_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = lineFeed == std::string_view::npos ? bytes_.size() : lineFeed + 1;
  return line;
}

ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl& list) {
  ClipLoadCount count;
  ClipRecordReader reader(bytes);
  table.scanIndex = 0;
  std::string_view field;
  while (reader.Next(field)) {
    if (table.scanIndex >= kClipSlots) {
      ++count.notLoaded;
      continue;
    }
    std::wstring text = codec.ToWide(field);
    // A record that converts to nothing would end the clips here and hide the rest.
    if (text.empty()) continue;
    auto& slot = table.ClipStore[static_cast<size_t>(table.scanIndex)];
    slot = std::move(text);
    list.Append(slot);
    ++table.scanIndex;
    ++count.loaded;
  }
  return count;
}

std::string WriteClipRecords(ClipTable& table, const TextCodec& codec) {
  size_t wideLength = 0;
  for (const auto& slot : table.ClipStore) {
    if (slot.empty()) break;
    wideLength += slot.size() + 4;
  }
  std::string bytes;
  bytes.reserve(wideLength * 2);
  table.scanIndex = 0;
  while (table.scanIndex < kClipSlots &&
         !table.ClipStore[static_cast<size_t>(table.scanIndex)].empty()) {
    bytes += kQuote;
    codec.AppendBytes(table.ClipStore[static_cast<size_t>(table.scanIndex)], bytes);
    bytes += kQuote;
    bytes += kLineEnd;
    ++table.scanIndex;
  }
  return bytes;
}

}  // namespace nuberika

#include "core/clip_file.h"

namespace nuberika {
namespace {

template <typename Char>
constexpr Char kQuote = static_cast<Char>('"');
template <typename Char>
constexpr Char kCr = static_cast<Char>('\r');
template <typename Char>
constexpr Char kLf = static_cast<Char>('\n');

// The length of the run of blank lines (CR LF or LF each) that starts at pos.
template <typename Char>
size_t BlankLinesAt(std::basic_string_view<Char> text, size_t pos) {
  const size_t start = pos;
  while (pos < text.size()) {
    if (text[pos] == kLf<Char>) {
      ++pos;
    } else if (text[pos] == kCr<Char> && pos + 1 < text.size() && text[pos + 1] == kLf<Char>) {
      pos += 2;
    } else {
      break;
    }
  }
  return pos - start;
}

template <typename Char>
bool QuoteFollowedByCrLf(std::basic_string_view<Char> text) {
  for (size_t q = text.find(kQuote<Char>); q != std::basic_string_view<Char>::npos;
       q = text.find(kQuote<Char>, q + 1)) {
    if (q + 2 < text.size() && text[q + 1] == kCr<Char> && text[q + 2] == kLf<Char>) return true;
  }
  return false;
}

// Puts each record's text into the next slot and onto the list when there is one; toClip makes the
// clip's text.
template <typename Char, typename ToClip>
ClipLoadCount LoadRecords(std::basic_string_view<Char> text, ToClip toClip, ClipTable& table,
                          ListControl* list, std::vector<Fingerprint>* records) {
  ClipLoadCount count;
  BasicClipRecordReader<Char> reader(text);
  table.scanIndex = 0;
  std::basic_string_view<Char> field;
  while (reader.Next(field)) {
    if (table.scanIndex >= kClipSlots) {
      ++count.notLoaded;
      if (records) {
        const std::wstring clip = toClip(field);
        if (!clip.empty()) records->push_back(FingerprintOf(clip));
      }
      continue;
    }
    std::wstring clip = toClip(field);
    // A record that converts to nothing would end the clips here and hide the rest.
    if (clip.empty()) continue;
    if (records) records->push_back(FingerprintOf(clip));
    auto& slot = table.ClipStore[static_cast<size_t>(table.scanIndex)];
    slot = std::move(clip);
    if (list) list->Append(slot);
    ++table.scanIndex;
    ++count.loaded;
  }
  return count;
}

}  // namespace

template <typename Char>
BasicClipRecordReader<Char>::BasicClipRecordReader(View text)
    : text_(text), lineFeedEndsRecords_(!QuoteFollowedByCrLf(text)) {}

template <typename Char>
bool BasicClipRecordReader<Char>::Next(View& text) {
  while (pos_ < text_.size()) {
    const View field = text_[pos_] == kQuote<Char> ? ReadQuotedField() : ReadUnquotedLine();
    if (!field.empty()) {
      text = field;
      return true;
    }
  }
  return false;
}

template <typename Char>
size_t BasicClipRecordReader<Char>::LineEndAt(size_t pos) const {
  if (pos < text_.size() && text_[pos] == kLf<Char>) return lineFeedEndsRecords_ ? 1 : 0;
  if (pos + 1 < text_.size() && text_[pos] == kCr<Char> && text_[pos + 1] == kLf<Char>) return 2;
  return 0;
}

template <typename Char>
bool BasicClipRecordReader<Char>::RecordCanBeginAfterBlankLines(size_t pos) const {
  pos += BlankLinesAt(text_, pos);
  return pos == text_.size() || text_[pos] == kQuote<Char>;
}

template <typename Char>
typename BasicClipRecordReader<Char>::View BasicClipRecordReader<Char>::ReadQuotedField() {
  const size_t start = pos_ + 1;
  for (size_t q = text_.find(kQuote<Char>, start); q != View::npos;
       q = text_.find(kQuote<Char>, q + 1)) {
    if (q + 1 == text_.size()) {
      pos_ = text_.size();
      return text_.substr(start, q - start);
    }
    const size_t lineEnd = LineEndAt(q + 1);
    if (lineEnd > 0 && RecordCanBeginAfterBlankLines(q + 1 + lineEnd)) {
      pos_ = q + 1 + lineEnd;
      return text_.substr(start, q - start);
    }
  }
  // No closing quote: the text runs to the end, less the line end of a last record.
  View rest = text_.substr(start);
  if (!rest.empty() && rest.back() == kLf<Char>) {
    if (rest.size() >= 2 && rest[rest.size() - 2] == kCr<Char>) {
      rest.remove_suffix(2);
    } else if (lineFeedEndsRecords_) {
      rest.remove_suffix(1);
    }
  }
  pos_ = text_.size();
  return rest;
}

template <typename Char>
typename BasicClipRecordReader<Char>::View BasicClipRecordReader<Char>::ReadUnquotedLine() {
  const size_t lineFeed = text_.find(kLf<Char>, pos_);
  const size_t end = lineFeed == View::npos ? text_.size() : lineFeed;
  View line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == kCr<Char>) line.remove_suffix(1);
  pos_ = lineFeed == View::npos ? text_.size() : lineFeed + 1;
  return line;
}

template class BasicClipRecordReader<char>;
template class BasicClipRecordReader<wchar_t>;

std::vector<int32_t> FindRecordEndLookalikes(std::wstring_view text) {
  std::vector<int32_t> lines;
  int32_t line = 1;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == L'\n') ++line;
    if (text[pos] != L'"' || pos + 2 >= text.size() || text[pos + 1] != L'\r' ||
        text[pos + 2] != L'\n') {
      continue;
    }
    // The record's own closing quote follows the text's end.
    const size_t next = pos + 3 + BlankLinesAt(text, pos + 3);
    if (next == text.size() || text[next] == L'"') lines.push_back(line);
  }
  return lines;
}

ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl& list, std::vector<Fingerprint>* records) {
  return ReadClipRecords(bytes, codec, table, &list, records);
}

ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl* list, std::vector<Fingerprint>* records) {
  const FileEncoding encoding = DetectFileEncoding(bytes);
  if (encoding == FileEncoding::kAnsi) {
    return LoadRecords(
        bytes, [&codec](std::string_view field) { return codec.ToWide(field); }, table, list,
        records);
  }
  const std::wstring text = DecodeUnicodeFile(bytes, encoding);
  ClipLoadCount count = LoadRecords(
      std::wstring_view(text), [](std::wstring_view field) { return std::wstring(field); }, table,
      list, records);
  count.encoding = encoding;
  return count;
}

Fingerprint FingerprintAsFileHolds(std::wstring_view clip, const TextCodec& codec) {
  return FingerprintOf(codec.ToWide(codec.ToBytes(clip)));
}

std::string WriteClipRecords(const ClipSnapshot& clips, const TextCodec& codec) {
  size_t wideLength = 0;
  for (const auto& clip : clips) wideLength += clip->size() + 4;
  std::string bytes;
  bytes.reserve(wideLength * 2);
  bytes += codec.ByteOrderMark();
  for (const auto& clip : clips) {
    bytes += '"';
    codec.AppendBytes(*clip, bytes);
    bytes += "\"\r\n";
  }
  return bytes;
}

std::string WriteClipRecords(ClipTable& table, const TextCodec& codec) {
  const ClipSnapshot clips = table.Snapshot();
  table.scanIndex = static_cast<int32_t>(clips.size());
  return WriteClipRecords(clips, codec);
}

}  // namespace nuberika

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clip_snapshot.h"
#include "core/clip_table.h"
#include "core/file_encoding.h"
#include "core/fingerprint.h"
#include "core/list_control.h"
#include "core/text_codec.h"

namespace nuberika {

// The data file's bare name; it always lies in the current directory.
inline constexpr wchar_t kClipFileName[] = L"tavedata";

// Splits the text of a data file (its bytes, or the decoded text of a UTF-8 or UTF-16 file) into
// the texts of its records, in one pass. A record is a double quote, the text, a double quote and
// a line end. A quote followed by a line end closes the text only where the next record can begin:
// at the end of the file or at the next record's opening quote, blank lines allowed between. So a
// text may hold quotes at the ends of its lines; only a quote, line breaks, quote inside a text
// reads as two records (FindRecordEndLookalikes finds them). The line end is CR LF, or LF alone in
// a file where no quote is followed by CR LF (saved by an editor with LF line ends). Content the
// writer never produces (a line without an opening quote, blank lines, a last record without its
// line end, bytes after a closing quote) is read without dropping its text. Empty records hold no
// clip and are skipped.
template <typename Char>
class BasicClipRecordReader {
 public:
  using View = std::basic_string_view<Char>;

  explicit BasicClipRecordReader(View text);
  // Gives the next non-empty record text; false at the end of the text.
  bool Next(View& text);

 private:
  View ReadQuotedField();
  View ReadUnquotedLine();
  // The length of the line end that starts at pos (0 when none does).
  size_t LineEndAt(size_t pos) const;
  // Whether a record can begin at pos once blank lines are passed: the end, or an opening quote.
  bool RecordCanBeginAfterBlankLines(size_t pos) const;

  View text_;
  size_t pos_ = 0;
  bool lineFeedEndsRecords_ = false;
};

using ClipRecordReader = BasicClipRecordReader<char>;
using WideClipRecordReader = BasicClipRecordReader<wchar_t>;

// The lines of text (numbered from 1) whose line break, once the text is written as a record,
// would read as the end of the record: the line ends with a quote and the next non-blank line
// starts with one, or only blank lines follow to the end of the text (the record's closing quote
// comes next). Empty when the text reads back unchanged.
std::vector<int32_t> FindRecordEndLookalikes(std::wstring_view text);

struct ClipLoadCount {
  int32_t loaded = 0;
  // Records that did not fit into the table (beyond the 501st clip).
  int32_t notLoaded = 0;
  // How the file was encoded. UTF-8 with a byte-order mark is written so again; the other
  // encodings other than kAnsi come from an editor, and the next close rewrites them in Shift-JIS.
  FileEncoding encoding = FileEncoding::kAnsi;
};

// Reads the records into the slots from 0 on and appends each text to the list. The bytes of a
// file in Shift-JIS (kAnsi) go through the codec; a UTF-8 or UTF-16 file is decoded first. Slots
// after the last record keep their texts; rows already in the list stay. With `records`, the
// fingerprint of every record that holds a clip is added there, those beyond the table too.
ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl& list, std::vector<Fingerprint>* records = nullptr);
// The same into the table alone when `list` is null.
ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl* list, std::vector<Fingerprint>* records);

// The fingerprint of a clip as a file written with the codec gives it back: a character the
// file's encoding lacks reads back as its stand-in.
Fingerprint FingerprintAsFileHolds(std::wstring_view clip, const TextCodec& codec);

// The data file's bytes for the clips, one record each in their order.
std::string WriteClipRecords(const ClipSnapshot& clips, const TextCodec& codec);
// The data file's bytes for the table's clips (the slots before the first empty one): the bytes of
// the table's snapshot. The cursor ends on the first empty slot, where the scan stops.
std::string WriteClipRecords(ClipTable& table, const TextCodec& codec);

}  // namespace nuberika

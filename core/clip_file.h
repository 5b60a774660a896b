#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/clip_table.h"
#include "core/list_control.h"
#include "core/text_codec.h"

namespace nuberika {

// The data file's bare name; it always lies in the current directory.
inline constexpr wchar_t kClipFileName[] = L"tavedata";

// Splits the bytes of a data file into the texts of its records, in one pass. A record is a double
// quote, the text, a double quote and CR LF. The text ends at the first double quote that is
// followed by CR LF or by the end of the file, so texts holding quotes read back unchanged. Content
// the writer never produces (a line without an opening quote, blank lines, a last record without
// CR LF, bytes after a closing quote) is read without dropping its text. Empty records hold no
// clip and are skipped.
class ClipRecordReader {
 public:
  explicit ClipRecordReader(std::string_view bytes) : bytes_(bytes) {}
  // Gives the next non-empty record text; false at the end of the bytes.
  bool Next(std::string_view& text);

 private:
  std::string_view ReadQuotedField();
  std::string_view ReadUnquotedLine();

  std::string_view bytes_;
  size_t pos_ = 0;
};

struct ClipLoadCount {
  int32_t loaded = 0;
  // Records that did not fit into the table (beyond the 501st clip).
  int32_t notLoaded = 0;
};

// Reads the records into the slots from 0 on and appends each text to the list. Slots after the
// last record keep their texts; rows already in the list stay.
ClipLoadCount ReadClipRecords(std::string_view bytes, const TextCodec& codec, ClipTable& table,
                              ListControl& list);

// The data file's bytes for the table's clips (the slots before the first empty one).
std::string WriteClipRecords(ClipTable& table, const TextCodec& codec);

}  // namespace nuberika

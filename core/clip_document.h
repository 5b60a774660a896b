#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clip_file.h"
#include "core/clip_snapshot.h"
#include "core/clip_table.h"
#include "core/fingerprint.h"
#include "core/list_control.h"
#include "core/text_codec.h"

namespace nuberika {

// The clips the program holds: the table with its six operations, and the base, what the data file
// held when the clips were last read from it or written to it (its records and its bytes). The
// list that shows the clips is the window's; the operations keep it in step as the table's rules
// say.
class ClipDocument {
 public:
  explicit ClipDocument(const TextCodec& codec) : ClipDocument(codec, codec) {}
  // Reads a Shift-JIS file with readCodec and writes with writeCodec (the file's encoding).
  ClipDocument(const TextCodec& readCodec, const TextCodec& writeCodec)
      : readCodec_(readCodec), codec_(writeCodec) {}
  ClipDocument(const ClipDocument&) = delete;
  ClipDocument& operator=(const ClipDocument&) = delete;

  // The table itself, for the operations that work on the table and the list together (the drag).
  ClipTable& table() { return table_; }
  const ClipTable& table() const { return table_; }
  // The clips: the slots before the first empty one.
  std::vector<std::wstring> Clips() const;
  // The clips sharing their texts with the table, for a save on another thread: the texts are
  // not copied, and the snapshot keeps them as they are now whatever the table does next.
  ClipSnapshot Snapshot() const { return table_.Snapshot(); }

  // The six operations of the table.
  void ClearStore() { table_.ClearStore(); }
  int32_t FindFirstEmptySlot() { return table_.FindFirstEmptySlot(); }
  bool AppendClip(ListControl& list, const std::wstring& text) {
    return table_.AppendClip(list, text);
  }
  void DeleteClipAt(ListControl& list, int32_t index) { table_.DeleteClipAt(list, index); }
  void RebuildStoreFromList(const ListControl& list) { table_.RebuildStoreFromList(list); }
  void RefillListFromStore(ListControl& list) { table_.RefillListFromStore(list); }

  // Reads the data file's bytes into the table and after the list's rows, as ReadClipRecords
  // does, and takes them as the base.
  ClipLoadCount Load(std::string_view bytes, ListControl& list);
  // The same into the table alone: the list is filled from the table after.
  ClipLoadCount Load(std::string_view bytes);

  // The bytes the data file receives for the clips as they are now.
  std::string BytesToWrite();
  // True when the clips would write other bytes than the base: the file lacks a change.
  bool HasUnsavedChange();
  // The data file now holds these bytes, written or found unchanged: they are the base.
  void TakeAsBase(std::string_view bytes);
  // The same, from the fingerprints of the bytes and of each record as the file gives it back
  // (made where the bytes were written).
  void TakeAsBase(Fingerprint bytes, std::vector<Fingerprint> records) {
    baseBytes_ = bytes;
    baseRecords_ = std::move(records);
  }

  // The base: each record's fingerprint in the file's order (empty records left out), and the
  // fingerprint of the file's bytes (of no bytes before any file was read or written).
  const std::vector<Fingerprint>& baseRecords() const { return baseRecords_; }
  Fingerprint baseBytes() const { return baseBytes_; }

 private:
  const TextCodec& readCodec_;
  const TextCodec& codec_;
  ClipTable table_;
  std::vector<Fingerprint> baseRecords_;
  Fingerprint baseBytes_ = FingerprintOf(std::string_view());
};

}  // namespace nuberika

#include "core/clip_document.h"

namespace nuberika {

std::vector<std::wstring> ClipDocument::Clips() const {
  std::vector<std::wstring> clips;
  for (const auto& slot : table_.ClipStore) {
    if (slot.empty()) break;
    clips.push_back(slot.str());
  }
  return clips;
}

ClipLoadCount ClipDocument::Load(std::string_view bytes, ListControl& list) {
  std::vector<Fingerprint> records;
  const ClipLoadCount count = ReadClipRecords(bytes, readCodec_, table_, &list, &records);
  baseRecords_ = std::move(records);
  baseBytes_ = FingerprintOf(bytes);
  return count;
}

ClipLoadCount ClipDocument::Load(std::string_view bytes) {
  std::vector<Fingerprint> records;
  const ClipLoadCount count = ReadClipRecords(bytes, readCodec_, table_, nullptr, &records);
  baseRecords_ = std::move(records);
  baseBytes_ = FingerprintOf(bytes);
  return count;
}

std::string ClipDocument::BytesToWrite() { return WriteClipRecords(table_, codec_); }

bool ClipDocument::HasUnsavedChange() { return !(FingerprintOf(BytesToWrite()) == baseBytes_); }

void ClipDocument::TakeAsBase(std::string_view bytes) {
  // The records are the clips as the file gives them back: a character the file's code page lacks
  // reads back as its stand-in. One clip is converted at a time, so no second copy of all of them
  // is made.
  std::vector<Fingerprint> records;
  for (const auto& slot : table_.ClipStore) {
    if (slot.empty()) break;
    records.push_back(FingerprintAsFileHolds(slot.str(), codec_));
  }
  baseRecords_ = std::move(records);
  baseBytes_ = FingerprintOf(bytes);
}

}  // namespace nuberika

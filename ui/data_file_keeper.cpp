#include "ui/data_file_keeper.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "core/clip_file.h"
#include "core/clip_merge.h"
#include "core/sync_file_names.h"
#include "core/scope_exit.h"
#include "core/vector_list.h"

#include "platform/computer_name.h"
#include "platform/files.h"
#include "platform/rescue_file.h"
#include "platform/message_box.h"
#include "ui/characters_not_saved.h"
#include "ui/messages.h"
#include "ui/unexpected_error.h"

namespace nuberika {
namespace {

constexpr wchar_t kClipBackupName[] = L"tavedata.bak";

}  // namespace

DataFileKeeper::DataFileKeeper(const wchar_t* fileName)
    : fileName_(fileName), claim_(fileName), computerName_(ThisComputerName()) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClassName;
  if (::RegisterClassExW(&windowClass) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    window_.reset(::CreateWindowExW(0, kWindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    instance, this));
  }
}

LRESULT CALLBACK DataFileKeeper::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  }
  auto* self = reinterpret_cast<DataFileKeeper*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  // An exception (std::bad_alloc on a huge file) is told to the user over the main window.
  RunGuarded(self->owner_, [&] { result = self->HandleMessage(hwnd, message, wParam, lParam); });
  return result;
}

LRESULT DataFileKeeper::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kSaveTimer) OnSaveTimer();
      if (wParam == kCheckTimer) OnCheckTimer();
      if (wParam == kRetryTimer) OnRetryTimer();
      return 0;
    case kSaveDoneMessage:
      OnSaveDone();
      return 0;
    case kFolderChangedMessage:
      OnFolderChanged();
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

bool DataFileKeeper::StartTimer(UINT_PTR id, UINT milliseconds) {
  // Without its window a timer would be the thread's, under another id: none is started.
  return window_ && ::SetTimer(window_.get(), id, milliseconds, nullptr) != 0;
}

void DataFileKeeper::StopTimer(UINT_PTR id) {
  if (window_) ::KillTimer(window_.get(), id);
}

void DataFileKeeper::LoadAtStartup(HWND owner, ClipRows& rows) {
  owner_ = owner;
  rows_ = &rows;
  StartTimer(kCheckTimer, kCheckMilliseconds);
  // Changes are seen at once where the folder can be watched; the timer covers what a watch
  // misses (Windows drops events when its buffer overflows).
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, folder);
  if (length > 0 && length < MAX_PATH) {
    watcher_ =
        std::make_unique<FolderWatcher>(folder, window_.get(), kFolderChangedMessage, fileName_);
  }
  saver_ = std::make_unique<DataFileSaver>(fileName_, kClipBackupName, fileCodec_, window_.get(),
                                           kSaveDoneMessage);
  // A hidden or system data file is the user's clips all the same.
  if (!FileExists(fileName_.c_str())) return;
  const FileStamp stamp = StampOfFile();
  // A file that cannot be read now (held, an online-only file whose provider is not running) is
  // looked at again with each tick, and its clips join the list once it can be read.
  unreadSinceStartup_ = true;
  if (const auto bytes = ReadOrTell(owner)) {
    unreadSinceStartup_ = false;
    lastSeen_ = stamp;
    LoadRecords(owner, *bytes);
    readAtStartup_ = true;
    startupClips_ = document_.Snapshot();
    lastSaved_ = startupClips_;
  }
  // Once the file's bytes are let go. A file kept for a backup is written again at close anyway.
  if (readAtStartup_ && !keepBackupAtSave_) CheckFileHoldsClips();
}

void DataFileKeeper::CheckFileHoldsClips() {
  checkUnderWay_ = nextSave_++;
  saver_->Submit({.id = checkUnderWay_,
                  .clips = lastSaved_,
                  .backupFirst = false,
                  .madeFrom = {},
                  .onlyCompareWith = document_.baseBytes()});
}

void DataFileKeeper::LoadAgain(HWND owner, Reload reload) {
  if (!readAtStartup_) {
    TellUser(owner, messages::kReloadUnreadable);
    return;
  }
  std::vector<std::wstring> beyond;
  {
    // A reload cut short leaves the table with part of the rows: the next save keeps a backup.
    auto keepBackup = OnScopeExit([this] { keepBackupAtSave_ = true; });
    // Copies of the clips read at start-up, as the list's rows were made before.
    std::vector<ClipText> clips;
    for (const auto& clip : startupClips_) clips.emplace_back(std::wstring(*clip));
    if (reload == Reload::kReplaceRows) {
      // A clip another program (another PC) added since start-up is not the user's to lose here.
      for (const auto& clip : arrivedFromOutside_) clips.emplace_back(clip);
      beyond = TakeIntoTable(std::move(clips));
      rows_->ReplaceRows(TableClips(), ClipRows::Selection::kNone);
    } else {
      beyond = AppendToRows(std::move(clips));
    }
    keepBackup.Dismiss();
  }
  KeepClipsBeyondTable(beyond);
  ClipsChanged();
}

std::optional<std::string> DataFileKeeper::ReadOrTell(HWND owner) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(fileName_.c_str());
  } catch (...) {
    // Too big to hold, say: the table may now lack clips the file has, so keep the file.
    keepBackupAtSave_ = true;
    throw;
  }
  if (!bytes) {
    keepBackupAtSave_ = true;
    TellUser(owner, messages::kStartupUnreadable);
  }
  return bytes;
}

void DataFileKeeper::LoadRecords(HWND owner, const std::string& bytes) {
  ClipLoadCount count;
  {
    // A load cut short leaves the table with part of the file: a save must not replace it
    // without a backup.
    auto keepBackup = OnScopeExit([this] { keepBackupAtSave_ = true; });
    try {
      count = document_.Load(bytes);
    } catch (...) {
      // The list shows what the table took before the failure, as it did when rows came one by
      // one.
      rows_->AppendRows(TableClips());
      throw;
    }
    rows_->AppendRows(TableClips());
    keepBackup.Dismiss();
  }
  // A file in UTF-8 with a byte-order mark keeps every character: it is written so again.
  fileCodec_.WriteUtf8(count.encoding == FileEncoding::kUtf8Bom);
  if (count.encoding != FileEncoding::kAnsi && count.encoding != FileEncoding::kUtf8Bom) {
    // The save writes Shift-JIS over an editor's file: its bytes are kept as tavedata.bak.
    keepBackupAtSave_ = true;
    TellAboutForeignEncoding(owner, count.encoding);
  }
  if (count.notLoaded > 0) {
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text), messages::kTooManyRecords, count.notLoaded);
    TellUser(owner, text);
  }
}

std::vector<std::wstring> DataFileKeeper::TakeIntoTable(std::vector<ClipText> clips) {
  ClipTable& table = document_.table();
  for (auto& slot : table.ClipStore) slot.clear();
  // As the table is rebuilt from a list: up to the first empty text, at most 501.
  table.scanIndex = 0;
  for (ClipText& clip : clips) {
    if (table.scanIndex >= kClipSlots || clip.empty()) break;
    table.ClipStore[static_cast<size_t>(table.scanIndex)] = std::move(clip);
    ++table.scanIndex;
  }
  std::vector<std::wstring> beyond;
  for (size_t i = kClipSlots; i < clips.size(); ++i) beyond.push_back(clips[i].str());
  return beyond;
}

std::span<const ClipText> DataFileKeeper::TableClips() const {
  const auto& slots = document_.table().ClipStore;
  size_t count = 0;
  while (count < slots.size() && !slots[count].empty()) ++count;
  return std::span<const ClipText>(slots.data(), count);
}

std::vector<std::wstring> DataFileKeeper::AppendToRows(std::vector<ClipText> added) {
  const ListControl& rows = rows_->rows();
  const int32_t rowCount = rows.Count();
  std::vector<ClipText> clips;
  clips.reserve(static_cast<size_t>(rowCount) + added.size());
  for (int32_t row = 0; row < rowCount; ++row) clips.emplace_back(rows.TextAt(row));
  for (ClipText& clip : added) clips.push_back(std::move(clip));
  added.clear();
  std::vector<std::wstring> beyond = TakeIntoTable(std::move(clips));
  const std::span<const ClipText> table = TableClips();
  if (static_cast<size_t>(rowCount) < table.size()) rows_->AppendRows(table.subspan(rowCount));
  return beyond;
}

void DataFileKeeper::TellAboutForeignEncoding(HWND owner, FileEncoding encoding) {
  const wchar_t* name = encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be
                            ? L"UTF-16"
                            : L"UTF-8";
  wchar_t text[512];
  std::swprintf(text, std::size(text), messages::kForeignEncoding, name);
  std::wstring message = text;
  std::wstring allClips;
  for (const ClipText& clip : TableClips()) allClips += clip.str();
  const std::wstring lost = CharactersNotSavedList(allClips);
  if (!lost.empty()) message += messages::kForeignCharactersNotSaved + lost;
  TellUser(owner, message);
}

void DataFileKeeper::ClipsChanged() {
  if (!rows_ || saveScheduled_) return;
  // The first change starts the wait; later ones join its save, so a save is never put off for
  // long by a stream of changes.
  saveScheduled_ = StartTimer(kSaveTimer, kSaveDelayMilliseconds);
  if (!saveScheduled_) SubmitSave();
}

void DataFileKeeper::WriteUtf8FromNowOn() {
  if (fileCodec_.WritesUtf8()) return;
  fileCodec_.WriteUtf8(true);
  keepBackupAtSave_ = true;
  // The same clips as the last save are saved again, in the new encoding.
  lastSaved_.clear();
  ClipsChanged();
}

void DataFileKeeper::OnSaveTimer() {
  StopTimer(kSaveTimer);
  saveScheduled_ = false;
  SubmitSave();
}

void DataFileKeeper::SubmitSave() {
  if (!saver_) return;
  // Before a save replaces a file never read, its clips are taken in if it can be read now.
  if (unreadSinceStartup_) TakeChangeOfOtherPrograms();
  ClipSnapshot clips = document_.Snapshot();
  // The same texts in the same order as the last save (the snapshots share them): nothing to do,
  // unless that save did not land. A click on the list, say, ends in a drag that moved nothing.
  if (clips == lastSaved_ && !saveOwed_) return;
  StopTimer(kRetryTimer);
  // The version this save replaces: the file as last read or saved, or, while the save before
  // it is still under way, the one that save writes. A conflict copy of this save is merged
  // back against it.
  std::vector<Fingerprint> madeFrom;
  if (saveInFlight_) {
    for (const auto& clip : lastSaved_) {
      madeFrom.push_back(FingerprintAsFileHolds(*clip, fileCodec_.Current()));
    }
  } else {
    madeFrom = document_.baseRecords();
  }
  lastSaved_ = clips;
  fileHoldsLastSaved_ = false;
  checkUnderWay_ = 0;
  lastSubmitted_ = nextSave_++;
  saveInFlight_ = true;
  savesUnderWay_.emplace_back(lastSubmitted_, std::move(madeFrom));
  saver_->Submit(
      {lastSubmitted_, std::move(clips), keepBackupAtSave_, document_.baseBytes(), std::nullopt});
}

void DataFileKeeper::OnSaveDone() { ApplySaveOutcomes(/*atClose=*/false); }

void DataFileKeeper::OnRetryTimer() {
  StopTimer(kRetryTimer);
  // A save on its way reports as this one would.
  if (saveScheduled_ || saveInFlight_) return;
  SubmitSave();
}

void DataFileKeeper::RetryLater() {
  const UINT delay = kRetryMilliseconds[std::min(retryStep_, std::size(kRetryMilliseconds) - 1)];
  ++retryStep_;
  StartTimer(kRetryTimer, delay);
}

void DataFileKeeper::LookAgainAtFile() {
  lastSeen_ = {};
  TakeChangeOfOtherPrograms();
}

void DataFileKeeper::ApplySaveOutcomes(bool atClose) {
  if (!saver_) return;
  for (DataFileSaver::Outcome& outcome : saver_->TakeOutcomes()) {
    if (outcome.same) {
      if (outcome.id == checkUnderWay_) fileHoldsLastSaved_ = *outcome.same;
      continue;
    }
    const bool last = outcome.id == lastSubmitted_;
    if (last) saveInFlight_ = false;
    std::vector<Fingerprint> madeFrom;
    for (auto& save : savesUnderWay_) {
      if (save.first == outcome.id) madeFrom = std::move(save.second);
    }
    // Saves run in the order given: an earlier one that has not reported was dropped for a newer
    // one, and never will.
    std::erase_if(savesUnderWay_, [&](const auto& save) { return save.first <= outcome.id; });
    using Result = DataFileSave::Result;
    if (outcome.save.result == Result::kUnchanged || outcome.save.result == Result::kWritten) {
      if (outcome.save.result == Result::kWritten)
        ownSaves_.Add(outcome.bytes, std::move(madeFrom));
      document_.TakeAsBase(outcome.bytes, std::move(outcome.records));
      // The file holds the last clips handed over unless a later save is still to come.
      fileHoldsLastSaved_ = last;
      saveFailureTold_ = false;
      if (last) {
        saveOwed_ = false;
        retryStep_ = 0;
      }
      // The file as this save left it, taken on the saver's thread as it wrote: a write of
      // another program's since then differs from it and is read at the next look.
      lastSeen_ = outcome.save.left;
      continue;
    }
    // A later save is under way: its outcome counts.
    if (!last) continue;
    saveOwed_ = true;
    if (atClose) continue;
    if (outcome.save.result == Result::kChangedMeanwhile) {
      // Another program's version came in while the save waited or ran: it is merged with the
      // clips as a look would do, and the merge is saved.
      LookAgainAtFile();
      if (saveOwed_) ClipsChanged();
      continue;
    }
    RetryLater();
    // Once, not with every try: the tries go on by themselves until one lands.
    if (saveFailureTold_) continue;
    saveFailureTold_ = true;
    TellUser(owner_, outcome.save.result == Result::kBackupFailed ? messages::kBackupFailed
                                                                  : messages::kAutoSaveFailed);
  }
}

void DataFileKeeper::OnCheckTimer() { LookForChanges(/*evenIfStampSame=*/false); }

void DataFileKeeper::OnFolderChanged() {
  if (watcher_) watcher_->Acknowledge();
  LookForChanges(/*evenIfStampSame=*/true);
}

void DataFileKeeper::LookForChanges(bool evenIfStampSame) {
  // A save of this program's may be replacing the file right now: its own change is no news.
  // Another program's write meanwhile is found by the save itself, which replaces only the
  // version it was made from.
  twoVersionsNotice_.Expire();
  beyondTableNotice_.Expire();
  if (saveScheduled_ || saveInFlight_) return;
  TakeChangeOfOtherPrograms(evenIfStampSame);
  LookAtConflictCopies();
}

void DataFileKeeper::TakeChangeOfOtherPrograms(bool evenIfStampSame) {
  if (!rows_) return;
  const FileStamp stamp = StampOfFile();
  if (stamp == lastSeen_ && !evenIfStampSame) return;
  // Away for a moment (a sync engine's swap) or deleted: the list stays, and the next save
  // writes the file again. Never read as an empty list.
  if (!stamp.exists) return;
  // Held or unreadable for now: looked at again at the next tick.
  const std::optional<std::string> bytes = ReadWholeFile(fileName_.c_str());
  if (!bytes) return;
  // An empty file beside a list that holds clips is taken for one being written (an editor
  // truncates before it writes): the list stays, and the file is looked at again.
  if (bytes->empty() && !document_.table().ClipStore[0].empty()) return;
  lastSeen_ = stamp;
  if (FingerprintOf(*bytes) == document_.baseBytes()) return;
  TakeOutsideChange(*bytes);
}

void DataFileKeeper::TakeOutsideChange(const std::string& bytes) {
  ClipTable theirTable;
  VectorList theirRows;
  std::vector<Fingerprint> theirRecords;
  const ClipLoadCount count = ReadClipRecords(bytes, codec_, theirTable, theirRows, &theirRecords);
  // What the file holds beyond the table, or in another encoding than the save writes, is kept by
  // the next save.
  const bool otherEncoding = count.encoding == FileEncoding::kAnsi
                                 ? fileCodec_.WritesUtf8()
                                 : count.encoding != FileEncoding::kUtf8Bom;
  if (count.notLoaded > 0 || otherEncoding) keepBackupAtSave_ = true;
  unreadSinceStartup_ = false;
  const std::vector<std::wstring>& theirs = theirRows.rows;
  const std::vector<std::wstring> ours = document_.Clips();

  // Our clips are compared as the file gives them back, as the base holds them.
  const TextCodec& fileForm = fileCodec_.Current();
  std::vector<Fingerprint> ourRecords;
  for (const auto& clip : ours) ourRecords.push_back(FingerprintAsFileHolds(clip, fileForm));
  // Nothing unsaved here: the file's clips are the clips. Else both sides changed: merged.
  ClipMergeResult merged = ourRecords == document_.baseRecords()
                               ? ClipMergeResult{theirs}
                               : MergeClips(document_.baseRecords(), ours, theirs, &fileForm);
  // A file in UTF-8 with a byte-order mark is written so from now on.
  if (count.encoding == FileEncoding::kUtf8Bom) fileCodec_.WriteUtf8(true);

  for (size_t i = 0; i < theirs.size(); ++i) {
    const auto& base = document_.baseRecords();
    if (std::find(base.begin(), base.end(), theirRecords[i]) != base.end()) continue;
    // Each clip once, and no more of them than the table holds: a reload takes no more.
    if (std::find(arrivedFromOutside_.begin(), arrivedFromOutside_.end(), theirs[i]) !=
        arrivedFromOutside_.end()) {
      continue;
    }
    if (arrivedFromOutside_.size() == kClipSlots)
      arrivedFromOutside_.erase(arrivedFromOutside_.begin());
    arrivedFromOutside_.push_back(theirs[i]);
  }

  const bool theirsAsTheyAre = merged.clips == theirs;
  ShowClips(std::move(merged.clips));
  document_.TakeAsBase(FingerprintOf(bytes), std::move(theirRecords));
  // Whether the file holds the bytes these clips write is not known: a close writes them.
  fileHoldsLastSaved_ = false;
  checkUnderWay_ = 0;
  // The file holds the clips unless this side's changes were merged in: then they are saved.
  if (theirsAsTheyAre) {
    lastSaved_ = document_.Snapshot();
    saveOwed_ = false;
    retryStep_ = 0;
    StopTimer(kRetryTimer);
  } else {
    ClipsChanged();
  }
  if (merged.conflicts > 0) TellOfTwoVersions();
}

void DataFileKeeper::ShowClips(std::vector<std::wstring> clips) {
  const std::vector<std::wstring> beyond = SplitOffClipsBeyondTable(clips);
  // The texts move into the table; the list copies them from there.
  std::vector<ClipText> texts;
  texts.reserve(clips.size());
  for (std::wstring& clip : clips) texts.emplace_back(std::move(clip));
  clips.clear();
  TakeIntoTable(std::move(texts));
  rows_->ReplaceRows(TableClips(), ClipRows::Selection::kKeep);
  KeepClipsBeyondTable(beyond);
}

void DataFileKeeper::KeepClipsBeyondTable(const std::vector<std::wstring>& beyond) {
  if (beyond.empty()) return;
  ClipSnapshot clips;
  for (const auto& clip : beyond) {
    // Shared as ClipText shares a text: std::make_shared does not link with clang for MinGW.
    if (!clip.empty()) clips.push_back(ClipText(clip).shared());
  }
  // In the data file's own encoding, so that its characters are those of the clips.
  const std::optional<std::wstring> file =
      WriteOverflowFile(fileName_, WriteClipRecords(clips, fileCodec_.Current()));
  const int count = static_cast<int>(clips.size());
  if (!file) {
    // The file's version as it was keeps what it held of them.
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text), messages::kClipsBeyondTableNotKept, count);
    TellUser(owner_, text);
    return;
  }
  std::vector<wchar_t> text(1024 + file->size());
  std::swprintf(text.data(), text.size(), messages::kClipsBeyondTableKept, count, file->c_str());
  if (rows_) {
    beyondTableNotice_.Show(rows_->listWindow(), messages::kClipsBeyondTableKeptTitle, text.data());
  }
}

void DataFileKeeper::TellOfTwoVersions() {
  if (rows_) {
    twoVersionsNotice_.Show(rows_->listWindow(), messages::kTwoVersionsKeptTitle,
                            messages::kTwoVersionsKept);
  }
}

namespace {

// The clips a version of the data file holds, read as the file itself is.
std::vector<std::wstring> ClipsOfFile(const std::string& bytes, const TextCodec& codec) {
  ClipTable table;
  VectorList rows;
  ReadClipRecords(bytes, codec, table, rows);
  return std::move(rows.rows);
}

}  // namespace

void DataFileKeeper::LookAtConflictCopies() {
  // A copy is weighed against the file as it is now: not while the file is away for a moment (a
  // sync engine is between its two renames) or changed since the last look.
  if (!rows_ || askingAboutCopy_) return;
  const FileStamp stamp = StampOfFile();
  if (!stamp.exists || !(stamp == lastSeen_)) return;
  const std::vector<std::wstring> names = FileNamesStartingWith(fileName_);
  const auto gone = [&](const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) == names.end();
  };
  std::erase_if(otherCopies_, [&](const OtherCopy& copy) { return gone(copy.name); });
  std::erase_if(ownCopiesMerged_, [&](const auto& copy) { return gone(copy.first); });
  for (const std::wstring& name : names) {
    if (ClassifyFolderEntry(name, fileName_, computerName_) != FolderEntryKind::kConflictCopy) {
      continue;
    }
    // Another PC's copy is read once when first seen, then not again until its wait is over:
    // a copy may be as large as the data file.
    auto seen = std::find_if(otherCopies_.begin(), otherCopies_.end(),
                             [&](const OtherCopy& copy) { return copy.name == name; });
    const uint64_t now = ::GetTickCount64();
    if (seen != otherCopies_.end() &&
        (seen->asked || now - seen->firstSeen < kOtherCopyWaitMilliseconds)) {
      continue;
    }
    // Held or still being written: looked at again at the next tick.
    const std::optional<std::string> bytes = ReadWholeFile(name.c_str());
    if (!bytes) continue;
    const Fingerprint print = FingerprintOf(*bytes);
    // Merged already and only its renaming failed (the copy held): merging it again would bring
    // back clips deleted since. Only the renaming is tried again.
    const std::pair<std::wstring, Fingerprint> copy{name, print};
    if (std::find(ownCopiesMerged_.begin(), ownCopiesMerged_.end(), copy) !=
        ownCopiesMerged_.end()) {
      RenameAside(name);
      continue;
    }
    const std::vector<std::wstring> clips = ClipsOfFile(*bytes, codec_);
    if (const auto* madeFrom = ownSaves_.MadeFrom(print)) {
      MergeBackOwnCopy(name, *madeFrom, clips);
      ownCopiesMerged_.push_back(copy);
      continue;
    }
    if (seen == otherCopies_.end()) {
      otherCopies_.push_back({name, now, false});
      continue;
    }
    seen->asked = true;
    OfferOtherCopy(name, clips);
    // The question let timers and other messages run: what was listed may be gone.
    return;
  }
}

void DataFileKeeper::MergeBackOwnCopy(const std::wstring& name,
                                      const std::vector<Fingerprint>& madeFrom,
                                      const std::vector<std::wstring>& copyClips) {
  const std::vector<std::wstring> ours = document_.Clips();
  const ClipMergeResult merged = MergeClips(madeFrom, ours, copyClips, &fileCodec_.Current());
  if (merged.clips != ours) {
    ShowClips(merged.clips);
    ClipsChanged();
  }
  if (merged.conflicts > 0) TellOfTwoVersions();
  RenameAside(name);
}

void DataFileKeeper::OfferOtherCopy(const std::wstring& name,
                                    const std::vector<std::wstring>& copyClips) {
  const std::vector<std::wstring> missing = ClipsNotIn(copyClips, document_.Clips());
  // Every clip of the copy is in the list already (its PC merged it): nothing to ask.
  if (missing.empty()) {
    RenameAside(name);
    return;
  }
  std::vector<wchar_t> text(2048 + 2 * name.size());
  std::swprintf(text.data(), text.size(), messages::kConflictCopyFound, name.c_str(),
                static_cast<int>(missing.size()), AsideName(name).c_str());
  bool takeIn = false;
  {
    askingAboutCopy_ = true;
    const auto asked = OnScopeExit([this] { askingAboutCopy_ = false; });
    takeIn = AskUser(owner_, text.data());
  }
  if (!takeIn) return;
  // Against the list as it is after the question: it may have changed meanwhile.
  std::vector<ClipText> added;
  for (auto& clip : ClipsNotIn(copyClips, document_.Clips())) added.emplace_back(std::move(clip));
  const int32_t rowsNotTaken = static_cast<int32_t>(AppendToRows(std::move(added)).size());
  ClipsChanged();
  if (rowsNotTaken > 0) {
    // The list is full: the copy keeps the clips that did not fit, so it stays where it is.
    wchar_t message[512];
    std::swprintf(message, std::size(message), messages::kTooManyRows, rowsNotTaken);
    TellUser(owner_, message);
    return;
  }
  RenameAside(name);
}

void DataFileKeeper::RenameAside(const std::wstring& name) {
  const std::wstring aside = AsideName(name);
  // A name taken by an earlier copy set aside gets a number before the suffix. Any other failure
  // (the copy held) leaves it for the next look.
  const auto nameTaken = [](DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  };
  if (!nameTaken(RenameWithoutReplacing(name, aside))) return;
  const std::wstring stem = aside.substr(0, aside.size() - kMergedAsideSuffix.size());
  for (int number = 2; number < 1000; ++number) {
    const std::wstring numbered =
        stem + L"-" + std::to_wstring(number) + std::wstring(kMergedAsideSuffix);
    if (!nameTaken(RenameWithoutReplacing(name, numbered))) return;
  }
}

bool DataFileKeeper::NothingToSaveAtClose() const {
  // No save failed or waits, the file was read or written and is as this program last saw it,
  // holding the bytes of the last clips saved, and the clips are those (the same shared texts).
  return saver_ && fileHoldsLastSaved_ && !saveInFlight_ && !saveOwed_ && !unreadSinceStartup_ &&
         document_.Snapshot() == lastSaved_ && StampOfFile() == lastSeen_;
}

void DataFileKeeper::SaveAtClose(HWND owner) {
  StopTimer(kSaveTimer);
  StopTimer(kCheckTimer);
  StopTimer(kRetryTimer);
  saveScheduled_ = false;
  // A change another program made since the last look is taken in before the last save, which
  // would write over it otherwise.
  if (saver_) {
    saver_->WaitIdle();
    ApplySaveOutcomes(/*atClose=*/true);
    TakeChangeOfOtherPrograms();
  }
  if (NothingToSaveAtClose()) {
    // As a save that finds the file unchanged does: what killed saves left goes.
    RemoveAbandonedTemporaries(fileName_.c_str());
    return;
  }
  if (!saver_) {
    saver_ = std::make_unique<DataFileSaver>(fileName_, kClipBackupName, fileCodec_, window_.get(),
                                             kSaveDoneMessage);
  }
  using Result = DataFileSave::Result;
  const uint64_t deadline = ::GetTickCount64() + kCloseTriesMilliseconds;
  for (;;) {
    const uint64_t id = nextSave_++;
    saver_->Submit(
        {id, document_.Snapshot(), keepBackupAtSave_, document_.baseBytes(), std::nullopt});
    saver_->WaitIdle();
    Result result = Result::kWriteFailed;
    for (const DataFileSaver::Outcome& outcome : saver_->TakeOutcomes()) {
      if (outcome.id == id) result = outcome.save.result;
    }
    if (result == Result::kWritten || result == Result::kUnchanged) return;
    if (::GetTickCount64() >= deadline) break;
    if (result == Result::kChangedMeanwhile) {
      // Another program's version is merged in first, as while the program runs; the save is
      // this loop's.
      LookAgainAtFile();
      StopTimer(kSaveTimer);
      saveScheduled_ = false;
    } else {
      ::Sleep(200);
    }
  }
  SaveToRescueFile(owner);
}

void DataFileKeeper::SaveToRescueFile(HWND owner) {
  const std::optional<std::wstring> rescue =
      WriteRescueFile(fileName_, WriteClipRecords(document_.Snapshot(), fileCodec_.Current()));
  if (!rescue) {
    TellUser(owner, messages::kSaveFailed);
    return;
  }
  std::vector<wchar_t> text(1024 + rescue->size());
  std::swprintf(text.data(), text.size(), messages::kSavedToRescueFile, rescue->c_str());
  TellUser(owner, text.data());
}

}  // namespace nuberika

#include "ui/data_file_keeper.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "core/clip_merge.h"
#include "core/sync_file_names.h"
#include "core/scope_exit.h"
#include "core/vector_list.h"

#include "platform/computer_name.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "ui/characters_not_saved.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

constexpr wchar_t kClipBackupName[] = L"tavedata.bak";

}  // namespace

DataFileKeeper::DataFileKeeper(const wchar_t* fileName)
    : fileName_(fileName), claim_(fileName), computerName_(ThisComputerName()) {}

void DataFileKeeper::LoadAtStartup(HWND window, ListBox& list) {
  window_ = window;
  list_ = &list;
  ::SetTimer(window, kCheckTimer, kCheckMilliseconds, nullptr);
  // Changes are seen at once where the folder can be watched; the timer covers what a watch
  // misses (Windows drops events when its buffer overflows).
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, folder);
  if (length > 0 && length < MAX_PATH) {
    watcher_ = std::make_unique<FolderWatcher>(folder, window, kFolderChangedMessage, fileName_);
  }
  saver_ =
      std::make_unique<DataFileSaver>(fileName_, kClipBackupName, codec_, window, kSaveDoneMessage);
  // A hidden or system data file is the user's clips all the same.
  if (!FileExists(fileName_.c_str())) return;
  const FileStamp stamp = StampOfFile();
  // A file that cannot be read now (held, an online-only file whose provider is not running) is
  // looked at again with each tick, and its clips join the list once it can be read.
  unreadSinceStartup_ = true;
  if (const auto bytes = ReadOrTell(window)) {
    unreadSinceStartup_ = false;
    lastSeen_ = stamp;
    LoadRecords(window, list, *bytes);
    readAtStartup_ = true;
    startupClips_ = document_.Snapshot();
    lastSaved_ = startupClips_;
    lastReadRecords_ = document_.baseRecords();
  }
}

void DataFileKeeper::LoadAgain(HWND owner, ListBox& list, Reload reload) {
  if (!readAtStartup_) {
    TellUser(owner, messages::kReloadUnreadable);
    return;
  }
  int32_t rowsNotTaken = 0;
  {
    const auto redraw = list.PauseRedraw();
    // A reload cut short leaves the table with part of the rows: the next save keeps a backup.
    auto keepBackup = OnScopeExit([this] { keepBackupAtSave_ = true; });
    if (reload == Reload::kReplaceRows) list.Clear();
    for (const auto& clip : startupClips_) list.Append(*clip);
    // A clip another program (another PC) added since start-up is not the user's to lose here.
    if (reload == Reload::kReplaceRows) {
      for (const auto& clip : arrivedFromOutside_) list.Append(clip);
    }
    rowsNotTaken = TakeRowsIntoTable(list);
    keepBackup.Dismiss();
  }
  if (rowsNotTaken > 0) {
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text), messages::kTooManyRows, rowsNotTaken);
    TellUser(owner, text);
  }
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

void DataFileKeeper::LoadRecords(HWND owner, ListBox& list, const std::string& bytes) {
  ClipLoadCount count;
  {
    const auto redraw = list.PauseRedraw();
    // A load cut short leaves the table with part of the file: a save must not replace it
    // without a backup.
    auto keepBackup = OnScopeExit([this] { keepBackupAtSave_ = true; });
    count = document_.Load(bytes, list);
    keepBackup.Dismiss();
  }
  if (count.encoding != FileEncoding::kAnsi) {
    // The save writes Shift-JIS over an editor's file: its bytes are kept as tavedata.bak.
    keepBackupAtSave_ = true;
    TellAboutForeignEncoding(owner, list, count.encoding);
  }
  if (count.notLoaded > 0) {
    keepBackupAtSave_ = true;
    wchar_t text[512];
    std::swprintf(text, std::size(text), messages::kTooManyRecords, count.notLoaded);
    TellUser(owner, text);
  }
}

int32_t DataFileKeeper::TakeRowsIntoTable(ListBox& list) {
  int32_t removed = 0;
  while (list.Count() > kClipSlots) {
    list.RemoveAt(list.Count() - 1);
    ++removed;
  }
  for (auto& slot : document_.table().ClipStore) slot.clear();
  document_.RebuildStoreFromList(list);
  return removed;
}

void DataFileKeeper::TellAboutForeignEncoding(HWND owner, const ListBox& list,
                                              FileEncoding encoding) {
  const wchar_t* name = encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be
                            ? L"UTF-16"
                            : L"UTF-8";
  wchar_t text[512];
  std::swprintf(text, std::size(text), messages::kForeignEncoding, name);
  std::wstring message = text;
  std::wstring allClips;
  for (int32_t i = 0; i < list.Count(); ++i) allClips += list.TextAt(i);
  const std::wstring lost = CharactersNotSavedList(allClips);
  if (!lost.empty()) message += messages::kForeignCharactersNotSaved + lost;
  TellUser(owner, message);
}

void DataFileKeeper::ClipsChanged() {
  if (!window_ || saveScheduled_) return;
  // The first change starts the wait; later ones join its save, so a save is never put off for
  // long by a stream of changes.
  saveScheduled_ = ::SetTimer(window_, kSaveTimer, kSaveDelayMilliseconds, nullptr) != 0;
  if (!saveScheduled_) SubmitSave();
}

void DataFileKeeper::OnSaveTimer() {
  ::KillTimer(window_, kSaveTimer);
  saveScheduled_ = false;
  SubmitSave();
}

void DataFileKeeper::SubmitSave() {
  if (!saver_) return;
  // Before a save replaces a file never read, its clips are taken in if it can be read now.
  if (unreadSinceStartup_) TakeChangeOfOtherPrograms();
  ClipSnapshot clips = document_.Snapshot();
  // The same texts in the same order as the last save (the snapshots share them): nothing to do.
  // A click on the list, say, ends in a drag that moved nothing.
  if (clips == lastSaved_) return;
  lastSaved_ = clips;
  lastSubmitted_ = nextSave_++;
  saveInFlight_ = true;
  savesUnderWay_.emplace_back(lastSubmitted_, lastReadRecords_);
  saver_->Submit({lastSubmitted_, std::move(clips), keepBackupAtSave_});
}

void DataFileKeeper::OnSaveDone() { ApplySaveOutcomes(/*tellFailures=*/true); }

void DataFileKeeper::ApplySaveOutcomes(bool tellFailures) {
  if (!saver_) return;
  for (DataFileSaver::Outcome& outcome : saver_->TakeOutcomes()) {
    if (outcome.id == lastSubmitted_) saveInFlight_ = false;
    std::vector<Fingerprint> madeFrom;
    for (auto save = savesUnderWay_.begin(); save != savesUnderWay_.end(); ++save) {
      if (save->first != outcome.id) continue;
      madeFrom = std::move(save->second);
      savesUnderWay_.erase(save);
      break;
    }
    using Result = DataFileSave::Result;
    if (outcome.save.result == Result::kUnchanged || outcome.save.result == Result::kWritten) {
      if (outcome.save.result == Result::kWritten)
        ownSaves_.Add(outcome.bytes, std::move(madeFrom));
      document_.TakeAsBase(outcome.bytes, std::move(outcome.records));
      saveFailureTold_ = false;
      // The file as this save left it: no change of another program's.
      lastSeen_ = StampOfFile();
      continue;
    }
    // Once, not with every change: the next change and the close try again.
    if (!tellFailures || saveFailureTold_) continue;
    saveFailureTold_ = true;
    TellUser(window_, outcome.save.result == Result::kBackupFailed ? messages::kBackupFailed
                                                                   : messages::kAutoSaveFailed);
  }
}

DataFileKeeper::FileStamp DataFileKeeper::StampOfFile() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(fileName_.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return {};
  }
  return {
      true, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
      (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

void DataFileKeeper::OnCheckTimer() {
  // A save of this program's may be replacing the file right now: its own change is no news.
  twoVersionsNotice_.Expire();
  if (saveScheduled_ || saveInFlight_) return;
  TakeChangeOfOtherPrograms();
  LookAtConflictCopies();
}

void DataFileKeeper::OnFolderChanged() {
  if (watcher_) watcher_->Acknowledge();
  OnCheckTimer();
}

void DataFileKeeper::TakeChangeOfOtherPrograms() {
  if (!list_) return;
  const FileStamp stamp = StampOfFile();
  if (stamp == lastSeen_) return;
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
  // What the file holds beyond the table, or in an editor's encoding, is kept by the next save.
  if (count.notLoaded > 0 || count.encoding != FileEncoding::kAnsi) keepBackupAtSave_ = true;
  unreadSinceStartup_ = false;
  const std::vector<std::wstring>& theirs = theirRows.rows;
  const std::vector<std::wstring> ours = document_.Clips();

  std::vector<Fingerprint> ourRecords;
  for (const auto& clip : ours) ourRecords.push_back(FingerprintOf(clip));
  // Nothing unsaved here: the file's clips are the clips. Else both sides changed: merged.
  ClipMergeResult merged = ourRecords == document_.baseRecords()
                               ? ClipMergeResult{theirs}
                               : MergeClips(document_.baseRecords(), ours, theirs);

  for (size_t i = 0; i < theirs.size(); ++i) {
    const auto& base = document_.baseRecords();
    if (std::find(base.begin(), base.end(), theirRecords[i]) == base.end())
      arrivedFromOutside_.push_back(theirs[i]);
  }

  lastReadRecords_ = theirRecords;
  ShowClips(merged.clips);
  document_.TakeAsBase(FingerprintOf(bytes), std::move(theirRecords));
  // The file holds the clips unless this side's changes were merged in: then they are saved.
  if (merged.clips == theirs) {
    lastSaved_ = document_.Snapshot();
  } else {
    ClipsChanged();
  }
  if (merged.conflicts > 0) TellOfTwoVersions();
}

void DataFileKeeper::ShowClips(const std::vector<std::wstring>& clips) {
  // The same clip stays selected, and the rows in view stay in view.
  ListBox& list = *list_;
  const int32_t selected = list.SelectedIndex();
  const std::wstring selectedText = list.TextAt(selected);
  const LRESULT top = ::SendMessageW(list.hwnd(), LB_GETTOPINDEX, 0, 0);
  const auto redraw = list.PauseRedraw();
  list.Clear();
  for (const auto& clip : clips) list.Append(clip);
  if (TakeRowsIntoTable(list) > 0) keepBackupAtSave_ = true;
  ::SendMessageW(list.hwnd(), LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (selected > -1) {
    int32_t nearest = -1;
    for (int32_t row = 0; row < list.Count(); ++row) {
      if (list.TextAt(row) != selectedText) continue;
      if (nearest < 0 || std::abs(row - selected) < std::abs(nearest - selected)) nearest = row;
    }
    ::SendMessageW(list.hwnd(), LB_SETCURSEL, static_cast<WPARAM>(nearest), 0);
  }
}

void DataFileKeeper::TellOfTwoVersions() {
  if (list_) {
    twoVersionsNotice_.Show(list_->hwnd(), messages::kTwoVersionsKeptTitle,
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
  if (!list_ || askingAboutCopy_) return;
  const FileStamp stamp = StampOfFile();
  if (!stamp.exists || !(stamp == lastSeen_)) return;
  const std::vector<std::wstring> names = FileNamesStartingWith(fileName_);
  std::erase_if(otherCopies_, [&](const OtherCopy& copy) {
    return std::find(names.begin(), names.end(), copy.name) == names.end();
  });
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
    const std::vector<std::wstring> clips = ClipsOfFile(*bytes, codec_);
    if (const auto* madeFrom = ownSaves_.MadeFrom(FingerprintOf(*bytes))) {
      MergeBackOwnCopy(name, *madeFrom, clips);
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
  const ClipMergeResult merged = MergeClips(madeFrom, ours, copyClips);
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
    takeIn = AskUser(window_, text.data());
  }
  if (!takeIn) return;
  ListBox& list = *list_;
  int32_t rowsNotTaken = 0;
  {
    const auto redraw = list.PauseRedraw();
    // Against the list as it is after the question: it may have changed meanwhile.
    for (const auto& clip : ClipsNotIn(copyClips, document_.Clips())) list.Append(clip);
    rowsNotTaken = TakeRowsIntoTable(list);
  }
  ClipsChanged();
  if (rowsNotTaken > 0) {
    // The list is full: the copy keeps the clips that did not fit, so it stays where it is.
    wchar_t message[512];
    std::swprintf(message, std::size(message), messages::kTooManyRows, rowsNotTaken);
    TellUser(window_, message);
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

void DataFileKeeper::SaveAtClose(HWND owner) {
  if (window_) {
    ::KillTimer(window_, kSaveTimer);
    ::KillTimer(window_, kCheckTimer);
  }
  saveScheduled_ = false;
  // A change another program made since the last look is taken in before the last save, which
  // would write over it otherwise.
  if (saver_) {
    saver_->WaitIdle();
    ApplySaveOutcomes(/*tellFailures=*/false);
    TakeChangeOfOtherPrograms();
  }
  if (!saver_) {
    saver_ = std::make_unique<DataFileSaver>(fileName_, kClipBackupName, codec_, owner,
                                             kSaveDoneMessage);
  }
  const uint64_t id = nextSave_++;
  saver_->Submit({id, document_.Snapshot(), keepBackupAtSave_});
  saver_->WaitIdle();
  for (const DataFileSaver::Outcome& outcome : saver_->TakeOutcomes()) {
    if (outcome.id != id) continue;
    if (outcome.save.result == DataFileSave::Result::kBackupFailed) {
      TellUser(owner, messages::kBackupFailed);
    } else if (outcome.save.result == DataFileSave::Result::kWriteFailed) {
      TellUser(owner, messages::kSaveFailed);
    }
  }
}

}  // namespace nuberika

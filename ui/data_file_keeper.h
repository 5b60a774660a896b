#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clip_document.h"
#include "core/data_file_codec.h"
#include "core/file_encoding.h"
#include "core/own_saves.h"
#include "platform/code_page_codec.h"
#include "platform/data_file_claim.h"
#include "platform/data_file_saver.h"
#include "platform/file_stamp.h"
#include "platform/folder_watcher.h"
#include "platform/unique_handle.h"
#include "ui/balloon_notice.h"
#include "ui/clip_rows.h"
#include "ui/message_ids.h"

namespace nuberika {

// The data file "tavedata" in the current directory and the clips read from it: the claim that
// keeps a second copy of the program off the same file, the start-up read, the two reloads, the
// saves (within a second of each change, on a thread of their own, and at close) with their
// backup and unchanged-file rules, and what the user is told when one of them fails. The window
// shows the document's clips in its list, gives the commands and tells of each change; the keeper
// changes the list only through ClipRows. Its timers and the messages of the saver and the folder
// watcher come to a message-only window of its own.
class DataFileKeeper {
 public:
  // Claims the data file of that name in the current directory. On the thread that runs the
  // window's message loop: the keeper's own window lives there.
  explicit DataFileKeeper(const wchar_t* fileName = kClipFileName);
  DataFileKeeper(const DataFileKeeper&) = delete;
  DataFileKeeper& operator=(const DataFileKeeper&) = delete;

  // True when another running copy holds this data file; that copy's window of the given class
  // is then brought to the front instead.
  bool HeldElsewhere() const { return claim_.HeldElsewhere(); }
  bool BringOtherCopyToFront(const wchar_t* windowClass) const {
    return claim_.BringOtherCopyToFront(windowClass);
  }

  ClipDocument& document() { return document_; }
  const ClipDocument& document() const { return document_; }

  // The keeper's window's timer and message that drive the saves (OnSaveTimer and OnSaveDone).
  static constexpr UINT_PTR kSaveTimer = message_ids::kSaveTimer;
  static constexpr UINT kSaveDoneMessage = message_ids::kSaveDoneMessage;
  // How long after a change its save starts: changes closer together are saved once.
  static constexpr UINT kSaveDelayMilliseconds = 300;
  // The timer that looks for changes of the file made by other programs, and its period.
  static constexpr UINT_PTR kCheckTimer = message_ids::kCheckTimer;
  static constexpr UINT kCheckMilliseconds = 700;
  // The timer that tries a failed save again, and its pace: soon, for the moment a virus scanner,
  // an indexer or a sync engine holds the file, then slower for a file held long (an editor, a
  // share gone), where each try costs one failed open. Never told again.
  static constexpr UINT_PTR kRetryTimer = message_ids::kSaveRetryTimer;
  static constexpr UINT kRetryMilliseconds[] = {1000, 2000, 5000, 10000};
  // How long a close keeps trying a save that fails before the clips go to a rescue file: a
  // brief hold is waited out, and a logoff (which Windows holds up for about 5 s) is not.
  static constexpr uint64_t kCloseTriesMilliseconds = 3000;
  // How long another PC's conflict copy is left for that PC's copy of the program to merge (its
  // merged file and the copy's renaming travel through the sync engine) before the user is asked.
  static constexpr uint64_t kOtherCopyWaitMilliseconds = 20000;
  // Posted by the folder watcher when something in the folder may concern the file.
  static constexpr UINT kFolderChangedMessage = message_ids::kFolderChangedMessage;
  // The class of the keeper's message-only window.
  static constexpr wchar_t kWindowClassName[] = L"NuberikaDataFileKeeper";

  // Start-up: the file's clips into the document and the empty list, when there is a file (a
  // hidden or system one too). Told to the user, owned by `owner`: a file that cannot be read,
  // one saved by an editor in UTF-8 or UTF-16, and records beyond the table's 501. The saves that
  // follow report to `owner`; the list `rows` shows the clips from now on.
  void LoadAtStartup(HWND owner, ClipRows& rows);
  // 起動時に戻す (kReplaceRows) and 元に戻す (kAppendRows): the clips as read at start-up, in place
  // of the list's rows or after them (the file itself holds the latest clips by now). The table
  // then holds exactly the list's rows (at most 501; those beyond go to an overflow file, as
  // ShowClips says), and they are saved. Without a file read at
  // start-up the user is told and nothing changes.
  enum class Reload { kReplaceRows, kAppendRows };
  void LoadAgain(HWND owner, Reload reload);
  // The list shows `clips` in place of its rows, with the same clip selected and the same rows in
  // view. Clips beyond the table's 501 go to an overflow file beside the data file
  // ("tavedata.overflow-<yyyymmdd>-<hhmmss>") and a balloon tells it. Not saved until
  // ClipsChanged.
  void ShowClips(std::vector<std::wstring> clips);
  // A command changed the clips: they are saved within a second, changes close together once.
  void ClipsChanged();
  // Whether the file is written in UTF-8 (with a byte-order mark), which keeps every character.
  bool WritesUtf8() const { return fileCodec_.WritesUtf8(); }
  // The user chose UTF-8: the file is saved so at once and from then on, the Shift-JIS file kept
  // as tavedata.bak first.
  void WriteUtf8FromNowOn();
  // Looks whether another program (an editor, a sync engine) changed the file: when it did, the
  // list shows the file's clips merged with the changes not saved yet, and they are saved. A file
  // that is away, held or unreadable for a moment changes nothing and is looked at again.
  void OnCheckTimer();
  // The same look also finds the conflict copies a sync engine left beside the file when another
  // PC changed it at the same time as this one. A copy holding a save of this run (which lost
  // the race) is merged back at once and renamed aside; another PC's copy is left a while for
  // that PC to merge, then its clips the list lacks are offered to the user (once) and the copy
  // is renamed aside. A copy is never deleted.
  // The folder watcher saw the file (or a conflict copy of it) change: looked at at once, as the
  // timer would, and the file's bytes are read even when its size and time are as last seen (a
  // same-size write within the file system's time granularity: FAT32 keeps 2 s).
  void OnFolderChanged();
  void OnSaveTimer();
  // Saves finished: what the file holds now becomes the base. A save that found another
  // program's version in place (put there while it waited or ran) wrote nothing: that version is
  // merged in as a look would and the merge saved. A save that failed is told once (until one
  // succeeds again) and tried again by itself at the pace of kRetryMilliseconds until one lands.
  void OnSaveDone();
  void OnRetryTimer();
  // The close: the document's clips are written over the file in one step, unless the file holds
  // those bytes already, after any save under way. A file that the table holds only part of is
  // kept as tavedata.bak first. When the file is as last seen and holds what was last saved or
  // read, and the clips are those, nothing is converted or read. A save that fails is tried
  // again for kCloseTriesMilliseconds; then the clips go to a rescue file beside the data file
  // (or in the temporary folder), and the user is told its full path.
  void SaveAtClose(HWND owner);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool StartTimer(UINT_PTR id, UINT milliseconds);
  void StopTimer(UINT_PTR id);
  std::optional<std::string> ReadOrTell(HWND owner);
  void TakeOutsideChange(const std::string& bytes);
  // The looks of the timer and the watcher: the file and its conflict copies, unless a save
  // waits or runs. `evenIfStampSame` reads the file's bytes whatever its stamp says.
  void LookForChanges(bool evenIfStampSame);
  void TakeChangeOfOtherPrograms(bool evenIfStampSame = false);
  // At close nothing is told and no timer started.
  void ApplySaveOutcomes(bool atClose);
  void RetryLater();
  // The file as it is now, whatever the stamp last seen says: for a save that found a version it
  // was not made from.
  void LookAgainAtFile();
  void SaveToRescueFile(HWND owner);
  void LoadRecords(HWND owner, const std::string& bytes);
  // Whether the clips read at start-up write the file's bytes again, found on the saver's thread.
  void CheckFileHoldsClips();
  bool NothingToSaveAtClose() const;
  void SubmitSave();
  void LookAtConflictCopies();
  // Merges a copy that holds a save of this run, made from the version `madeFrom`, back into the
  // list, and renames the copy aside.
  void MergeBackOwnCopy(const std::wstring& name, const std::vector<Fingerprint>& madeFrom,
                        const std::vector<std::wstring>& copyClips);
  // Offers the clips of another PC's copy that the list lacks; renames the copy aside once they
  // are in.
  void OfferOtherCopy(const std::wstring& name, const std::vector<std::wstring>& copyClips);
  void RenameAside(const std::wstring& name);
  // The list's rows followed by `added`, the first 501 of them, into the table and onto the list
  // after its rows; gives those that did not fit.
  std::vector<std::wstring> AppendToRows(std::vector<ClipText> added);
  void TellOfTwoVersions();
  // Puts the first 501 clips into the table in place of its clips; gives those that did not fit.
  std::vector<std::wstring> TakeIntoTable(std::vector<ClipText> clips);
  // Clips that did not fit into the table go to an overflow file beside the data file, and a
  // balloon over the list says how many and where.
  void KeepClipsBeyondTable(const std::vector<std::wstring>& beyond);
  // The table's clips: the slots before the first empty one.
  std::span<const ClipText> TableClips() const;
  void TellAboutForeignEncoding(HWND owner, FileEncoding encoding);

  std::wstring fileName_;
  DataFileClaim claim_;
  // The data file is Shift-JIS on every system.
  // Reads Shift-JIS files; fileCodec_ writes the file's encoding.
  CodePageCodec codec_{kShiftJisCodePage};
  DataFileCodec fileCodec_{codec_};
  ClipDocument document_{codec_, fileCodec_};
  // Set when a load could not take everything the data file holds, so the next save would write
  // less than the file had: the old file is kept as tavedata.bak first (once in a run).
  bool keepBackupAtSave_ = false;
  // The clips as read at start-up, for the reloads: their texts shared with the table.
  bool readAtStartup_ = false;
  // The file was there at start-up but could not be read, and has not been read since.
  bool unreadSinceStartup_ = false;
  ClipSnapshot startupClips_;
  // The clips of the last save handed to the saver (at start-up, those read).
  ClipSnapshot lastSaved_;
  // Clips another program added to the file since start-up: 起動時に戻す keeps them.
  std::vector<std::wstring> arrivedFromOutside_;
  FileStamp StampOfFile() const { return nuberika::StampOfFile(fileName_.c_str()); }
  // The saves of this run and the version each replaced, which the other PC's version that won
  // over it was most likely made from too.
  OwnSaves ownSaves_;
  std::vector<std::pair<uint64_t, std::vector<Fingerprint>>> savesUnderWay_;
  // Conflict copies of other PCs seen in this run: when each was first seen, and whether the user
  // was asked about it.
  struct OtherCopy {
    std::wstring name;
    uint64_t firstSeen = 0;
    bool asked = false;
  };
  std::vector<OtherCopy> otherCopies_;
  // Copies holding a save of this run that were merged back, by name and bytes, while they wait
  // to be renamed aside: each is merged once. Only names still in the folder are kept.
  std::vector<std::pair<std::wstring, Fingerprint>> ownCopiesMerged_;
  // A question about a copy is on screen: the looks that timers make meanwhile leave copies alone.
  bool askingAboutCopy_ = false;
  std::wstring computerName_;
  BalloonNotice twoVersionsNotice_;
  BalloonNotice beyondTableNotice_;
  FileStamp lastSeen_;
  uint64_t lastSubmitted_ = 0;
  bool saveInFlight_ = false;
  // The file as lastSeen_ holds exactly the bytes lastSaved_ writes (a save of them ended well, or
  // the check of the start-up read found so): a close then needs no save.
  bool fileHoldsLastSaved_ = false;
  // The check of the start-up read on the saver's thread; 0 when none counts any more.
  uint64_t checkUnderWay_ = 0;
  ClipRows* rows_ = nullptr;
  // Owns what the user is told.
  HWND owner_ = nullptr;
  bool saveScheduled_ = false;
  bool saveFailureTold_ = false;
  // The last save did not land (failed, or found another version in place): a save is made even
  // when the clips are those last handed to the saver.
  bool saveOwed_ = false;
  size_t retryStep_ = 0;
  uint64_t nextSave_ = 1;
  // After the codec, which it uses until it is gone.
  std::unique_ptr<DataFileSaver> saver_;
  std::unique_ptr<FolderWatcher> watcher_;
  // Last, so that it goes first: no message of its reaches a keeper partly gone.
  UniqueWindow window_;
};

}  // namespace nuberika

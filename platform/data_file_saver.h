#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/clip_snapshot.h"
#include "core/fingerprint.h"
#include "core/data_file_codec.h"
#include "platform/data_file_save.h"

namespace nuberika {

// Saves the data file on a thread of its own, so that the window never waits for the conversion or
// the disk. Saves run one at a time in the order given; a save still waiting when a newer one comes
// is dropped, since the newer one holds every change; so is a check. Each finished save is posted
// to the window as `doneMessage`; TakeOutcomes gives what came of them. A save that throws (out of
// memory) is a failed save, never the end of the process.
class DataFileSaver {
 public:
  struct Job {
    uint64_t id = 0;
    ClipSnapshot clips;
    // The old file is kept as the backup first, unless a backup was made already: once made in a
    // run of the program, a backup is never replaced by a later file.
    bool backupFirst = false;
    // The version of the file the clips were made from (the fingerprint of its bytes): the save
    // replaces only that one, or one that a save before it left.
    Fingerprint madeFrom;
    // Set for a check, not a save: whether the clips write exactly the bytes of this fingerprint
    // (those the file was read with). Nothing is written.
    std::optional<Fingerprint> onlyCompareWith;
  };
  struct Outcome {
    uint64_t id = 0;
    DataFileSave save;
    // What the file holds after a save that wrote it or found it unchanged: its bytes, and each
    // record as the file gives it back.
    Fingerprint bytes;
    std::vector<Fingerprint> records;
    // A check's answer (only a check has one).
    std::optional<bool> same;
  };

  DataFileSaver(std::wstring fileName, std::wstring backupName, const DataFileCodec& codec,
                HWND window, UINT doneMessage);
  DataFileSaver(const DataFileSaver&) = delete;
  DataFileSaver& operator=(const DataFileSaver&) = delete;
  // Runs the save under way and the one waiting, then ends the thread: nothing given is lost.
  ~DataFileSaver();

  void Submit(Job job);
  // Returns once no save runs or waits.
  void WaitIdle();
  std::vector<Outcome> TakeOutcomes();

 private:
  void Run();
  Outcome Save(const Job& job, const std::vector<Fingerprint>& mayReplace);

  const std::wstring fileName_;
  const std::wstring backupName_;
  const DataFileCodec& codec_;
  const HWND window_;
  const UINT doneMessage_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  // The versions the waiting job may replace besides its own: those left by saves whose outcome
  // was not taken before the job was given (the window made the job from an older version).
  std::vector<Fingerprint> waitingMayReplace_;
  // The versions left by saves whose outcomes are not taken yet.
  std::vector<Fingerprint> leftUntaken_;
  bool busy_ = false;
  bool stopping_ = false;
  bool backupMade_ = false;
  std::vector<Outcome> outcomes_;
  // Last: started when everything it reads is ready.
  std::thread thread_;
};

}  // namespace nuberika

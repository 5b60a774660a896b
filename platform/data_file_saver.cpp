#include "platform/data_file_saver.h"

#include <utility>

#include "core/clip_file.h"

namespace nuberika {

DataFileSaver::DataFileSaver(std::wstring fileName, std::wstring backupName,
                             const DataFileCodec& codec, HWND window, UINT doneMessage)
    : fileName_(std::move(fileName)),
      backupName_(std::move(backupName)),
      codec_(codec),
      window_(window),
      doneMessage_(doneMessage),
      thread_([this] { Run(); }) {}

DataFileSaver::~DataFileSaver() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void DataFileSaver::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    waitingMayReplace_ = leftUntaken_;
    waitingMayReplace_.push_back(waiting_->madeFrom);
  }
  changed_.notify_all();
}

void DataFileSaver::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_ && !waiting_; });
}

std::vector<DataFileSaver::Outcome> DataFileSaver::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  leftUntaken_.clear();
  return std::exchange(outcomes_, {});
}

void DataFileSaver::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (!waiting_) return;  // stopping, with nothing left to save
    Job job = std::move(*waiting_);
    waiting_.reset();
    const std::vector<Fingerprint> mayReplace = std::exchange(waitingMayReplace_, {});
    busy_ = true;
    job.backupFirst = job.backupFirst && !backupMade_;
    lock.unlock();
    Outcome outcome;
    try {
      outcome = Save(job, mayReplace);
    } catch (...) {
      // Out of memory converting a large table, say: the file is as it was, and the save is told
      // and tried again as any failed one. A check that cannot answer says the file differs.
      outcome = Outcome{};
      outcome.id = job.id;
      outcome.save.result = DataFileSave::Result::kWriteFailed;
      outcome.save.error = ERROR_NOT_ENOUGH_MEMORY;
      if (job.onlyCompareWith) outcome.same = false;
    }
    lock.lock();
    backupMade_ = backupMade_ || outcome.save.backupMade;
    using Result = DataFileSave::Result;
    if (!outcome.same &&
        (outcome.save.result == Result::kWritten || outcome.save.result == Result::kUnchanged)) {
      leftUntaken_.push_back(outcome.bytes);
      if (waiting_) waitingMayReplace_.push_back(outcome.bytes);
    }
    outcomes_.push_back(std::move(outcome));
    busy_ = false;
    ::PostMessageW(window_, doneMessage_, 0, 0);
    changed_.notify_all();
  }
}

DataFileSaver::Outcome DataFileSaver::Save(const Job& job,
                                           const std::vector<Fingerprint>& mayReplace) {
  Outcome outcome;
  outcome.id = job.id;
  // One encoding for the whole file, though the user may choose another meanwhile.
  const TextCodec& codec = codec_.Current();
  const std::string bytes = WriteClipRecords(job.clips, codec);
  if (job.onlyCompareWith) {
    outcome.same = FingerprintOf(bytes) == *job.onlyCompareWith;
    return outcome;
  }
  outcome.save =
      SaveDataFile(fileName_.c_str(), backupName_.c_str(), bytes, job.backupFirst, mayReplace);
  using Result = DataFileSave::Result;
  if (outcome.save.result == Result::kUnchanged || outcome.save.result == Result::kWritten) {
    outcome.bytes = FingerprintOf(bytes);
    // A character the file's code page lacks reads back as its stand-in.
    for (const auto& clip : job.clips) {
      outcome.records.push_back(FingerprintAsFileHolds(*clip, codec));
    }
  }
  return outcome;
}

}  // namespace nuberika

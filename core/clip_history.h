#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "core/clip_snapshot.h"

namespace nuberika {

// The user's own changes of the clips in this run, to take back (取り消し) and make again
// (やり直し). A step is the clips before and after one command. Taking a step back merges three
// ways (base: the clips after it, theirs: the clips before it, ours: the clips now), so what other
// programs changed since stays; it then becomes a step to make again, which works the same way.
class ClipHistory {
 public:
  // The most steps kept each way; the oldest go first.
  static constexpr size_t kMaxSteps = 100;

  enum class Outcome {
    // Nothing to take back (or to make again).
    kNothing,
    // The clips would be more than the caller can hold: nothing changed, the step stays.
    kTooMany,
    kDone,
  };
  struct Result {
    Outcome outcome = Outcome::kNothing;
    // kDone: the clips to show. kTooMany: the clips that would have been.
    std::vector<std::wstring> clips;
  };

  // A command changed the clips from `before` to `after`: a step to take back. The steps taken
  // back so far can no longer be made again. Nothing is kept when the clips are the same.
  void Record(ClipSnapshot before, ClipSnapshot after);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // The clips `now` with the last step taken back (Undo) or made again (Redo); at most
  // `maxClips` of them, or nothing changes and the step stays where it is.
  Result Undo(const ClipSnapshot& now, size_t maxClips);
  Result Redo(const ClipSnapshot& now, size_t maxClips);

 private:
  struct Step {
    ClipSnapshot before;
    ClipSnapshot after;
  };
  // Applies the last step of `from` to `now`; when done, the step back to `now` goes onto `to`.
  static Result Apply(std::deque<Step>& from, std::deque<Step>& to, const ClipSnapshot& now,
                      size_t maxClips);
  static void Push(std::deque<Step>& steps, Step step);

  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace nuberika

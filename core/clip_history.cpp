#include "core/clip_history.h"

#include <algorithm>
#include <utility>

#include "core/clip_merge.h"
#include "core/clip_text.h"

namespace nuberika {
namespace {

std::vector<std::wstring> Texts(const ClipSnapshot& clips) {
  std::vector<std::wstring> texts;
  texts.reserve(clips.size());
  for (const auto& clip : clips) texts.push_back(*clip);
  return texts;
}

bool SameClips(const ClipSnapshot& a, const ClipSnapshot& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x == y || *x == *y; });
}

ClipSnapshot Share(const std::vector<std::wstring>& texts) {
  ClipSnapshot clips;
  clips.reserve(texts.size());
  for (const std::wstring& text : texts) {
    if (!text.empty()) clips.push_back(ClipText(text).shared());
  }
  return clips;
}

}  // namespace

void ClipHistory::Record(ClipSnapshot before, ClipSnapshot after) {
  if (SameClips(before, after)) return;
  redo_.clear();
  Push(undo_, {std::move(before), std::move(after)});
}

ClipHistory::Result ClipHistory::Undo(const ClipSnapshot& now, size_t maxClips) {
  return Apply(undo_, redo_, now, maxClips);
}

ClipHistory::Result ClipHistory::Redo(const ClipSnapshot& now, size_t maxClips) {
  return Apply(redo_, undo_, now, maxClips);
}

ClipHistory::Result ClipHistory::Apply(std::deque<Step>& from, std::deque<Step>& to,
                                       const ClipSnapshot& now, size_t maxClips) {
  if (from.empty()) return {};
  const Step& step = from.back();
  const std::vector<std::wstring> base = Texts(step.after);
  const std::vector<std::wstring> ours = Texts(now);
  const std::vector<std::wstring> theirs = Texts(step.before);
  ClipMergeResult merged = MergeClips(base, ours, theirs);
  if (merged.clips.size() > maxClips) return {Outcome::kTooMany, std::move(merged.clips)};
  ClipSnapshot result = Share(merged.clips);
  from.pop_back();
  // Going back the other way turns the clips back into those of `now`, merged the same way.
  if (!SameClips(now, result)) Push(to, {now, std::move(result)});
  return {Outcome::kDone, std::move(merged.clips)};
}

void ClipHistory::Push(std::deque<Step>& steps, Step step) {
  steps.push_back(std::move(step));
  if (steps.size() > kMaxSteps) steps.pop_front();
}

}  // namespace nuberika

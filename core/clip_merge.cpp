#include "core/clip_merge.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/clip_file.h"
#include "core/record_diff.h"

namespace nuberika {
namespace {

using Records = std::span<const std::wstring_view>;
using RecordList = std::vector<std::wstring_view>;

constexpr size_t kNone = static_cast<size_t>(-1);

RecordList NonEmptyRecords(std::span<const std::wstring> texts) {
  RecordList records;
  records.reserve(texts.size());
  for (const auto& text : texts) {
    if (!text.empty()) records.push_back(text);
  }
  return records;
}

// One side's records aligned with base through a longest common subsequence.
struct AlignedSide {
  Records records;
  // For each base record: the side's record that keeps it, or kNone (deleted or edited).
  std::vector<size_t> recordOfBase;
  // For each of the side's records: the base record it keeps, or kNone (the side added it).
  std::vector<size_t> baseOfRecord;

  AlignedSide(Records base, Records side)
      : records(side), recordOfBase(base.size(), kNone), baseOfRecord(side.size(), kNone) {
    for (const RecordMatch& match : MatchRecords(base, side)) {
      recordOfBase[match.aIndex] = match.bIndex;
      baseOfRecord[match.bIndex] = match.aIndex;
    }
  }
};

struct Range {
  size_t begin = 0;
  size_t end = 0;
};

Records Slice(Records records, Range range) {
  return records.subspan(range.begin, range.end - range.begin);
}

// One change of one side: the base records [baseBegin, baseEnd) gave way to the side's added
// records [recordBegin, recordEnd). An empty base range is an insertion before baseBegin.
struct Hunk {
  size_t baseBegin = 0;
  size_t baseEnd = 0;
  size_t recordBegin = 0;
  size_t recordEnd = 0;
};

// Whether hunk comes before other in base order: an insertion goes before a change that starts
// where it stands.
bool Precedes(const Hunk& hunk, const Hunk& other) {
  if (hunk.baseBegin != other.baseBegin) return hunk.baseBegin < other.baseBegin;
  return hunk.baseBegin == hunk.baseEnd && other.baseBegin != other.baseEnd;
}

// Changes of both sides that touch the same base records, or insert at the same place.
class HunkGroup {
 public:
  size_t baseBegin;
  size_t baseEnd;
  RecordList oursAdded;
  RecordList theirsAdded;

  explicit HunkGroup(const Hunk& first) : baseBegin(first.baseBegin), baseEnd(first.baseEnd) {}

  // Two insertions overlap when they stand at the same place; an insertion overlaps a change of
  // base records only strictly inside it.
  bool Overlaps(const Hunk& hunk) const {
    if (baseBegin == baseEnd && hunk.baseBegin == hunk.baseEnd) {
      return baseBegin == hunk.baseBegin;
    }
    return baseBegin < hunk.baseEnd && hunk.baseBegin < baseEnd;
  }

  void AddOurs(const Hunk& hunk, Records ours) { Add(hunk, ours, oursAdded); }
  void AddTheirs(const Hunk& hunk, Records theirs) { Add(hunk, theirs, theirsAdded); }

 private:
  void Add(const Hunk& hunk, Records side, RecordList& added) {
    baseBegin = std::min(baseBegin, hunk.baseBegin);
    baseEnd = std::max(baseEnd, hunk.baseEnd);
    const Records records = Slice(side, {hunk.recordBegin, hunk.recordEnd});
    added.insert(added.end(), records.begin(), records.end());
  }
};

class ThreeWayMerge {
 public:
  ThreeWayMerge(Records base, Records ours, Records theirs)
      : base_(base), ours_(base, ours), theirs_(base, theirs) {}

  // diff3: runs of base records that both sides keep in place are stable; between two of them
  // lies a chunk that one side or both changed.
  ClipMergeResult Run() {
    const size_t baseSize = base_.size();
    const size_t oursSize = ours_.records.size();
    const size_t theirsSize = theirs_.records.size();
    size_t inBase = 0, inOurs = 0, inTheirs = 0;
    while (true) {
      while (inBase < baseSize && ours_.recordOfBase[inBase] == inOurs &&
             theirs_.recordOfBase[inBase] == inTheirs) {
        merged_.push_back(base_[inBase]);
        ++inBase;
        ++inOurs;
        ++inTheirs;
      }
      if (inBase == baseSize && inOurs == oursSize && inTheirs == theirsSize) break;
      // The chunk ends at the next base record that both sides keep, or at the ends.
      size_t nextBase = inBase;
      while (nextBase < baseSize &&
             (ours_.recordOfBase[nextBase] == kNone || theirs_.recordOfBase[nextBase] == kNone)) {
        ++nextBase;
      }
      const bool atEnd = nextBase == baseSize;
      const size_t nextOurs = atEnd ? oursSize : ours_.recordOfBase[nextBase];
      const size_t nextTheirs = atEnd ? theirsSize : theirs_.recordOfBase[nextBase];
      MergeChunk({inBase, nextBase}, {inOurs, nextOurs}, {inTheirs, nextTheirs});
      inBase = nextBase;
      inOurs = nextOurs;
      inTheirs = nextTheirs;
    }

    result_.changesOurs = !std::ranges::equal(merged_, ours_.records);
    result_.clips.reserve(merged_.size());
    for (const auto record : merged_) result_.clips.emplace_back(record);
    return std::move(result_);
  }

 private:
  void MergeChunk(Range base, Range ours, Range theirs) {
    const Records baseChunk = Slice(base_, base);
    const Records oursChunk = Slice(ours_.records, ours);
    const Records theirsChunk = Slice(theirs_.records, theirs);
    if (std::ranges::equal(oursChunk, baseChunk)) {
      Append(theirsChunk);
    } else if (std::ranges::equal(theirsChunk, baseChunk) ||
               std::ranges::equal(oursChunk, theirsChunk)) {
      Append(oursChunk);
    } else {
      MergeChangedByBoth(base, ours, theirs);
    }
  }

  // Both sides changed the chunk differently. The changes are taken in base order; changes of
  // the two sides that overlap form one group, which keeps what both sides added.
  void MergeChangedByBoth(Range base, Range ours, Range theirs) {
    const std::vector<Hunk> oursHunks = Hunks(ours_, base, ours);
    const std::vector<Hunk> theirsHunks = Hunks(theirs_, base, theirs);
    size_t nextOurs = 0, nextTheirs = 0;
    while (nextOurs < oursHunks.size() || nextTheirs < theirsHunks.size()) {
      const bool oursFirst =
          nextTheirs == theirsHunks.size() ||
          (nextOurs < oursHunks.size() && !Precedes(theirsHunks[nextTheirs], oursHunks[nextOurs]));
      HunkGroup group(oursFirst ? oursHunks[nextOurs] : theirsHunks[nextTheirs]);
      if (oursFirst) {
        group.AddOurs(oursHunks[nextOurs++], ours_.records);
      } else {
        group.AddTheirs(theirsHunks[nextTheirs++], theirs_.records);
      }
      while (true) {
        if (nextOurs < oursHunks.size() && group.Overlaps(oursHunks[nextOurs])) {
          group.AddOurs(oursHunks[nextOurs++], ours_.records);
        } else if (nextTheirs < theirsHunks.size() && group.Overlaps(theirsHunks[nextTheirs])) {
          group.AddTheirs(theirsHunks[nextTheirs++], theirs_.records);
        } else {
          break;
        }
      }
      MergeGroup(group);
    }
  }

  // The side's changes within the chunk, in base order.
  static std::vector<Hunk> Hunks(const AlignedSide& side, Range base, Range records) {
    std::vector<Hunk> hunks;
    size_t baseNext = base.begin, recordNext = records.begin;
    for (size_t record = records.begin; record < records.end; ++record) {
      const size_t kept = side.baseOfRecord[record];
      if (kept == kNone) continue;
      if (record > recordNext || kept > baseNext) {
        hunks.push_back({baseNext, kept, recordNext, record});
      }
      baseNext = kept + 1;
      recordNext = record + 1;
    }
    if (records.end > recordNext || base.end > baseNext) {
      hunks.push_back({baseNext, base.end, recordNext, records.end});
    }
    return hunks;
  }

  void MergeGroup(const HunkGroup& group) {
    size_t oursOnly = 0, theirsOnly = 0;
    // Both additions as one list in which what both added shows once; where they differ, ours
    // come first.
    size_t inOurs = 0, inTheirs = 0;
    const auto takeUpTo = [&](size_t oursEnd, size_t theirsEnd) {
      oursOnly += oursEnd - inOurs;
      theirsOnly += theirsEnd - inTheirs;
      Append(Records(group.oursAdded).subspan(inOurs, oursEnd - inOurs));
      Append(Records(group.theirsAdded).subspan(inTheirs, theirsEnd - inTheirs));
      inOurs = oursEnd;
      inTheirs = theirsEnd;
    };
    for (const RecordMatch& same : MatchRecords(group.oursAdded, group.theirsAdded)) {
      takeUpTo(same.aIndex, same.bIndex);
      merged_.push_back(group.oursAdded[same.aIndex]);
      ++inOurs;
      ++inTheirs;
    }
    takeUpTo(group.oursAdded.size(), group.theirsAdded.size());

    // Only where both sides deleted or edited one base clip did they change the same clip.
    bool removedByBoth = false;
    for (size_t i = group.baseBegin; i < group.baseEnd && !removedByBoth; ++i) {
      removedByBoth = ours_.recordOfBase[i] == kNone && theirs_.recordOfBase[i] == kNone;
    }
    if (!removedByBoth) return;
    if (oursOnly > 0 && theirsOnly > 0) {
      ++result_.conflicts;
    } else if (group.oursAdded.empty() != group.theirsAdded.empty()) {
      ++result_.editsKeptOverDeletions;
    }
  }

  void Append(Records records) { merged_.insert(merged_.end(), records.begin(), records.end()); }

  Records base_;
  AlignedSide ours_;
  AlignedSide theirs_;
  RecordList merged_;
  ClipMergeResult result_;
};

}  // namespace

ClipMergeResult MergeClips(std::span<const std::wstring> base, std::span<const std::wstring> ours,
                           std::span<const std::wstring> theirs) {
  const RecordList baseRecords = NonEmptyRecords(base);
  const RecordList oursRecords = NonEmptyRecords(ours);
  const RecordList theirsRecords = NonEmptyRecords(theirs);
  return ThreeWayMerge(baseRecords, oursRecords, theirsRecords).Run();
}

namespace {

// A fingerprint as a short text that compares as the fingerprint does.
std::wstring KeyOf(const Fingerprint& print) {
  std::wstring key;
  for (const uint64_t part : {print.hash, print.length}) {
    for (int shift = 0; shift < 64; shift += 16)
      key += static_cast<wchar_t>(static_cast<uint16_t>(part >> shift));
  }
  return key;
}

}  // namespace

ClipMergeResult MergeClips(std::span<const Fingerprint> base, std::span<const std::wstring> ours,
                           std::span<const std::wstring> theirs, const TextCodec* fileForm) {
  std::vector<std::wstring> baseKeys, ourKeys, theirKeys;
  std::unordered_map<std::wstring, const std::wstring*> texts;
  for (const Fingerprint& print : base) baseKeys.push_back(KeyOf(print));
  const auto keysOf = [&texts](std::span<const std::wstring> clips, std::vector<std::wstring>& keys,
                               const TextCodec* form) {
    for (const std::wstring& clip : clips) {
      // An empty text holds no clip, as in the merge of texts.
      if (clip.empty()) continue;
      keys.push_back(KeyOf(form ? FingerprintAsFileHolds(clip, *form) : FingerprintOf(clip)));
      texts.emplace(keys.back(), &clip);
    }
  };
  keysOf(ours, ourKeys, fileForm);
  keysOf(theirs, theirKeys, nullptr);
  ClipMergeResult result = MergeClips(baseKeys, ourKeys, theirKeys);
  for (std::wstring& clip : result.clips) clip = *texts.at(clip);
  return result;
}

std::vector<std::wstring> ClipsNotIn(std::span<const std::wstring> copy,
                                     std::span<const std::wstring> list) {
  std::unordered_set<std::wstring_view> known(list.begin(), list.end());
  std::vector<std::wstring> missing;
  for (const auto& clip : copy) {
    if (clip.empty() || !known.insert(clip).second) continue;
    missing.push_back(clip);
  }
  return missing;
}

}  // namespace nuberika

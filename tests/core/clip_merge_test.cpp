// Three-way merge of the clip lists: what each kind of change on one or both sides gives, and the
// promises that hold for random edits of both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/clip_merge.h"
#include "core/clip_table.h"
#include "tests/core/merge_checks.h"

namespace nuberika {
namespace {

using merge_checks::Clips;

struct MergeCase {
  const char* name;
  Clips base;
  Clips ours;
  Clips theirs;
  Clips merged;
  int32_t conflicts = 0;
  int32_t editsKeptOverDeletions = 0;
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c) { return out << c.name; }

class MergeClipsTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeClipsTest, MergesBothSidesChanges) {
  const MergeCase& c = GetParam();
  const ClipMergeResult result = MergeClips(c.base, c.ours, c.theirs);
  EXPECT_EQ(result.clips, c.merged);
  EXPECT_EQ(result.conflicts, c.conflicts);
  EXPECT_EQ(result.editsKeptOverDeletions, c.editsKeptOverDeletions);
  EXPECT_EQ(merge_checks::BrokenMergePromise(c.base, c.ours, c.theirs), "");
}

const Clips kAbc{L"a", L"b", L"c"};
const Clips kAbcd{L"a", L"b", L"c", L"d"};

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeClipsTest,
    ::testing::Values(
        MergeCase{"AllEmpty", {}, {}, {}, {}},
        MergeCase{"EmptyBaseBothAddedDifferentClips", {}, {L"a", L"b"}, {L"c"}, {L"a", L"b", L"c"}},
        MergeCase{
            "EmptyBaseBothAddedOneClipAlike", {}, {L"a", L"b"}, {L"a", L"c"}, {L"a", L"b", L"c"}},
        MergeCase{"OursClearedAllTheirsAddedOne", kAbc, {}, {L"a", L"b", L"x", L"c"}, {L"x"}},
        MergeCase{"TheirsClearedAllOursAddedOne", kAbc, {L"x", L"a", L"b", L"c"}, {}, {L"x"}},
        MergeCase{"BothClearedAll", kAbc, {}, {}, {}},
        MergeCase{"OursClearedAllTheirsUnchanged", kAbc, {}, kAbc, {}},
        MergeCase{"AdditionsAtBothEnds",
                  {L"a", L"b"},
                  {L"x", L"a", L"b"},
                  {L"a", L"b", L"y"},
                  {L"x", L"a", L"b", L"y"}},
        MergeCase{"BothAddedDifferentClipsAtOnePlace",
                  {L"a", L"b"},
                  {L"a", L"x", L"b"},
                  {L"a", L"y", L"b"},
                  {L"a", L"x", L"y", L"b"}},
        MergeCase{"SameClipAddedAtDifferentPlaces",
                  {L"a", L"b"},
                  {L"x", L"a", L"b"},
                  {L"a", L"b", L"x"},
                  {L"x", L"a", L"b", L"x"}},
        MergeCase{"OursDeletionTheirsAdditionElsewhere",
                  kAbc,
                  {L"a", L"c"},
                  {L"a", L"b", L"c", L"d"},
                  {L"a", L"c", L"d"}},
        MergeCase{"OursDeletionTheirsEditOfAnotherClip",
                  kAbc,
                  {L"b", L"c"},
                  {L"a", L"b", L"c2"},
                  {L"b", L"c2"}},
        MergeCase{
            "BothDeletedTheSameClip", kAbc, {L"a", L"c"}, {L"a", L"c", L"d"}, {L"a", L"c", L"d"}},
        MergeCase{"BothDeletedNeighbouringClips",
                  kAbcd,
                  {L"a", L"c", L"d"},
                  {L"a", L"b", L"d"},
                  {L"a", L"d"}},
        MergeCase{"BothMadeTheSameEdit",
                  kAbc,
                  {L"a", L"B", L"c"},
                  {L"a", L"B", L"c", L"d"},
                  {L"a", L"B", L"c", L"d"}},
        MergeCase{"TheirsEditHoldsOursEdit",
                  kAbc,
                  {L"a", L"b1", L"c"},
                  {L"a", L"b1", L"y", L"c"},
                  {L"a", L"b1", L"y", L"c"}},
        MergeCase{"BothEditedOneClipDifferently",
                  kAbc,
                  {L"a", L"b1", L"c"},
                  {L"a", L"b2", L"c"},
                  {L"a", L"b1", L"b2", L"c"},
                  1},
        MergeCase{"BothEditedTwoClipsDifferently",
                  {L"a", L"b", L"c", L"d", L"e"},
                  {L"a", L"b1", L"c", L"d1", L"e"},
                  {L"a", L"b2", L"c", L"d2", L"e"},
                  {L"a", L"b1", L"b2", L"c", L"d1", L"d2", L"e"},
                  2},
        MergeCase{"BothEditedOneClipOursAddedAfterIt",
                  kAbc,
                  {L"a", L"b1", L"x", L"c"},
                  {L"a", L"b2", L"c"},
                  {L"a", L"b1", L"x", L"b2", L"c"},
                  1},
        MergeCase{"EditsOfNeighbouringClips",
                  kAbcd,
                  {L"a", L"b1", L"c", L"d"},
                  {L"a", L"b", L"c1", L"d"},
                  {L"a", L"b1", L"c1", L"d"}},
        MergeCase{"AdditionAfterAClipTheOtherSideEdited",
                  kAbc,
                  {L"a", L"b", L"x", L"c"},
                  {L"a", L"b2", L"c"},
                  {L"a", L"b2", L"x", L"c"}},
        MergeCase{"AdditionBeforeAClipTheOtherSideEdited",
                  kAbc,
                  {L"a", L"x", L"b", L"c"},
                  {L"a", L"b2", L"c"},
                  {L"a", L"x", L"b2", L"c"}},
        MergeCase{"TheirsAdditionBeforeAClipOursEdited",
                  kAbc,
                  {L"a", L"b1", L"c"},
                  {L"a", L"x", L"b", L"c"},
                  {L"a", L"x", L"b1", L"c"}},
        MergeCase{"OursDeletedWhatTheirsEdited",
                  kAbc,
                  {L"a", L"c"},
                  {L"a", L"b2", L"c"},
                  {L"a", L"b2", L"c"},
                  0,
                  1},
        MergeCase{"TheirsDeletedWhatOursEdited",
                  kAbc,
                  {L"a", L"b1", L"c"},
                  {L"a", L"c"},
                  {L"a", L"b1", L"c"},
                  0,
                  1},
        MergeCase{"OursClearedAllTheirsEditedOne", {L"a", L"b"}, {}, {L"a2", L"b"}, {L"a2"}, 0, 1},
        MergeCase{"OursMovedAClipTheirsUnchanged",
                  kAbcd,
                  {L"c", L"a", L"b", L"d"},
                  kAbcd,
                  {L"c", L"a", L"b", L"d"}},
        MergeCase{"OursMovedAClipTheirsAddedOne",
                  kAbcd,
                  {L"c", L"a", L"b", L"d"},
                  {L"a", L"b", L"c", L"d", L"e"},
                  {L"c", L"a", L"b", L"d", L"e"}},
        MergeCase{"TheirsMovedAClipOursEditedItsNeighbour",
                  kAbcd,
                  {L"a", L"b1", L"c", L"d"},
                  {L"b", L"c", L"d", L"a"},
                  {L"b1", L"c", L"d", L"a"}},
        // The edit stays where the clip was and the moved copy where ours put it.
        MergeCase{"OursMovedAClipTheirsEditedIt",
                  kAbc,
                  {L"b", L"c", L"a"},
                  {L"a2", L"b", L"c"},
                  {L"a2", L"b", L"c", L"a"},
                  0,
                  1},
        MergeCase{"EachSideDeletedAnotherCopyOfAClip",
                  {L"a", L"b", L"a", L"c"},
                  {L"b", L"a", L"c"},
                  {L"a", L"b", L"c"},
                  {L"b", L"c"}},
        // One f less on each side: the same copy, whatever else each side changed.
        MergeCase{"EachSideDeletedOneOfTwoEqualClips",
                  {L"e", L"b", L"e", L"f", L"f", L"c", L"h", L"b"},
                  {L"e", L"e", L"f", L"c", L"h", L"b"},
                  {L"e", L"b", L"e", L"f", L"c", L"h", L"b"},
                  {L"e", L"e", L"f", L"c", L"h", L"b"}},
        // Ours keeps the first two d, theirs the first and the last: the last d both have stays.
        MergeCase{"BothKeptAClipAsDifferentCopies",
                  {L"d", L"d", L"c", L"d"},
                  {L"do", L"d", L"d"},
                  {L"c", L"d", L"d"},
                  {L"do", L"c", L"d", L"d"}},
        MergeCase{"OursAddedAnotherCopyOfAClip",
                  {L"a", L"b"},
                  {L"a", L"b", L"a"},
                  {L"a", L"c", L"b"},
                  {L"a", L"c", L"b", L"a"}},
        MergeCase{
            "IdenticalSides", kAbc, {L"c", L"x", L"a"}, {L"c", L"x", L"a"}, {L"c", L"x", L"a"}},
        MergeCase{"OnlyOursChanged",
                  kAbcd,
                  {L"d", L"c", L"b", L"a", L"e"},
                  kAbcd,
                  {L"d", L"c", L"b", L"a", L"e"}},
        MergeCase{"OnlyTheirsChanged", kAbcd, kAbcd, {L"b", L"x", L"d"}, {L"b", L"x", L"d"}},
        MergeCase{
            "EmptyTextsAreNoClips", {L"a", L""}, {L"", L"a", L""}, {L"a", L"b"}, {L"a", L"b"}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Random edits of a random base on each side, from a fixed seed per case.
class RandomEdits {
 public:
  explicit RandomEdits(uint32_t seed) : random_(seed) {}

  // Short lists of few distinct texts, so that equal clips and equal edits happen often.
  Clips Base() {
    Clips base(Below(Below(4) == 0 ? 40 : 12));
    for (auto& clip : base) clip = Common();
    return base;
  }

  // Up to six insertions, deletions, edits and moves.
  Clips Edit(const Clips& base, const wchar_t* side) {
    Clips clips = base;
    for (size_t edits = Below(7); edits > 0; --edits) {
      const size_t op = Below(4);
      if (op == 0 || clips.empty()) {
        const std::wstring added = Below(2) == 0 ? Common() : side + std::to_wstring(serial_++);
        clips.insert(clips.begin() + static_cast<ptrdiff_t>(Below(clips.size() + 1)), added);
      } else if (op == 1) {
        clips.erase(clips.begin() + static_cast<ptrdiff_t>(Below(clips.size())));
      } else if (op == 2) {
        // Two sides editing one clip sometimes make the same edit.
        clips[Below(clips.size())] += Below(2) == 0 ? L"'" : side;
      } else {
        const auto from = clips.begin() + static_cast<ptrdiff_t>(Below(clips.size()));
        const std::wstring moved = *from;
        clips.erase(from);
        clips.insert(clips.begin() + static_cast<ptrdiff_t>(Below(clips.size() + 1)), moved);
      }
    }
    return clips;
  }

  size_t Below(size_t bound) { return bound == 0 ? 0 : random_() % bound; }

 private:
  std::wstring Common() { return std::wstring(1, static_cast<wchar_t>(L'a' + Below(8))); }

  std::mt19937 random_;
  size_t serial_ = 0;
};

TEST(MergeClipsProperties, RandomEditsOfBothSidesKeepEveryPromise) {
  constexpr uint32_t kCases = 4000;
  int32_t withConflicts = 0, withEditsKept = 0, theirsUnchanged = 0, sidesEqual = 0;
  for (uint32_t seed = 1; seed <= kCases; ++seed) {
    RandomEdits edits(seed);
    const Clips base = edits.Base();
    const Clips ours = edits.Edit(base, L"o");
    const Clips theirs = edits.Below(10) == 0 ? ours : edits.Edit(base, L"t");
    ASSERT_EQ(merge_checks::BrokenMergePromise(base, ours, theirs), "") << "seed " << seed;
    const ClipMergeResult result = MergeClips(base, ours, theirs);
    withConflicts += result.conflicts > 0;
    withEditsKept += result.editsKeptOverDeletions > 0;
    theirsUnchanged += theirs == base;
    sidesEqual += ours == theirs;
  }
  // The cases reach every kind of place the merge tells apart.
  EXPECT_GT(withConflicts, 150);
  EXPECT_GT(withEditsKept, 250);
  EXPECT_GT(theirsUnchanged, 300);
  EXPECT_GT(sidesEqual, 250);
}

// The data file's base is kept as fingerprints: the merge against them must be the merge against
// the texts, clip for clip and count for count.
TEST(MergeClipsProperties, ABaseOfFingerprintsMergesAsItsTextsWould) {
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    RandomEdits edits(seed);
    const Clips base = edits.Base();
    const Clips ours = edits.Edit(base, L"o");
    const Clips theirs = edits.Edit(base, L"t");
    std::vector<Fingerprint> prints;
    for (const auto& clip : base) prints.push_back(FingerprintOf(clip));
    const ClipMergeResult byTexts = MergeClips(base, ours, theirs);
    const ClipMergeResult byPrints = MergeClips(prints, ours, theirs);
    ASSERT_EQ(byPrints.clips, byTexts.clips) << "seed " << seed;
    ASSERT_EQ(byPrints.conflicts, byTexts.conflicts) << "seed " << seed;
    ASSERT_EQ(byPrints.editsKeptOverDeletions, byTexts.editsKeptOverDeletions) << "seed " << seed;
    ASSERT_EQ(byPrints.changesOurs, byTexts.changesOurs) << "seed " << seed;
  }
}

// A merge may bring more clips than the table's 501: those beyond it come off whole, in order,
// and each side's clips are all in one part or the other.
TEST(MergeBeyondTheTable, ClipsThatDoNotFitAreSplitOffNotDropped) {
  struct Case {
    const char* name;
    size_t baseCount;
    Clips ourAdditions;
    Clips theirAdditions;
    Clips beyond;
  };
  const Case cases[] = {
      {"one addition on each side of 500", 500, {L"ours"}, {L"theirs"}, {L"theirs"}},
      {"a full list and two of theirs", 501, {}, {L"t1", L"t2"}, {L"t1", L"t2"}},
      {"both sides fill the list", 499, {L"o1", L"o2"}, {L"t1", L"t2"}, {L"t1", L"t2"}},
      {"exactly 501", 499, {L"ours"}, {L"theirs"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clips base;
    for (size_t i = 0; i < c.baseCount; ++i) base.push_back(L"clip " + std::to_wstring(i));
    Clips ours = base, theirs = base;
    ours.insert(ours.end(), c.ourAdditions.begin(), c.ourAdditions.end());
    theirs.insert(theirs.end(), c.theirAdditions.begin(), c.theirAdditions.end());
    Clips kept = MergeClips(base, ours, theirs).clips;
    const Clips everyClip = kept;
    const Clips beyond = SplitOffClipsBeyondTable(kept);
    EXPECT_EQ(beyond, c.beyond);
    EXPECT_EQ(kept.size(), std::min<size_t>(everyClip.size(), kClipSlots));
    Clips rejoined = kept;
    rejoined.insert(rejoined.end(), beyond.begin(), beyond.end());
    EXPECT_EQ(rejoined, everyClip);
  }
}

}  // namespace
}  // namespace nuberika

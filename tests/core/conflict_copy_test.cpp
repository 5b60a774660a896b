// A sync engine's conflict copy beside the data file: a save of this run that lost a race with
// another PC is merged back against the version it was made from; another PC's copy offers the
// clips the list lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clip_merge.h"
#include "core/own_saves.h"

namespace nuberika {
namespace {

using Clips = std::vector<std::wstring>;

std::vector<Fingerprint> Records(const Clips& clips) {
  std::vector<Fingerprint> records;
  for (const auto& clip : clips) records.push_back(FingerprintOf(clip));
  return records;
}

Fingerprint Bytes(const char* bytes) { return FingerprintOf(std::string_view(bytes)); }

TEST(OwnSaves, FindsTheVersionEachSaveWasMadeFrom) {
  OwnSaves saves;
  saves.Add(Bytes("first"), Records({L"A"}));
  saves.Add(Bytes("second"), Records({L"A", L"B"}));
  ASSERT_NE(saves.MadeFrom(Bytes("first")), nullptr);
  EXPECT_EQ(*saves.MadeFrom(Bytes("first")), Records({L"A"}));
  EXPECT_EQ(*saves.MadeFrom(Bytes("second")), Records({L"A", L"B"}));
  EXPECT_EQ(saves.MadeFrom(Bytes("another PC's")), nullptr);

  // The same bytes written twice: the later save's version counts.
  saves.Add(Bytes("first"), Records({L"C"}));
  EXPECT_EQ(*saves.MadeFrom(Bytes("first")), Records({L"C"}));
}

TEST(OwnSaves, ForgetsTheOldestBeyondWhatItKeeps) {
  OwnSaves saves;
  for (size_t i = 0; i <= OwnSaves::kKept; ++i) {
    saves.Add(FingerprintOf(std::to_wstring(i)), Records({std::to_wstring(i)}));
  }
  EXPECT_EQ(saves.MadeFrom(FingerprintOf(std::wstring(L"0"))), nullptr);
  EXPECT_NE(saves.MadeFrom(FingerprintOf(std::wstring(L"1"))), nullptr);
  EXPECT_NE(saves.MadeFrom(FingerprintOf(std::to_wstring(OwnSaves::kKept))), nullptr);
}

// This PC saved S (made from P, the version both PCs had); the other PC's T, also made from P, won
// the race: the file now holds T and the list shows it, S is the conflict copy. Merged against P,
// S's addition and deletion come back; merged against S itself (the base after its save), they
// would not.
TEST(LostSave, MergedAgainstTheVersionItWasMadeFromBringsItsChangesBack) {
  const Clips shared{L"A", L"B", L"C"};
  const Clips lostSave{L"A", L"C", L"here"};  // B deleted, "here" added
  const Clips otherPc{L"there", L"A", L"B", L"C"};

  const ClipMergeResult merged = MergeClips(Records(shared), otherPc, lostSave);
  EXPECT_EQ(merged.clips, (Clips{L"there", L"A", L"C", L"here"}));
  EXPECT_EQ(merged.conflicts, 0);

  const ClipMergeResult againstTheSave = MergeClips(Records(lostSave), otherPc, lostSave);
  EXPECT_EQ(againstTheSave.clips, otherPc) << "the base of the last save no longer shows the loss";
}

TEST(ClipsNotIn, GivesTheCopysClipsTheListLacksOnceInTheCopysOrder) {
  struct Case {
    const char* name;
    Clips copy;
    Clips list;
    Clips missing;
  };
  const Case cases[] = {
      {"all there", {L"A", L"B"}, {L"B", L"A", L"C"}, {}},
      {"new ones in the copy's order", {L"Z", L"A", L"Y"}, {L"A"}, {L"Z", L"Y"}},
      {"a repeated clip once", {L"Z", L"Z", L"A"}, {L"A"}, {L"Z"}},
      {"empty texts are no clips", {L"", L"Z"}, {}, {L"Z"}},
      {"an edit is a new clip", {L"A!"}, {L"A"}, {L"A!"}},
      {"an empty list takes all", {L"A", L"B"}, {}, {L"A", L"B"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipsNotIn(c.copy, c.list), c.missing) << c.name;
  }
}

}  // namespace
}  // namespace nuberika

// Taking the user's changes back and making them again, with other programs' changes between.
#include "core/clip_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clip_text.h"

namespace nuberika {
namespace {

using Texts = std::vector<std::wstring>;
using Outcome = ClipHistory::Outcome;

ClipSnapshot SnapshotOf(const Texts& texts) {
  ClipSnapshot clips;
  for (const std::wstring& text : texts) clips.push_back(ClipText(text).shared());
  return clips;
}

// One step of a script: the user's command or another program's change sets the clips; an undo
// or a redo gives the outcome and the clips shown after it.
struct Op {
  enum Kind { kUser, kOutside, kUndo, kRedo } kind;
  Texts clips;
  Outcome outcome = Outcome::kDone;
};

Op User(Texts clips) { return {Op::kUser, std::move(clips)}; }
Op Outside(Texts clips) { return {Op::kOutside, std::move(clips)}; }
Op Undo(Texts after, Outcome outcome = Outcome::kDone) {
  return {Op::kUndo, std::move(after), outcome};
}
Op Redo(Texts after, Outcome outcome = Outcome::kDone) {
  return {Op::kRedo, std::move(after), outcome};
}

TEST(ClipHistory, UndoAndRedoTakeTheUsersStepsAndKeepOtherProgramsChanges) {
  struct Case {
    const char* name;
    Texts start;
    std::vector<Op> ops;
    size_t maxClips = 501;
  };
  const Case cases[] = {
      {"an addition taken back and made again",
       {L"A", L"B"},
       {User({L"A", L"B", L"N"}), Undo({L"A", L"B"}), Redo({L"A", L"B", L"N"}),
        Undo({L"A", L"B"})}},
      {"another program's addition after the step stays through undo and redo",
       {L"A", L"B"},
       {User({L"A", L"B", L"N"}), Outside({L"Z", L"A", L"B", L"N"}), Undo({L"Z", L"A", L"B"}),
        Redo({L"Z", L"A", L"B", L"N"})}},
      {"delete all taken back beside a clip another program added meanwhile",
       {L"A", L"B", L"C"},
       {User({}), Outside({L"Z"}), Undo({L"Z", L"A", L"B", L"C"})}},
      {"another program's edit of another clip stays",
       {L"A", L"B", L"C"},
       {User({L"A", L"C"}), Outside({L"A", L"C2"}), Undo({L"A", L"B", L"C2"}),
        Redo({L"A", L"C2"})}},
      {"another program's deletion stays",
       {L"A", L"B", L"C"},
       {User({L"A", L"B2", L"C"}), Outside({L"A", L"B2"}), Undo({L"A", L"B"})}},
      {"a drag taken back keeps a clip added at the end",
       {L"A", L"B", L"C"},
       {User({L"B", L"C", L"A"}), Outside({L"B", L"C", L"A", L"D"}),
        Undo({L"A", L"B", L"C", L"D"})}},
      {"steps go back in the reverse order, then nothing is left",
       {L"A"},
       {User({L"A", L"B"}), User({L"A", L"B", L"C"}), User({L"A", L"B2", L"C"}),
        Undo({L"A", L"B", L"C"}), Undo({L"A", L"B"}), Undo({L"A"}), Undo({L"A"}, Outcome::kNothing),
        Redo({L"A", L"B"}), Redo({L"A", L"B", L"C"}), Redo({L"A", L"B2", L"C"}),
        Redo({L"A", L"B2", L"C"}, Outcome::kNothing)}},
      {"a new change after an undo leaves nothing to make again",
       {L"A"},
       {User({L"A", L"B"}), Undo({L"A"}), User({L"A", L"C"}), Redo({L"A", L"C"}, Outcome::kNothing),
        Undo({L"A"})}},
      {"a command that changed nothing is no step",
       {L"A"},
       {User({L"A"}), Undo({L"A"}, Outcome::kNothing)}},
      {"an undo past the limit changes nothing and waits until the clips fit",
       {L"A", L"B", L"C"},
       {User({}), Outside({L"X", L"Y"}), Undo({L"X", L"Y"}, Outcome::kTooMany), Outside({}),
        Undo({L"A", L"B", L"C"})},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipHistory history;
    Texts now = c.start;
    for (size_t i = 0; i < c.ops.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i);
      const Op& op = c.ops[i];
      switch (op.kind) {
        case Op::kUser:
          history.Record(SnapshotOf(now), SnapshotOf(op.clips));
          now = op.clips;
          break;
        case Op::kOutside:
          now = op.clips;
          break;
        case Op::kUndo:
        case Op::kRedo: {
          const ClipHistory::Result result = op.kind == Op::kUndo
                                                 ? history.Undo(SnapshotOf(now), c.maxClips)
                                                 : history.Redo(SnapshotOf(now), c.maxClips);
          EXPECT_EQ(result.outcome, op.outcome);
          if (result.outcome == Outcome::kDone) now = result.clips;
          EXPECT_EQ(now, op.clips);
          break;
        }
      }
    }
  }
}

TEST(ClipHistory, KeepsTheLastHundredSteps) {
  ClipHistory history;
  Texts now;
  for (int i = 0; i < 150; ++i) {
    Texts next = now;
    next.push_back(std::to_wstring(i));
    history.Record(SnapshotOf(now), SnapshotOf(next));
    now = next;
  }
  for (size_t i = 0; i < ClipHistory::kMaxSteps; ++i) {
    ASSERT_TRUE(history.CanUndo()) << i;
    now = history.Undo(SnapshotOf(now), 501).clips;
  }
  EXPECT_EQ(now.size(), 50u);
  EXPECT_EQ(now.back(), L"49");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.CanRedo());
}

}  // namespace
}  // namespace nuberika

// When the paste into the window the user came from sends its keys, waits, or gives up.
#include "core/paste_wait.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nuberika {
namespace {

using namespace std::chrono_literals;

TEST(NextPasteStep, SendsOnlyToATargetInFrontWithTheModifiersLetGo) {
  const PastePatience patience{.afterCopy = 40ms, .forFront = 1000ms, .forModifiers = 2000ms};
  const struct {
    bool exists, ready, held;
    std::chrono::milliseconds waited;
    PasteStep step;
    bool clipboardOpen = false;
  } cases[] = {
      // Ready at once: sent once the clipboard's watchers have had their look; or after a while.
      {true, true, false, 0ms, PasteStep::kWait},
      {true, true, false, 39ms, PasteStep::kWait},
      {true, true, false, 40ms, PasteStep::kSendKeys},
      {true, true, false, 1999ms, PasteStep::kSendKeys},
      {true, true, false, 5000ms, PasteStep::kSendKeys},
      // A target that closed is never waited for.
      {false, true, false, 0ms, PasteStep::kGiveUp},
      {false, false, true, 0ms, PasteStep::kGiveUp},
      // Not in front yet: waited for until forFront, held keys or not.
      {true, false, false, 0ms, PasteStep::kWait},
      {true, false, true, 999ms, PasteStep::kWait},
      {true, false, false, 1000ms, PasteStep::kGiveUp},
      {true, false, true, 1500ms, PasteStep::kGiveUp},
      // In front with a modifier still held: waited for until forModifiers, never sent.
      {true, true, true, 0ms, PasteStep::kWait},
      {true, true, true, 1500ms, PasteStep::kWait},
      {true, true, true, 1999ms, PasteStep::kWait},
      {true, true, true, 2000ms, PasteStep::kGiveUp},
      // The clipboard held open by another program is waited for as a held key is.
      {true, true, false, 0ms, PasteStep::kWait, true},
      {true, true, false, 1999ms, PasteStep::kWait, true},
      {true, true, false, 2000ms, PasteStep::kGiveUp, true},
      {true, false, false, 500ms, PasteStep::kWait, true},
      {false, true, false, 0ms, PasteStep::kGiveUp, true},
  };
  for (const auto& c : cases) {
    const PasteTargetView view{.exists = c.exists,
                               .readyForKeys = c.ready,
                               .modifiersHeld = c.held,
                               .clipboardOpen = c.clipboardOpen,
                               .waited = c.waited};
    EXPECT_EQ(NextPasteStep(view, patience), c.step)
        << "exists " << c.exists << ", ready " << c.ready << ", held " << c.held
        << ", clipboard open " << c.clipboardOpen << ", after " << c.waited.count() << " ms";
  }
}

// The program's own patience: long enough for a slow window to come up, short enough that a
// user who waits hears of a paste that cannot happen.
TEST(NextPasteStep, DefaultPatienceWaitsAboutASecondForTheFrontAndLongerForTheKeys) {
  const PastePatience patience;
  EXPECT_GT(patience.afterCopy, 0ms);
  EXPECT_LE(patience.afterCopy, 100ms);
  EXPECT_GE(patience.forFront, 1000ms);
  EXPECT_LE(patience.forFront, 3000ms);
  EXPECT_GT(patience.forModifiers, patience.forFront);
  EXPECT_EQ(NextPasteStep({.exists = true, .readyForKeys = false, .waited = 500ms}),
            PasteStep::kWait);
  EXPECT_EQ(NextPasteStep({.exists = true, .readyForKeys = false, .waited = 10000ms}),
            PasteStep::kGiveUp);
}

}  // namespace
}  // namespace nuberika

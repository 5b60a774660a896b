// Which Enter presses on the list copy: sequences of what the list sees while an input method
// composes, against the presses that must copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ime_enter_guard.h"

namespace nuberika {
namespace {

enum class Event {
  kStart,          // WM_IME_STARTCOMPOSITION
  kEnd,            // WM_IME_ENDCOMPOSITION
  kEnter,          // Enter pressed, not taken by the input method
  kEnterRepeat,    // Enter's auto-repeat
  kEnterTaken,     // Enter pressed, taken by the input method (VK_PROCESSKEY)
  kEnterOpenText,  // Enter pressed while the input method reports unconfirmed text
  kLetterTaken,    // a letter taken by the input method
  kEnterUp,        // Enter released
  kLetterUp,       // a letter released
  kFocusLost,
};

// The presses that copied, by their place in the sequence.
std::vector<int> CopyingPresses(const std::vector<Event>& events) {
  ImeEnterGuard guard;
  std::vector<int> copied;
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    bool copies = false;
    switch (events[i]) {
      case Event::kStart:
        guard.CompositionStarted();
        break;
      case Event::kEnd:
        guard.CompositionEnded();
        break;
      case Event::kEnter:
        copies = guard.KeyPressed(true, false, false, false);
        break;
      case Event::kEnterRepeat:
        copies = guard.KeyPressed(true, false, true, false);
        break;
      case Event::kEnterTaken:
        copies = guard.KeyPressed(true, true, false, false);
        break;
      case Event::kEnterOpenText:
        copies = guard.KeyPressed(true, false, false, true);
        break;
      case Event::kLetterTaken:
        copies = guard.KeyPressed(false, true, false, false);
        break;
      case Event::kEnterUp:
        guard.KeyReleased(true);
        break;
      case Event::kLetterUp:
        guard.KeyReleased(false);
        break;
      case Event::kFocusLost:
        guard.FocusLost();
        break;
    }
    if (copies) copied.push_back(i);
  }
  return copied;
}

struct Case {
  std::string name;
  std::vector<Event> events;
  std::vector<int> copies;
};

TEST(ImeEnterGuard, OnlyTheUsersOwnEnterCopies) {
  using enum Event;
  const Case cases[] = {
      {"plain Enter", {kEnter, kEnterUp}, {0}},
      {"plain Enter held down repeats", {kEnter, kEnterRepeat, kEnterUp}, {0, 1}},
      {"the documented sequence: taken, confirmed, released",
       {kLetterTaken, kStart, kLetterUp, kEnterTaken, kEnd, kEnterUp},
       {}},
      {"the next Enter after a confirmed composition copies",
       {kStart, kEnterTaken, kEnd, kEnterUp, kEnter, kEnterUp},
       {4}},
      {"an input method that lets Enter through while composing",
       {kStart, kEnter, kEnd, kEnterUp},
       {}},
      {"the confirming Enter held on after the composition ended",
       {kStart, kEnterTaken, kEnd, kEnterRepeat, kEnterRepeat, kEnterUp, kEnter},
       {6}},
      {"Enter let through while composing, then repeated after the end",
       {kStart, kEnter, kEnd, kEnterRepeat, kEnterUp},
       {}},
      {"unconfirmed text without a start message", {kEnterOpenText, kEnterUp, kEnter}, {2}},
      {"a letter's release does not free the held Enter",
       {kStart, kEnterTaken, kEnd, kLetterUp, kEnterRepeat},
       {}},
      {"an end that never came is forgotten with the focus", {kStart, kFocusLost, kEnter}, {2}},
      {"a release that never came is forgotten with a fresh press",
       {kStart, kEnterTaken, kEnd, kEnter},
       {3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CopyingPresses(c.events), c.copies) << c.name;
  }
}

}  // namespace
}  // namespace nuberika

// The always-on-top toggle: the three states On, Off and Fresh, every transition, and the start-up
// form driven by the saved text. A recording window stands in for the real one.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/topmost.h"

namespace nuberika {
namespace {

// One call the toggle made, with the flag as it was at the moment of the call.
struct Call {
  enum Kind { kSetTopmost, kSetCheck } kind;
  bool value;
  int16_t flagDuringCall;
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << (call.kind == Call::kSetTopmost ? "SetTopmost(" : "SetCheck(") << call.value
             << ") with topmostNext " << call.flagDuringCall;
}

// Keeps what the real window would show: its band and the check mark.
class RecordingWindow final : public TopmostWindow {
 public:
  bool topmost = false;
  bool checked = true;  // the menu item is created checked
  std::vector<Call> calls;

  void SetTopmost(bool insertTopmost) override {
    topmost = insertTopmost;
    calls.push_back({Call::kSetTopmost, insertTopmost, topmostNext});
  }
  void SetCheck(bool check) override {
    checked = check;
    calls.push_back({Call::kSetCheck, check, topmostNext});
  }
};

struct State {
  const char* name;
  bool topmost;
  bool checked;
  int16_t next;
};
constexpr State kOn{"On", true, true, 0};
constexpr State kOff{"Off", false, false, 1};
constexpr State kFresh{"Fresh", false, true, 0};

class Topmost : public ::testing::Test {
 protected:
  void Enter(const State& state) {
    window.topmost = state.topmost;
    window.checked = state.checked;
    topmostNext = state.next;
  }
  void ExpectState(const State& state, const std::string& context) {
    EXPECT_EQ(window.topmost, state.topmost) << context << ": window band, expected " << state.name;
    EXPECT_EQ(window.checked, state.checked) << context << ": check mark, expected " << state.name;
    EXPECT_EQ(topmostNext, state.next) << context << ": topmostNext, expected " << state.name;
  }
  void TearDown() override { topmostNext = 0; }

  RecordingWindow window;
};

TEST_F(Topmost, EachToggleMakesItsCallsInOrderAndReachesItsState) {
  const struct {
    State from;
    State to;
    std::vector<Call> calls;
  } cases[] = {
      {kOn, kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
      {kOff, kOn, {{Call::kSetTopmost, true, 1}, {Call::kSetCheck, true, 0}}},
      // Fresh: the first click only clears the mark; the window was never on top.
      {kFresh, kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
  };
  for (const auto& c : cases) {
    Enter(c.from);
    window.calls.clear();
    ToggleTopmost(window);
    const std::string context = std::string("toggle from ") + c.from.name;
    EXPECT_EQ(window.calls, c.calls) << context;
    ExpectState(c.to, context);
  }
}

TEST_F(Topmost, RepeatedTogglesFollowTheStateTable) {
  const struct {
    State from;
    std::vector<State> after;
  } cases[] = {
      {kOn, {kOff, kOn, kOff}},
      {kOff, {kOn, kOff, kOn}},
      {kFresh, {kOff, kOn, kOff, kOn}},  // nothing leads back to Fresh
  };
  for (const auto& c : cases) {
    Enter(c.from);
    for (size_t i = 0; i < c.after.size(); ++i) {
      ToggleTopmost(window);
      ExpectState(c.after[i],
                  std::string("from ") + c.from.name + ", toggle " + std::to_string(i + 1));
    }
  }
}

TEST_F(Topmost, AFlagOtherThanZeroOrOneChangesNothing) {
  for (const int16_t flag : {int16_t{-1}, int16_t{2}, int16_t{-32768}, int16_t{32767}}) {
    window.topmost = true;
    window.checked = false;
    window.calls.clear();
    topmostNext = flag;
    ToggleTopmost(window);
    EXPECT_TRUE(window.calls.empty()) << "flag " << flag;
    EXPECT_EQ(topmostNext, flag);
    EXPECT_TRUE(window.topmost);
    EXPECT_FALSE(window.checked);
  }
}

TEST_F(Topmost, SavedTextDecidesTheStartUpStateWhateverTheFlagHeld) {
  const struct {
    const wchar_t* saved;
    State expected;
    std::vector<Call> calls;
  } cases[] = {
      {L"True",
       kOn,
       {{Call::kSetTopmost, true, 1}, {Call::kSetCheck, true, 0}, {Call::kSetCheck, true, 0}}},
      {L"False",
       kOff,
       {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}, {Call::kSetCheck, false, 1}}},
      // Any other text: the same calls as "False" but for the repeated mark, and the state Off.
      {L"true", kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
      {L"TRUE", kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
      {L"True ", kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
      {L"-1", kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
      {L"", kOff, {{Call::kSetTopmost, false, 0}, {Call::kSetCheck, false, 1}}},
  };
  for (const auto& c : cases) {
    for (const int16_t flagBefore : {int16_t{0}, int16_t{1}, int16_t{5}}) {
      Enter(kFresh);
      topmostNext = flagBefore;
      window.calls.clear();
      ApplySavedTopmost(window, c.saved);
      const std::string context = "saved \"" + testing::PrintToString(std::wstring(c.saved)) +
                                  "\", flag before " + std::to_string(flagBefore);
      EXPECT_EQ(window.calls, c.calls) << context;
      ExpectState(c.expected, context);
    }
  }
}

TEST_F(Topmost, OneClickAfterStartUpGoesToTheOtherState) {
  const struct {
    const wchar_t* saved;
    State afterClick;
  } cases[] = {{L"True", kOff}, {L"False", kOn}, {L"yes", kOn}};
  for (const auto& c : cases) {
    Enter(kFresh);
    ApplySavedTopmost(window, c.saved);
    ToggleTopmost(window);
    ExpectState(c.afterClick,
                "one click after start-up with " + testing::PrintToString(std::wstring(c.saved)));
  }
}

}  // namespace
}  // namespace nuberika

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

// One call the toggle made, with the direction of the next toggle as it was at the moment of the
// call.
struct Call {
  enum Kind { kSetTopmost, kSetCheck } kind;
  bool value;
  bool nextPutsOnTopDuringCall;
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << (call.kind == Call::kSetTopmost ? "SetTopmost(" : "SetCheck(") << call.value
             << ") with next toggle " << (call.nextPutsOnTopDuringCall ? "on" : "off");
}

// Keeps what the real window would show: its band and the check mark.
class RecordingWindow final : public TopmostWindow {
 public:
  explicit RecordingWindow(const AlwaysOnTopToggle& toggle) : toggle_(toggle) {}
  bool topmost = false;
  bool checked = true;  // the menu item is created checked
  std::vector<Call> calls;

  void SetTopmost(bool insertTopmost) override {
    topmost = insertTopmost;
    calls.push_back({Call::kSetTopmost, insertTopmost, toggle_.nextPutsOnTop()});
  }
  void SetCheck(bool check) override {
    checked = check;
    calls.push_back({Call::kSetCheck, check, toggle_.nextPutsOnTop()});
  }

 private:
  const AlwaysOnTopToggle& toggle_;
};

struct State {
  const char* name;
  bool topmost;
  bool checked;
  bool nextPutsOnTop;
};
constexpr State kOn{"On", true, true, false};
constexpr State kOff{"Off", false, false, true};
constexpr State kFresh{"Fresh", false, true, false};

class Topmost : public ::testing::Test {
 protected:
  void Enter(const State& state) {
    window.topmost = state.topmost;
    window.checked = state.checked;
    toggle = AlwaysOnTopToggle(state.nextPutsOnTop);
  }
  void ExpectState(const State& state, const std::string& context) {
    EXPECT_EQ(window.topmost, state.topmost) << context << ": window band, expected " << state.name;
    EXPECT_EQ(window.checked, state.checked) << context << ": check mark, expected " << state.name;
    EXPECT_EQ(toggle.nextPutsOnTop(), state.nextPutsOnTop)
        << context << ": next toggle, expected " << state.name;
  }

  AlwaysOnTopToggle toggle;
  RecordingWindow window{toggle};
};

TEST_F(Topmost, EachToggleMakesItsCallsInOrderAndReachesItsState) {
  const struct {
    State from;
    State to;
    std::vector<Call> calls;
  } cases[] = {
      {kOn, kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
      {kOff, kOn, {{Call::kSetTopmost, true, true}, {Call::kSetCheck, true, false}}},
      // Fresh: the first click only clears the mark; the window was never on top.
      {kFresh, kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
  };
  for (const auto& c : cases) {
    Enter(c.from);
    window.calls.clear();
    toggle.Toggle(window);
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
      toggle.Toggle(window);
      ExpectState(c.after[i],
                  std::string("from ") + c.from.name + ", toggle " + std::to_string(i + 1));
    }
  }
}

TEST_F(Topmost, SavedTextDecidesTheStartUpStateWhateverTheToggleHeld) {
  const struct {
    const wchar_t* saved;
    State expected;
    std::vector<Call> calls;
  } cases[] = {
      {L"True",
       kOn,
       {{Call::kSetTopmost, true, true},
        {Call::kSetCheck, true, false},
        {Call::kSetCheck, true, false}}},
      {L"False",
       kOff,
       {{Call::kSetTopmost, false, false},
        {Call::kSetCheck, false, true},
        {Call::kSetCheck, false, true}}},
      // Any other text: the same calls as "False" but for the repeated mark, and the state Off.
      {L"true", kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
      {L"TRUE", kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
      {L"True ", kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
      {L"-1", kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
      {L"", kOff, {{Call::kSetTopmost, false, false}, {Call::kSetCheck, false, true}}},
  };
  for (const auto& c : cases) {
    for (const bool nextOnBefore : {false, true}) {
      Enter(kFresh);
      toggle = AlwaysOnTopToggle(nextOnBefore);
      window.calls.clear();
      toggle.ApplySaved(window, c.saved);
      const std::string context = "saved \"" + testing::PrintToString(std::wstring(c.saved)) +
                                  "\", next toggle before " + (nextOnBefore ? "on" : "off");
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
    toggle.ApplySaved(window, c.saved);
    toggle.Toggle(window);
    ExpectState(c.afterClick,
                "one click after start-up with " + testing::PrintToString(std::wstring(c.saved)));
  }
}

}  // namespace
}  // namespace nuberika

#include <gtest/gtest.h>

#include <cfenv>
#include <optional>

#include "core/layout.h"
#include "core/rounding.h"

namespace nuberika {
namespace {

struct SizeCase {
  double outerWidth;
  double outerHeight;
  std::optional<SizeTwips> want;
};

void ExpectSize(const std::optional<SizeTwips>& got, const std::optional<SizeTwips>& want) {
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_EQ(got->width, want->width);
  EXPECT_EQ(got->height, want->height);
}

// The list fills the window's width less 135 twips; its height follows the window's height by
// the row rule, computed from H - 1020 rounded half to even.
TEST(ListSizeForWindowTest, FollowsTheWindowSize) {
  const SizeCase cases[] = {
      {5700, 1260, SizeTwips{5565, 60}},
      {5700, 1425, SizeTwips{5565, 390}},
      {5700, 1440, SizeTwips{5565, 240}},
      {5700, 3540, SizeTwips{5565, 2460}},
      {1000, 1260, SizeTwips{865, 60}},
      {1000.5, 1440, SizeTwips{865.5, 240}},
      {20000, 1440, SizeTwips{19865, 240}},
      // Too short or too narrow: the list keeps its last size.
      {5700, 1259, std::nullopt},
      {5700, 1259.5, std::nullopt},
      {999, 3540, std::nullopt},
      {999.5, 3540, std::nullopt},
      {999, 1259, std::nullopt},
      {0, 0, std::nullopt},
      // Half twips: H - 1020 is rounded to the even neighbour before the row rule, and the height
      // is taken from the unrounded H - 1020.
      {5700, 1260.5, SizeTwips{5565, 60.5}},
      {5700, 1261.5, SizeTwips{5565, 63.5}},
      {5700, 1439.5, SizeTwips{5565, 239.5}},
      {5700, 1440.5, SizeTwips{5565, 240.5}},
      {5700, 1260.25, SizeTwips{5565, 60.25}},
      {5700, 1260.75, SizeTwips{5565, 61.75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W " << c.outerWidth << ", H " << c.outerHeight);
    ExpectSize(ListSizeForWindow(c.outerWidth, c.outerHeight), c.want);
  }
}

// The edit box is 60 twips narrower and 750 twips shorter than the dialog's outer size.
TEST(EditBoxSizeForDialogTest, FollowsTheDialogSize) {
  const SizeCase cases[] = {
      {5460, 4365, SizeTwips{5400, 3615}},
      {5460, 750, SizeTwips{5400, 0}},
      {5460, 750.5, SizeTwips{5400, 0.5}},
      {60, 4365, SizeTwips{0, 3615}},
      // Too short or too narrow: the edit box keeps its last size, width included.
      {5460, 749, std::nullopt},
      {5460, 749.5, std::nullopt},
      {59, 4365, std::nullopt},
      {59.5, 4365, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W " << c.outerWidth << ", H " << c.outerHeight);
    ExpectSize(EditBoxSizeForDialog(c.outerWidth, c.outerHeight), c.want);
  }
}

// The size the rule gives is kept where it fits; otherwise the control ends at the client area's
// right or bottom edge.
TEST(LimitToClientAreaTest, KeepsWhatFitsAndCutsWhatReachesPastTheClientArea) {
  const struct {
    SizePixels wanted;
    int left, top;
    SizePixels client;
    SizePixels want;
  } cases[] = {
      // Thin frames, 400 x 240 outside: the rule's 160 pixels fit below the buttons.
      {{391, 160}, 0, 32, {392, 194}, {391, 160}},
      // Thin frames, 400 x 236: the rule's 164 pixels would reach 6 pixels past the bottom.
      {{391, 164}, 0, 32, {392, 190}, {391, 158}},
      // Windows 10/11 frames at the design size: 7 pixels too wide, 16 too tall.
      {{387, 160}, 0, 32, {380, 176}, {380, 144}},
      // Exactly at the edges.
      {{380, 144}, 0, 32, {380, 176}, {380, 144}},
      // A control placed to the right of the client area's left edge has less room.
      {{360, 241}, 10, 24, {356, 264}, {346, 240}},
      // No room at all, or a client area smaller than the control's place: nothing left.
      {{100, 100}, 0, 32, {0, 0}, {0, 0}},
      {{100, 100}, 0, 32, {50, 20}, {50, 0}},
      {{-5, 10}, 0, 0, {50, 50}, {0, 10}},
  };
  for (const auto& c : cases) {
    const SizePixels got = LimitToClientArea(c.wanted, c.left, c.top, c.client);
    EXPECT_EQ(got.width, c.want.width) << c.wanted.width << " in " << c.client.width;
    EXPECT_EQ(got.height, c.want.height) << c.wanted.height << " in " << c.client.height;
  }
}

// Restores the floating-point rounding mode when it goes out of scope.
class RoundingModeGuard {
 public:
  RoundingModeGuard() : saved_(std::fegetround()) {}
  ~RoundingModeGuard() { std::fesetround(saved_); }
  RoundingModeGuard(const RoundingModeGuard&) = delete;
  RoundingModeGuard& operator=(const RoundingModeGuard&) = delete;

 private:
  int saved_;
};

// Halves go to the even neighbour, everything else to the nearest whole number, in every
// floating-point rounding mode.
TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    double want;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {10.5, 10},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-3.5, -4},
      {0, 0},
      {7, 7},
      {-7, -7},
      {0.49999999, 0},
      {0.50000001, 1},
      {2.49999999, 2},
      {2.50000001, 3},
      {-2.50000001, -3},
      {-0.49999999, 0},
      {1000000000000000.5, 1000000000000000},
      {1000000000000001.5, 1000000000000002},
  };
  const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
  RoundingModeGuard guard;
  for (const int mode : modes) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const auto& c : cases) {
      // Read through a volatile so that the compiler cannot fold the call in the default mode.
      volatile double x = c.x;
      const double got = RoundHalfEven(x);
      EXPECT_EQ(got, c.want) << "x " << c.x << ", rounding mode " << mode;
    }
  }
}

}  // namespace
}  // namespace nuberika

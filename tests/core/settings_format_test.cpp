// The settings file's lines, its section block, and the number and colour texts in it.
#include "core/settings_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace nuberika {
namespace {

using namespace std::string_literals;

TEST(SettingsLines, NineLinesInOrderWithTheWrittenKeysAndAnEmptyLastSlot) {
  WindowSettings settings;
  settings.top = 1200;
  settings.left = 2400.5f;
  settings.height = 3420;
  settings.width = 5820;
  settings.topmost = true;
  settings.fontName =
      "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック in CP932
  settings.fontSize = 10.5f;
  settings.foreColor = 0x80000008;
  settings.backColor = 0x00FFEEDD;
  const SettingsLines lines = MakeSettingsLines(settings);
  const SettingsLines expected = {"Form1.Top=1200",           "Form1.Left=2400.5",
                                  "Form1.Height=3420",        "Form1.Width=5820",
                                  "Form1.mae=True",           "List1.Font=" + settings.fontName,
                                  "List1.FontSize=10.5",      "List1.Forecolor=-2147483640",
                                  "List1.BackColor=16772829", ""};
  EXPECT_EQ(lines, expected);
  settings.topmost = false;
  EXPECT_EQ(MakeSettingsLines(settings)[4], "Form1.mae=False");
}

TEST(SettingsLines, FreshListColoursAreTheSystemReferences) {
  WindowSettings settings;
  settings.foreColor = 0x80000008;  // window text
  settings.backColor = 0x80000005;  // window background
  const SettingsLines lines = MakeSettingsLines(settings);
  EXPECT_EQ(lines[7], "List1.Forecolor=-2147483640");
  EXPECT_EQ(lines[8], "List1.BackColor=-2147483643");
}

TEST(SectionBlock, WritesAllButTheLastSlotEachFollowedByNulThenOneMoreNul) {
  const SettingsLines lines = {"a=1", "b=2", "", "c=3", "", "", "", "", "z=9", "never"};
  EXPECT_EQ(SectionBlock(lines), "a=1\0b=2\0\0c=3\0\0\0\0\0z=9\0\0"s);
  const std::string one[] = {"only"};
  EXPECT_EQ(SectionBlock(one), "\0"s);
}

TEST(FormatSingle, ShortestTextOfAtMostSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2730.0f, "2730"},
      {10.5f, "10.5"},
      {0.1f, "0.1"},
      {1234567.0f, "1234567"},
      {16777216.0f, "1.677722e+07"},
      // Seven digits, not the shortest text that reads back exactly (0.33333334).
      {1.0f / 3.0f, "0.3333333"},
      {1234567.5f, "1234568"},
      {-150.0f, "-150"},
      {9.0f, "9"},
      {100.0f, "100"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {12000000.0f, "1.2e+07"},
      {0.00001f, "1e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
}

TEST(ParseSingle, ReadsWhatIsWrittenAndRefusesWhatIsNotANumber) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"2730", 2730.0f},
      {"10.5", 10.5f},
      {" -150 ", -150.0f},
      {"+12", 12.0f},
      {"1.677722e+07", 16777220.0f},
      {"0.3333333", 0.3333333f},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12px", std::nullopt},
      {"1e39", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1,5", std::nullopt}, {"+-5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSingle(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseSingle, EveryWrittenValueReadsBackWithinSevenDigits) {
  for (float value : {2730.0f, 10.5f, 0.1f, 1.0f / 3.0f, 1234567.5f, -98765.43f, 16777216.0f}) {
    const auto back = ParseSingle(FormatSingle(value));
    ASSERT_TRUE(back.has_value()) << value;
    EXPECT_NEAR(*back, value, std::fabs(value) * 1e-6) << value;
  }
}

TEST(Colors, SignedDecimalBothWays) {
  const struct {
    uint32_t color;
    const char* text;
  } cases[] = {{0x00000000, "0"},
               {0x00FFFFFF, "16777215"},
               {0x80000008, "-2147483640"},
               {0x80000005, "-2147483643"},
               {0x80000000, "-2147483648"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatColor(c.color), c.text);
    EXPECT_EQ(ParseColor(c.text), c.color) << c.text;
  }
  for (const char* bad : {"", "red", "+-5", "12.5", "-2147483649", "4294967296", "0x10"}) {
    EXPECT_EQ(ParseColor(bad), std::nullopt) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace nuberika

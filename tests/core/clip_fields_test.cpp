// Clips that fill themselves in: each field and picture, day offsets across month, year and
// leap-day ends, the eras' first days and an era added by the system's list, braces that start no
// field, and where {カーソル} leaves the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clip_fields.h"
#include "core/date_picture.h"
#include "core/japanese_era.h"

namespace nuberika {
namespace {

struct Fixture {
  std::vector<JapaneseEra> eras = BuiltInEras();
  FieldSources Sources(CalendarDate today, TimeOfDay now = {9, 5, 7},
                       std::wstring clipboard = L"写し") const {
    return {today, now, eras, [clipboard] { return clipboard; }};
  }
};

std::wstring Filled(std::wstring_view clip, CalendarDate today, TimeOfDay now = {9, 5, 7}) {
  const Fixture fixture;
  return FillClipFields(clip, fixture.Sources(today, now)).text;
}

TEST(ClipFields, EachFieldAndPicture) {
  struct Case {
    const wchar_t* clip;
    CalendarDate today;
    TimeOfDay now;
    const wchar_t* filled;
  };
  const Case cases[] = {
      // Windows' Japanese short date, leading zeros and all.
      {L"{日付}", {2027, 1, 5}, {9, 5, 7}, L"2027/01/05"},
      {L"{日付:yyyy年M月d日}", {2027, 1, 5}, {9, 5, 7}, L"2027年1月5日"},
      {L"{日付:yy.mm.dd}", {2027, 1, 5}, {9, 5, 7}, L"27.01.05"},
      {L"{日付:M/d(aaa)}", {2027, 1, 5}, {9, 5, 7}, L"1/5(火)"},
      {L"{日付:dddd}", {2027, 1, 5}, {9, 5, 7}, L"火曜日"},
      {L"{日付:\"day\" d}", {2027, 1, 5}, {9, 5, 7}, L"day 5"},
      {L"{和暦}", {2027, 1, 5}, {9, 5, 7}, L"令和9年1月5日"},
      {L"{和暦:ge.M.d}", {2027, 1, 5}, {9, 5, 7}, L"R9.1.5"},
      {L"{和暦:gee.MM.dd}", {2027, 1, 5}, {9, 5, 7}, L"R09.01.05"},
      {L"{和暦:gge年}", {2027, 1, 5}, {9, 5, 7}, L"令9年"},
      {L"{曜日}", {2027, 1, 5}, {9, 5, 7}, L"火"},
      {L"{曜日:aaaa}", {2027, 1, 10}, {9, 5, 7}, L"日曜日"},
      {L"{曜日}", {2027, 1, 9}, {9, 5, 7}, L"土"},
      {L"{時刻}", {2027, 1, 5}, {9, 5, 7}, L"9:05"},
      {L"{時刻:HH:mm:ss}", {2027, 1, 5}, {9, 5, 7}, L"09:05:07"},
      {L"{時刻:tt h時m分}", {2027, 1, 5}, {0, 30, 0}, L"午前 12時30分"},
      {L"{時刻:tt h時m分}", {2027, 1, 5}, {23, 59, 0}, L"午後 11時59分"},
      {L"{クリップボード}", {2027, 1, 5}, {9, 5, 7}, L"写し"},
      // Full-width signs and digits, as the input method types them.
      {L"{日付＋１}", {2027, 1, 5}, {9, 5, 7}, L"2027/01/06"},
      {L"{日付ー２：M/d}", {2027, 1, 5}, {9, 5, 7}, L"1/3"},
      {L"{日付:}", {2027, 1, 5}, {9, 5, 7}, L"2027/01/05"},
      {L"日報 {日付:M/d}({曜日}) {時刻}\r\n以上",
       {2027, 1, 5},
       {17, 0, 0},
       L"日報 1/5(火) 17:00\r\n以上"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.clip)));
    EXPECT_EQ(Filled(c.clip, c.today, c.now), c.filled);
  }
}

TEST(ClipFields, DayOffsetsCrossMonthYearAndLeapDayEnds) {
  struct Case {
    const wchar_t* clip;
    CalendarDate today;
    const wchar_t* filled;
  };
  const Case cases[] = {
      {L"{日付+1}", {2026, 1, 31}, L"2026/02/01"},
      {L"{日付+1}", {2026, 12, 31}, L"2027/01/01"},
      {L"{日付-1}", {2027, 1, 1}, L"2026/12/31"},
      {L"{日付+1}", {2028, 2, 28}, L"2028/02/29"},
      {L"{日付+1}", {2027, 2, 28}, L"2027/03/01"},
      {L"{日付+1}", {2100, 2, 28}, L"2100/03/01"},  // no leap day in a century year
      {L"{日付+1}", {2000, 2, 28}, L"2000/02/29"},  // but in one divisible by 400
      {L"{日付-7}", {2028, 3, 3}, L"2028/02/25"},
      {L"{日付+365}", {2028, 1, 1}, L"2028/12/31"},
      {L"{日付+366}", {2027, 1, 1}, L"2028/01/02"},
      {L"{曜日+1:aaaa}", {2027, 1, 9}, L"日曜日"},
      {L"{曜日-6}", {2027, 1, 9}, L"日"},
      // The era follows the offset across its first day.
      {L"{和暦+1}", {2019, 4, 30}, L"令和元年5月1日"},
      {L"{和暦-1}", {1989, 1, 8}, L"昭和64年1月7日"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.clip)) + " from " +
                 std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" +
                 std::to_string(c.today.day));
    EXPECT_EQ(Filled(c.clip, c.today), c.filled);
  }
}

TEST(ClipFields, EraBoundariesFirstYearsAndDatesBeforeMeiji) {
  struct Case {
    const wchar_t* picture;
    CalendarDate date;
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"ggge年M月d日", {1989, 1, 7}, L"昭和64年1月7日"},
      {L"ggge年M月d日", {1989, 1, 8}, L"平成元年1月8日"},
      {L"ggge年M月d日", {2019, 4, 30}, L"平成31年4月30日"},
      {L"ggge年M月d日", {2019, 5, 1}, L"令和元年5月1日"},
      {L"ggge年M月d日", {2020, 1, 1}, L"令和2年1月1日"},
      {L"ggge年M月d日", {1912, 7, 29}, L"明治45年7月29日"},
      {L"ggge年M月d日", {1912, 7, 30}, L"大正元年7月30日"},
      {L"ggge年M月d日", {1926, 12, 24}, L"大正15年12月24日"},
      {L"ggge年M月d日", {1926, 12, 25}, L"昭和元年12月25日"},
      {L"ggge年M月d日", {1868, 1, 1}, L"明治元年1月1日"},
      {L"ggge年M月d日", {1867, 12, 31}, L"西暦1867年12月31日"},
      {L"ge.M.d", {1867, 12, 31}, L"1867.12.31"},
      // The first year is 元 only before 年: the numeric forms keep the digit, and E never has 元.
      {L"ge.M.d", {2019, 5, 1}, L"R1.5.1"},
      {L"gee.MM.dd", {2019, 5, 1}, L"R01.05.01"},
      {L"gggE年", {2019, 5, 1}, L"令和1年"},
      {L"ggg e 年", {2019, 5, 1}, L"令和 1 年"},
      {L"ggge\"年\"", {2019, 5, 1}, L"令和1年"},
  };
  const std::vector<JapaneseEra> eras = BuiltInEras();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.written)));
    EXPECT_EQ(FormatDate(c.picture, c.date, eras), c.written);
  }
}

TEST(JapaneseEras, SystemListIsReadAndAddsOrReplacesEras) {
  struct Case {
    const wchar_t* name;
    const wchar_t* data;
    std::optional<JapaneseEra> era;
  };
  const Case cases[] = {
      {L"1989 01 08", L"平成_平_Heisei_H",
       JapaneseEra{{1989, 1, 8}, L"平成", L"平", L"Heisei", L"H"}},
      {L"2040 02 03", L"新元_新_Shingen_X\0",
       JapaneseEra{{2040, 2, 3}, L"新元", L"新", L"Shingen", L"X"}},
      {L"2040 02 03", L"新元", JapaneseEra{{2040, 2, 3}, L"新元", L"新", L"", L""}},
      {L"2040 02 30", L"新元_新_Shingen_X", std::nullopt},
      {L"2040 2", L"新元_新_Shingen_X", std::nullopt},
      {L"20a0 02 03", L"新元_新_Shingen_X", std::nullopt},
      {L"2040 02 03", L"_新_Shingen_X", std::nullopt},
      {L"", L"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(ParseSystemEra(c.name, c.data), c.era);
  }

  // An era the system's list adds is used from its first day; one it gives again under its own
  // first day replaces the built-in one.
  const JapaneseEra added{{2040, 2, 3}, L"新元", L"新", L"Shingen", L"X"};
  const JapaneseEra reiwaLater{{2019, 5, 2}, L"令和", L"令", L"Reiwa", L"R"};
  const std::vector<JapaneseEra> fromSystem = {added, reiwaLater};
  const std::vector<JapaneseEra> eras = MergeEras(BuiltInEras(), fromSystem);
  ASSERT_EQ(eras.size(), 6u);
  EXPECT_EQ(eras.back(), added);
  EXPECT_EQ(FormatDate(L"ggge年M月d日", {2040, 2, 2}, eras), L"令和22年2月2日");
  EXPECT_EQ(FormatDate(L"ggge年M月d日", {2040, 2, 3}, eras), L"新元元年2月3日");
  EXPECT_EQ(FormatDate(L"ge.M.d", {2041, 1, 1}, eras), L"X2.1.1");
  EXPECT_EQ(FormatDate(L"ggge年", {2019, 5, 1}, eras), L"平成31年");
  // Through the clip, too.
  const FieldSources sources{{2040, 2, 2}, {}, eras, {}};
  EXPECT_EQ(FillClipFields(L"{和暦+1}", sources).text, L"新元元年2月3日");
  // Without a system list the built-in eras stand.
  EXPECT_EQ(MergeEras(BuiltInEras(), {}), BuiltInEras());
}

TEST(ClipFields, BracesThatStartNoFieldStayAsWritten) {
  struct Case {
    const wchar_t* clip;
    const wchar_t* filled;
  };
  const Case cases[] = {
      // No field named: every brace as written, doubled ones too (code, templates).
      {L"if (a) {{ b(); }}", L"if (a) {{ b(); }}"},
      {L"Hello {{name}}, {x}", L"Hello {{name}}, {x}"},
      {L"{}", L"{}"},
      // With a field: doubled braces are single ones, unknown names stay.
      {L"{{日付}} は {日付}", L"{日付} は 2027/01/05"},
      {L"{{{日付}}}", L"{2027/01/05}"},
      {L"{名前} {日付} {{x}}", L"{名前} 2027/01/05 {x}"},
      {L"{日付:M/d} }", L"1/5 }"},
      // Names that are not quite a field.
      {L"{日付け} {日付+} {日付+1x} {時刻+1} {クリップボード:x} {日付 }", nullptr},
      {L"{日付+999999}", nullptr},
      // A field cut off at the end of the text, or by a line break or another brace.
      {L"{日付}{日付", L"2027/01/05{日付"},
      {L"{日付}{日付:M", L"2027/01/05{日付:M"},
      {L"{日付}{", L"2027/01/05{"},
      {L"{日付}{日\r\n付}", L"2027/01/05{日\r\n付}"},
      {L"{日付}{日{日付}", L"2027/01/05{日2027/01/05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.clip)));
    EXPECT_EQ(Filled(c.clip, {2027, 1, 5}), c.filled ? c.filled : c.clip);
  }
  // An offset past the year 9999 has no date: the field stays.
  EXPECT_EQ(Filled(L"{日付+99999} {日付}", {9900, 1, 1}), L"{日付+99999} 9900/01/01");
  EXPECT_EQ(Filled(L"{日付+99999}", {2027, 1, 5}), L"2300/10/20");
}

TEST(ClipFields, ClipboardIsReadOnlyForItsFieldAndOnce) {
  int reads = 0;
  const std::vector<JapaneseEra> eras = BuiltInEras();
  const FieldSources sources{{2027, 1, 5}, {}, eras, [&] {
                               ++reads;
                               return std::wstring(L"コピー\r\n2行目");
                             }};
  EXPECT_EQ(FillClipFields(L"{日付}", sources).text, L"2027/01/05");
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(FillClipFields(L"「{クリップボード}」{クリップボード}", sources).text,
            L"「コピー\r\n2行目」コピー\r\n2行目");
  EXPECT_EQ(reads, 1);
  // Empty when the clipboard holds no text; a clip of only this field pastes what was copied.
  const FieldSources empty{{2027, 1, 5}, {}, eras, [] { return std::wstring(); }};
  EXPECT_EQ(FillClipFields(L"{クリップボード}", empty).text, L"");
  // Its text is not read for fields.
  const FieldSources braces{{2027, 1, 5}, {}, eras, [] { return std::wstring(L"{日付}"); }};
  EXPECT_EQ(FillClipFields(L"{クリップボード}", braces).text, L"{日付}");
}

TEST(ClipFields, CaretStepsBackFromTheEndCountLineBreaksAsTheTargetDoes) {
  struct Case {
    const wchar_t* clip;
    const wchar_t* filled;
    std::optional<size_t> stepsBack;
  };
  const Case cases[] = {
      {L"様\r\n{カーソル}\r\nよろしく", L"様\r\n\r\nよろしく", 5},
      {L"{カーソル}", L"", 0},
      {L"末尾{カーソル}", L"末尾", 0},
      {L"{カーソル}abc", L"abc", 3},
      {L"a{カーソル}\nb\rc", L"a\nb\rc", 4},
      {L"{カーソル}😀", L"😀", 1},
      // Counted over the filled-in text after it.
      {L"{カーソル} {日付}", L" 2027/01/05", 11},
      {L"{カーソル}{クリップボード}", L"写し", 2},
      // Only the first is the caret's place; a second stays as written.
      {L"a{カーソル}b{カーソル}c", L"ab{カーソル}c", 8},
      {L"a{{カーソル}}b", L"a{カーソル}b", std::nullopt},
      {L"{日付}", L"2027/01/05", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.clip)));
    const Fixture fixture;
    const FilledClip filled = FillClipFields(c.clip, fixture.Sources({2027, 1, 5}));
    EXPECT_EQ(filled.text, c.filled);
    EXPECT_EQ(filled.caretStepsBack, c.stepsBack);
  }
  EXPECT_EQ(CaretSteps(L"\r\n\r\n"), 2u);
  EXPECT_EQ(CaretSteps(L"\n\r"), 2u);
}

TEST(ClipFields, EveryOfferedFieldIsAFieldThatFillsIn) {
  const Fixture fixture;
  for (const std::wstring& field : OfferedFields()) {
    SCOPED_TRACE(testing::PrintToString(field));
    EXPECT_TRUE(NamesAField(field));
    EXPECT_NE(FillClipFields(field, fixture.Sources({2027, 1, 5})).text, field);
  }
}

}  // namespace
}  // namespace nuberika

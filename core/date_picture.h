#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/calendar_date.h"
#include "core/japanese_era.h"

namespace nuberika {

// A date written after a picture of letters, as Excel's ユーザー定義 formats and Windows' date
// pictures write it; every other character, and text in double quotes, is taken as it is:
//   yyyy 2027   yy 27   M 1   MM 01 (m, mm the same)   d 5   dd 05
//   aaa or ddd 火   aaaa or dddd 火曜日
//   ggg 令和   gg 令   g R   e 9 (元 for the first year when 年 follows)   ee 09   E 1 (never 元)
// A date before the first era takes 西暦 as its era (ggg 西暦, gg 西, g nothing) and its Gregorian
// year.
std::wstring FormatDate(std::wstring_view picture, CalendarDate date,
                        std::span<const JapaneseEra> eras);

// A time written after a picture: H 9, HH 09 (24 hours), h, hh (12 hours), m, mm the minutes,
// s, ss the seconds, tt 午前 or 午後; other characters and quoted text as they are.
std::wstring FormatTime(std::wstring_view picture, TimeOfDay time);

// The weekday's name: 日 to 土, or 日曜日 to 土曜日 in the long form.
std::wstring WeekdayName(CalendarDate date, bool longForm);

}  // namespace nuberika

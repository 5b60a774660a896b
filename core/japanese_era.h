#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"

namespace nuberika {

// One era of the Japanese calendar as Windows lists it: its first day in the Gregorian calendar,
// its name (平成), the name's short form (平), its English name (Heisei) and initial (H).
struct JapaneseEra {
  CalendarDate firstDay;
  std::wstring name;
  std::wstring shortName;
  std::wstring englishName;
  std::wstring initial;
  bool operator==(const JapaneseEra&) const = default;
};

// The eras this program knows without asking Windows, from 明治 to 令和, with the first days that
// Windows' own era list gives (明治 from 1868-01-01, the first day of the year the era was counted
// from).
std::vector<JapaneseEra> BuiltInEras();

// One value of Windows' era list, the key HKLM\SYSTEM\CurrentControlSet\Control\Nls\Calendars
// \Japanese\Eras: the name "1989 01 08" is the first day, the data "平成_平_Heisei_H" the names.
// Nothing when the name is no date or the data has no era name.
std::optional<JapaneseEra> ParseSystemEra(std::wstring_view valueName, std::wstring_view data);

// The eras to use: the built-in ones and those of the system's list, oldest first. An era of the
// system's list takes the place of a built-in one with the same first day or the same name, so
// that a list Windows corrects or extends wins.
std::vector<JapaneseEra> MergeEras(std::vector<JapaneseEra> builtIn,
                                   std::span<const JapaneseEra> fromSystem);

// The era a date falls in and the year within it (1 for the era's first year), or nothing for a
// date before the first era.
struct EraYear {
  const JapaneseEra* era = nullptr;
  int year = 0;
};
std::optional<EraYear> EraOf(std::span<const JapaneseEra> erasOldestFirst, CalendarDate date);

}  // namespace nuberika

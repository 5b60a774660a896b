#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace nuberika {

// A day of the Gregorian calendar, as the user's clock gives it: no time zone, no time.
struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  auto operator<=>(const CalendarDate&) const = default;
};

// A time of day on the user's clock.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Days in the month (28 to 31), leap years included.
int DaysInMonth(int year, int month);
// Whether the three numbers make a real date between the years 1 and 9999.
bool IsValidDate(int year, int month, int day);
// The date that many days later (or earlier, for a negative count); nothing when it falls outside
// the years 1 to 9999.
std::optional<CalendarDate> AddDays(CalendarDate date, int64_t days);
// The day of the week, 0 for Sunday to 6 for Saturday.
int DayOfWeek(CalendarDate date);

}  // namespace nuberika

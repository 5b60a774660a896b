#include "core/date_picture.h"

#include <optional>

namespace nuberika {
namespace {

std::wstring Number(int value, size_t width) {
  std::wstring text = std::to_wstring(value);
  if (text.size() < width) text.insert(0, width - text.size(), L'0');
  return text;
}

size_t RunLength(std::wstring_view picture, size_t at) {
  size_t end = at;
  while (end < picture.size() && picture[end] == picture[at]) ++end;
  return end - at;
}

// A quoted part at `at` (which holds '"'): its text goes out as it is; gives the index after it.
size_t AppendQuoted(std::wstring_view picture, size_t at, std::wstring& out) {
  const size_t close = picture.find(L'"', at + 1);
  const size_t end = close == std::wstring_view::npos ? picture.size() : close;
  out.append(picture.substr(at + 1, end - at - 1));
  return close == std::wstring_view::npos ? picture.size() : close + 1;
}

// Walks a picture: quoted text goes out as it is, and each run of one letter goes to
// `letter(out, c, run, next)`, `next` the index after the run.
template <typename Letter>
std::wstring FormatPicture(std::wstring_view picture, const Letter& letter) {
  std::wstring out;
  size_t at = 0;
  while (at < picture.size()) {
    if (picture[at] == L'"') {
      at = AppendQuoted(picture, at, out);
      continue;
    }
    const size_t run = RunLength(picture, at);
    letter(out, picture[at], run, at + run);
    at += run;
  }
  return out;
}

}  // namespace

std::wstring WeekdayName(CalendarDate date, bool longForm) {
  static constexpr const wchar_t* kNames[] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
  std::wstring name = kNames[DayOfWeek(date)];
  if (longForm) name += L"曜日";
  return name;
}

std::wstring FormatDate(std::wstring_view picture, CalendarDate date,
                        std::span<const JapaneseEra> eras) {
  const std::optional<EraYear> era = EraOf(eras, date);
  const int eraYear = era ? era->year : date.year;
  return FormatPicture(picture, [&](std::wstring& out, wchar_t c, size_t run, size_t next) {
    switch (c) {
      case L'y':
        out += run >= 3 ? Number(date.year, 4) : Number(date.year % 100, 2);
        break;
      case L'M':
      case L'm':
        out += Number(date.month, run >= 2 ? 2 : 1);
        break;
      case L'd':
        if (run <= 2) {
          out += Number(date.day, run);
        } else {
          out += WeekdayName(date, run >= 4);
        }
        break;
      case L'a':
        if (run < 3) {
          out.append(run, c);
        } else {
          out += WeekdayName(date, run >= 4);
        }
        break;
      case L'g':
        if (!era) {
          out += run == 1 ? L"" : run == 2 ? L"西" : L"西暦";
        } else {
          out += run == 1 ? era->era->initial : run == 2 ? era->era->shortName : era->era->name;
        }
        break;
      case L'e':
        // 元年: how laws, official notices and letters write an era's first year; a numeric form
        // such as R1.5.1 keeps the digit.
        if (run == 1 && era && eraYear == 1 && next < picture.size() && picture[next] == L'年') {
          out += L'元';
        } else {
          out += Number(eraYear, run >= 2 ? 2 : 1);
        }
        break;
      case L'E':
        out += Number(eraYear, run >= 2 ? 2 : 1);
        break;
      default:
        out.append(run, c);
        break;
    }
  });
}

std::wstring FormatTime(std::wstring_view picture, TimeOfDay time) {
  return FormatPicture(picture, [&](std::wstring& out, wchar_t c, size_t run, size_t) {
    const size_t width = run >= 2 ? 2 : 1;
    switch (c) {
      case L'H':
        out += Number(time.hour, width);
        break;
      case L'h':
        out += Number(time.hour % 12 == 0 ? 12 : time.hour % 12, width);
        break;
      case L'm':
        out += Number(time.minute, width);
        break;
      case L's':
        out += Number(time.second, width);
        break;
      case L't':
        out += time.hour < 12 ? L"午前" : L"午後";
        break;
      default:
        out.append(run, c);
        break;
    }
  });
}

}  // namespace nuberika

#include "core/japanese_era.h"

#include <algorithm>

namespace nuberika {
namespace {

// A run of ASCII digits as a number; nothing for anything else or more than four digits.
std::optional<int> Digits(std::wstring_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return value;
}

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  while (true) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::wstring_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

std::vector<JapaneseEra> BuiltInEras() {
  return {
      {{1868, 1, 1}, L"明治", L"明", L"Meiji", L"M"},
      {{1912, 7, 30}, L"大正", L"大", L"Taisho", L"T"},
      {{1926, 12, 25}, L"昭和", L"昭", L"Showa", L"S"},
      {{1989, 1, 8}, L"平成", L"平", L"Heisei", L"H"},
      {{2019, 5, 1}, L"令和", L"令", L"Reiwa", L"R"},
  };
}

std::optional<JapaneseEra> ParseSystemEra(std::wstring_view valueName, std::wstring_view data) {
  std::vector<std::wstring_view> date;
  for (const std::wstring_view part : Split(valueName, L' ')) {
    if (!part.empty()) date.push_back(part);
  }
  if (date.size() != 3) return std::nullopt;
  const auto year = Digits(date[0]), month = Digits(date[1]), day = Digits(date[2]);
  if (!year || !month || !day || !IsValidDate(*year, *month, *day)) return std::nullopt;
  // Registry strings may carry their terminating NUL.
  while (!data.empty() && data.back() == L'\0') data.remove_suffix(1);
  const std::vector<std::wstring_view> names = Split(data, L'_');
  if (names[0].empty()) return std::nullopt;
  const auto part = [&](size_t index) {
    return index < names.size() ? std::wstring(names[index]) : std::wstring();
  };
  JapaneseEra era{{*year, *month, *day}, part(0), part(1), part(2), part(3)};
  // A list that leaves out the short forms still gives them.
  if (era.shortName.empty()) era.shortName = era.name.substr(0, 1);
  if (era.initial.empty() && !era.englishName.empty()) era.initial = era.englishName.substr(0, 1);
  return era;
}

std::vector<JapaneseEra> MergeEras(std::vector<JapaneseEra> builtIn,
                                   std::span<const JapaneseEra> fromSystem) {
  std::vector<JapaneseEra> eras;
  for (JapaneseEra& era : builtIn) {
    const bool replaced = std::any_of(fromSystem.begin(), fromSystem.end(), [&](const auto& s) {
      return s.firstDay == era.firstDay || s.name == era.name;
    });
    if (!replaced) eras.push_back(std::move(era));
  }
  for (const JapaneseEra& era : fromSystem) {
    const bool seen = std::any_of(eras.begin(), eras.end(),
                                  [&](const auto& e) { return e.firstDay == era.firstDay; });
    if (!seen) eras.push_back(era);
  }
  std::stable_sort(eras.begin(), eras.end(),
                   [](const auto& a, const auto& b) { return a.firstDay < b.firstDay; });
  return eras;
}

std::optional<EraYear> EraOf(std::span<const JapaneseEra> erasOldestFirst, CalendarDate date) {
  const JapaneseEra* found = nullptr;
  for (const JapaneseEra& era : erasOldestFirst) {
    if (era.firstDay <= date) found = &era;
  }
  if (!found) return std::nullopt;
  return EraYear{found, date.year - found->firstDay.year + 1};
}

}  // namespace nuberika

#pragma once

// Today's date as the tests expect the program to write it, worked out here from the clock and a
// small era table of the test's own; and an era added to Windows' era list for the length of a
// test.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace nuberika::e2e {

struct Today {
  int year = 0, month = 0, day = 0;
  // 日 to 土.
  std::wstring weekday;

  // "2026/01/05": Windows' Japanese short date.
  std::wstring ShortDate() const {
    const auto two = [](int value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); };
    return std::to_wstring(year) + L"/" + two(month) + L"/" + two(day);
  }
  // "令和8年1月5日", 元年 for an era's first year.
  std::wstring InEra() const {
    const bool reiwa = year > 2019 || (year == 2019 && month >= 5);
    const int eraYear = year - (reiwa ? 2019 : 1989) + 1;
    return std::wstring(reiwa ? L"令和" : L"平成") +
           (eraYear == 1 ? L"元" : std::to_wstring(eraYear)) + L"年" + std::to_wstring(month) +
           L"月" + std::to_wstring(day) + L"日";
  }
};

inline Today TodayOnThisClock() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  static constexpr const wchar_t* kWeekdays[] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
  return {now.wYear, now.wMonth, now.wDay, kWeekdays[now.wDayOfWeek]};
}

// An era written into HKLM\SYSTEM\CurrentControlSet\Control\Nls\Calendars\Japanese\Eras as
// Windows writes one ("YYYY MM DD" = "name_short_English_initial"), taken out again at the end,
// with the keys this made when the list was not there.
class AddedEra {
 public:
  AddedEra(const Today& firstDay, const std::wstring& names) {
    wchar_t name[16] = {};
    swprintf(name, 16, L"%04d %02d %02d", firstDay.year, firstDay.month, firstDay.day);
    name_ = name;
    HKEY key = nullptr;
    for (const wchar_t* path : kPaths) {
      HKEY existing = nullptr;
      if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &existing) == ERROR_SUCCESS) {
        ::RegCloseKey(existing);
      } else {
        made_.push_back(path);
      }
    }
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPaths[2], 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
      return;
    }
    ok_ = ::RegSetValueExW(
              key, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(names.c_str()),
              static_cast<DWORD>((names.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    ::RegCloseKey(key);
  }
  ~AddedEra() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPaths[2], 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      ::RegDeleteValueW(key, name_.c_str());
      ::RegCloseKey(key);
    }
    // The deepest first; each is empty by then.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
      ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, *made);
    }
  }
  AddedEra(const AddedEra&) = delete;
  AddedEra& operator=(const AddedEra&) = delete;
  bool ok() const { return ok_; }

 private:
  static constexpr const wchar_t* kPaths[] = {
      L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars",
      L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese",
      L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese\\Eras"};
  std::wstring name_;
  std::vector<const wchar_t*> made_;
  bool ok_ = false;
};

}  // namespace nuberika::e2e

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "core/japanese_era.h"

namespace nuberika {

// The fields a clip may hold, filled in when it is copied or pasted:
//   {日付} 2027/01/05, {日付:yyyy年M月d日}, {日付+1} tomorrow, {日付-7}
//   {和暦} 令和9年1月5日, {和暦:ge.M.d} R9.1.5, and the same offsets
//   {曜日} 火, {曜日:aaaa} 火曜日, {曜日+1}
//   {時刻} 9:05, {時刻:H時mm分}
//   {クリップボード} the clipboard's text at that moment
//   {カーソル} where the caret stands after a paste
// The pictures are those of FormatDate and FormatTime. In a clip that names a field, {{ and }}
// stand for single braces; a clip that names none is used exactly as written, and so is every
// brace that starts no field (code, templates, an unknown name, a field cut off at the end).
inline constexpr wchar_t kDateField[] = L"日付";
inline constexpr wchar_t kEraDateField[] = L"和暦";
inline constexpr wchar_t kWeekdayField[] = L"曜日";
inline constexpr wchar_t kTimeField[] = L"時刻";
inline constexpr wchar_t kClipboardField[] = L"クリップボード";
inline constexpr wchar_t kCaretField[] = L"カーソル";

// What the fields are filled in from, at the moment of the copy.
struct FieldSources {
  CalendarDate today;
  TimeOfDay now;
  // Oldest first (MergeEras).
  std::span<const JapaneseEra> eras;
  // The clipboard's text; asked for only by a clip that holds {クリップボード}, once.
  std::function<std::wstring()> clipboardText;
};

struct FilledClip {
  std::wstring text;
  // With a {カーソル}: how many caret steps (Left key presses) back from the end of the pasted
  // text its place is. A CR LF is one step, as it is in an edit control; so is a character outside
  // the Basic Multilingual Plane (two UTF-16 units), which Windows' edit controls step over whole
  // (Wine's steps over each half).
  std::optional<size_t> caretStepsBack;
  bool operator==(const FilledClip&) const = default;
};

// Whether the clip names a known field anywhere (in single or doubled braces).
bool NamesAField(std::wstring_view clip);

// The clip as it is copied: each field replaced by its value, {{ and }} by single braces. The first
// {カーソル} is taken out and gives caretStepsBack; a later one stays as it is written.
FilledClip FillClipFields(std::wstring_view clip, const FieldSources& sources);

// Caret steps over a text, as the Left key counts them in an edit control.
size_t CaretSteps(std::wstring_view text);

// The fields the edit dialog offers to insert, as they are written, most useful first.
std::vector<std::wstring> OfferedFields();

}  // namespace nuberika

#include "core/clip_fields.h"

#include <array>

#include "core/date_picture.h"

namespace nuberika {
namespace {

enum class FieldKind { kDate, kEraDate, kWeekday, kTime, kClipboard, kCaret };

struct FieldName {
  const wchar_t* name;
  FieldKind kind;
  // Whether the field takes a day offset and a picture.
  bool takesOffset;
  bool takesPicture;
  const wchar_t* defaultPicture;
};

// 日付's default is Windows' Japanese short date; 和暦's is how letters and forms write the date.
constexpr std::array<FieldName, 6> kFieldNames = {{
    {kDateField, FieldKind::kDate, true, true, L"yyyy/MM/dd"},
    {kEraDateField, FieldKind::kEraDate, true, true, L"ggge年M月d日"},
    {kWeekdayField, FieldKind::kWeekday, true, true, L"aaa"},
    {kTimeField, FieldKind::kTime, false, true, L"H:mm"},
    {kClipboardField, FieldKind::kClipboard, false, false, L""},
    {kCaretField, FieldKind::kCaret, false, false, L""},
}};

struct Field {
  FieldKind kind;
  int offsetDays = 0;
  std::wstring_view picture;
};

// Full-width digits and signs, as the Japanese input method may type them, count as their ASCII
// forms in an offset.
wchar_t Narrow(wchar_t c) {
  if (c >= L'０' && c <= L'９') return static_cast<wchar_t>(L'0' + (c - L'０'));
  if (c == L'＋') return L'+';
  if (c == L'－' || c == L'ー' || c == L'−') return L'-';
  if (c == L'：') return L':';
  return c;
}

// The text between a field's braces, read as a field; nothing when it names none.
std::optional<Field> ParseField(std::wstring_view inside) {
  for (const FieldName& known : kFieldNames) {
    const std::wstring_view name = known.name;
    if (inside.substr(0, name.size()) != name) continue;
    std::wstring_view rest = inside.substr(name.size());
    Field field{known.kind, 0, known.defaultPicture};
    if (known.takesOffset && !rest.empty() &&
        (Narrow(rest[0]) == L'+' || Narrow(rest[0]) == L'-')) {
      const bool back = Narrow(rest[0]) == L'-';
      size_t digits = 1;
      int days = 0;
      // Up to five digits: 99999 days, beyond any date a clip needs.
      while (digits < rest.size() && digits <= 5 && Narrow(rest[digits]) >= L'0' &&
             Narrow(rest[digits]) <= L'9') {
        days = days * 10 + (Narrow(rest[digits]) - L'0');
        ++digits;
      }
      if (digits == 1) return std::nullopt;
      field.offsetDays = back ? -days : days;
      rest.remove_prefix(digits);
    }
    if (known.takesPicture && !rest.empty() && Narrow(rest[0]) == L':') {
      if (rest.size() > 1) field.picture = rest.substr(1);
      rest = {};
    }
    if (!rest.empty()) return std::nullopt;
    return field;
  }
  return std::nullopt;
}

// A field starting at `open` (a '{'): its end (the index of its '}') and what it is.
struct FoundField {
  size_t close;
  Field field;
};
std::optional<FoundField> FieldAt(std::wstring_view text, size_t open) {
  const size_t close = text.find_first_of(L"{}\r\n", open + 1);
  if (close == std::wstring_view::npos || text[close] != L'}') return std::nullopt;
  const auto field = ParseField(text.substr(open + 1, close - open - 1));
  if (!field) return std::nullopt;
  return FoundField{close, *field};
}

// A date field's value; nothing when the offset leaves the years 1 to 9999.
std::optional<std::wstring> DateValue(const Field& field, const FieldSources& sources) {
  const std::optional<CalendarDate> date = AddDays(sources.today, field.offsetDays);
  if (!date) return std::nullopt;
  return FormatDate(field.picture, *date, sources.eras);
}

}  // namespace

bool NamesAField(std::wstring_view clip) {
  for (size_t at = clip.find(L'{'); at != std::wstring_view::npos; at = clip.find(L'{', at + 1)) {
    if (FieldAt(clip, at)) return true;
  }
  return false;
}

FilledClip FillClipFields(std::wstring_view clip, const FieldSources& sources) {
  if (!NamesAField(clip)) return {std::wstring(clip), std::nullopt};
  FilledClip filled;
  std::wstring& out = filled.text;
  std::optional<size_t> caretAt;
  std::optional<std::wstring> clipboard;
  size_t at = 0;
  while (at < clip.size()) {
    const wchar_t c = clip[at];
    const bool doubled = at + 1 < clip.size() && clip[at + 1] == c;
    if ((c == L'{' || c == L'}') && doubled) {
      out += c;
      at += 2;
      continue;
    }
    const std::optional<FoundField> found = c == L'{' ? FieldAt(clip, at) : std::nullopt;
    if (!found) {
      out += c;
      ++at;
      continue;
    }
    const std::wstring_view written = clip.substr(at, found->close + 1 - at);
    const Field& field = found->field;
    std::optional<std::wstring> value;
    switch (field.kind) {
      case FieldKind::kDate:
      case FieldKind::kEraDate:
      case FieldKind::kWeekday:
        value = DateValue(field, sources);
        break;
      case FieldKind::kTime:
        value = FormatTime(field.picture, sources.now);
        break;
      case FieldKind::kClipboard:
        if (!clipboard) clipboard = sources.clipboardText ? sources.clipboardText() : L"";
        value = *clipboard;
        break;
      case FieldKind::kCaret:
        if (!caretAt) {
          caretAt = out.size();
          value = L"";
        }
        break;
    }
    out += value ? *value : std::wstring(written);
    at = found->close + 1;
  }
  if (caretAt) filled.caretStepsBack = CaretSteps(std::wstring_view(out).substr(*caretAt));
  return filled;
}

size_t CaretSteps(std::wstring_view text) {
  size_t steps = 0;
  for (size_t at = 0; at < text.size(); ++steps) {
    const wchar_t c = text[at];
    const bool pair =
        at + 1 < text.size() &&
        ((c == L'\r' && text[at + 1] == L'\n') ||
         (c >= 0xD800 && c <= 0xDBFF && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF));
    at += pair ? 2 : 1;
  }
  return steps;
}

std::vector<std::wstring> OfferedFields() {
  return {L"{日付}",    L"{日付:yyyy年M月d日}", L"{日付+1}", L"{和暦}",         L"{和暦:ge.M.d}",
          L"{曜日}",    L"{曜日:aaaa}",         L"{時刻}",   L"{時刻:H時mm分}", L"{クリップボード}",
          L"{カーソル}"};
}

}  // namespace nuberika

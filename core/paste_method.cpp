#include "core/paste_method.h"

#include <algorithm>

namespace nuberika {
namespace {

// Virtual key codes (winuser.h), which the core names without including it.
constexpr unsigned short kVkShift = 0x10;
constexpr unsigned short kVkControl = 0x11;
constexpr unsigned short kVkInsert = 0x2D;
constexpr unsigned short kVkV = 'V';

constexpr std::array<std::wstring_view, 4> kMethodNames = {L"Ctrl+V", L"Shift+Insert",
                                                           L"Ctrl+Shift+V", L"Type"};

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

std::wstring_view TrimBlanks(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

// The programs whose documentation says Ctrl+V is no paste there, and the key that pastes with
// their default settings (README lists the sources).
struct BuiltInProgram {
  std::wstring_view imageName;
  PasteMethod method;
};
constexpr std::array<BuiltInProgram, 4> kBuiltInPrograms = {{
    // Ctrl+V goes to the remote host; Shift+Ins pastes, Ctrl+Shift+V is off by default.
    {L"putty.exe", PasteMethod::kShiftInsert},
    // Git Bash, MSYS2 and Cygwin's terminal: Shift+Ins pastes, Ctrl+Shift+V only when enabled.
    {L"mintty.exe", PasteMethod::kShiftInsert},
    // Tera Term: Alt+V and Shift+Insert paste.
    {L"ttermpro.exe", PasteMethod::kShiftInsert},
    // Emacs: C-v scrolls; Shift+Insert is bound to yank.
    {L"emacs.exe", PasteMethod::kShiftInsert},
}};

constexpr std::wstring_view kConsoleClass = L"ConsoleWindowClass";

}  // namespace

bool SameImageName(std::wstring_view a, std::wstring_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return FoldAscii(x) == FoldAscii(y); });
}

std::wstring_view PasteMethodName(PasteMethod method) {
  return kMethodNames[static_cast<size_t>(method)];
}

std::optional<PasteMethod> ParsePasteMethodName(std::wstring_view text) {
  text = TrimBlanks(text);
  for (const PasteMethod method : kPasteMethods) {
    if (SameImageName(text, PasteMethodName(method))) return method;
  }
  return std::nullopt;
}

std::optional<PasteChord> ChordOf(PasteMethod method) {
  switch (method) {
    case PasteMethod::kCtrlV:
      return PasteChord{{{kVkControl}}, {kVkV}};
    case PasteMethod::kShiftInsert:
      return PasteChord{{{kVkShift}}, {kVkInsert, /*extended=*/true}};
    case PasteMethod::kCtrlShiftV:
      return PasteChord{{{kVkControl}, {kVkShift}}, {kVkV}};
    case PasteMethod::kTypeIt:
      break;
  }
  return std::nullopt;
}

std::vector<TypedKey> TypedKeys(std::wstring_view text) {
  std::vector<TypedKey> keys;
  keys.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      keys.push_back({.enter = true});
      continue;
    }
    keys.push_back({.character = text[i]});
  }
  return keys;
}

size_t TypedRunEnd(const std::vector<TypedKey>& keys, size_t from) {
  if (from >= keys.size()) return keys.size();
  if (keys[from].enter) return from + 1;
  size_t end = from;
  while (end < keys.size() && !keys[end].enter && end - from < kTypedRunLength) ++end;
  return end;
}

std::optional<PasteMethod> PasteKeyChoices::For(std::wstring_view imageName) const {
  for (const PasteKeyChoice& choice : choices) {
    if (SameImageName(choice.program, imageName)) return choice.method;
  }
  return std::nullopt;
}

void PasteKeyChoices::Set(std::wstring_view imageName, PasteMethod method) {
  for (PasteKeyChoice& choice : choices) {
    if (SameImageName(choice.program, imageName)) {
      choice.method = method;
      return;
    }
  }
  choices.push_back({std::wstring(imageName), method});
}

PasteKeyChoices ParsePasteKeyLines(const std::vector<std::wstring>& lines) {
  PasteKeyChoices result;
  for (const std::wstring& line : lines) {
    // Comments and blank lines say nothing and are no fault.
    const std::wstring_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == L';') continue;
    const size_t equals = trimmed.find(L'=');
    const std::wstring_view program =
        TrimBlanks(trimmed.substr(0, equals == std::wstring_view::npos ? 0 : equals));
    const std::optional<PasteMethod> method =
        equals == std::wstring_view::npos ? std::nullopt
                                          : ParsePasteMethodName(trimmed.substr(equals + 1));
    // A program is a file name, never a path.
    if (program.empty() || !method || program.find_first_of(L"\\/") != std::wstring_view::npos) {
      result.unreadable.push_back(line);
      continue;
    }
    if (!result.For(program)) result.choices.push_back({std::wstring(program), *method});
  }
  return result;
}

std::wstring FormatPasteKeyLine(const PasteKeyChoice& choice) {
  return choice.program + L"=" + std::wstring(PasteMethodName(choice.method));
}

std::optional<PasteMethod> BuiltInPasteMethod(const PasteTarget& target) {
  for (const BuiltInProgram& program : kBuiltInPrograms) {
    if (SameImageName(program.imageName, target.imageName)) return program.method;
  }
  // The legacy console pastes only from its window menu: its text is typed instead. The
  // current console pastes on Ctrl+V.
  if (target.legacyConsole && target.windowClass == kConsoleClass) return PasteMethod::kTypeIt;
  return std::nullopt;
}

PasteMethod ChoosePasteMethod(const PasteTarget& target, const PasteKeyChoices& choices) {
  if (const auto chosen = choices.For(target.imageName)) return *chosen;
  return BuiltInPasteMethod(target).value_or(PasteMethod::kCtrlV);
}

}  // namespace nuberika

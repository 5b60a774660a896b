#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuberika {

// How a clip reaches the program it was summoned from. Most programs paste on Ctrl+V; terminals
// take Ctrl+V as a control character and paste on Shift+Insert (or Ctrl+Shift+V); a program that
// takes no paste at all (a remote screen whose clipboard is not shared yet, a console in its legacy
// mode) is given the text as typed characters.
enum class PasteMethod { kCtrlV, kShiftInsert, kCtrlShiftV, kTypeIt };

inline constexpr std::array<PasteMethod, 4> kPasteMethods = {
    PasteMethod::kCtrlV, PasteMethod::kShiftInsert, PasteMethod::kCtrlShiftV, PasteMethod::kTypeIt};

// The method as tavec.ini writes it: "Ctrl+V", "Shift+Insert", "Ctrl+Shift+V", "Type".
std::wstring_view PasteMethodName(PasteMethod method);
// The method a name stands for, without regard to letter case or blanks around it.
std::optional<PasteMethod> ParsePasteMethodName(std::wstring_view text);

// "Type" sends each character as a key press of its own, and the target takes them one by one:
// under Wine notepad took 1,000 characters in 8.4 s (README). Longer clips are left on the
// clipboard: the user would be typing or switching windows meanwhile, and those keys would land
// in the middle of the text (and 4,000 characters sent at once never arrived whole).
inline constexpr size_t kTypeItLimit = 1000;

// What the paste knows of the window it goes to.
struct PasteTarget {
  // The file name of the window's program, "putty.exe" (no folder).
  std::wstring imageName;
  // The window's class ("ConsoleWindowClass" for a console).
  std::wstring windowClass;
  // The user chose the console's legacy mode (Ctrl+V and Shift+Insert do not paste there).
  bool legacyConsole = false;
};

// One key a virtual key code and whether it is an extended key (Insert on the editing pad is).
struct PasteKey {
  unsigned short virtualKey = 0;
  bool extended = false;
  bool operator==(const PasteKey&) const = default;
};
// A paste chord: the modifiers held, in the order they go down, and the key pressed while they
// are held. Empty for kTypeIt.
struct PasteChord {
  std::vector<PasteKey> modifiers;
  PasteKey key;
  bool operator==(const PasteChord&) const = default;
};
std::optional<PasteChord> ChordOf(PasteMethod method);

// One key press of "Type": a character (a UTF-16 unit, each half of a pair sent as it is) or the
// Enter key for a line break.
struct TypedKey {
  bool enter = false;
  wchar_t character = 0;
  bool operator==(const TypedKey&) const = default;
};
// The keys that type `text`: CR LF, a lone CR and a lone LF are each one Enter.
std::vector<TypedKey> TypedKeys(std::wstring_view text);
// Typing goes in runs, one a moment apart: an Enter alone, or up to kTypedRunLength characters
// up to the next Enter (under load, Wine lost Enters sent in one batch with the characters around
// them). The end of the run that starts at `from`.
inline constexpr size_t kTypedRunLength = 100;
size_t TypedRunEnd(const std::vector<TypedKey>& keys, size_t from);

// The section of tavec.ini that holds the user's choices, one line a program:
// "putty.exe=Shift+Insert".
inline constexpr char kPasteKeysSection[] = "PasteKeys";

struct PasteKeyChoice {
  std::wstring program;  // as the line writes it
  PasteMethod method = PasteMethod::kCtrlV;
};

// The section as read: the choices in the order of their lines (a program named twice: the first
// line counts, as the profile functions read it), and the lines that say nothing readable.
struct PasteKeyChoices {
  std::vector<PasteKeyChoice> choices;
  std::vector<std::wstring> unreadable;

  // The user's choice for a program, without regard to letter case (file names on Windows).
  std::optional<PasteMethod> For(std::wstring_view imageName) const;
  // Sets (or adds) the choice for a program.
  void Set(std::wstring_view imageName, PasteMethod method);
};

// The section's lines as the profile functions give them ("key=value", without line ends).
PasteKeyChoices ParsePasteKeyLines(const std::vector<std::wstring>& lines);
// One choice as its line.
std::wstring FormatPasteKeyLine(const PasteKeyChoice& choice);

// The built-in method for a program: the terminals and editors whose own documentation says
// Ctrl+V does something else there; nothing for the others (they get Ctrl+V).
std::optional<PasteMethod> BuiltInPasteMethod(const PasteTarget& target);
// The method a paste uses: the user's choice for the program, else the built-in one, else Ctrl+V.
PasteMethod ChoosePasteMethod(const PasteTarget& target, const PasteKeyChoices& choices);

// File names compared as Windows compares them for ASCII letters.
bool SameImageName(std::wstring_view a, std::wstring_view b);

}  // namespace nuberika

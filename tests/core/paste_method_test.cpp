// Which key a paste uses for a program (the user's choice, the built-in table, Ctrl+V), the lines
// of [PasteKeys] and the keys of each method.
#include "core/paste_method.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuberika {
namespace {

constexpr unsigned short kShift = 0x10, kControl = 0x11, kInsert = 0x2D;

TEST(ChoosePasteMethod, TheUsersChoiceThenTheBuiltInTableThenCtrlV) {
  const PasteKeyChoices choices =
      ParsePasteKeyLines({L"notepad.exe=Shift+Insert", L"PuTTY.exe=Ctrl+V", L"rdp.exe=Type"});
  const struct {
    PasteTarget target;
    PasteMethod expected;
  } cases[] = {
      // Not listed anywhere: Ctrl+V.
      {{L"wordpad.exe", L"WordPadClass"}, PasteMethod::kCtrlV},
      {{L"", L""}, PasteMethod::kCtrlV},
      // Built in, in any letter case.
      {{L"putty_other.exe", L"PuTTY"}, PasteMethod::kCtrlV},
      {{L"MINTTY.EXE", L"mintty"}, PasteMethod::kShiftInsert},
      {{L"ttermpro.exe", L"VTWin32"}, PasteMethod::kShiftInsert},
      {{L"Emacs.exe", L"Emacs"}, PasteMethod::kShiftInsert},
      // A console types in its legacy mode and pastes on Ctrl+V in the current one.
      {{L"cmd.exe", L"ConsoleWindowClass", /*legacyConsole=*/true}, PasteMethod::kTypeIt},
      {{L"cmd.exe", L"ConsoleWindowClass", /*legacyConsole=*/false}, PasteMethod::kCtrlV},
      {{L"cmd.exe", L"OtherClass", /*legacyConsole=*/true}, PasteMethod::kCtrlV},
      // The user's choice wins over the table, in any letter case.
      {{L"putty.exe", L"PuTTY"}, PasteMethod::kCtrlV},
      {{L"NotePad.EXE", L"Notepad"}, PasteMethod::kShiftInsert},
      {{L"rdp.exe", L"x"}, PasteMethod::kTypeIt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target.imageName.begin(), c.target.imageName.end()));
    EXPECT_EQ(ChoosePasteMethod(c.target, choices), c.expected);
  }
}

TEST(PasteKeyLines, ReadableLinesRoundTripAndTheOthersAreSetAsideOnce) {
  // Each readable line as the program writes it comes back byte for byte.
  const std::vector<std::wstring> written = {L"putty.exe=Shift+Insert", L"秀丸.exe=Ctrl+Shift+V",
                                             L"mstsc.exe=Type", L"notepad.exe=Ctrl+V"};
  const PasteKeyChoices read = ParsePasteKeyLines(written);
  EXPECT_TRUE(read.unreadable.empty());
  ASSERT_EQ(read.choices.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(FormatPasteKeyLine(read.choices[i]), written[i]);
  }

  // Written by hand: letter case and blanks are forgiven; what names no program or no method is
  // set aside (each once, as written), comments and blank lines are no fault.
  const PasteKeyChoices hand = ParsePasteKeyLines({
      L" Putty.exe = shift+insert ",
      L"; a comment",
      L"",
      L"mintty.exe",
      L"=Ctrl+V",
      L"vim.exe=Ctrl+Y",
      L"C:\\tools\\x.exe=Type",
      L"putty.exe=Ctrl+V",  // the first line for a program counts
      L"a.exe=TYPE",
  });
  ASSERT_EQ(hand.choices.size(), 2u);
  EXPECT_EQ(FormatPasteKeyLine(hand.choices[0]), L"Putty.exe=Shift+Insert");
  EXPECT_EQ(FormatPasteKeyLine(hand.choices[1]), L"a.exe=Type");
  EXPECT_EQ(hand.unreadable,
            (std::vector<std::wstring>{L"mintty.exe", L"=Ctrl+V", L"vim.exe=Ctrl+Y",
                                       L"C:\\tools\\x.exe=Type"}));
}

TEST(PasteKeyChoices, SetChangesTheProgramsOneChoiceOrAddsIt) {
  PasteKeyChoices choices = ParsePasteKeyLines({L"Notepad.exe=Ctrl+V", L"b.exe=Type"});
  choices.Set(L"notepad.exe", PasteMethod::kShiftInsert);
  choices.Set(L"new.exe", PasteMethod::kCtrlShiftV);
  std::vector<std::wstring> lines;
  for (const auto& choice : choices.choices) lines.push_back(FormatPasteKeyLine(choice));
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"Notepad.exe=Shift+Insert", L"b.exe=Type",
                                              L"new.exe=Ctrl+Shift+V"}));
}

TEST(PasteKeys, EachChordHoldsItsModifiersAndTypingSendsLineBreaksAsEnter) {
  EXPECT_EQ(ChordOf(PasteMethod::kCtrlV), (PasteChord{{{kControl}}, {'V'}}));
  // Insert is on the editing pad: an extended key, or Windows reads it as the keypad's 0.
  EXPECT_EQ(ChordOf(PasteMethod::kShiftInsert), (PasteChord{{{kShift}}, {kInsert, true}}));
  EXPECT_EQ(ChordOf(PasteMethod::kCtrlShiftV), (PasteChord{{{kControl}, {kShift}}, {'V'}}));
  EXPECT_FALSE(ChordOf(PasteMethod::kTypeIt));

  const TypedKey enter{.enter = true};
  const auto ch = [](wchar_t c) { return TypedKey{.character = c}; };
  const struct {
    std::wstring text;
    std::vector<TypedKey> keys;
  } cases[] = {
      {L"", {}},
      {L"a\r\nb", {ch(L'a'), enter, ch(L'b')}},
      {L"\n\r\r\n", {enter, enter, enter}},
      {L"\r\n\r\n", {enter, enter}},
      {L"漢\tｶ", {ch(L'漢'), ch(L'\t'), ch(L'ｶ')}},
      // A character beyond the Basic Multilingual Plane (U+1F600, UTF-16 as on Windows): both
      // halves of its pair, in order.
      {std::wstring{wchar_t{0xD83D}, wchar_t{0xDE00}, L'x'}, {ch(0xD83D), ch(0xDE00), ch(L'x')}},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedKeys(c.text), c.keys);
}

TEST(TypedRunEnd, AnEnterGoesAloneAndCharactersInRunsOfAtMostTheRunLength) {
  const TypedKey enter{.enter = true};
  const TypedKey a{.character = L'a'};
  std::vector<TypedKey> keys = {a, a, enter, enter, a};
  const struct {
    size_t from, end;
  } cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 5}, {9, 5}};
  for (const auto& c : cases) EXPECT_EQ(TypedRunEnd(keys, c.from), c.end) << c.from;

  keys.assign(kTypedRunLength * 2 + 1, a);
  EXPECT_EQ(TypedRunEnd(keys, 0), kTypedRunLength);
  EXPECT_EQ(TypedRunEnd(keys, kTypedRunLength), kTypedRunLength * 2);
  EXPECT_EQ(TypedRunEnd(keys, kTypedRunLength * 2), keys.size());
}

TEST(PasteMethodName, NamesRoundTripAndOtherTextsNameNoMethod) {
  for (const PasteMethod method : kPasteMethods) {
    EXPECT_EQ(ParsePasteMethodName(PasteMethodName(method)), method);
  }
  for (const wchar_t* other : {L"", L"Ctrl+Insert", L"Shift+Ins", L"Ctrl V", L"Typed"}) {
    EXPECT_FALSE(ParsePasteMethodName(other)) << other;
  }
}

}  // namespace
}  // namespace nuberika

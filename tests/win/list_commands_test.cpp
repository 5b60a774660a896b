// Add, Edit, Delete and Delete all on a real main window: what the list and the table hold
// afterwards, the always-on-top suspension around the edit dialog, and what the user is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/topmost.h"
#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::wintest {
namespace {

using Texts = std::vector<std::wstring>;
using Steps = std::vector<ModalScript::Step>;

// A main window started as a fresh process would start it, with helpers to answer its edit dialog
// and to read its list, table and always-on-top state.
class ListCommandsTest : public MainWindowTest {
 protected:
  // Starts the window with these clips in its data file.
  void OpenWithClips(const Texts& clips) {
    std::string bytes;
    for (const auto& clip : clips) {
      const int size = ::WideCharToMultiByte(932, 0, clip.data(), static_cast<int>(clip.size()),
                                             nullptr, 0, nullptr, nullptr);
      std::string encoded(static_cast<size_t>(size), '\0');
      ::WideCharToMultiByte(932, 0, clip.data(), static_cast<int>(clip.size()), encoded.data(),
                            size, nullptr, nullptr);
      bytes += '"' + encoded + "\"\r\n";
    }
    WriteFileBytes(L"tavedata", bytes);
    Open();
  }

  Texts Rows() const {
    Texts rows;
    for (int32_t i = 0; i < window->clipList().Count(); ++i)
      rows.push_back(window->clipList().TextAt(i));
    return rows;
  }
  // The clips of the table: the slots before the first empty one.
  Texts Clips() const { return window->document().Clips(); }
  void Select(int row) const {
    ::SendMessageW(window->clipList().hwnd(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  }
  bool Topmost() const {
    return (::GetWindowLongPtrW(window->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }

  // Steps that answer the edit dialog: the text it showed when it came up is kept in `shown`.
  ModalScript::Step DialogUp() {
    return [this] {
      dialogUp = VisibleEditDialog();
      if (!dialogUp) return false;
      shown = TextOf(::GetDlgItem(dialogUp, EditDialog::kTextBoxId));
      return true;
    };
  }
  ModalScript::Step TypeAndConfirm(const std::wstring& text) {
    return [this, text] {
      HWND textBox = ::GetDlgItem(dialogUp, EditDialog::kTextBoxId);
      SetTextOf(textBox, text);
      if (TextOf(textBox) != text) return false;
      PressDialogButton(dialogUp, EditDialog::kOkButtonId);
      return true;
    };
  }
  ModalScript::Step TextBoxEmptied() {
    return [this] { return TextOf(::GetDlgItem(dialogUp, EditDialog::kTextBoxId)).empty(); };
  }
  ModalScript::Step Press(int id) {
    return [this, id] {
      PressDialogButton(dialogUp, id);
      return true;
    };
  }

  HWND dialogUp = nullptr;
  std::wstring shown;
};

Texts Numbered(int count) {
  Texts texts;
  for (int i = 0; i < count; ++i) texts.push_back(L"clip" + std::to_wstring(i));
  return texts;
}

Texts Plus(Texts texts, const std::wstring& last) {
  texts.push_back(last);
  return texts;
}

enum class Command { kAdd, kEdit };

struct TopmostState {
  const char* name;
  const wchar_t* saved;  // handed to ApplySavedTopmost; null for Fresh
  bool topmost, checked;
  bool nextPutsOnTop;
};
constexpr TopmostState kFresh{"Fresh", nullptr, false, true, false};
constexpr TopmostState kOn{"On", L"True", true, true, false};
constexpr TopmostState kOff{"Off", L"False", false, false, true};

TEST_F(ListCommandsTest, DialogRunsOffTheTopmostBandAndTheCommandEndsAsTheMarkSays) {
  const struct {
    Command command;
    TopmostState from;
    bool confirm;
    TopmostState to;
    Texts rows;
  } cases[] = {
      {Command::kAdd, kFresh, true, kOn, {L"A", L"B", L"new"}},
      {Command::kAdd, kOn, true, kOn, {L"A", L"B", L"new"}},
      {Command::kAdd, kOff, true, kOff, {L"A", L"B", L"new"}},
      {Command::kAdd, kOn, false, kOn, {L"A", L"B"}},
      {Command::kAdd, kOff, false, kOff, {L"A", L"B"}},
      {Command::kEdit, kFresh, true, kOn, {L"A", L"new"}},
      {Command::kEdit, kOn, true, kOn, {L"A", L"new"}},
      {Command::kEdit, kOff, true, kOff, {L"A", L"new"}},
      {Command::kEdit, kOn, false, kOn, {L"A", L"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.command == Command::kAdd ? "Add" : "Edit") << " from "
                                    << c.from.name << (c.confirm ? ", OK" : ", 中止"));
    window.reset();
    OpenWithClips({L"A", L"B"});
    if (c.from.saved) window->ApplySavedTopmost(c.from.saved);
    ASSERT_EQ(Topmost(), c.from.topmost);
    ASSERT_EQ(window->TopmostChecked(), c.from.checked);
    Select(1);

    bool topmostDuring = true, checkedDuring = true, enabledDuring = true;
    ModalScript script({DialogUp(),
                        [&] {
                          topmostDuring = Topmost();
                          checkedDuring = window->TopmostChecked();
                          enabledDuring = ::IsWindowEnabled(window->hwnd()) != FALSE;
                          return true;
                        },
                        c.confirm ? TypeAndConfirm(L"new") : Press(EditDialog::kCancelButtonId)});
    if (c.command == Command::kAdd) {
      window->AddClip();
    } else {
      window->EditSelectedClip();
    }
    ASSERT_EQ(script.Finish(), "");
    EXPECT_FALSE(topmostDuring) << "the main window stays out of the topmost band meanwhile";
    EXPECT_FALSE(checkedDuring) << "the mark is cleared meanwhile";
    EXPECT_FALSE(enabledDuring) << "the main window takes no input meanwhile";
    EXPECT_EQ(Topmost(), c.to.topmost) << "afterwards " << c.to.name;
    EXPECT_EQ(window->TopmostChecked(), c.to.checked) << "afterwards " << c.to.name;
    EXPECT_EQ(window->alwaysOnTop().nextPutsOnTop(), c.to.nextPutsOnTop)
        << "afterwards " << c.to.name;
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Clips(), c.rows);
  }
}

TEST_F(ListCommandsTest, AddAppendsTheResultUnchangedOrTellsWhenTheTableIsFull) {
  const struct {
    const char* name;
    Texts clips;
    int selected;
    std::optional<std::wstring> typed;  // nothing: クリア, then OK
    Texts rows;
    Texts messages;
  } cases[] = {
      {"blanks only", {L"A"}, -1, L"  　 ", {L"A", L"  　 "}, {}},
      {"a line break only", {L"A"}, -1, L"\r\n", {L"A", L"\r\n"}, {}},
      {"a selected row does not matter", {L"A", L"B"}, 0, L"C", {L"A", L"B", L"C"}, {}},
      {"to an empty list", {}, -1, L"first", {L"first"}, {}},
      {"an empty result adds nothing", {L"A"}, -1, std::nullopt, {L"A"}, {}},
      {"the 501st clip takes the last slot",
       Numbered(500),
       -1,
       L"last",
       Plus(Numbered(500), L"last"),
       {}},
      {"a full table takes nothing",
       Numbered(501),
       -1,
       L"more",
       Numbered(501),
       {messages::kListFull}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    OpenWithClips(c.clips);
    Select(c.selected);
    ModalScript script(c.typed ? Steps{DialogUp(), TypeAndConfirm(*c.typed)}
                               : Steps{DialogUp(), Press(EditDialog::kClearButtonId),
                                       TextBoxEmptied(), Press(EditDialog::kOkButtonId)});
    window->AddClip();
    ASSERT_EQ(script.Finish(), "");
    EXPECT_EQ(shown, L"") << "Add opens the dialog empty";
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Clips(), c.rows);
    EXPECT_EQ(script.MessageTexts(), c.messages);
  }
}

TEST_F(ListCommandsTest, EditReplacesTheSelectedRowInPlace) {
  const Texts abc{L"A", L"B", L"C"};
  const struct {
    const char* name;
    int selected;
    std::optional<std::wstring> typed;  // nothing: OK on the text as shown
    bool clearFirst;
    std::wstring shown;
    Texts rows;
  } cases[] = {
      {"the first row", 0, L"新しいA", false, L"A", {L"新しいA", L"B", L"C"}},
      {"a middle row", 1, L"x\r\ny", false, L"B", {L"A", L"x\r\ny", L"C"}},
      {"the last row", 2, L"Z", false, L"C", {L"A", L"B", L"Z"}},
      {"confirmed unchanged", 1, std::nullopt, false, L"B", abc},
      {"an emptied text keeps the clip", 1, std::nullopt, true, L"B", abc},
      {"no row selected", -1, L"X", false, L"", abc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    OpenWithClips(abc);
    Select(c.selected);
    Steps steps{DialogUp()};
    if (c.clearFirst) {
      steps.push_back(Press(EditDialog::kClearButtonId));
      steps.push_back(TextBoxEmptied());
    }
    steps.push_back(c.typed ? TypeAndConfirm(*c.typed) : Press(EditDialog::kOkButtonId));
    ModalScript script(std::move(steps));
    window->EditSelectedClip();
    ASSERT_EQ(script.Finish(), "");
    EXPECT_EQ(shown, c.shown) << "Edit opens the dialog with the selected row's text";
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Clips(), c.rows);
    EXPECT_TRUE(script.MessageTexts().empty());
  }
}

TEST_F(ListCommandsTest, DeleteRemovesTheSelectedClipFromListAndTable) {
  const struct {
    const char* name;
    Texts clips;
    int selected;
    Texts rows;
  } cases[] = {
      {"the only row", {L"A"}, 0, {}},
      {"the first row", {L"A", L"B", L"C"}, 0, {L"B", L"C"}},
      {"a middle row", {L"A", L"B", L"C"}, 1, {L"A", L"C"}},
      {"the last row", {L"A", L"B", L"C"}, 2, {L"A", L"B"}},
      {"no row selected", {L"A", L"B"}, -1, {L"A", L"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    OpenWithClips(c.clips);
    Select(c.selected);
    window->DeleteSelectedClip();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Clips(), c.rows);
    EXPECT_EQ(window->document().table().ClipStore[c.rows.size()].str(), L"")
        << "the table keeps its end";
  }
}

TEST_F(ListCommandsTest, DeleteAllEmptiesBothAndTheNextAddTakesSlotZero) {
  OpenWithClips({L"A", L"B", L"C"});
  window->DeleteAllClips();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(window->document().table().ClipStore[0].str(), L"");
  window->DeleteAllClips();  // on an empty list: nothing changes
  EXPECT_TRUE(Rows().empty());

  ModalScript script({DialogUp(), TypeAndConfirm(L"新")});
  window->AddClip();
  ASSERT_EQ(script.Finish(), "");
  EXPECT_EQ(Rows(), Texts{L"新"});
  EXPECT_EQ(window->document().table().ClipStore[0].str(), L"新");
  EXPECT_EQ(window->document().table().ClipStore[1].str(), L"");
}

TEST_F(ListCommandsTest, TakenTextWithCharactersTheFileCannotHoldIsKeptAndTheUserIsToldOnce) {
  const std::wstring prefix = messages::kCharactersNotSaved;
  const std::wstring offer = messages::kOfferUtf8;
  const struct {
    const char* name;
    Command command;
    Texts clips;
    std::wstring typed;
    Texts rows;
    Texts messages;
  } cases[] = {
      {"Add, each character named once",
       Command::kAdd,
       {L"A"},
       L"a😀b😀é表",
       {L"A", L"a😀b😀é表"},
       {prefix + L"😀 é" + offer}},
      {"Edit, a surrogate pair is one character",
       Command::kEdit,
       {L"A"},
       L"𠮷野家",
       {L"𠮷野家"},
       {prefix + L"𠮷" + offer}},
      {"a lone surrogate is named by its code",
       Command::kAdd,
       {},
       L"x\xD800y",
       {L"x\xD800y"},
       {prefix + L"U+D800" + offer}},
      {"characters of the code page", Command::kAdd, {}, L"①～ｶﾅ\r\n", {L"①～ｶﾅ\r\n"}, {}},
      {"a full table takes nothing, so only that is told",
       Command::kAdd,
       Numbered(501),
       L"😀",
       Numbered(501),
       {messages::kListFull}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    OpenWithClips(c.clips);
    Select(0);
    ModalScript script({DialogUp(), TypeAndConfirm(c.typed)});
    if (c.command == Command::kAdd) {
      window->AddClip();
    } else {
      window->EditSelectedClip();
    }
    ASSERT_EQ(script.Finish(), "");
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Clips(), c.rows);
    EXPECT_EQ(script.MessageTexts(), c.messages);
  }
}

// The message about characters Shift-JIS lacks offers UTF-8: Yes rewrites the file in UTF-8 with a
// byte-order mark at once, the Shift-JIS file kept as tavedata.bak, and asks no more; No keeps
// Shift-JIS and asks again at the next such character.
TEST_F(ListCommandsTest, UserMayChooseUtf8ToKeepCharactersShiftJisLacks) {
  const auto fileBytes = [this](const wchar_t* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    window.reset();
    dataFile.reset();
    std::filesystem::remove(dir_ / L"tavedata.bak");
    OpenWithClips({L"A"});
    const std::string shiftJis = fileBytes(L"tavedata");
    {
      ModalScript script({DialogUp(), TypeAndConfirm(L"顔😀")}, std::chrono::milliseconds(10000),
                         answer);
      window->AddClip();
      ASSERT_EQ(script.Finish(), "");
      ASSERT_EQ(script.MessageTexts().size(), 1u);
    }
    // "顔😀" is E9 A1 94 F0 9F 98 80 in UTF-8.
    const std::string utf8 = "\xEF\xBB\xBF\"A\"\r\n\"\xE9\xA1\x94\xF0\x9F\x98\x80\"\r\n";
    if (answer == IDYES) {
      EXPECT_TRUE(PumpUntil([&] { return fileBytes(L"tavedata") == utf8; }, 3000ms))
          << "the file was not rewritten in UTF-8 with a byte-order mark";
      // The Shift-JIS file, perhaps saved once more while the question was up.
      EXPECT_TRUE(fileBytes(L"tavedata.bak").starts_with(shiftJis));
    } else {
      PumpMessages(1500ms);
      EXPECT_FALSE(fileBytes(L"tavedata").starts_with("\xEF\xBB\xBF"));
      EXPECT_FALSE(std::filesystem::exists(dir_ / L"tavedata.bak"));
    }
    ModalScript again({DialogUp(), TypeAndConfirm(L"𠮷")});
    window->AddClip();
    ASSERT_EQ(again.Finish(), "");
    EXPECT_EQ(again.MessageTexts().size(), answer == IDYES ? 0u : 1u);
  }
}

}  // namespace
}  // namespace nuberika::wintest

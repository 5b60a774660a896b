// 取り消し and やり直し on a real main window: every command the user changes the clips with is
// taken back and made again in the list, the table and the data file; Ctrl+Z and Ctrl+Y on the
// list; another program's change made in between stays; the items grey when there is nothing to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/clip_file_bytes.h"
#include "tests/win/list_snapshot.h"
#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "ui/control_ids.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::wintest {
namespace {

using Texts = std::vector<std::wstring>;
using tests::ClipFileBytes;

class UndoTest : public MainWindowTest {
 protected:
  void OpenWithClips(const Texts& clips) {
    WriteFileBytes(L"tavedata", ClipFileBytes(clips));
    Open();
  }
  std::string FileBytes() const {
    std::ifstream in(dir_ / L"tavedata", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The list, the table and, once its save has landed and the keeper has taken it as what the
  // file holds, the data file hold `clips`.
  void ExpectEverywhere(const Texts& clips) const {
    EXPECT_EQ(ListRows(*window), clips);
    EXPECT_EQ(StoreClips(*window), clips);
    EXPECT_TRUE(PumpUntil([&] {
      return std::filesystem::exists(dir_ / L"tavedata") && FileBytes() == ClipFileBytes(clips) &&
             !window->document().HasUnsavedChange();
    })) << "the data file never held the clips";
  }
  // Another program's save: a new file renamed over the old one, then shown in the list.
  void WriteFromOutside(const Texts& clips) const {
    WriteFileBytes(L"tavedata.incoming", ClipFileBytes(clips));
    ASSERT_TRUE(::MoveFileExW((dir_ / L"tavedata.incoming").c_str(), (dir_ / L"tavedata").c_str(),
                              MOVEFILE_REPLACE_EXISTING));
    ASSERT_TRUE(PumpUntil([&] { return ListRows(*window) == clips; }))
        << "the other program's version was never shown";
  }
  // The edit dialog answered with `text`, while `command` runs.
  void WithDialogAnswer(const std::wstring& text, const std::function<void()>& command) {
    HWND dialog = nullptr;
    ModalScript script({[&] { return (dialog = VisibleEditDialog()) != nullptr; },
                        [&] {
                          SetTextOf(::GetDlgItem(dialog, EditDialog::kTextBoxId), text);
                          PressDialogButton(dialog, EditDialog::kOkButtonId);
                          return true;
                        }});
    command();
    EXPECT_EQ(script.Finish(), "");
  }
  UINT ItemState(int id) const {
    ::SendMessageW(window->hwnd(), WM_INITMENUPOPUP,
                   reinterpret_cast<WPARAM>(::GetSubMenu(::GetMenu(window->hwnd()), 1)), 1);
    return ::GetMenuState(::GetMenu(window->hwnd()), static_cast<UINT>(id), MF_BYCOMMAND);
  }
  bool Greyed(int id) const { return (ItemState(id) & (MF_GRAYED | MF_DISABLED)) != 0; }
  void MenuCommand(int id) const {
    ::SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  }
};

TEST_F(UndoTest, EveryCommandIsTakenBackAndMadeAgainInTheListTableAndFile) {
  const Texts abc{L"A", L"B", L"C"};
  struct Case {
    const char* name;
    int selected;
    std::function<void()> command;
    Texts after;
    // The clips before the command's last step.
    Texts undone;
  };
  const Case cases[] = {
      {"追加",
       -1,
       [this] { WithDialogAnswer(L"N", [&] { window->AddClip(); }); },
       {L"A", L"B", L"C", L"N"},
       abc},
      {"編集",
       1,
       [this] { WithDialogAnswer(L"B2", [&] { window->EditSelectedClip(); }); },
       {L"A", L"B2", L"C"},
       abc},
      {"削除", 0, [this] { window->DeleteSelectedClip(); }, {L"B", L"C"}, abc},
      {"すべて削除", 0, [this] { MenuCommand(ids::kDeleteAll); }, {}, abc},
      {"Alt+Down", 0, [this] { window->MoveSelectedClip(1); }, {L"B", L"A", L"C"}, abc},
      {"a drag",
       2,
       [this] {
         window->OnListButtonDown();
         SelectRow(*window, 0);
         window->OnListButtonUp();
       },
       {L"C", L"A", L"B"},
       abc},
      {"元に戻す",
       0,
       [this] { MenuCommand(ids::kAppendSaved); },
       {L"A", L"B", L"C", L"A", L"B", L"C"},
       abc},
      {"起動時に戻す after a deletion",
       0,
       [this] {
         window->DeleteSelectedClip();
         MenuCommand(ids::kRevertToSaved);
       },
       {L"A", L"B", L"C"},
       {L"B", L"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    dataFile.reset();
    OpenWithClips(abc);
    ASSERT_FALSE(HasFatalFailure());
    SelectRow(*window, c.selected);
    c.command();
    ExpectEverywhere(c.after);
    MenuCommand(ids::kUndo);
    ExpectEverywhere(c.undone);
    MenuCommand(ids::kRedo);
    ExpectEverywhere(c.after);
  }
}

// Ctrl+Z and Ctrl+Y pressed on the list reach the commands, as the list box hands its keys on.
TEST_F(UndoTest, CtrlZAndCtrlYOnTheListTakeBackAndMakeAgain) {
  OpenWithClips({L"A", L"B", L"C"});
  MenuCommand(ids::kDeleteAll);
  const auto pressWithCtrl = [&](WPARAM key) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageW(window->clipList().hwnd(), WM_KEYDOWN, key, 1);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
  };
  pressWithCtrl('Z');
  ExpectEverywhere({L"A", L"B", L"C"});
  pressWithCtrl('Y');
  ExpectEverywhere({});
}

TEST_F(UndoTest, AnotherProgramsChangeMadeSinceTheStepStays) {
  OpenWithClips({L"A", L"B", L"C"});
  MenuCommand(ids::kDeleteAll);
  ExpectEverywhere({});
  WriteFromOutside({L"Z"});
  ASSERT_FALSE(HasFatalFailure());
  MenuCommand(ids::kUndo);
  ExpectEverywhere({L"Z", L"A", L"B", L"C"});
  // Redo takes the clips the step deleted, and leaves the other program's clip.
  MenuCommand(ids::kRedo);
  ExpectEverywhere({L"Z"});
}

TEST_F(UndoTest, AnUndoBeyondTheTablesClipsChangesNothingAndSaysHowManyWouldNotFit) {
  // One short of the table's 501, so that two clips of another program pass it by one.
  Texts full;
  for (int i = 0; i < 500; ++i) full.push_back(L"clip" + std::to_wstring(i));
  OpenWithClips(full);
  MenuCommand(ids::kDeleteAll);
  ExpectEverywhere({});
  WriteFromOutside({L"X", L"Y"});
  ASSERT_FALSE(HasFatalFailure());
  {
    ModalScript script({});
    MenuCommand(ids::kUndo);
    EXPECT_EQ(script.Finish(), "");
    wchar_t expected[256];
    std::swprintf(expected, std::size(expected), messages::kUndoTooMany, 1);
    EXPECT_EQ(script.MessageTexts(), Texts{expected});
  }
  ExpectEverywhere({L"X", L"Y"});
  EXPECT_FALSE(Greyed(ids::kUndo)) << "the step is still there";
  // With room made, the same step goes back, beside the other program's clip.
  WriteFromOutside({L"X"});
  ASSERT_FALSE(HasFatalFailure());
  MenuCommand(ids::kUndo);
  Texts expected{L"X"};
  expected.insert(expected.end(), full.begin(), full.end());
  ExpectEverywhere(expected);
}

TEST_F(UndoTest, TheItemsAreGreyedWhenThereIsNothingToDo) {
  OpenWithClips({L"A", L"B"});
  EXPECT_TRUE(Greyed(ids::kUndo));
  EXPECT_TRUE(Greyed(ids::kRedo));
  SelectRow(*window, 0);
  window->DeleteSelectedClip();
  EXPECT_FALSE(Greyed(ids::kUndo));
  EXPECT_TRUE(Greyed(ids::kRedo));
  MenuCommand(ids::kUndo);
  EXPECT_TRUE(Greyed(ids::kUndo));
  EXPECT_FALSE(Greyed(ids::kRedo));
  // A new change leaves nothing to make again.
  SelectRow(*window, 1);
  window->DeleteSelectedClip();
  EXPECT_FALSE(Greyed(ids::kUndo));
  EXPECT_TRUE(Greyed(ids::kRedo));
}

}  // namespace
}  // namespace nuberika::wintest

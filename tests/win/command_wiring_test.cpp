// Every menu item and button reaches its own command: the item is found in the real menu bar by its
// caption and its id sent as WM_COMMAND, a button is found by its caption and clicked. Stand-ins
// record the calls where a system dialog, the shell or a browser would open, and each command must
// do exactly its own thing, so a swapped id in the menu or in the window's routing fails.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page_codec.h"
#include "tests/clip_file_bytes.h"
#include "tests/win/list_snapshot.h"
#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::wintest {
namespace {

using Effects = std::vector<std::string>;
using Texts = std::vector<std::wstring>;
using tests::ClipFileBytes;

std::string Narrow(const std::wstring& text) { return WideToAnsi(text); }

// One log that all the stand-ins write to.
struct CallLog {
  Effects calls;
};

class RecordingFontDialog final : public FontDialog {
 public:
  explicit RecordingFontDialog(CallLog& log) : log_(log) {}
  std::optional<ChosenFont> ChooseFontDialog(HWND, const ChosenFont&) override {
    log_.calls.push_back("font dialog");
    return std::nullopt;
  }

 private:
  CallLog& log_;
};

class RecordingColorDialog final : public ColorDialog {
 public:
  explicit RecordingColorDialog(CallLog& log) : log_(log) {}
  std::optional<uint32_t> ChooseColorDialog(HWND, uint32_t) override {
    log_.calls.push_back("colour dialog");
    return std::nullopt;
  }

 private:
  CallLog& log_;
};

class RecordingShell final : public Shell {
 public:
  explicit RecordingShell(CallLog& log) : log_(log) {}
  void ShellAboutW(HWND, const wchar_t*, const wchar_t*, HICON) override {
    log_.calls.push_back("about box");
  }
  void ShellExecuteW(HWND, const wchar_t* operation, const wchar_t* file, const wchar_t*,
                     const wchar_t*, int) override {
    // The file's name without its folder, which is the test program's.
    std::wstring name = file ? file : L"";
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    log_.calls.push_back("shell " + Narrow(operation ? operation : L"") + ' ' + Narrow(name));
  }

 private:
  CallLog& log_;
};

class RecordingBrowser final : public Browser {
 public:
  explicit RecordingBrowser(CallLog& log) : log_(log) {}
  bool OpenInNewWindow(const std::wstring&) override {
    log_.calls.push_back("browser");
    return true;
  }

 private:
  CallLog& log_;
};

// The id of the menu bar's item reached through these captions, or nothing.
std::optional<UINT> MenuItemId(HMENU menu, const std::vector<std::wstring>& path) {
  for (size_t level = 0; level < path.size(); ++level) {
    const int count = ::GetMenuItemCount(menu);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
      wchar_t caption[128] = {};
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
      info.dwTypeData = caption;
      info.cch = static_cast<UINT>(std::size(caption));
      if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || caption != path[level]) {
        continue;
      }
      found = true;
      if (level + 1 == path.size()) return info.hSubMenu ? std::nullopt : std::optional(info.wID);
      menu = info.hSubMenu;
    }
    if (!found || !menu) return std::nullopt;
  }
  return std::nullopt;
}

class CommandWiring : public MainWindowTest {
 protected:
  // A window that read A and B at start-up and shows A, B and C since, with B selected, with
  // stand-ins for everything outside it.
  void OpenRecording() {
    WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
    Open();
    if (HasFatalFailure()) return;
    window->services().fontDialog = std::make_unique<RecordingFontDialog>(log_);
    window->services().colorDialog = std::make_unique<RecordingColorDialog>(log_);
    window->services().shell = std::make_unique<RecordingShell>(log_);
    window->services().browser = std::make_unique<RecordingBrowser>(log_);
    window->document().AppendClip(window->clipList(), L"C");
    SelectRow(*window, 1);
  }

  // Runs the command, cancelling the edit dialog if it opens and answering message boxes, and
  // describes everything it did.
  Effects Run(const std::function<void()>& command) {
    std::optional<std::wstring> shown;
    const Texts rowsBefore = ListRows(*window);
    const bool checkedBefore = window->TopmostChecked();
    Effects effects;
    {
      ModalScript script({[&] {
        HWND dialog = VisibleEditDialog();
        if (!dialog) return false;
        shown = TextOf(::GetDlgItem(dialog, EditDialog::kTextBoxId));
        PressDialogButton(dialog, EditDialog::kCancelButtonId);
        return true;
      }});
      command();
      // Whatever the command started has ended once its edit dialog is gone.
      PumpUntil([&] { return !VisibleEditDialog(); });
      script.Finish();
      for (const auto& text : script.MessageTexts())
        effects.push_back(std::string("told ").append(Narrow(text)));
    }
    effects.insert(effects.end(), log_.calls.begin(), log_.calls.end());
    log_.calls.clear();
    if (shown)
      effects.push_back(std::string("edit dialog showing '").append(Narrow(*shown)).append("'"));
    const Texts rows = ListRows(*window);
    if (rows != rowsBefore) {
      std::string listed = "rows";
      for (const auto& row : rows) {
        listed += ' ';
        listed += Narrow(row);
      }
      effects.push_back(listed);
    }
    if (window->TopmostChecked() != checkedBefore) {
      effects.push_back(window->TopmostChecked() ? "topmost on" : "topmost off");
    }
    return effects;
  }

 private:
  CallLog log_;
};

TEST_F(CommandWiring, EachMenuItemReachesItsOwnCommand) {
  const struct {
    std::vector<std::wstring> path;
    Effects effects;
  } cases[] = {
      {{L"表示(&V)", L"フォント(&F)"}, {"font dialog"}},
      {{L"表示(&V)", L"背景(&B)"}, {"colour dialog"}},
      {{L"表示(&V)", L"起動時に戻す(&R)"}, {"rows A B"}},
      {{L"編集(&E)", L"リストの操作(&L)", L"すべて削除(&D)"}, {"rows"}},
      {{L"編集(&E)", L"リストの操作(&L)", L"元に戻す(&M)"}, {"rows A B C A B"}},
      {{L"編集(&E)", L"前面に表示する(&Z)"}, {"topmost off"}},
      {{L"ヘルプ(&H)", L"バージョン情報(&X)"}, {"about box"}},
      {{L"ヘルプ(&H)", L"作者のHP(&C)"}, {"browser"}},
      {{L"ヘルプ(&H)", L"ヘルプ(&H)"}, {"shell open readme.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.path.back()));
    window.reset();
    OpenRecording();
    ASSERT_FALSE(HasFatalFailure());
    const auto id = MenuItemId(::GetMenu(window->hwnd()), c.path);
    ASSERT_TRUE(id.has_value()) << "no such item in the menu bar";
    const Effects effects =
        Run([&] { ::SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(*id, 0), 0); });
    EXPECT_EQ(effects, c.effects);
  }
}

// 取り消し and やり直し have nothing to do in a fresh window: each is found by its caption after
// すべて削除, and each must do its own half.
TEST_F(CommandWiring, UndoAndRedoItemsReachTheirOwnCommands) {
  OpenRecording();
  ASSERT_FALSE(HasFatalFailure());
  HMENU bar = ::GetMenu(window->hwnd());
  const auto deleteAll = MenuItemId(bar, {L"編集(&E)", L"リストの操作(&L)", L"すべて削除(&D)"});
  const auto undo = MenuItemId(bar, {L"編集(&E)", L"取り消し(&U)\tCtrl+Z"});
  const auto redo = MenuItemId(bar, {L"編集(&E)", L"やり直し(&R)\tCtrl+Y"});
  ASSERT_TRUE(deleteAll && undo && redo) << "no such item in the menu bar";
  const auto send = [&](UINT id) {
    return Run([&] { ::SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); });
  };
  EXPECT_EQ(send(*deleteAll), Effects{"rows"});
  EXPECT_EQ(send(*undo), Effects{"rows A B C"});
  EXPECT_EQ(send(*redo), Effects{"rows"});
}

TEST_F(CommandWiring, EachButtonReachesItsOwnCommand) {
  const struct {
    const wchar_t* caption;
    Effects effects;
  } cases[] = {
      {L"追  加", {"edit dialog showing ''"}},
      {L"削  除", {"rows A C"}},
      {L"編　集", {"edit dialog showing 'B'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.caption));
    window.reset();
    OpenRecording();
    ASSERT_FALSE(HasFatalFailure());
    HWND button = ::FindWindowExW(window->hwnd(), nullptr, L"BUTTON", c.caption);
    ASSERT_NE(button, nullptr) << "no such button";
    const Effects effects = Run([&] { ::SendMessageW(button, BM_CLICK, 0, 0); });
    EXPECT_EQ(effects, c.effects);
  }
}

// A double click on a row copies it: the list's notification reaches the copy.
TEST_F(CommandWiring, DoubleClickNotificationOfTheListCopiesTheSelectedRow) {
  OpenRecording();
  ASSERT_FALSE(HasFatalFailure());
  HWND list = window->clipList().hwnd();
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  const Effects effects = Run([&] {
    ::SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(list));
  });
  EXPECT_EQ(effects, Effects{});
  ASSERT_TRUE(::OpenClipboard(nullptr));
  std::wstring copied;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      copied = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  EXPECT_EQ(copied, L"B");
}

}  // namespace
}  // namespace nuberika::wintest

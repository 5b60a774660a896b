// The buttons 追加 (AddClip), 削除 (DeleteSelectedClip), 編集 (EditSelectedClip), and 編集 >
// リストの操作 > すべて削除 (DeleteAllClips).
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "platform/ansi_loss.h"
#include "platform/message_box.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

// Enough to show what is meant without a message box taller than the screen.
constexpr size_t kMostCharactersShown = 40;

// One character as the user should read it; a lone surrogate has no glyph, so it gets its code.
std::wstring Shown(const std::wstring& character) {
  if (character.size() == 1 &&
      (IS_HIGH_SURROGATE(character[0]) || IS_LOW_SURROGATE(character[0]))) {
    wchar_t code[16];
    std::swprintf(code, std::size(code), L"U+%04X", static_cast<unsigned>(character[0]));
    return code;
  }
  return character;
}

// A taken clip's characters that the data file cannot hold would come back as "?" after the next
// start: the user hears of them once, while the text is still at hand.
void TellAboutCharactersNotSaved(HWND owner, const std::wstring& text) {
  const std::vector<std::wstring> lost = CharactersLostInAnsi(text);
  if (lost.empty()) return;
  std::wstring message = messages::kCharactersNotSaved;
  for (size_t i = 0; i < lost.size() && i < kMostCharactersShown; ++i) {
    if (i > 0) message += L' ';
    message += Shown(lost[i]);
  }
  if (lost.size() > kMostCharactersShown) {
    wchar_t more[64];
    std::swprintf(more, std::size(more), messages::kMoreCharactersNotSaved,
                  static_cast<int>(lost.size() - kMostCharactersShown));
    message += more;
  }
  TellUser(owner, message);
}

}  // namespace

// Add and Edit take the main window out of the topmost band while the dialog is up, so that the
// dialog is never hidden behind it. The check mark decides, not the toggle's direction: from the
// fresh state the dialog runs in Off and the command ends in On. An empty result, like no result,
// changes nothing.

void MainWindow::AddClip() {
  const bool suspended = TopmostChecked();
  if (suspended) ToggleAlwaysOnTop();
  const std::optional<std::wstring> text = editDialog_.ShowModal(hwnd_, L"");
  if (text && !text->empty()) {
    if (clips.AppendClip(clipList_, *text)) {
      TellAboutCharactersNotSaved(hwnd_, *text);
    } else {
      TellUser(hwnd_, messages::kListFull);
    }
  }
  if (suspended) ToggleAlwaysOnTop();
}

void MainWindow::EditSelectedClip() {
  const bool suspended = TopmostChecked();
  if (suspended) ToggleAlwaysOnTop();
  const std::optional<std::wstring> text =
      editDialog_.ShowModal(hwnd_, clipList_.TextAt(clipList_.SelectedIndex()));
  if (text && !text->empty()) {
    // Read after the dialog: with no row selected now there is no row to replace.
    const int32_t target = clipList_.SelectedIndex();
    if (target > -1) {
      clipList_.RemoveAt(target);
      clipList_.InsertAt(target, *text);
      clips.RebuildStoreFromList(clipList_);
      TellAboutCharactersNotSaved(hwnd_, *text);
    }
  }
  if (suspended) ToggleAlwaysOnTop();
}

void MainWindow::DeleteSelectedClip() {
  const int32_t selected = clipList_.SelectedIndex();
  if (selected > -1) clips.DeleteClipAt(clipList_, selected);
}

void MainWindow::DeleteAllClips() {
  clipList_.Clear();
  clips.ClearStore();
}

}  // namespace nuberika

#include <cwchar>
#include <string>
#include <vector>

#include "core/edit_buffer.h"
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
// dialog is never hidden behind it. The check mark decides, not topmostNext: from Fresh the
// dialog runs in Off and the command ends in On.

void MainWindow::追加_Click() {
  const bool suspended = TopmostChecked();
  if (suspended) 前面に表示する_Click();
  EditBuffer.clear();
  form2_.ShowModal(hwnd_);
  if (!EditBuffer.empty()) {
    if (clips.AppendClip(List1, EditBuffer)) {
      TellAboutCharactersNotSaved(hwnd_, EditBuffer);
    } else {
      TellUser(hwnd_, messages::kListFull);
    }
  }
  if (suspended) 前面に表示する_Click();
}

void MainWindow::Command1_Click() {
  const bool suspended = TopmostChecked();
  if (suspended) 前面に表示する_Click();
  EditBuffer = List1.TextAt(List1.SelectedIndex());
  form2_.ShowModal(hwnd_);
  if (!EditBuffer.empty()) {
    // Read after the dialog: with no row selected now there is no row to replace.
    const int32_t target = List1.SelectedIndex();
    if (target > -1) {
      List1.RemoveAt(target);
      List1.InsertAt(target, EditBuffer);
      clips.RebuildStoreFromList(List1);
      TellAboutCharactersNotSaved(hwnd_, EditBuffer);
    }
  }
  if (suspended) 前面に表示する_Click();
}

void MainWindow::削除_Click() {
  const int32_t selected = List1.SelectedIndex();
  if (selected > -1) clips.DeleteClipAt(List1, selected);
}

void MainWindow::すべて削除_Click() {
  List1.Clear();
  clips.ClearStore();
}

}  // namespace nuberika

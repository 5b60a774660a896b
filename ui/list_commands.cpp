// The buttons 追加 (AddClip), 削除 (DeleteSelectedClip), 編集 (EditSelectedClip), and 編集 >
// リストの操作 > すべて削除 (DeleteAllClips).
#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "core/clip_file.h"
#include "platform/message_box.h"
#include "ui/characters_not_saved.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

// A taken clip's characters that the data file cannot hold would come back as "?" after the next
// start: the user hears of them once, while the text is still at hand.
void TellAboutCharactersNotSaved(HWND owner, const std::wstring& text) {
  const std::wstring lost = CharactersNotSavedList(text);
  if (!lost.empty()) TellUser(owner, messages::kCharactersNotSaved + lost);
}

// A line that ends with a quote before a line that starts with one (or before the text's end) is
// written as a record's end and read back as two clips: the user hears which lines, once.
void TellAboutLineBreaksThatSplit(HWND owner, const std::wstring& text) {
  const std::vector<int32_t> lines = FindRecordEndLookalikes(text);
  if (lines.empty()) return;
  std::wstring message = messages::kLineBreaksSplitClip;
  for (size_t i = 0; i < lines.size(); ++i) {
    wchar_t line[32];
    std::swprintf(line, std::size(line), messages::kLineNumber, static_cast<int>(lines[i]));
    if (i > 0) message += L"、";
    message += line;
  }
  TellUser(owner, message);
}

void TellAboutWhatTheFileCannotKeep(HWND owner, const std::wstring& text) {
  TellAboutLineBreaksThatSplit(owner, text);
  TellAboutCharactersNotSaved(owner, text);
}

}  // namespace

// Add and Edit take the main window out of the topmost band while the dialog is up, so that the
// dialog is never hidden behind it. The check mark decides, not the toggle's direction: from the
// fresh state the dialog runs in Off and the command ends in On. An empty result, like no result,
// changes nothing.

void MainWindow::AddClip() {
  const auto suspension = SuspendAlwaysOnTop();
  const std::optional<std::wstring> text = editDialog_.ShowModal(hwnd_, L"");
  if (text && !text->empty()) {
    if (document().AppendClip(clipList_, *text)) {
      dataFile_.ClipsChanged();
      TellAboutWhatTheFileCannotKeep(hwnd_, *text);
    } else {
      TellUser(hwnd_, messages::kListFull);
    }
  }
}

void MainWindow::EditSelectedClip() {
  const auto suspension = SuspendAlwaysOnTop();
  const int32_t opened = clipList_.SelectedIndex();
  const std::wstring original = clipList_.TextAt(opened);
  const std::optional<std::wstring> text = editDialog_.ShowModal(hwnd_, original);
  if (!text || text->empty() || opened < 0) return;
  // Read after the dialog: another program's change shown meanwhile keeps the selection on the
  // clip being edited. When it deleted that clip, the edit is kept at the clip's old place:
  // losing what the user typed is worse than a clip that comes back.
  int32_t target = clipList_.SelectedIndex();
  const bool deletedMeanwhile = target < 0 || clipList_.TextAt(target) != original;
  if (deletedMeanwhile) {
    target = std::min(opened, clipList_.Count());
    clipList_.InsertAt(target, *text);
    clipList_.Select(target);
    document().RebuildStoreFromList(clipList_);
  } else {
    clipList_.RemoveAt(target);
    clipList_.InsertAt(target, *text);
    // The table mirrors the list: only the edited slot changes (reading every row back would
    // take long with long clips).
    auto& slots = document().table().ClipStore;
    if (target < kClipSlots && slots[static_cast<size_t>(target)] == original) {
      slots[static_cast<size_t>(target)] = *text;
    } else {
      document().RebuildStoreFromList(clipList_);
    }
  }
  dataFile_.ClipsChanged();
  TellAboutWhatTheFileCannotKeep(hwnd_, *text);
}

void MainWindow::DeleteSelectedClip() {
  const int32_t selected = clipList_.SelectedIndex();
  if (selected < 0) return;
  document().DeleteClipAt(clipList_, selected);
  dataFile_.ClipsChanged();
}

void MainWindow::DeleteAllClips() {
  clipList_.Clear();
  document().ClearStore();
  dataFile_.ClipsChanged();
}

}  // namespace nuberika

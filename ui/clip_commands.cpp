// The buttons 追加 (AddClip), 削除 (DeleteSelectedClip), 編集 (EditSelectedClip), 編集 >
// リストの操作 > すべて削除 (DeleteAllClips), the moves (MoveSelectedClip, MoveDraggedClip), the
// reloads 起動時に戻す (RevertToSavedClips) and 元に戻す (AppendSavedClips), and 編集 > 取り消し /
// やり直し (UndoChange, RedoChange) of all of them.
#include "ui/clip_commands.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clip_file.h"
#include "platform/message_box.h"
#include "ui/characters_not_saved.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

// A taken clip's characters that a Shift-JIS data file cannot hold would come back as "?" after
// the next start: the user hears of them once, while the text is still at hand, and may choose
// UTF-8, which keeps them.
void TellAboutCharactersNotSaved(HWND owner, const std::wstring& text, DataFileKeeper& dataFile) {
  if (dataFile.WritesUtf8()) return;
  const std::wstring lost = CharactersNotSavedList(text);
  if (lost.empty()) return;
  if (AskUser(owner, messages::kCharactersNotSaved + lost + messages::kOfferUtf8)) {
    dataFile.WriteUtf8FromNowOn();
  }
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

void TellAboutWhatTheFileCannotKeep(HWND owner, const std::wstring& text,
                                    DataFileKeeper& dataFile) {
  TellAboutLineBreaksThatSplit(owner, text);
  TellAboutCharactersNotSaved(owner, text, dataFile);
}

}  // namespace

// An empty result of the edit dialog, like no result, changes nothing.

void ClipCommands::AddClip(HWND owner) {
  const std::optional<std::wstring> text = editDialog_.ShowModal(owner, L"");
  if (text && !text->empty()) {
    bool appended = false;
    Recorded([&] { appended = document().AppendClip(view_.list(), *text); });
    if (appended) {
      Changed();
      TellAboutWhatTheFileCannotKeep(owner, *text, dataFile_);
    } else {
      TellUser(owner, messages::kListFull);
    }
  }
}

void ClipCommands::EditSelectedClip(HWND owner) {
  ListBox& clipList = view_.list();
  const int32_t opened = clipList.SelectedIndex();
  const std::wstring original = clipList.TextAt(opened);
  const std::optional<std::wstring> text = editDialog_.ShowModal(owner, original);
  if (!text || text->empty() || opened < 0) return;
  // Read after the dialog: another program's change shown meanwhile keeps the selection on the
  // clip being edited. When it deleted that clip, the edit is kept at the clip's old place:
  // losing what the user typed is worse than a clip that comes back.
  Recorded([&] { ReplaceEditedClip(opened, original, *text); });
  Changed();
  TellAboutWhatTheFileCannotKeep(owner, *text, dataFile_);
}

void ClipCommands::ReplaceEditedClip(int32_t opened, const std::wstring& original,
                                     const std::wstring& text) {
  ListBox& clipList = view_.list();
  int32_t target = clipList.SelectedIndex();
  const bool deletedMeanwhile = target < 0 || clipList.TextAt(target) != original;
  if (deletedMeanwhile) {
    target = std::min(opened, clipList.Count());
    if (clipList.Count() >= kClipSlots) {
      // A full list: the clip the kept edit pushes past the 501st goes to a file of its own.
      std::vector<std::wstring> clips = document().Clips();
      clips.insert(clips.begin() + target, text);
      dataFile_.ShowClips(std::move(clips));
      clipList.Select(target);
      return;
    }
    clipList.InsertAt(target, text);
    clipList.Select(target);
    document().RebuildStoreFromList(clipList);
  } else {
    clipList.RemoveAt(target);
    clipList.InsertAt(target, text);
    // The table mirrors the list: only the edited slot changes (reading every row back would
    // take long with long clips).
    auto& slots = document().table().ClipStore;
    if (target < kClipSlots && slots[static_cast<size_t>(target)] == original) {
      slots[static_cast<size_t>(target)] = text;
    } else {
      document().RebuildStoreFromList(clipList);
    }
  }
}

void ClipCommands::DeleteSelectedClip() {
  ListBox& clipList = view_.list();
  const int32_t selected = clipList.SelectedIndex();
  if (selected < 0) return;
  Recorded([&] { document().DeleteClipAt(clipList, selected); });
  Changed();
}

void ClipCommands::DeleteAllClips() {
  Recorded([&] {
    view_.list().Clear();
    document().ClearStore();
  });
  Changed();
}

void ClipCommands::MoveSelectedClip(int offset) {
  ListBox& clipList = view_.list();
  const int32_t from = clipList.SelectedIndex();
  const int32_t to = from + offset;
  if (from < 0 || to < 0 || to >= clipList.Count()) return;
  // The steps of a drag onto the neighbour: the press on the row, the selection reaching the
  // neighbour, the release there.
  DragPress press;
  RememberDragPress(clipList, press);
  clipList.Select(to);
  Recorded([&] { MoveDraggedRow(clipList, document().table(), press); });
  Changed();
  clipList.Select(to);
  view_.OnKeyboardSelection();
}

void ClipCommands::MoveDraggedClip(const DragPress& press) {
  Recorded([&] { MoveDraggedRow(view_.list(), document().table(), press); });
  // Most releases move nothing; the keeper sees that the clips are the same and saves nothing.
  Changed();
}

void ClipCommands::RevertToSavedClips(HWND owner) {
  Recorded([&] { dataFile_.LoadAgain(owner, DataFileKeeper::Reload::kReplaceRows); });
}

void ClipCommands::AppendSavedClips(HWND owner) {
  Recorded([&] { dataFile_.LoadAgain(owner, DataFileKeeper::Reload::kAppendRows); });
}

void ClipCommands::UndoChange(HWND owner) {
  TakeStep(owner, history_.Undo(document().Snapshot(), kClipSlots), messages::kUndoTooMany);
}

void ClipCommands::RedoChange(HWND owner) {
  TakeStep(owner, history_.Redo(document().Snapshot(), kClipSlots), messages::kRedoTooMany);
}

void ClipCommands::TakeStep(HWND owner, const ClipHistory::Result& result, const wchar_t* tooMany) {
  switch (result.outcome) {
    case ClipHistory::Outcome::kNothing:
      return;
    case ClipHistory::Outcome::kTooMany: {
      // Keeping the first 501 would lose the others: the list stays, and the step waits until
      // the user has made room.
      wchar_t message[256];
      std::swprintf(message, std::size(message), tooMany,
                    static_cast<int>(result.clips.size() - kClipSlots));
      TellUser(owner, message);
      return;
    }
    case ClipHistory::Outcome::kDone:
      dataFile_.ShowClips(result.clips);
      Changed();
      return;
  }
}

}  // namespace nuberika
